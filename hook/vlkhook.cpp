// vlkhook.dll: the two global window hooks of Velkor.
//
// The program installs SpyGetMsgProc (WH_GETMESSAGE) and SpyCallWndProc (WH_CALLWNDPROC)
// for every thread of the desktop, so this library is mapped into every process there,
// the shell and Wine's explorer included, and is never unloaded from them. Whatever runs
// here runs on their threads. Hence the rules of this file:
//   - the only work is two reports: a left double click (WM_LBUTTONDBLCLK) and a typed
//     character (WM_CHAR), each picked from a message the thread actually removes from
//     its queue; everything else passes straight to the next hook;
//   - a report is one SendMessageTimeoutA with SMTO_ABORTIFHUNG | SMTO_BLOCK and a short
//     timeout, so a busy or hung program on the receiving side never holds the sender;
//   - no allocation, no C runtime calls, no exceptions, no static constructors: only a
//     few USER32/KERNEL32 calls on stack data.
//
// The report goes to the top-level window of class "MyHookClass" titled "MyHookWindow":
// WM_COPYDATA with dwData = the message number and an 8-byte block holding the message's
// wParam and lParam as two 32-bit values, in this order.
//
// The program's own windows are skipped: when the receiving window belongs to the
// current process nothing is sent. A double click in Velkor's own windows must not type a
// pending fill into them, and Velkor's user-interface thread must not block on its own
// bridge thread while that one is sending back to it.
//
// SpyCallWndProc sees only messages sent with SendMessage. Typed characters and mouse
// clicks are posted, so they are all seen by SpyGetMsgProc; reporting from both hooks
// would report some messages twice (a hot key would then open and close the picker at
// once), so SpyCallWndProc only passes messages on.
#include <windows.h>

namespace velkor {
namespace {

constexpr UINT kReportTimeoutMs = 250;

void Report(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND bridge = FindWindowA("MyHookClass", "MyHookWindow");
  if (bridge == nullptr) return;
  DWORD owner = 0;
  GetWindowThreadProcessId(bridge, &owner);
  if (owner == 0 || owner == GetCurrentProcessId()) return;

  DWORD words[2] = {static_cast<DWORD>(wParam), static_cast<DWORD>(lParam)};
  COPYDATASTRUCT block;
  block.dwData = message;
  block.cbData = sizeof(words);
  block.lpData = words;
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(bridge, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block),
                      SMTO_ABORTIFHUNG | SMTO_BLOCK, kReportTimeoutMs, &ignored);
}

bool IsReported(UINT message) { return message == WM_LBUTTONDBLCLK || message == WM_CHAR; }

}  // namespace
}  // namespace velkor

extern "C" {

// WH_GETMESSAGE: wParam says whether the message is being removed (PM_REMOVE) or only
// looked at; only a removal is reported, so a peek followed by a get reports once.
LRESULT CALLBACK SpyGetMsgProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE && lParam != 0) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (velkor::IsReported(msg->message)) velkor::Report(msg->message, msg->wParam, msg->lParam);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// WH_CALLWNDPROC: nothing to report (see above); installed because the program installs
// both hooks.
LRESULT CALLBACK SpyCallWndProc(int code, WPARAM wParam, LPARAM lParam) {
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(instance);
  return TRUE;
}

}  // extern "C"
