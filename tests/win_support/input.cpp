/*
 * Clicks carry no target window: they land wherever the cursor is. Both click functions therefore
 * move it to the middle of the window's screen rectangle before they send the whole series in one
 * SendInput call, and only one of them pumps messages in between.
 */
#include "tests/win_support/input.h"

#include <vector>

#include "tests/win_support/pump.h"

namespace velkor::test {

namespace {

void CursorToCentre(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void SendLeftClicks(int clicks) {
  std::vector<INPUT> in(2 * clicks);
  for (size_t i = 0; i < in.size(); ++i) {
    in[i].type = INPUT_MOUSE;
    // Even entries press and odd ones release, so 2 clicks become down, up, down, up.
    in[i].mi.dwFlags = i % 2 ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
  }
  if (!in.empty()) SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

}  // namespace

void ClickCentre(HWND window, int clicks) {
  CursorToCentre(window);
  SendLeftClicks(clicks);
}

void ClickInto(HWND window, int clicks) {
  CursorToCentre(window);
  PumpFor(50);
  SendLeftClicks(clicks);
}

void PressKey(WORD vk) {
  INPUT in[2] = {};
  for (INPUT& i : in) {
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = vk;
    i.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, 0 /* MAPVK_VK_TO_VSC */));
  }
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
}

void TypeCtrlBackslash() {
  keybd_event(VK_CONTROL, 0x1D, 0, 0);
  keybd_event(VK_OEM_5, 0x2B, 0, 0);
  keybd_event(VK_OEM_5, 0x2B, KEYEVENTF_KEYUP, 0);
  // Control goes up last, so that the other key is pressed and released while it is held.
  keybd_event(VK_CONTROL, 0x1D, KEYEVENTF_KEYUP, 0);
}

}  // namespace velkor::test
