/*
 * Gives the data file tests a folder of their own and small helpers to write, read and date the
 * files in it. The folder is made on construction and emptied and removed on destruction. The
 * helpers report no errors: a file that cannot be opened shows up as a special text, as zero times
 * or as no change, so a test notices it through its own comparisons.
 */
#include "datafile_fixture.h"

#include <algorithm>

namespace velkor {
namespace test {

TempFolder::TempFolder() {
  static int counter = 0;
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  // The process id separates programs running at the same time and the counter separates folders
  // within one: the first folder of process 1234 ends in "1234-1". GetTempPathA already ends its
  // path with a backslash.
  path_ = std::string(temp) + "velkor-datafile-" + std::to_string(GetCurrentProcessId()) + "-" +
          std::to_string(++counter);
  CreateDirectoryA(path_.c_str(), nullptr);
}

TempFolder::~TempFolder() {
  // Names() returns a finished list, so deleting does not disturb the directory search.
  for (const std::string& name : Names()) {
    const std::string p = File(name);
    // A read-only file could not be deleted, so its attributes are reset first.
    SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
    // DeleteFileA fails for a subfolder, which is then removed as a folder; that works only if it
    // is empty.
    if (!DeleteFileA(p.c_str())) RemoveDirectoryA(p.c_str());
  }
  RemoveDirectoryA(path_.c_str());
}

std::vector<std::string> TempFolder::Names() const {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((path_ + "\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string n = data.cFileName;
    if (n != "." && n != "..") names.push_back(n);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  // The search order depends on the file system; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD n = 0;
  if (h == INVALID_HANDLE_VALUE) return;
  if (!bytes.empty()) WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  CloseHandle(h);
}

std::string ReadBytes(const std::string& path) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // This text keeps a file that cannot be opened apart from an empty one, which gives an empty
  // string.
  if (h == INVALID_HANDLE_VALUE) return "<missing>";
  std::string out;
  char buf[65536];
  DWORD n = 0;
  while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0) out.append(buf, n);
  CloseHandle(h);
  return out;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

FileTimes GetTimes(const std::string& path) {
  FileTimes t = {};
  HANDLE h = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return t;
  GetFileTime(h, &t.creation, &t.access, &t.write);
  CloseHandle(h);
  return t;
}

// Sets creation, access and write time alike to 4 March of the given year, 05:00 UTC.
void SetAllTimes(const std::string& path, WORD year) {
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
  // Applies the daylight saving rule in force at the given date, not today's, so winter and summer
  // stamps both give their own local hour.
  SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
  return local;
}

bool IsStampTime(const FILETIME& t) {
  const SYSTEMTIME s = Local(t);
  // The stamp is noon in local time, so the result depends on the machine's time zone.
  // Milliseconds are not compared.
  return s.wYear == 1999 && s.wMonth == 12 && s.wDay == 20 && s.wHour == 12 && s.wMinute == 0 &&
         s.wSecond == 0;
}

bool SameTime(const FILETIME& a, const FILETIME& b) { return CompareFileTime(&a, &b) == 0; }

std::string Pattern(size_t n) {
  std::string s(n, '\0');
  // Gives 7, 138, 18 and so on: for i = 2, 269 % 251 = 18. As 251 is prime, the bytes repeat after
  // 251 places and not at a power of two, so blocks swapped or shifted by such a size are noticed.
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + 7) % 251);
  return s;
}

}  // namespace test
}  // namespace velkor
