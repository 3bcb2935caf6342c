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
//   velkorctl click ID             a real left click (SendInput) on the program's control ID
//   velkorctl tab-point INDEX      print the screen point "X Y" of tab INDEX of the editor's pages
//   velkorctl rect KIND            print WxH+X+Y of the program's visible windows of one kind:
//                                  picker, menus (open popup menus), picker+menus, editor,
//                                  navigator (any other visible window)
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <commctrl.h>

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

struct Listing {
  DWORD pid;
  int count;
  HWND windows[256];
};

BOOL CALLBACK CollectVisible(HWND hwnd, LPARAM param) {
  auto* list = reinterpret_cast<Listing*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == list->pid && IsWindowVisible(hwnd)) list->windows[list->count++] = hwnd;
  return list->count < 256;
}

enum class Kind { kPicker, kMenu, kEditor, kOther };

// The picker holds the login button (1011), the editor its close button (1034).
Kind KindOf(HWND hwnd) {
  char cls[64] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  if (std::strcmp(cls, "#32768") == 0) return Kind::kMenu;
  if (GetDlgItem(hwnd, 1011)) return Kind::kPicker;
  if (GetDlgItem(hwnd, 1034)) return Kind::kEditor;  // its 关闭 button
  return Kind::kOther;
}

// The program's visible top-level windows; none when it does not run.
Listing VisibleWindows() {
  DWORD pid = 0;
  HWND tray = nullptr;
  Listing list{};
  if (!FindProgram(&pid, &tray)) return list;
  list.pid = pid;
  EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&list));
  return list;
}

int Rect(const char* kind) {
  RECT box{};
  bool any = false;
  const Listing list = VisibleWindows();
  for (int i = 0; i < list.count; ++i) {
    HWND hwnd = list.windows[i];
    const Kind k = KindOf(hwnd);
    const bool wanted =
        (std::strcmp(kind, "picker") == 0 && k == Kind::kPicker) ||
        (std::strcmp(kind, "menus") == 0 && k == Kind::kMenu) ||
        (std::strcmp(kind, "picker+menus") == 0 && (k == Kind::kMenu || k == Kind::kPicker)) ||
        (std::strcmp(kind, "editor") == 0 && k == Kind::kEditor) ||
        (std::strcmp(kind, "navigator") == 0 && k == Kind::kOther);
    if (!wanted) continue;
    RECT r{};
    GetWindowRect(hwnd, &r);
    if (r.right - r.left <= 1 || r.bottom - r.top <= 1) continue;
    if (!any) box = r; else UnionRect(&box, &box, &r);
    any = true;
  }
  if (!any) {
    std::printf("no visible %s window\n", kind);
    return 1;
  }
  std::printf("%ldx%ld+%ld+%ld\n", box.right - box.left, box.bottom - box.top, box.left, box.top);
  return 0;
}

// A real left click at a screen point.
int ClickAt(POINT at) {
  SetCursorPos(at.x, at.y);
  Sleep(100);
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  return SendInput(2, input, sizeof(INPUT)) == 2 ? 0 : 1;
}

BOOL CALLBACK FindTab(HWND hwnd, LPARAM param) {
  char cls[64] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  if (std::strcmp(cls, "SysTabControl32") != 0 || !IsWindowVisible(hwnd)) return TRUE;
  *reinterpret_cast<HWND*>(param) = hwnd;
  return FALSE;
}

// Prints the screen point at the middle of tab INDEX of the editor's page tabs. The item's rectangle is asked of the tab
// control in the program's own memory.
int TabPoint(int index) {
  HWND tab = nullptr;
  const Listing list = VisibleWindows();
  for (int i = 0; i < list.count; ++i)
    if (KindOf(list.windows[i]) == Kind::kEditor)
      EnumChildWindows(list.windows[i], FindTab, reinterpret_cast<LPARAM>(&tab));
  if (!tab) {
    std::printf("no editor tabs\n");
    return 1;
  }
  DWORD pid = 0;
  GetWindowThreadProcessId(tab, &pid);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (!process) return 1;
  void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  RECT r{};
  SIZE_T got = 0;
  const bool ok = remote &&
      SendMessageA(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(remote)) &&
      ReadProcessMemory(process, remote, &r, sizeof r, &got) && got == sizeof r;
  if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  if (!ok) {
    std::printf("no tab %d\n", index);
    return 1;
  }
  POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(tab, &at);
  std::printf("%ld %ld\n", at.x, at.y);
  return 0;
}

int Click(int id) {
  const Listing list = VisibleWindows();
  for (int i = 0; i < list.count; ++i) {
    HWND control = GetDlgItem(list.windows[i], id);
    if (!control) continue;
    RECT r{};
    GetWindowRect(control, &r);
    return ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  std::printf("no control %d\n", id);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: velkorctl end|wait|command|tray-menu|start-link|click|tab-point|rect ...\n");
    return 2;
  }
  const char* verb = argv[1];
  if (std::strcmp(verb, "end") == 0) return End(Milliseconds(argc, argv, 2, 20));
  if (std::strcmp(verb, "wait") == 0) return Wait(Milliseconds(argc, argv, 2, 20));
  if (std::strcmp(verb, "command") == 0 && argc > 2)
    return PostToTray(WM_COMMAND, static_cast<WPARAM>(std::atoi(argv[2])), 0);
  if (std::strcmp(verb, "tray-menu") == 0) return PostToTray(kTrayNotify, kTrayIconId, WM_RBUTTONUP);
  if (std::strcmp(verb, "start-link") == 0 && argc > 2) return StartLink(argv[2]);
  if (std::strcmp(verb, "click") == 0 && argc > 2) return Click(std::atoi(argv[2]));
  if (std::strcmp(verb, "tab-point") == 0 && argc > 2) return TabPoint(std::atoi(argv[2]));
  if (std::strcmp(verb, "rect") == 0 && argc > 2) return Rect(argv[2]);
  std::fprintf(stderr, "velkorctl: unknown command %s\n", verb);
  return 2;
}
