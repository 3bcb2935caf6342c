/*
 * Names an icon to the shell by its window handle and id, the same pair for adding, probing and
 * removing. The keeper owns a window that is never shown, just to have a handle for its own icon.
 */
#include "tests/win_support/tray_icon.h"

#include <shellapi.h>

namespace velkor::test {

namespace {

NOTIFYICONDATAA IconRecord(HWND hwnd, UINT id) {
  NOTIFYICONDATAA nid{};
  // The size tells the shell which layout the record has; the first version's fields are enough
  // here.
  nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
  nid.hWnd = hwnd;
  nid.uID = id;
  return nid;
}

constexpr UINT kKeeperIconId = 1;

}  // namespace

bool TrayIconPresent(HWND hwnd, UINT id) {
  if (!hwnd) return false;
  NOTIFYICONDATAA nid = IconRecord(hwnd, id);
  nid.uFlags = 0;  // changes nothing; fails when the shell holds no such icon
  return Shell_NotifyIconA(NIM_MODIFY, &nid) != FALSE;
}

bool RemoveTrayIcon(HWND hwnd, UINT id) {
  NOTIFYICONDATAA nid = IconRecord(hwnd, id);
  return Shell_NotifyIconA(NIM_DELETE, &nid) != FALSE;
}

TrayIconKeeper::TrayIconKeeper() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "VelkorTestIconKeeper";
  // Registering fails when an earlier keeper in this process has done it; the class is still
  // there, so the result is not needed.
  RegisterClassA(&wc);
  m_hwnd = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           wc.hInstance, nullptr);
  NOTIFYICONDATAA nid = IconRecord(m_hwnd, kKeeperIconId);
  nid.uFlags = NIF_ICON;
  nid.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));  // IDI_APPLICATION
  Shell_NotifyIconA(NIM_ADD, &nid);
}

TrayIconKeeper::~TrayIconKeeper() {
  // The icon goes first, while the window that identifies it still exists.
  RemoveTrayIcon(m_hwnd, kKeeperIconId);
  DestroyWindow(m_hwnd);
}

}  // namespace velkor::test
