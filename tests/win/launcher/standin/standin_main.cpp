// Stands in for velkor.exe in the launcher's tests: records its start and ends.
#include <windows.h>

#include <cstdio>
#include <cstring>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 1;
  char* cut = std::strrchr(path, '\\');
  // The appended name takes 11 characters and its terminating null, so a folder part of 247
  // characters gives 247 + 12 = 259 and passes, while 248 is refused.
  if (cut == nullptr || cut - path + 12 >= MAX_PATH) return 1;
  std::strcpy(cut, "\\starts.txt");
  // Opened for appending, so each start adds a line after the earlier ones.
  HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  char line[32];
  int n = std::snprintf(line, sizeof(line), "%lu\r\n", GetCurrentProcessId());
  DWORD written = 0;
  WriteFile(file, line, n, &written, nullptr);
  CloseHandle(file);
  return 0;
}
