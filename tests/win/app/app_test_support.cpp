/*
 * Drives a started velkor.exe from outside, as a user would: it finds the program's top-level
 * windows, sends the exit command and works the picker's menus with real mouse input. The finders
 * look once and return nullptr when nothing fits, so they can serve as conditions that PumpUntil
 * repeats until a timeout. Choosing from a menu depends on order, as each step waits for the
 * window that the step before it opens.
 */
#include "tests/win/app/app_test_support.h"

#include "res/resource_ids.h"
#include "tests/win_support/tray_icon_environment.h"

namespace velkor::test {

RunningProgram::RunningProgram(const std::string& folder) {
  // The quotes keep a folder name with blanks in one piece on the command line.
  m_process.Start("\"" + folder + "\\velkor.exe\"", folder);
}

RunningProgram::~RunningProgram() {
  if (!Started()) return;
  // The program first gets ten seconds to end by its own exit command, and is terminated only if
  // that fails.
  if (!HasExited() && !Exit(10000)) m_process.Terminate(1);
}

bool RunningProgram::WaitExit(DWORD timeoutMs) {
  // A process that never started counts as ended.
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

// Returning FALSE stops the enumeration at the first match, so the result travels in the struct.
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
    // Dialogs are skipped by class because a message box of the program can have the title
    // "Velkor" too.
    if (cls == "#32770" || cls == "MyHookClass" || cls == "IME" || cls == "#32768") continue;
    if (TextOf(h).rfind("Velkor", 0) == 0) return h;
  }
  return nullptr;
}

HWND FindBridgeWindow() { return FindWindowA("MyHookClass", "MyHookWindow"); }

HWND FindDialogOf(DWORD pid, const char* text) {
  for (HWND h : TopWindowsOf(pid, "#32770")) {
    if (!IsWindowVisible(h)) continue;
    // A null text must leave here, before the child search compares it with a string.
    if (!text) return h;
    TextSearch st{text, false};
    EnumChildWindows(h, FindChildText, reinterpret_cast<LPARAM>(&st));
    if (st.found) return h;
  }
  return nullptr;
}

HWND FindPicker(DWORD pid) {
  for (HWND h : TopWindowsOf(pid, "#32770"))
    if (IsWindowVisible(h) && GetDlgItem(h, IDC_PICKER_LOGIN) && GetDlgItem(h, IDC_PICKER_NAV)) return h;
  return nullptr;
}

HWND WaitForPicker(RunningProgram& prog, DWORD timeoutMs) {
  HWND tray = nullptr;
  // The tray window is looked up anew on each try. It may be set even when the picker never came,
  // so a timeout returns nullptr explicitly.
  if (!PumpUntil([&] { return (tray = FindTrayWindow(prog.Pid())) && TrayIconPresent(tray) && FindPicker(prog.Pid()); },
                 timeoutMs))
    return nullptr;
  return tray;
}

std::string LoginScriptPath(const std::string& loginName) {
  return WindowsTempFolder() + "\\" + loginName + ".htm";
}

namespace {

// A real mouse move to (x, y) in screen coordinates, then 100 ms of pumped messages.
void MoveMouse(int x, int y) {
  INPUT in = {};
  in.type = INPUT_MOUSE;
  in.mi.dx = x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
  in.mi.dy = y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  in.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  SendInput(1, &in, sizeof(in));
  PumpFor(100);
}

// A real left click where the cursor is.
void ClickHere() {
  INPUT in[2] = {};
  for (INPUT& i : in) i.type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, in, sizeof(INPUT));
}

std::vector<HWND> ShownMenus(DWORD pid) {
  std::vector<HWND> shown;
  for (HWND h : TopWindowsOf(pid, "#32768"))
    if (IsWindowVisible(h)) shown.push_back(h);
  return shown;
}

// The middle of item `index` of `count` equal items of a popup menu window; the pointer
// goes there from a little to its left, so that the menu sees a move onto the item.
void PointAtItem(HWND menu, int index, int count) {
  RECT r;
  GetWindowRect(menu, &r);
  const int x = (r.left + r.right) / 2;
  // Aims at the middle of the item: in a menu from 100 to 140 with two items, index 1 gives 100 +
  // 40 * 3 / 4 = 130.
  const int y = r.top + (r.bottom - r.top) * (2 * index + 1) / (2 * count);
  MoveMouse(x - 5, y);
  MoveMouse(x, y);
}

}  // namespace

bool ChooseFromPickerMenu(DWORD pid, int buttonId, int record, int records, int field, int fields) {
  HWND picker = FindPicker(pid);
  if (!picker) return false;
  ClickInto(GetDlgItem(picker, buttonId), 1);
  if (!PumpUntil([&] { return ShownMenus(pid).size() == 1; }, 5000)) return false;
  HWND top = ShownMenus(pid)[0];
  PointAtItem(top, record, records);
  if (!PumpUntil([&] { return ShownMenus(pid).size() == 2; }, 5000)) return false;
  const std::vector<HWND> shown = ShownMenus(pid);
  // The order of the two menu windows is not relied on; the submenu is the one that is not the
  // first menu.
  PointAtItem(shown[0] == top ? shown[1] : shown[0], field, fields);
  PumpFor(200);
  ClickHere();
  return PumpUntil([&] { return ShownMenus(pid).empty(); }, 3000);
}

}  // namespace velkor::test
