#pragma once
// Helpers of the navigation window's tests: real mouse input, a watcher that answers the
// message boxes a bar shows, window placement read-back.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace velkor::test {

// Absolute mouse move / button with SendInput, as a user's mouse makes them.
void MouseTo(int x, int y);
void MouseButton(bool down, bool right = false);
// Moves in steps of `step` pixels from the present cursor position to (x, y), pumping
// `pauseMs` between steps (dragging needs the intermediate moves).
void MouseGlide(int x, int y, int step, DWORD pauseMs);

// Closes every message box (dialog class "#32770") with caption `caption` that appears
// while it lives, and keeps the texts they showed.
class CMessageBoxWatcher {
 public:
  explicit CMessageBoxWatcher(std::string caption);
  ~CMessageBoxWatcher();
  std::vector<std::string> Texts();

 private:
  std::string m_caption;
  std::atomic<bool> m_stop{false};
  std::vector<std::string> m_texts;
  CRITICAL_SECTION m_lock;
  std::thread m_thread;
};

RECT WindowRectOf(HWND hwnd);
bool IsTopmost(HWND hwnd);

}  // namespace velkor::test
