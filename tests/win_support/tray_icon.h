#pragma once
// Notification-area icons seen from a test or benchmark.
#include <windows.h>

namespace velkor::test {

// True when the shell holds the icon (hwnd, id): an icon that does not exist cannot be
// modified.
bool TrayIconPresent(HWND hwnd, UINT id = 137);
// Removes the icon (hwnd, id), as the program does when it ends; false when there was none.
bool RemoveTrayIcon(HWND hwnd, UINT id = 137);

// Wine's shell takes two seconds to remove the last icon of the notification area (it
// hides its tray then). While this object lives, one icon of this process's own stays, so
// removing the icons under test is quick.
class TrayIconKeeper {
 public:
  TrayIconKeeper();
  ~TrayIconKeeper();
  TrayIconKeeper(const TrayIconKeeper&) = delete;
  TrayIconKeeper& operator=(const TrayIconKeeper&) = delete;

 private:
  HWND m_hwnd = nullptr;
};

}  // namespace velkor::test
