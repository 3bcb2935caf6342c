// Stand-in program for the tests (a browser, a ".htm" handler): records how it was started
// and ends. Writes "<VELKOR_RECORD_NAME>.txt" beside itself: the raw command line, then the
// arguments as the C runtime split them, then as CommandLineToArgvW split them, one per line.
// Each program built from this file names its record with VELKOR_RECORD_NAME.
#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>

#ifndef VELKOR_RECORD_NAME
#error "VELKOR_RECORD_NAME names the record file"
#endif

namespace {

std::string Narrow(const wchar_t* text) {
  int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string out(size - 1, '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, &out[0], size, nullptr, nullptr);
  return out;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  std::string record = "line=";
  record += GetCommandLineA();
  record += "\r\ncrt=" + std::to_string(__argc - 1) + "\r\n";
  for (int i = 1; i < __argc; ++i) record += std::string("arg=") + __argv[i] + "\r\n";
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  record += "shell=" + std::to_string(count - 1) + "\r\n";
  for (int i = 1; wide && i < count; ++i) record += "arg=" + Narrow(wide[i]) + "\r\n";
  if (wide) LocalFree(wide);

  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  folder.erase(folder.find_last_of('\\') + 1);
  const std::string temp = folder + VELKOR_RECORD_NAME ".tmp";
  HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
  CloseHandle(file);
  // Appears all at once, so a test never reads half a record.
  MoveFileExA(temp.c_str(), (folder + VELKOR_RECORD_NAME ".txt").c_str(), MOVEFILE_REPLACE_EXISTING);
  return 0;
}
