// velkorctl: drives a running velkor.exe from outside, as its peers and its user do. The
// uninstaller carries it to end the program before removing its files; the release test
// and the screenshot script use the other commands.
//
//   velkorctl end [SECONDS]        exit command to the tray window, wait for the process to end
//                                  (0: ended or not running, 1: still running)
//   velkorctl wait [SECONDS]       wait until the bridge window and the tray icon are there
//   velkorctl command ID           post WM_COMMAND ID to the tray window
//   velkorctl tray-menu            the tray icon's right-button release (opens the tray menu)
//   velkorctl start-link LINK      start the target of a shell link, in its working folder
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr UINT kTrayIconId = 137;     // the tray icon's id, also its menu resource
constexpr UINT kTrayNotify = 0x401;   // the tray icon's callback message
constexpr WPARAM kExitCommand = 32776;

struct Search {
  DWORD pid;
  HWND tray;
};

// The tray window: the program's top-level window titled "Velkor" that is neither the
// bridge window nor a dialog.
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

// The running program's process id and tray window, or false when it does not run.
bool FindProgram(DWORD* pid, HWND* tray) {
  HWND bridge = FindWindowA("MyHookClass", "MyHookWindow");
  if (!bridge) return false;
  Search s{0, nullptr};
  GetWindowThreadProcessId(bridge, &s.pid);
  EnumWindows(FindTray, reinterpret_cast<LPARAM>(&s));
  *pid = s.pid;
  *tray = s.tray;
  return s.tray != nullptr;
}

bool TrayIconShown(HWND tray) {
  NOTIFYICONDATAA nid{};
  nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
  nid.hWnd = tray;
  nid.uID = kTrayIconId;
  nid.uFlags = 0;  // changes nothing; fails when the shell holds no such icon
  return Shell_NotifyIconA(NIM_MODIFY, &nid) != FALSE;
}

DWORD Milliseconds(int argc, char** argv, int index, int seconds) {
  if (argc > index) seconds = std::atoi(argv[index]);
  return static_cast<DWORD>(seconds > 0 ? seconds : 1) * 1000;
}

int End(DWORD timeout) {
  DWORD pid = 0;
  HWND tray = nullptr;
  if (!FindProgram(&pid, &tray)) {
    if (!FindWindowA("MyHookClass", "MyHookWindow")) {
      std::printf("velkor is not running\n");
      return 0;
    }
    std::printf("velkor's tray window was not found\n");
    return 1;
  }
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
  PostMessageA(tray, WM_COMMAND, kExitCommand, 0);
  bool ended = false;
  if (process) {
    ended = WaitForSingleObject(process, timeout) == WAIT_OBJECT_0;
    CloseHandle(process);
  } else {
    for (DWORD waited = 0; waited < timeout && !ended; waited += 100) {
      Sleep(100);
      ended = !FindWindowA("MyHookClass", "MyHookWindow");
    }
  }
  std::printf("velkor %s\n", ended ? "ended through its exit command" : "is still running");
  return ended ? 0 : 1;
}

int Wait(DWORD timeout) {
  for (DWORD waited = 0;; waited += 100) {
    DWORD pid = 0;
    HWND tray = nullptr;
    const bool found = FindProgram(&pid, &tray);
    if (found && TrayIconShown(tray)) {
      std::printf("velkor runs: bridge window and tray icon present\n");
      return 0;
    }
    if (waited >= timeout) {
      std::printf("velkor not ready: bridge %s, tray icon %s\n",
                  FindWindowA("MyHookClass", "MyHookWindow") ? "present" : "missing",
                  found && TrayIconShown(tray) ? "present" : "missing");
      return 1;
    }
    Sleep(100);
  }
}

int PostToTray(UINT message, WPARAM wparam, LPARAM lparam) {
  DWORD pid = 0;
  HWND tray = nullptr;
  if (!FindProgram(&pid, &tray)) {
    std::printf("velkor is not running\n");
    return 1;
  }
  return PostMessageA(tray, message, wparam, lparam) ? 0 : 1;
}

int StartLink(const char* link) {
  CoInitialize(nullptr);
  IShellLinkA* shellLink = nullptr;
  int result = 1;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&shellLink)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      wchar_t wide[MAX_PATH] = {};
      MultiByteToWideChar(CP_ACP, 0, link, -1, wide, MAX_PATH);
      char target[MAX_PATH] = {};
      char folder[MAX_PATH] = {};
      if (SUCCEEDED(file->Load(wide, STGM_READ)) &&
          SUCCEEDED(shellLink->GetPath(target, MAX_PATH, nullptr, 0)) && target[0]) {
        shellLink->GetWorkingDirectory(folder, MAX_PATH);
        std::printf("link target: %s\n", target);
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (CreateProcessA(target, nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                           folder[0] ? folder : nullptr, &si, &pi)) {
          CloseHandle(pi.hThread);
          CloseHandle(pi.hProcess);
          result = 0;
        }
      }
      file->Release();
    }
    shellLink->Release();
  }
  CoUninitialize();
  if (result) std::printf("could not start the target of %s\n", link);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: velkorctl end|wait|command|tray-menu|start-link ...\n");
    return 2;
  }
  const char* verb = argv[1];
  if (std::strcmp(verb, "end") == 0) return End(Milliseconds(argc, argv, 2, 20));
  if (std::strcmp(verb, "wait") == 0) return Wait(Milliseconds(argc, argv, 2, 20));
  if (std::strcmp(verb, "command") == 0 && argc > 2)
    return PostToTray(WM_COMMAND, static_cast<WPARAM>(std::atoi(argv[2])), 0);
  if (std::strcmp(verb, "tray-menu") == 0) return PostToTray(kTrayNotify, kTrayIconId, WM_RBUTTONUP);
  if (std::strcmp(verb, "start-link") == 0 && argc > 2) return StartLink(argv[2]);
  std::fprintf(stderr, "velkorctl: unknown command %s\n", verb);
  return 2;
}
