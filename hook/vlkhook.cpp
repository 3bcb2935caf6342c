// vlkhook.dll: the two global window hooks of Velkor.
//
// The program installs SpyGetMsgProc (WH_GETMESSAGE) and SpyCallWndProc (WH_CALLWNDPROC)
// for every thread of the desktop, so this library is mapped into every process there,
// the shell and Wine's explorer included, and is never unloaded from them. Whatever runs
// here runs on their threads. Hence the rules of this file:
//   - the only work is two reports, each picked from a message the thread actually removes
//     from its queue: a left double click (WM_LBUTTONDBLCLK) and the character of the
//     picker's hot key Ctrl+\ (WM_CHAR 28); everything else passes straight to the next hook;
//   - a report is one SendMessageTimeoutA with a short timeout and SMTO_ABORTIFHUNG, so a
//     busy or hung receiver never holds the sender for long;
//   - no allocation, no C runtime calls, no exceptions, no static constructors: only a
//     few USER32/KERNEL32 calls on stack data.
//
// The report goes to the top-level window of class "MyHookClass" titled "MyHookWindow":
// WM_COPYDATA with dwData = the message number and an 8-byte block holding the message's
// wParam and lParam as two 32-bit values, in this order.
//
// Which characters: the program acts on no character but 28 with the hot key's key data,
// so no other is sent. Sending every character would hand whatever is typed anywhere,
// passwords included, to any window that takes the bridge's name.
//
// Velkor's own windows are skipped: a message for a window of the bridge's process is not
// reported (a double click in Velkor's own windows must not type a pending fill into them).
// On 64-bit Windows the system runs this 32-bit hook for 64-bit programs on the thread
// that installed it, Velkor's user-interface thread; there the send must let the bridge's
// request to that same thread through while it waits, so it is sent without SMTO_BLOCK.
// In any other process SMTO_BLOCK keeps the sender from handling other sent messages while
// it waits.
//
// SpyCallWndProc sees only messages sent with SendMessage. Typed characters and mouse
// clicks are posted, so they are all seen by SpyGetMsgProc; reporting from both hooks
// would report some messages twice (a hot key would then open and close the picker at
// once), so SpyCallWndProc only passes messages on.
#include <windows.h>

namespace velkor {
namespace {

constexpr UINT kReportTimeoutMs = 250;
constexpr WPARAM kHotKeyChar = 28;  // Ctrl+\ typed

bool IsReported(const MSG& msg) {
  return msg.message == WM_LBUTTONDBLCLK || (msg.message == WM_CHAR && msg.wParam == kHotKeyChar);
}

void Report(const MSG& msg) {
  HWND bridge = FindWindowA("MyHookClass", "MyHookWindow");
  if (bridge == nullptr) return;
  DWORD bridgeProcess = 0;
  if (GetWindowThreadProcessId(bridge, &bridgeProcess) == 0) return;
  DWORD targetProcess = 0;
  if (msg.hwnd == nullptr || GetWindowThreadProcessId(msg.hwnd, &targetProcess) == 0) return;
  if (targetProcess == bridgeProcess) return;  // one of Velkor's own windows

  DWORD words[2] = {static_cast<DWORD>(msg.wParam), static_cast<DWORD>(msg.lParam)};
  COPYDATASTRUCT block;
  block.dwData = msg.message;
  block.cbData = sizeof(words);
  block.lpData = words;
  UINT flags = SMTO_ABORTIFHUNG;
  if (GetCurrentProcessId() != bridgeProcess) flags |= SMTO_BLOCK;
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(bridge, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block), flags,
                      kReportTimeoutMs, &ignored);
}

}  // namespace
}  // namespace velkor

extern "C" {

// WH_GETMESSAGE: wParam says whether the message is being removed (PM_REMOVE) or only
// looked at; only a removal is reported, so a peek followed by a get reports once.
LRESULT CALLBACK SpyGetMsgProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE && lParam != 0) {
    const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
    if (velkor::IsReported(msg)) velkor::Report(msg);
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
