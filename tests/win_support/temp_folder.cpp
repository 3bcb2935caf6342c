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
}

}  // namespace velkor::test
