/*
 * Starts Notepad and pumps this thread's messages until the frame is visible and its edit child
 * exists.
 */
#include "tests/win_support/notepad.h"

#include <vector>

#include "tests/win_support/pump.h"
#include "tests/win_support/top_windows.h"

namespace velkor::test {

Notepad::Notepad() {
  if (!m_process.Start("notepad.exe")) return;
  PumpUntil(
      [&] {
        // Both handles are looked up afresh on each poll, so after a timeout window can be set
        // while edit is null.
        std::vector<HWND> tops = TopWindowsOf(m_process.Pid(), "Notepad");
        window = tops.empty() ? nullptr : tops[0];
        edit = window ? FindWindowExA(window, nullptr, "Edit", nullptr) : nullptr;
        return edit && IsWindowVisible(window);
      },
      15000);
  if (window) SetForegroundWindow(window);
  PumpFor(300);
}

Notepad::~Notepad() { m_process.Terminate(0); }

}  // namespace velkor::test
