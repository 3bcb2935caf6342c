/*
 * Injects mouse and keyboard events into the system's input stream, so keys go to whatever window
 * has the focus and clicks to whatever lies under the cursor. Callers must therefore set focus and
 * foreground first. Presses and releases are sent in pairs, since an unreleased key or button
 * would affect later input.
 */
#include "tests/win/editor/editable_list_input.h"

#include "tests/win_support/pump.h"

namespace velkor::test {

namespace {

void SendMouse(DWORD flags) {
  INPUT in = {};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  ::SendInput(1, &in, sizeof in);
}

void SendKey(WORD vk, bool up) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  ::SendInput(1, &in, sizeof in);
}

}  // namespace

void ClickClient(HWND window, POINT pt) {
  ::ClientToScreen(window, &pt);
  ::SetCursorPos(pt.x, pt.y);
  PumpFor(30);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_LEFTUP);
  PumpFor(80);
}

void PressAndPump(WORD vk, bool ctrl) {
  if (ctrl) SendKey(VK_CONTROL, false);
  SendKey(vk, false);
  SendKey(vk, true);
  if (ctrl) SendKey(VK_CONTROL, true);
  PumpFor(60);
}

void TypeAscii(const std::string& text) {
  for (char c : text) {
    const SHORT scan = ::VkKeyScanA(c);
    // The low byte is the virtual key, bit 8 means Shift: 'A' gives 0x141 on a US layout, so Shift
    // plus 0x41.
    const bool shift = (scan >> 8) & 1;
    if (shift) SendKey(VK_SHIFT, false);
    SendKey(static_cast<WORD>(scan & 0xFF), false);
    SendKey(static_cast<WORD>(scan & 0xFF), true);
    if (shift) SendKey(VK_SHIFT, true);
  }
  PumpFor(100);
}

void DragScreen(POINT from, POINT to) {
  ::SetCursorPos(from.x, from.y);
  PumpFor(30);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  PumpFor(30);
  const int steps = 10;
  for (int i = 1; i <= steps; ++i) {
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // Absolute moves span 0 to 65535 across the primary screen: pixel 960 of 1920 becomes 32768.
    in.mi.dx = (from.x + (to.x - from.x) * i / steps) * 65536 / ::GetSystemMetrics(SM_CXSCREEN);
    in.mi.dy = (from.y + (to.y - from.y) * i / steps) * 65536 / ::GetSystemMetrics(SM_CYSCREEN);
    ::SendInput(1, &in, sizeof in);
    PumpFor(20);
  }
  SendMouse(MOUSEEVENTF_LEFTUP);
  PumpFor(100);
}

}  // namespace velkor::test
