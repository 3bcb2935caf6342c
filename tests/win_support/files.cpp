/*
 * Path, file and folder helpers over the ANSI Win32 calls, which report failure through an empty
 * result, false or 0. The tree functions list a folder with FindFirstFileA, skip "." and ".." and
 * call themselves for each subfolder.
 */
#include "tests/win_support/files.h"

#include <algorithm>

namespace velkor::test {

namespace {

// folder + "\\" + name, without doubling a trailing backslash.
std::string Join(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '\\') return folder + name;
  return folder + "\\" + name;
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const size_t cut = path.find_last_of('\\');
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

std::string ExeFolder() {
  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  return FolderOf(exe);
}

// With the program at X\bin\test.exe, ExeFolder gives X\bin, the second cut gives X, and the
// result is X\program.
std::string BuiltProgramFolder() { return FolderOf(ExeFolder()) + "\\program"; }

std::string WindowsTempFolder() { return WindowsFolder() + "\\temp"; }

bool FileExists(const std::string& path) {
  // Folders have attributes too, so this is also true for a folder.
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool ReadWholeFile(const std::string& path, std::string* bytes) {
  // Sharing for writing lets a file be read while another handle has it open for writing.
  HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  // Emptied only after the open succeeded, so a failed call leaves the caller's bytes alone.
  bytes->clear();
  char buf[65536];
  DWORD got = 0;
  while (ReadFile(f, buf, sizeof buf, &got, nullptr) && got > 0) bytes->append(buf, got);
  CloseHandle(f);
  return true;
}

unsigned long long LastWriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA d;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &d)) return 0;
  return (static_cast<unsigned long long>(d.ftLastWriteTime.dwHighDateTime) << 32) |
         d.ftLastWriteTime.dwLowDateTime;
}

std::vector<std::string> EntriesOf(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE find = FindFirstFileA(Join(folder, "*").c_str(), &fd);
  // A missing folder gives the same empty list as an empty one.
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = fd.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(find, &fd));
  FindClose(find);
  // The order in which Windows lists entries depends on the file system, so sorting makes lists
  // comparable.
  std::sort(names.begin(), names.end());
  return names;
}

bool CopyTree(const std::string& from, const std::string& to) {
  // The result is not checked because the folder may exist already; files are then copied into it,
  // over those of the same name.
  CreateDirectoryA(to.c_str(), nullptr);
  WIN32_FIND_DATAA fd;
  HANDLE find = FindFirstFileA(Join(from, "*").c_str(), &fd);
  if (find == INVALID_HANDLE_VALUE) return false;
  // Below, each copy stands before "&& ok", so after one failure the remaining entries are still
  // copied.
  bool ok = true;
  do {
    const std::string name = fd.cFileName;
    if (name == "." || name == "..") continue;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      ok = CopyTree(Join(from, name), Join(to, name)) && ok;
    else
      ok = CopyFileA(Join(from, name).c_str(), Join(to, name).c_str(), FALSE) && ok;
  } while (FindNextFileA(find, &fd));
  FindClose(find);
  return ok;
}

void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA fd;
  HANDLE find = FindFirstFileA(Join(folder, "*").c_str(), &fd);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = fd.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = Join(folder, name);
      // Subfolders are emptied first, because RemoveDirectoryA removes only an empty folder.
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        // DeleteFileA refuses a read-only file, so the attribute is cleared first.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(find, &fd));
    // Closed before the folder is removed, as an open search handle keeps the folder in use.
    FindClose(find);
  }
  RemoveDirectoryA(folder.c_str());
}

}  // namespace velkor::test
