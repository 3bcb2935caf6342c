#include "store/note_folder.h"

#include <windows.h>

#include <utility>

#include "store/file_name.h"
#include "store/file_rename.h"
#include "store/win_file.h"

namespace velkor {

namespace {
constexpr char kNoteExtension[] = ".txt";

bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// The length of text cut to at most limit bytes without splitting a double-byte
// character: a lead byte whose trail byte lies beyond the limit is left out.
size_t CharacterCut(const char* text, size_t length, size_t limit) {
  if (length <= limit) return length;
  size_t i = 0;
  while (i < limit) {
    if (IsLeadByte(static_cast<unsigned char>(text[i]))) {
      if (i + 1 >= limit) break;  // its trail byte would be cut off
      i += 2;
    } else {
      ++i;
    }
  }
  return i;
}
}  // namespace

CNoteFolder::CNoteFolder(std::string folder) : folder_(std::move(folder)) {}

std::string CNoteFolder::NotePath(const std::string& name) const {
  return folder_ + name + kNoteExtension;
}

bool CNoteFolder::IsNoteName(const std::string& name) {
  // The file name as a whole follows the rules: "v1." is the name of "v1..txt".
  return !name.empty() && IsValidFileName(name + kNoteExtension);
}

std::vector<std::string> CNoteFolder::ListNoteNames(int limit) const {
  std::vector<std::string> names;
  if (limit == 0) return names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder_ + "*" + kNoteExtension).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string file = found.cFileName;
    if (file.size() <= 4) continue;  // ".txt" has no name
    names.push_back(file.substr(0, file.size() - 4));
    if (limit > 0 && static_cast<int>(names.size()) >= limit) break;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

bool CNoteFolder::ReadNoteValue(const std::string& name, std::string* text) const {
  text->clear();
  if (!IsNoteName(name)) return false;
  CFileHandle file(CreateFileA(NotePath(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) return false;
  // One byte more than a value holds tells whether the file goes on past the cut.
  char buffer[kMaxValueBytes + 1];
  size_t got = 0;
  if (!ReadAll(file.get(), buffer, sizeof buffer, &got)) return false;
  text->assign(buffer, CharacterCut(buffer, got, kMaxValueBytes));
  return true;
}

bool CNoteFolder::WriteNoteValue(const std::string& name, const std::string& text) const {
  if (!IsNoteName(name)) return false;
  return WriteWholeFile(NotePath(name), text);
}

bool CNoteFolder::DeleteNote(const std::string& name) const {
  if (!IsNoteName(name)) return false;
  return DeleteFileA(NotePath(name).c_str()) != FALSE;
}

bool CNoteFolder::RenameNote(const std::string& oldName, const std::string& newName) const {
  if (!IsNoteName(oldName) || !IsNoteName(newName)) return false;
  return RenameFileNoReplace(NotePath(oldName), NotePath(newName));
}

}  // namespace velkor
