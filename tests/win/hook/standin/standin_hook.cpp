// Stands in for vlkhook.dll in the hook-installation tests: its procedures count the probe
// message (WM_APP + 77) they see in this process and report nothing.
#include <windows.h>

namespace {
constexpr UINT kProbe = WM_APP + 77;
volatile LONG g_getMessageProbes = 0;
volatile LONG g_callWndProcProbes = 0;
}  // namespace

extern "C" {

__declspec(dllexport) LRESULT CALLBACK SpyGetMsgProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && reinterpret_cast<const MSG*>(lParam)->message == kProbe)
    InterlockedIncrement(&g_getMessageProbes);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

#ifdef STANDIN_WITH_CALLWNDPROC
__declspec(dllexport) LRESULT CALLBACK SpyCallWndProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(lParam)->message == kProbe)
    InterlockedIncrement(&g_callWndProcProbes);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
#endif

// 0: probes seen by SpyGetMsgProc, 1: by SpyCallWndProc.
__declspec(dllexport) LONG WINAPI StandInProbes(int which) {
  return which == 0 ? g_getMessageProbes : g_callWndProcProbes;
}

}  // extern "C"
