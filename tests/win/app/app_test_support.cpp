#include "tests/win/app/app_test_support.h"

#include "res/resource_ids.h"
#include "tests/win_support/tray_icon_environment.h"

namespace velkor::test {

RunningProgram::RunningProgram(const std::string& folder) {
  m_process.Start("\"" + folder + "\\velkor.exe\"", folder);
}

RunningProgram::~RunningProgram() {
  if (!Started()) return;
  if (!HasExited() && !Exit(10000)) m_process.Terminate(1);
}

bool RunningProgram::WaitExit(DWORD timeoutMs) {
  if (!Started()) return true;
  return PumpUntil([this] { return HasExited(); }, timeoutMs);
}

bool RunningProgram::Exit(DWORD timeoutMs) {
  if (HasExited()) return true;
  HWND tray = FindTrayWindow(Pid());
  if (tray) PostMessageA(tray, WM_COMMAND, ID_EXIT, 0);
  return WaitExit(timeoutMs);
}

namespace {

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

HWND FindTrayWindow(DWORD pid) {
  for (HWND h : TopWindowsOf(pid)) {
    const std::string cls = ClassOf(h);
    if (cls == "#32770" || cls == "MyHookClass" || cls == "IME" || cls == "#32768") continue;
    if (TextOf(h).rfind("Velkor", 0) == 0) return h;
  }
  return nullptr;
}

HWND FindBridgeWindow() { return FindWindowA("MyHookClass", "MyHookWindow"); }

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

}  // namespace velkor::test
