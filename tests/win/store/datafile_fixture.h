#pragma once
// File bytes and file times for the data-file tests; temporary folders and the shared
// file helpers come with this header.
#include <windows.h>

#include <string>

#include "tests/win_support/files.h"
#include "tests/win_support/temp_folder.h"

namespace velkor {
namespace test {

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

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
