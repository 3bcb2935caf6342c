#pragma once
// Shared pieces of the hook tests: a window standing in for the tray window that records
// the 0x402 requests it gets. The process's one bridge, the pump, files and input come
// with this header.
#include <windows.h>

#include <utility>
#include <vector>

#include "framework/wnd.h"
#include "tests/win_support/bridge.h"
#include "tests/win_support/files.h"
#include "tests/win_support/input.h"
#include "tests/win_support/notepad.h"
#include "tests/win_support/pump.h"

namespace velkor::test {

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

}  // namespace velkor::test
