#include "app/hook_bridge.h"

#include <atomic>

#include "app/app_globals.h"
#include "framework/wnd.h"
#include "res/resource_ids.h"

namespace velkor {
namespace {

constexpr UINT kTrayRequest = IDM_TRAY_REQUEST;
constexpr UINT kSecondInstance = IDM_SECOND_INSTANCE;
constexpr ULONG_PTR kDoubleClickReport = WM_LBUTTONDBLCLK;  // 0x203
constexpr ULONG_PTR kCharReport = WM_CHAR;                  // 0x102
constexpr DWORD kHotKeyChar = 28;                  // Ctrl+\ typed
constexpr DWORD kHotKeyKeyData = 0x2B0001;         // scan code 0x2B, one press, no repeat

HINSTANCE g_instance = nullptr;
HANDLE g_bridgeThread = nullptr;  // user-interface thread only
std::atomic<HWND> g_bridgeWindow{nullptr};
std::atomic<bool> g_dispatch{true};

// Hook state: touched by the user-interface thread only.
HMODULE g_hookLibrary = nullptr;
HHOOK g_messageHook = nullptr;
HHOOK g_windowProcHook = nullptr;

void SendToTray(WPARAM wParam, LPARAM lParam) {
  CWnd* tray = g_trayWindow.load();
  if (tray == nullptr) return;  // no tray window yet (or any more): the report is dropped
  SendMessageA(tray->m_hWnd, kTrayRequest, wParam, lParam);
}

void OnCopyData(const COPYDATASTRUCT* report) {
  if (report == nullptr) return;
  if (report->lpData == nullptr || report->cbData < 2 * sizeof(DWORD)) return;  // never read
  const DWORD* words = static_cast<const DWORD*>(report->lpData);
  if (report->dwData == kDoubleClickReport) {
    if (g_fillPending.load()) SendToTray(1000, 100);
  } else if (report->dwData == kCharReport) {
    if (words[0] == kHotKeyChar && words[1] == kHotKeyKeyData) SendToTray(1000, 101);
  }
}

LRESULT CALLBACK BridgeWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COPYDATA:
      OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
      return 1;
    case kSecondInstance:
      SendToTray(1111, 1111);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      g_dispatch = false;
      break;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

DWORD WINAPI BridgeThread(LPVOID) {
  HWND hwnd = CreateWindowExA(0, kBridgeClassName, kBridgeWindowName, WS_OVERLAPPEDWINDOW, 0, 0,
                              0, 0, nullptr, nullptr, g_instance, nullptr);
  if (hwnd == nullptr) return 0;
  g_bridgeWindow = hwnd;
  SetWindowLongA(hwnd, 0, -1);

  MSG msg;
  while (IsWindow(hwnd)) {
    // 0 is the quit message. -1 is an error for one message (under Wine a WM_COPYDATA of
    // 2 MB or more), not the end: the loop goes on while the window exists.
    const BOOL got = GetMessageA(&msg, hwnd, 0, 0);
    if (got == 0) break;
    if (got == -1) continue;
    if (g_dispatch) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  g_bridgeWindow = nullptr;
  return 0;
}

void RemoveHook(HHOOK& hook) {
  if (hook == nullptr) return;
  UnhookWindowsHookEx(hook);
  hook = nullptr;
}

HHOOK SetLibraryHook(int kind, const char* procName) {
  auto proc = reinterpret_cast<HOOKPROC>(
      reinterpret_cast<void*>(GetProcAddress(g_hookLibrary, procName)));
  if (proc == nullptr) return nullptr;
  return SetWindowsHookExA(kind, proc, g_hookLibrary, 0);
}

}  // namespace

bool StartHookBridge(HINSTANCE instance) {
  g_instance = instance;
  WNDCLASSA wc{};
  wc.style = 0;
  wc.lpfnWndProc = BridgeWindowProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 2 * sizeof(LONG);
  wc.hInstance = instance;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kBridgeClassName;
  if (RegisterClassA(&wc) == 0) return false;

  g_bridgeThread = CreateThread(nullptr, 0, BridgeThread, nullptr, 0, nullptr);
  return g_bridgeThread != nullptr;
}

void StopHookBridge() {
  if (g_bridgeThread == nullptr) return;
  // The window may still be on its way (the thread creates it): ask until the thread ends.
  // A report the thread is sending to this thread meanwhile is taken, so it cannot block.
  for (int i = 0; i < 100; ++i) {
    if (HWND hwnd = g_bridgeWindow.load()) PostMessageA(hwnd, WM_CLOSE, 0, 0);
    const DWORD woke = MsgWaitForMultipleObjects(1, &g_bridgeThread, FALSE, 50, QS_SENDMESSAGE);
    if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED) break;
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  CloseHandle(g_bridgeThread);
  g_bridgeThread = nullptr;
}

bool InstallHooks(bool on) {
  if (!on) {
    RemoveHook(g_messageHook);
    RemoveHook(g_windowProcHook);
    return true;
  }
  if (g_hookLibrary == nullptr) {
    g_hookLibrary = LoadLibraryA("vlkhook");
    if (g_hookLibrary == nullptr) return false;
  }
  if (g_messageHook == nullptr) {
    g_messageHook = SetLibraryHook(WH_GETMESSAGE, "SpyGetMsgProc");
    if (g_messageHook == nullptr) return false;
  }
  if (g_windowProcHook == nullptr) {
    g_windowProcHook = SetLibraryHook(WH_CALLWNDPROC, "SpyCallWndProc");
    if (g_windowProcHook == nullptr) {
      RemoveHook(g_messageHook);
      return false;
    }
  }
  return true;
}

HWND BridgeWindow() { return g_bridgeWindow.load(); }

}  // namespace velkor
