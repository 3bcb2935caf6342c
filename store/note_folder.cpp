#include "store/note_folder.h"

#include <windows.h>

#include <utility>

#include "store/file_name.h"
#include "store/file_rename.h"
#include "store/win_file.h"

namespace velkor {

CNoteFolder::CNoteFolder(std::string folder) : folder_(std::move(folder)) {}

std::string CNoteFolder::NotePath(const std::string& name) const {
  return folder_ + name + ".txt";
}

std::vector<std::string> CNoteFolder::ListNoteNames(int limit) const {
  std::vector<std::string> names;
  if (limit == 0) return names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder_ + "*.txt").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::string file = found.cFileName;
    if (file.size() < 4) continue;
    names.push_back(file.substr(0, file.size() - 4));
    if (limit > 0 && static_cast<int>(names.size()) >= limit) break;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

bool CNoteFolder::ReadNoteValue(const std::string& name, std::string* text) const {
  text->clear();
  if (!IsValidFileName(name)) return false;
  HANDLE file = CreateFileA(NotePath(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  char buffer[kMaxValueBytes];
  DWORD total = 0;
  bool ok = true;
  while (total < sizeof buffer) {
    DWORD got = 0;
    if (!ReadFile(file, buffer + total, static_cast<DWORD>(sizeof buffer) - total, &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    total += got;
  }
  CloseHandle(file);
  if (!ok) return false;
  text->assign(buffer, total);
  return true;
}

bool CNoteFolder::WriteNoteValue(const std::string& name, const std::string& text) const {
  if (!IsValidFileName(name)) return false;
  return WriteWholeFile(NotePath(name), text);
}

bool CNoteFolder::DeleteNote(const std::string& name) const {
  if (!IsValidFileName(name)) return false;
  return DeleteFileA(NotePath(name).c_str()) != FALSE;
}

bool CNoteFolder::RenameNote(const std::string& oldName, const std::string& newName) const {
  if (!IsValidFileName(oldName) || !IsValidFileName(newName)) return false;
  return RenameFileNoReplace(NotePath(oldName), NotePath(newName));
}

}  // namespace velkor
