// The reference for the start-up benchmark: the least a Win32 program does to show a
// tray icon. One hidden window, one Shell_NotifyIconA NIM_ADD with the 88-byte record,
// a message loop; WM_CLOSE removes the icon and ends the program.
#include <windows.h>
#include <shellapi.h>

namespace {

constexpr UINT kIconId = 137;

LRESULT CALLBACK RefWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CLOSE) {
    NOTIFYICONDATAA nid{};
    nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
    nid.hWnd = hwnd;
    nid.uID = kIconId;
    Shell_NotifyIconA(NIM_DELETE, &nid);
    DestroyWindow(hwnd);
    return 0;
  }
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

int main() {
  HINSTANCE inst = GetModuleHandleA(nullptr);
  WNDCLASSA wc{};
  wc.lpfnWndProc = RefWndProc;
  wc.hInstance = inst;
  wc.lpszClassName = "VelkorTrayReference";
  if (!RegisterClassA(&wc)) return 1;
  HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "VelkorTrayReference", WS_OVERLAPPEDWINDOW,
                              0, 0, 0, 0, nullptr, nullptr, inst, nullptr);
  if (!hwnd) return 1;
  NOTIFYICONDATAA nid{};
  nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
  nid.hWnd = hwnd;
  nid.uID = kIconId;
  nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  nid.uCallbackMessage = WM_USER + 1;
  nid.hIcon = LoadIconA(inst, MAKEINTRESOURCEA(128));
  lstrcpynA(nid.szTip, "VelkorTrayReference", sizeof nid.szTip);
  if (!Shell_NotifyIconA(NIM_ADD, &nid)) return 1;
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  return 0;
}
