#pragma once
// The bridge between vlkhook.dll and the tray window.
//
// vlkhook.dll's hook procedures run inside other programs and report left double clicks
// and typed characters with WM_COPYDATA to the hidden window "MyHookWindow" (class
// "MyHookClass"), which lives on a thread of its own. The bridge turns the reports into
// 0x402 requests to the tray window (g_trayWindow):
//   kind 0x203 (double click), a fill pending  -> 0x402 (1000, 100): type the fill
//   kind 0x102 with words 28, 0x2B0001 (Ctrl+\) -> 0x402 (1000, 101): open/close the picker
//   message 1027 (a second instance started)   -> 0x402 (1111, 1111): open the picker
// A report whose data block is absent or shorter than two 32-bit words is ignored unread.
// With no tray window, every report is dropped. The same window marks a running instance.
#include <windows.h>

namespace velkor {

// The bridge window's class and title; vlkhook.dll and a second start look it up by them.
constexpr char kBridgeClassName[] = "MyHookClass";
constexpr char kBridgeWindowName[] = "MyHookWindow";

// Registers "MyHookClass" with `instance` and starts the bridge thread, which creates the
// bridge window. False when the class cannot be registered (also on a second call) or the
// thread cannot be created.
bool StartHookBridge(HINSTANCE instance);

// Closes the bridge window and waits for the bridge thread to end (at most about 5 s), so
// that nothing reads the tray window any more. Does nothing when the bridge never started.
// User-interface thread only.
void StopHookBridge();

// on = true: loads "vlkhook" once (never freed) and installs its WH_GETMESSAGE and
// WH_CALLWNDPROC hooks for all threads; false on any failure, with no hook left set.
// on = false: removes the hooks that are set; true.
// Called on the user-interface thread only.
bool InstallHooks(bool on);

// The bridge window while it exists, else null (it appears shortly after StartHookBridge,
// once the bridge thread has created it).
HWND BridgeWindow();

}  // namespace velkor
