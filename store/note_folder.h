#pragma once
// The custom-note folder: one "<name>.txt" file per note, its value the file's raw bytes
// (code page 936, CR LF inside, no terminator). Holds nothing but the folder path; every
// call goes to the folder afresh. Names that are not a valid single file name
// (store/file_name.h) never reach the file system: such calls fail and change nothing.
#include <string>
#include <vector>

namespace velkor {

class CNoteFolder {
 public:
  static constexpr int kMaxValueBytes = 2000;

  // folder ends with a backslash (CustomInfoFolder).
  explicit CNoteFolder(std::string folder);

  const std::string& Folder() const { return folder_; }
  // "<folder><name>.txt"
  std::string NotePath(const std::string& name) const;

  // Every entry matching "*.txt" less its last four characters, in the folder's own
  // order; stops after limit names when limit >= 0. A missing folder lists nothing.
  std::vector<std::string> ListNoteNames(int limit = -1) const;
  // At most the first kMaxValueBytes bytes of the note's file. False with an empty text
  // when the file cannot be opened or read.
  bool ReadNoteValue(const std::string& name, std::string* text) const;
  // Creates or empties the note's file and writes exactly text. False when it cannot.
  bool WriteNoteValue(const std::string& name, const std::string& text) const;
  bool DeleteNote(const std::string& name) const;
  // Never replaces another file; a change of letter case alone renames the file itself.
  bool RenameNote(const std::string& oldName, const std::string& newName) const;

 private:
  std::string folder_;
};

}  // namespace velkor
