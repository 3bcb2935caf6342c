/*
 * Wraps the Win32 registry, file and process calls behind small functions that take and return
 * standard strings and sets. Failure is reported through the result alone: false, or an empty set
 * where a key or folder can't be opened. Handles are opened and closed within one call, so no
 * state is carried between calls. Paths are built without a trailing backslash, and callers add
 * their own separator.
 */
#include "browser_test_support.h"

#include <shlwapi.h>

namespace velkor {
namespace test {

const char kMenuExtKey[] = "Software\\Microsoft\\Internet Explorer\\MenuExt";

std::string WindowsTempFolder() {
  char buffer[MAX_PATH] = {};
  GetWindowsDirectoryA(buffer, MAX_PATH);
  return std::string(buffer) + "\\temp";
}

std::string ExeFolder() {
  char buffer[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, buffer, MAX_PATH);
  std::string path(buffer);
  return path.substr(0, path.find_last_of('\\'));
}

std::string SourceFolder() {
  // This file lies in tests/win/browser/ of the tree; the build passes its Unix path.
  std::string path = __FILE__;
  // Four cuts remove the file name, browser, win and tests: /src/tests/win/browser/x.cpp becomes
  // /src. Wine maps drive Z: to the Unix root, so that path ends up as Z:\src.
  for (int up = 0; up < 4; ++up) path = path.substr(0, path.find_last_of("/\\"));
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
    // Must be reset on every round: the call takes the buffer's capacity in size and returns the
    // name's length there, without the terminating null.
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
  // The type is checked as well as the size, since a four-byte binary value would also fit. *out
  // may have been overwritten even when the result is false.
  return result == ERROR_SUCCESS && type == REG_DWORD && size == sizeof *out;
}

// The result is dropped, so deleting a key that doesn't exist is no error for the caller.
void DeleteTree(HKEY hive, const std::string& key) { SHDeleteKeyA(hive, key.c_str()); }

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool ReadWholeFile(const std::string& path, std::string* bytes) {
  // Sharing for writing lets the file be read while another handle still has it open for writing.
  // If the open fails, *bytes keeps its old content; an empty file gives true and an empty string.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bytes->clear();
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes->append(buffer, got);
  CloseHandle(file);
  return true;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  // A write that stores fewer bytes than asked counts as a failure too.
  return ok && written == bytes.size();
}

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = found.cFileName;
    if (name != "." && name != "..") names.insert(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

bool WaitForFile(const std::string& path, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (!FileExists(path)) {
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is
    // 0x20, or 32 ms. The file is looked for before the time is checked, so even a timeout of 0
    // gets one look.
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(50);
  }
  return true;
}

bool RunAndCapture(const std::string& commandLine, const std::string& outputPath,
                   DWORD* exitCode) {
  // The child can write to the file only if the handle is inheritable here and CreateProcessA is
  // also told to inherit handles.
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
  PROCESS_INFORMATION process = {};
  // CreateProcessA takes a writable command line, hence the copy.
  std::string line = commandLine;
  BOOL started = CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                nullptr, nullptr, &startup, &process);
  // The child holds its own inherited handle, so this one can go at once, and it is closed on a
  // failed start as well.
  CloseHandle(output);
  if (!started) return false;
  WaitForSingleObject(process.hProcess, 60000);
  GetExitCodeProcess(process.hProcess, exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // True tells only that the program was started; how it fared is in *exitCode.
  return true;
}

}  // namespace test
}  // namespace velkor
