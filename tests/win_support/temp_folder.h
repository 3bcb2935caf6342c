#pragma once
// A fresh folder under the temporary folder, removed with everything in it at the end.
#include <string>
#include <vector>

namespace velkor::test {

class TempFolder {
 public:
  // <temp><prefix>-<process id>-<serial>, emptied when an earlier run left it behind.
  explicit TempFolder(const std::string& prefix = "velkor-test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }  // no trailing backslash
  std::string File(const std::string& name) const { return path_ + "\\" + name; }
  std::vector<std::string> Names() const;  // file and folder names inside, sorted

 private:
  std::string path_;
};

// A copy of the built program folder in a fresh temporary folder.
class ProgramCopy : public TempFolder {
 public:
  explicit ProgramCopy(const std::string& prefix = "velkor-app");
};

}  // namespace velkor::test
