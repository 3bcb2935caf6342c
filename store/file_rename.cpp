/*
 * Renames a file through moves that refuse an existing target, and compares volume and file index
 * to tell a new spelling of the same file from a different file in the way.
 */
#include "store/file_rename.h"

#include <windows.h>

#include "store/win_file.h"

namespace velkor {

namespace {

bool FileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION* info) {
  // Access 0 asks only for the file's attributes, not its content, and the backup flag lets a
  // directory be opened too.
  CFileHandle file(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return file.IsOpen() && GetFileInformationByHandle(file.get(), info) != FALSE;
}

}  // namespace

bool IsSameFile(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION first, second;
  if (!FileIdentity(a, &first) || !FileIdentity(b, &second)) return false;
  return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

bool RenameFileNoReplace(const std::string& from, const std::string& to) {
  if (GetFileAttributesA(from.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  if (GetFileAttributesA(to.c_str()) == INVALID_FILE_ATTRIBUTES)
    return MoveFileA(from.c_str(), to.c_str()) != FALSE;  // never replaces
  // The target exists: unless it is the source itself under another spelling, it stays untouched.
  if (!IsSameFile(from, to)) return false;
  if (from == to) return true;
  // A change of letter case only: go through a free name beside it.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string middle = from + ".rename" + std::to_string(GetCurrentProcessId()) + "_" +
                         std::to_string(attempt);
    // Any failure here, such as a middle name already taken, moves on to the next number while the
    // file keeps its old name.
    if (!MoveFileA(from.c_str(), middle.c_str())) continue;
    if (MoveFileA(middle.c_str(), to.c_str())) return true;
    // The second move failed, so the file is moved back to its old name.
    MoveFileA(middle.c_str(), from.c_str());
    return false;
  }
  return false;
}

}  // namespace velkor
