#include "tests/win/editor/editable_list_input.h"

#include "framework/win_app.h"

namespace velkor::test {

bool LoopUntil(const std::function<bool()>& done, DWORD ms) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return done();
      if (!CWinApp::FilterMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
      }
    }
    if (done()) return true;
    if (::GetTickCount() - start >= ms) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void LoopFor(DWORD ms) { LoopUntil([] { return false; }, ms); }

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
  LoopFor(30);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_LEFTUP);
  LoopFor(80);
}

void PressKey(WORD vk, bool ctrl) {
  if (ctrl) SendKey(VK_CONTROL, false);
  SendKey(vk, false);
  SendKey(vk, true);
  if (ctrl) SendKey(VK_CONTROL, true);
  LoopFor(60);
}

void TypeAscii(const std::string& text) {
  for (char c : text) {
    const SHORT scan = ::VkKeyScanA(c);
    const bool shift = (scan >> 8) & 1;
    if (shift) SendKey(VK_SHIFT, false);
    SendKey(static_cast<WORD>(scan & 0xFF), false);
    SendKey(static_cast<WORD>(scan & 0xFF), true);
    if (shift) SendKey(VK_SHIFT, true);
  }
  LoopFor(100);
}

void DragScreen(POINT from, POINT to) {
  ::SetCursorPos(from.x, from.y);
  LoopFor(30);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  LoopFor(30);
  const int steps = 10;
  for (int i = 1; i <= steps; ++i) {
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in.mi.dx = (from.x + (to.x - from.x) * i / steps) * 65536 / ::GetSystemMetrics(SM_CXSCREEN);
    in.mi.dy = (from.y + (to.y - from.y) * i / steps) * 65536 / ::GetSystemMetrics(SM_CYSCREEN);
    ::SendInput(1, &in, sizeof in);
    LoopFor(20);
  }
  SendMouse(MOUSEEVENTF_LEFTUP);
  LoopFor(100);
}

}  // namespace velkor::test
