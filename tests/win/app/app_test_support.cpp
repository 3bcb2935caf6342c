#include "tests/win/app/app_test_support.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <cstring>

namespace velkor::test {

namespace {

// Wine's shell takes two seconds to remove the last icon of the notification area (it
// hides its tray then). One icon of the test program's own stays for the whole run, so
// removing the icons under test is quick.
class ShellIconKeeper : public ::testing::Environment {
 public:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VelkorTestIconKeeper";
    RegisterClassA(&wc);
    m_hwnd = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                             wc.hInstance, nullptr);
    NOTIFYICONDATAA nid = Record();
    nid.uFlags = NIF_ICON;
    nid.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));  // IDI_APPLICATION
    Shell_NotifyIconA(NIM_ADD, &nid);
  }
  void TearDown() override {
    NOTIFYICONDATAA nid = Record();
    Shell_NotifyIconA(NIM_DELETE, &nid);
    DestroyWindow(m_hwnd);
  }

 private:
  NOTIFYICONDATAA Record() const {
    NOTIFYICONDATAA nid{};
    nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
    nid.hWnd = m_hwnd;
    nid.uID = 1;
    return nid;
  }
  HWND m_hwnd = nullptr;
};

::testing::Environment* const g_iconKeeper = ::testing::AddGlobalTestEnvironment(new ShellIconKeeper);

}  // namespace

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    if (done()) return true;
    if (GetTickCount() - start >= timeoutMs) return done();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}

namespace {

std::string FolderOf(const std::string& path) {
  const size_t cut = path.find_last_of('\\');
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

bool CopyTree(const std::string& from, const std::string& to) {
  CreateDirectoryA(to.c_str(), nullptr);
  WIN32_FIND_DATAA fd;
  HANDLE find = FindFirstFileA((from + "\\*").c_str(), &fd);
  if (find == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  do {
    const std::string name = fd.cFileName;
    if (name == "." || name == "..") continue;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      ok = CopyTree(from + "\\" + name, to + "\\" + name) && ok;
    else
      ok = CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE) && ok;
  } while (FindNextFileA(find, &fd));
  FindClose(find);
  return ok;
}

void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA fd;
  HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &fd);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = fd.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = folder + "\\" + name;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(path);
      else
        DeleteFileA(path.c_str());
    } while (FindNextFileA(find, &fd));
    FindClose(find);
  }
  RemoveDirectoryA(folder.c_str());
}

}  // namespace

std::string BuiltProgramFolder() {
  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  return FolderOf(FolderOf(exe)) + "\\program";
}

ProgramCopy::ProgramCopy() {
  static int serial = 0;
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  m_folder = std::string(temp) + "velkor-app-" + std::to_string(GetCurrentProcessId()) + "-" +
             std::to_string(++serial);
  RemoveTree(m_folder);
  CopyTree(BuiltProgramFolder(), m_folder);
}

ProgramCopy::~ProgramCopy() { RemoveTree(m_folder); }

RunningProgram::RunningProgram(const std::string& folder) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  std::string cmd = "\"" + folder + "\\velkor.exe\"";
  if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si,
                      &m_pi))
    m_pi = PROCESS_INFORMATION{};
}

RunningProgram::~RunningProgram() {
  if (!m_pi.hProcess) return;
  if (!HasExited() && !Exit(10000)) {
    TerminateProcess(m_pi.hProcess, 1);
    WaitForSingleObject(m_pi.hProcess, 5000);
  }
  CloseHandle(m_pi.hThread);
  CloseHandle(m_pi.hProcess);
}

bool RunningProgram::WaitExit(DWORD timeoutMs) {
  if (!m_pi.hProcess) return true;
  return PumpUntil([this] { return HasExited(); }, timeoutMs);
}

bool RunningProgram::HasExited() const {
  return !m_pi.hProcess || WaitForSingleObject(m_pi.hProcess, 0) == WAIT_OBJECT_0;
}

bool RunningProgram::Exit(DWORD timeoutMs) {
  if (HasExited()) return true;
  HWND tray = FindTrayWindow(Pid());
  if (tray) PostMessageA(tray, WM_COMMAND, 32776, 0);
  return WaitExit(timeoutMs);
}

namespace {

struct EnumState {
  DWORD pid;
  const char* className;
  std::vector<HWND>* out;
};

BOOL CALLBACK CollectTop(HWND hwnd, LPARAM lp) {
  auto* st = reinterpret_cast<EnumState*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == st->pid && (!st->className || ClassOf(hwnd) == st->className)) st->out->push_back(hwnd);
  return TRUE;
}

struct TextSearch {
  const char* text;
  bool found;
};

