// velkor_quit: ends a running velkor.exe the way its tray menu does (the exit command to
// its tray window), waits for the process to finish, and says whether the data file in
// the given program folder lies scrambled. Used by the run script under Xvfb, where
// nobody is there to open the tray menu.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Search {
  DWORD pid;
  HWND tray;
};

// The tray window: the program's hidden top-level window titled "Velkor".
BOOL CALLBACK FindTray(HWND hwnd, LPARAM param) {
  auto* s = reinterpret_cast<Search*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != s->pid) return TRUE;
  char cls[64] = {};
  char text[64] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  GetWindowTextA(hwnd, text, sizeof text);
  if (std::strcmp(cls, "#32770") == 0 || std::strcmp(cls, "MyHookClass") == 0) return TRUE;
  if (std::strncmp(text, "Velkor", 6) != 0) return TRUE;
  s->tray = hwnd;
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: velkor_quit PROGRAM-FOLDER\n");
    return 2;
  }
  HWND bridge = FindWindowA("MyHookClass", "MyHookWindow");
  if (!bridge) {
    std::printf("velkor is not running\n");
    return 1;
  }
  Search s{0, nullptr};
  GetWindowThreadProcessId(bridge, &s.pid);
  EnumWindows(FindTray, reinterpret_cast<LPARAM>(&s));
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, s.pid);
  if (!s.tray || !process) {
    std::printf("velkor's tray window was not found\n");
    return 1;
  }
  PostMessageA(s.tray, WM_COMMAND, 32776, 0);
  const bool ended = WaitForSingleObject(process, 15000) == WAIT_OBJECT_0;
  CloseHandle(process);
  std::printf("velkor %s\n", ended ? "ended through its exit command" : "did not end within 15 s");

  std::string data = std::string(argv[1]) + "\\vlkInfo.dat";
  char head[4] = {};
  DWORD got = 0;
  HANDLE file = CreateFileA(data.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    ReadFile(file, head, sizeof head, &got, nullptr);
    CloseHandle(file);
  }
  const bool scrambled = got == 4 && std::memcmp(head, "KQRV", 4) == 0;
  std::printf("data file %s: %s\n", data.c_str(), scrambled ? "scrambled" : "not scrambled");
  return ended && scrambled ? 0 : 1;
}
