/*
 * Gives the data-file tests their helpers for raw bytes, file times and patterned text. The time
 * helpers open a file for its attributes only and work on FILETIME values, which are UTC; calendar
 * checks go through Local first.
 */
#include "datafile_fixture.h"

namespace velkor {
namespace test {

void WriteBytes(const std::string& path, const std::string& bytes) { WriteWholeFile(path, bytes); }

std::string ReadBytes(const std::string& path) {
  std::string bytes;
  // The marker makes a missing file differ from an empty one in a comparison.
  return ReadWholeFile(path, &bytes) ? bytes : "<missing>";
}

FileTimes GetTimes(const std::string& path) {
  // Stays all zero when the file cannot be opened.
  FileTimes t = {};
  HANDLE h = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return t;
  GetFileTime(h, &t.creation, &t.access, &t.write);
  CloseHandle(h);
  return t;
}

void SetAllTimes(const std::string& path, WORD year) {
  // SystemTimeToFileTime reads this as UTC: 4 March of the year, 05:00.
  SYSTEMTIME s = {};
  s.wYear = year;
  s.wMonth = 3;
  s.wDay = 4;
  s.wHour = 5;
  FILETIME f;
  SystemTimeToFileTime(&s, &f);
  HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  SetFileTime(h, &f, &f, &f);
  CloseHandle(h);
}

SYSTEMTIME Local(const FILETIME& t) {
  SYSTEMTIME utc = {}, local = {};
  FileTimeToSystemTime(&t, &utc);
  SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
  return local;
}

bool IsStampTime(const FILETIME& t) {
  const SYSTEMTIME s = Local(t);
  // Milliseconds are not compared.
  return s.wYear == 1999 && s.wMonth == 12 && s.wDay == 20 && s.wHour == 12 && s.wMinute == 0 &&
         s.wSecond == 0;
}

bool SameTime(const FILETIME& a, const FILETIME& b) { return CompareFileTime(&a, &b) == 0; }

std::string Pattern(size_t n) {
  std::string s(n, '\0');
  // Bytes run 7, 138, 18 and repeat only every 251 places, so shifted blocks show up.
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + 7) % 251);
  return s;
}

}  // namespace test
}  // namespace velkor
