#pragma once
// Shared pieces of the hook tests: the process's one bridge, a window standing in for the
// tray window that records the 0x402 requests it gets, and a pump with a deadline.
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/wnd.h"

namespace velkor::test {

// Starts the bridge once per process and waits for its window; null if it never comes.
HWND EnsureBridge();

// Pumps this thread's messages until `done` holds or `ms` milliseconds have passed.
bool PumpUntil(const std::function<bool()>& done, DWORD ms);

// A hidden window of this thread that records each 0x402 (wParam, lParam) it is sent.
// While it exists it is the process's tray window (g_trayWindow).
class TrayStandIn {
 public:
  TrayStandIn();
  ~TrayStandIn();
  TrayStandIn(const TrayStandIn&) = delete;
  TrayStandIn& operator=(const TrayStandIn&) = delete;

  using Request = std::pair<WPARAM, LPARAM>;
  std::vector<Request>& requests() { return requests_; }
  bool Got(WPARAM w, LPARAM l) const;
  // Unset g_trayWindow (the window stays, and still records).
  void Withdraw();

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
  CWnd holder_;
  std::vector<Request> requests_;
};

std::string ExeFolder();

}  // namespace velkor::test
