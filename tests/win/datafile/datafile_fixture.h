#pragma once
// Temporary folders, file bytes and file times for the data-file tests.
#include <windows.h>

#include <string>
#include <vector>

namespace velkor {
namespace test {

// A fresh folder under the temporary folder, removed with its files at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "\\" + name; }
  std::vector<std::string> Names() const;  // file and folder names inside, sorted

 private:
  std::string path_;
};

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
bool Exists(const std::string& path);

struct FileTimes {
  FILETIME creation, access, write;
};
FileTimes GetTimes(const std::string& path);
void SetAllTimes(const std::string& path, WORD year);
// The local calendar time of a file time.
SYSTEMTIME Local(const FILETIME& t);
bool IsStampTime(const FILETIME& t);  // 20 December 1999, 12:00:00 local
bool SameTime(const FILETIME& a, const FILETIME& b);

// A text whose byte i is a simple function of i.
std::string Pattern(size_t n);

}  // namespace test
}  // namespace velkor