BOOL CALLBACK FindChildText(HWND hwnd, LPARAM lp) {
  auto* st = reinterpret_cast<TextSearch*>(lp);
  if (TextOf(hwnd) == st->text) {
    st->found = true;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

std::vector<HWND> TopWindowsOf(DWORD pid, const char* className) {
  std::vector<HWND> out;
  EnumState st{pid, className, &out};
  EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&st));
  return out;
}

std::string ClassOf(HWND hwnd) {
  char buf[256] = {};
  GetClassNameA(hwnd, buf, sizeof buf);
  return buf;
}

std::string TextOf(HWND hwnd) {
  char buf[512] = {};
  GetWindowTextA(hwnd, buf, sizeof buf);
  return buf;
}

HWND FindTrayWindow(DWORD pid) {
  for (HWND h : TopWindowsOf(pid)) {
    const std::string cls = ClassOf(h);
    if (cls == "#32770" || cls == "MyHookClass" || cls == "IME" || cls == "#32768") continue;
    if (TextOf(h).rfind("Velkor", 0) == 0) return h;
  }
  return nullptr;
}

HWND FindBridgeWindow() { return FindWindowA("MyHookClass", "MyHookWindow"); }

bool TrayIconPresent(HWND hwnd, UINT id) {
  if (!hwnd) return false;
  NOTIFYICONDATAA nid{};
  nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
  nid.hWnd = hwnd;
  nid.uID = id;
  nid.uFlags = 0;  // changes nothing; fails when the shell holds no such icon
  return Shell_NotifyIconA(NIM_MODIFY, &nid) != FALSE;
}

HWND FindDialogOf(DWORD pid, const char* text) {
  for (HWND h : TopWindowsOf(pid, "#32770")) {
    if (!IsWindowVisible(h)) continue;
    if (!text) return h;
    TextSearch st{text, false};
    EnumChildWindows(h, FindChildText, reinterpret_cast<LPARAM>(&st));
    if (st.found) return h;
  }
  return nullptr;
}

bool ReadWholeFile(const std::string& path, std::string* bytes) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  bytes->clear();
  char buf[4096];
  DWORD got = 0;
  while (ReadFile(f, buf, sizeof buf, &got, nullptr) && got) bytes->append(buf, got);
  CloseHandle(f);
  return true;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  const bool ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) &&
                  put == bytes.size();
  CloseHandle(f);
  return ok;
}

unsigned long long LastWriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA d;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &d)) return 0;
  return (static_cast<unsigned long long>(d.ftLastWriteTime.dwHighDateTime) << 32) |
         d.ftLastWriteTime.dwLowDateTime;
}

std::string WindowsTempFolder() {
  char win[MAX_PATH] = {};
  GetWindowsDirectoryA(win, MAX_PATH);
  return std::string(win) + "\\temp";
}

bool PutClipboardText(const std::string& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  memcpy(GlobalLock(mem), text.c_str(), text.size() + 1);
  GlobalUnlock(mem);
  const bool ok = SetClipboardData(CF_TEXT, mem) != nullptr;
  CloseClipboard();
  return ok;
}

std::string EditText(HWND edit) {
  char buf[256] = {};
  DWORD_PTR got = 0;
  SendMessageTimeoutA(edit, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf), SMTO_NORMAL, 2000, &got);
  return buf;
}

namespace {
void MouseButton(DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  SendInput(1, &in, sizeof in);
}

}  // namespace

void ClickInto(HWND edit, int clicks) {
  RECT r;
  GetWindowRect(edit, &r);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  PumpFor(50);
  for (int i = 0; i < clicks; ++i) {
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseButton(MOUSEEVENTF_LEFTUP);
  }
}

void TypeCtrlBackslash() {
  keybd_event(VK_CONTROL, 0x1D, 0, 0);
  keybd_event(VK_OEM_5, 0x2B, 0, 0);
  keybd_event(VK_OEM_5, 0x2B, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_CONTROL, 0x1D, KEYEVENTF_KEYUP, 0);
}

Notepad::Notepad() {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  char cmd[] = "notepad.exe";
  if (!CreateProcessA(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &m_pi)) return;
  PumpUntil(
      [&] {
        std::vector<HWND> tops = TopWindowsOf(m_pi.dwProcessId, "Notepad");
        window = tops.empty() ? nullptr : tops[0];
        edit = window ? FindWindowExA(window, nullptr, "Edit", nullptr) : nullptr;
        return edit && IsWindowVisible(window);
      },
      15000);
  if (window) SetForegroundWindow(window);
  PumpFor(300);
}

Notepad::~Notepad() {
  if (!m_pi.hProcess) return;
  TerminateProcess(m_pi.hProcess, 0);
  WaitForSingleObject(m_pi.hProcess, 5000);
  CloseHandle(m_pi.hThread);
  CloseHandle(m_pi.hProcess);
}

}  // namespace velkor::test
