#pragma once
// The custom-note folder: one "<name>.txt" file per note, its value the file's raw bytes
// (code page 936, CR LF inside, no terminator). Holds nothing but the folder path; every
// call goes to the folder afresh. A name whose file name (name plus ".txt") is not a valid
// single file name (store/file_name.h) never reaches the file system: such calls fail and
// change nothing.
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

  // True when "<name>.txt" is one valid file name.
  static bool IsNoteName(const std::string& name);

  // Every entry matching "*.txt" less its last four characters, in the folder's own
  // order; stops after limit names when limit >= 0. An entry that leaves an empty name
  // (".txt") is not listed. A missing folder lists nothing.
  std::vector<std::string> ListNoteNames(int limit = -1) const;
  // At most the first kMaxValueBytes bytes of the note's file, one less when the cut would
  // split a double-byte character. False with an empty text when the file cannot be
  // opened or read.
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
