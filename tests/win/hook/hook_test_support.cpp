/*
 * Makes a window pose as the tray window: a request goes from g_trayWindow through the handle in
 * holder_ to Proc, which finds its object in the window's user data and appends to requests_. Proc
 * runs on the creating thread, so that thread must pump or make message calls for requests to
 * arrive.
 */
#include "hook_test_support.h"

#include <algorithm>

#include "app/app_globals.h"

namespace velkor::test {

TrayStandIn::TrayStandIn() {
  // A class name registers only once per module, so later objects reuse this atom.
  static const ATOM atom = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VelkorTrayStandIn";
    return RegisterClassA(&wc);
  }();
  hwnd_ = CreateWindowExA(0, MAKEINTATOM(atom), "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                          GetModuleHandleA(nullptr), nullptr);
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  holder_.m_hWnd = hwnd_;  // only the handle: the bridge reads nothing else
  // Published last, when the handle and user data are already set.
  g_trayWindow = &holder_;
}

TrayStandIn::~TrayStandIn() {
  Withdraw();
  holder_.m_hWnd = nullptr;
  DestroyWindow(hwnd_);
}

void TrayStandIn::Withdraw() {
  CWnd* expected = &holder_;
  g_trayWindow.compare_exchange_strong(expected, nullptr);
}

bool TrayStandIn::Got(WPARAM w, LPARAM l) const {
  return std::find(requests_.begin(), requests_.end(), Request(w, l)) != requests_.end();
}

LRESULT CALLBACK TrayStandIn::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 2) {
    auto* self = reinterpret_cast<TrayStandIn*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // Null for messages that arrive during CreateWindowExA.
    if (self != nullptr) self->requests_.emplace_back(wParam, lParam);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace velkor::test
