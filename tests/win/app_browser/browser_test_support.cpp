/*
 * Reads the registry and the file system for tests, clears registry keys, and starts child
 * processes for them. The registry readers open, read and close a key within one call, and a key
 * that won't open comes back as false or an empty set, not as a test failure. PlantSymbolicLink
 * asks UnixPath whether it runs under Wine and picks its way of making the link by the answer. The
 * functions keep no state between calls.
 */
#include "browser_test_support.h"

#include <shlwapi.h>

#include <vector>

#include "tests/win_support/process.h"

namespace velkor {
namespace test {

const char kMenuExtKey[] = "Software\\Microsoft\\Internet Explorer\\MenuExt";

std::string SourceFolder() {
  // This file lies in tests/win/app_browser/ of the tree; the build passes its Unix path.
  std::string path = __FILE__;
  // Each round cuts one part off the end: /w/tests/win/app_browser/x.cpp loses the file name, then
  // app_browser, win and tests, which leaves /w. Moving this file to another depth changes the
  // count.
  for (int up = 0; up < 4; ++up) path = path.substr(0, path.find_last_of("/\\"));
  // Wine maps drive Z: to the Unix root by default, so /w becomes Z:/w here and Z:\w below.
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

bool KeyExists(HKEY hive, const std::string& key) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(hive, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

std::set<std::string> SubKeys(HKEY hive, const std::string& key) {
  std::set<std::string> names;
  HKEY opened = nullptr;
  if (RegOpenKeyExA(hive, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return names;
  for (DWORD i = 0;; ++i) {
    char name[512];
    // RegEnumKeyExA overwrites size with the length of the name, without its terminator, so it
    // must be set back to the full buffer for every key.
    DWORD size = sizeof name;
    if (RegEnumKeyExA(opened, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    names.insert(std::string(name, size));
  }
  RegCloseKey(opened);
  return names;
}

bool ReadDword(HKEY hive, const std::string& key, const char* value, DWORD* out) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(hive, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  DWORD type = 0, size = sizeof *out;
  LONG result = RegQueryValueExA(opened, value, nullptr, &type, reinterpret_cast<BYTE*>(out), &size);
  RegCloseKey(opened);
  return result == ERROR_SUCCESS && type == REG_DWORD && size == sizeof *out;
}

void DeleteTree(HKEY hive, const std::string& key) { SHDeleteKeyA(hive, key.c_str()); }

std::set<std::string> FilesIn(const std::string& folder) {
  const std::vector<std::string> names = EntriesOf(folder);
  return std::set<std::string>(names.begin(), names.end());
}

bool WaitForFile(const std::string& path, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (!FileExists(path)) {
    // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32 ms.
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(50);
  }
  return true;
}

bool RunAndCapture(const std::string& commandLine, const std::string& outputPath,
                   DWORD* exitCode) {
  // TRUE makes the file handle inheritable; the child gets it only together with the TRUE passed
  // to Start.
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE output = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (output == INVALID_HANDLE_VALUE) return false;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = output;
  startup.hStdError = output;
  ChildProcess process;
  const bool started = process.Start(commandLine, std::string(), &startup, TRUE, CREATE_NO_WINDOW);
  // The child holds its own inherited handle by now; ours would only keep the file open while the
  // caller reads and deletes it.
  CloseHandle(output);
  if (!started) return false;
  process.Wait(60000);
  *exitCode = process.ExitCode();
  return true;
}

namespace {
// The Unix path of a Windows path under Wine; empty when not running under Wine.
std::string UnixPath(const std::string& path) {
  using ToUnix = char*(CDECL*)(const WCHAR*);
  auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  // Only Wine's kernel32 exports this function, so on Windows the result is empty, which
  // PlantSymbolicLink takes as its sign to use the Windows call.
  if (!toUnix) return {};
  WCHAR wide[MAX_PATH] = {};
  if (!MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH)) return {};
  char* unixPath = toUnix(wide);
  if (!unixPath) return {};
  std::string out = unixPath;
  // Wine allocates the returned string on the process heap and leaves freeing it to the caller.
  HeapFree(GetProcessHeap(), 0, unixPath);
  return out;
}
}  // namespace

bool PlantSymbolicLink(const std::string& linkPath, const std::string& targetPath) {
  const std::string link = UnixPath(linkPath), target = UnixPath(targetPath);
  if (link.empty() || target.empty()) {
    // Windows itself: a real symbolic link (developer mode allows it without elevation).
    DeleteFileA(linkPath.c_str());
    return CreateSymbolicLinkA(linkPath.c_str(), targetPath.c_str(), 0x2) != FALSE;
  }
  // Whatever a run before left at the name goes first (a dangling link hides from
  // FindFirstFileA).
  for (const std::string& command : {"/bin/rm -f \"" + link + "\"",
                                    "/bin/ln -s \"" + target + "\" \"" + link + "\""}) {
    ChildProcess unixCommand;
    if (!unixCommand.Start(command, std::string(), nullptr, FALSE, 0)) return false;
    unixCommand.Wait(10000);
  }
  // The end of a Unix child is not always seen: wait for the link itself.
  for (int i = 0; i < 100; ++i) {
    WIN32_FIND_DATAA found;
    // Since a dangling link isn't found here, the target must exist, or the loop runs out after
    // 100 rounds of 50 ms and reports false.
    HANDLE search = FindFirstFileA(linkPath.c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      FindClose(search);
      return true;
    }
    Sleep(50);
  }
  return false;
}

}  // namespace test
}  // namespace velkor
