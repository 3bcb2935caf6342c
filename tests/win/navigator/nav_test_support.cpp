/*
 * Feeds mouse input into the system queue and pumps the calling thread's messages after each
 * event, so windows of that thread can react before the next one. The message-box watcher runs
 * beside this on its own thread, polling for boxes by caption, and shares its list of texts with
 * callers under a lock; a test can therefore be blocked in a modal box and still have it answered.
 */
#include "tests/win/navigator/nav_test_support.h"

#include <algorithm>
#include <cstdlib>

#include "tests/win_support/pump.h"

namespace velkor::test {

void MouseTo(int x, int y) {
  INPUT in = {};
  in.type = INPUT_MOUSE;
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  // SendInput counts the screen as 65536 units; adding half the divisor rounds the result: x = 400
  // of 800 gives 32768.
  in.mi.dx = static_cast<LONG>((x * 65536LL + w / 2) / w);
  in.mi.dy = static_cast<LONG>((y * 65536LL + h / 2) / h);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof(in));
  // Absolute coordinates may round by a pixel; the cursor is where the test says.
  SetCursorPos(x, y);
  PumpFor(20);
}

void MouseButton(bool down, bool right) {
  INPUT in = {};
  in.type = INPUT_MOUSE;
  if (right)
    in.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
  else
    in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  SendInput(1, &in, sizeof(in));
  PumpFor(30);
}

void MouseGlide(int x, int y, int step, DWORD pauseMs) {
  POINT p;
  GetCursorPos(&p);
  for (;;) {
    const int dx = x - p.x, dy = y - p.y;
    if (dx == 0 && dy == 0) break;
    // A distance of 60 with step 25 goes 25, 25, 10; a step of 0 would never arrive.
    p.x += dx > 0 ? std::min(dx, step) : std::max(dx, -step);
    p.y += dy > 0 ? std::min(dy, step) : std::max(dy, -step);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    in.mi.dx = static_cast<LONG>((p.x * 65536LL + w / 2) / w);
    in.mi.dy = static_cast<LONG>((p.y * 65536LL + h / 2) / h);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof(in));
    PumpFor(pauseMs);
  }
}

CMessageBoxWatcher::CMessageBoxWatcher(std::string caption) : m_caption(std::move(caption)) {
  InitializeCriticalSection(&m_lock);
  m_thread = std::thread([this] {
    std::vector<HWND> seen;
    while (!m_stop) {
      // A message box is a dialog with its text in static control 0xFFFF.
      HWND box = nullptr;
      while ((box = FindWindowExA(nullptr, box, "#32770", m_caption.c_str())) != nullptr)
        if (GetDlgItem(box, 0xFFFF) && std::find(seen.begin(), seen.end(), box) == seen.end()) break;
      if (box) {
        // A handle is remembered because a box may still be there at the next poll.
        seen.push_back(box);
        char text[512] = "";
        // The text of a message box is its static control 0xFFFF.
        GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
        EnterCriticalSection(&m_lock);
        m_texts.push_back(text);
        LeaveCriticalSection(&m_lock);
        // Posted, so the watcher does not wait for the thread that owns the box.
        PostMessageA(box, WM_COMMAND, IDOK, 0);
      }
      Sleep(20);
    }
  });
}

CMessageBoxWatcher::~CMessageBoxWatcher() {
  // The thread must have ended before the lock it uses is deleted.
  m_stop = true;
  m_thread.join();
  DeleteCriticalSection(&m_lock);
}

std::vector<std::string> CMessageBoxWatcher::Texts() {
  EnterCriticalSection(&m_lock);
  std::vector<std::string> copy = m_texts;
  LeaveCriticalSection(&m_lock);
  return copy;
}

RECT WindowRectOf(HWND hwnd) {
  RECT r = {};
  GetWindowRect(hwnd, &r);
  return r;
}

bool IsTopmost(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

}  // namespace velkor::test
