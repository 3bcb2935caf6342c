#include "tests/win_support/temp_folder.h"

#include <windows.h>

#include <atomic>

#include "tests/win_support/files.h"

namespace velkor::test {

TempFolder::TempFolder(const std::string& prefix) {
  static std::atomic<int> serial{0};
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  path_ = std::string(temp) + prefix + "-" + std::to_string(GetCurrentProcessId()) + "-" +
          std::to_string(++serial);
  RemoveTree(path_);
  CreateDirectoryA(path_.c_str(), nullptr);
}

TempFolder::~TempFolder() { RemoveTree(path_); }

std::vector<std::string> TempFolder::Names() const { return EntriesOf(path_); }

ProgramCopy::ProgramCopy(const std::string& prefix) : TempFolder(prefix) {
  CopyTree(BuiltProgramFolder(), path());
  // The built folder is also the run command's program folder: what a user's run left
  // there (the data file and its set-aside copies, the bookmarks, the notes) stays behind,
  // so that every copy starts as a fresh installation.
  WIN32_FIND_DATAA fd;
  HANDLE find = FindFirstFileA(File("vlkInfo.dat*").c_str(), &fd);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      DeleteFileA(File(fd.cFileName).c_str());
    } while (FindNextFileA(find, &fd));
    FindClose(find);
  }
  DeleteFileA(File("urls.nvi").c_str());
  RemoveTree(File("自定义信息"));
  CreateDirectoryA(File("自定义信息").c_str(), nullptr);
}

}  // namespace velkor::test
