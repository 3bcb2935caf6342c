// Fill latency: from the hook library's double-click report (WM_COPYDATA kind 0x203 to
// "MyHookWindow") until the Ctrl+V keystrokes arrive in the focused target window, minus
// the 150 ms the tray window waits on purpose. Bridge and tray window run in this process
// as in the program. The reference is a bare 150 ms timer that synthesises the same four
// key events on the same thread: the difference is what the bridge, the request and the
// tray window add.
//   bench_fill_latency.exe [runs]     (default 20)
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/app_globals.h"
#include "app/hook_bridge.h"
#include "app/tray_wnd.h"
#include "bench/win/ratio_line.h"
#include "tests/win_support/bridge.h"
#include "tests/win_support/timing.h"
#include "tests/win_support/tray_icon.h"

namespace {

using velkor::test::NowMs;

double g_arrived = -1;

LRESULT CALLBACK TargetEdit(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  if (msg == WM_KEYDOWN && wp == 'V' && (GetKeyState(VK_CONTROL) & 0x8000) && g_arrived < 0) g_arrived = NowMs();
  return DefSubclassProc(hwnd, msg, wp, lp);
}

void Pump(double untilMs) {
  MSG m;
  while (NowMs() < untilMs) {
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    if (g_arrived >= 0) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
}

void Settle(double ms) {
  const double end = NowMs() + ms;
  MSG m;
  while (NowMs() < end) {
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
}

void CALLBACK ReferenceTimer(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  keybd_event(VK_CONTROL, 0x9D, KEYEVENTF_EXTENDEDKEY, 0);
  keybd_event('V', 0x2F, KEYEVENTF_EXTENDEDKEY, 0);
  keybd_event('V', 0x2F, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
  keybd_event(VK_CONTROL, 0x9D, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
  KillTimer(hwnd, id);
}

struct Stats {
  double median, best, worst;
};

Stats Summarise(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v.front(), v.back()};
}

}  // namespace

int main(int argc, char** argv) {
  using namespace velkor;
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
  HINSTANCE inst = GetModuleHandleA(nullptr);
  if (!test::EnsureBridge()) return 1;
  CTrayWnd tray;
  if (!tray.LoadFrame(137, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr)) return 1;
  g_trayWindow.store(&tray);

  HWND target = CreateWindowExA(0, "EDIT", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 80,
                                nullptr, nullptr, inst, nullptr);
  SetWindowSubclass(target, TargetEdit, 1, 0);
  SetForegroundWindow(target);
  SetFocus(target);
  Settle(300);

  std::vector<double> ours, ref;
  DWORD words[2] = {MK_LBUTTON, 0};
  COPYDATASTRUCT cds{0x203, sizeof words, words};
  for (int i = 0; i < runs; ++i) {
    g_fillPending.store(true);
    g_arrived = -1;
    const double t0 = NowMs();
    SendMessageA(BridgeWindow(), WM_COPYDATA, reinterpret_cast<WPARAM>(target), reinterpret_cast<LPARAM>(&cds));
    Pump(t0 + 2000);
    if (g_arrived >= 0) ours.push_back(g_arrived - t0 - 150.0);
    Settle(60);

    g_arrived = -1;
    const double r0 = NowMs();
    SetTimer(target, 77, 150, ReferenceTimer);
    Pump(r0 + 2000);
    if (g_arrived >= 0) ref.push_back(g_arrived - r0 - 150.0);
    Settle(60);
  }
  g_trayWindow.store(nullptr);
  test::RemoveTrayIcon(tray.m_hWnd);
  if (ours.empty() || ref.empty()) {
    printf("the keystrokes did not arrive (%zu of %d, reference %zu)\n", ours.size(), runs, ref.size());
    return 1;
  }
  const Stats o = Summarise(ours), r = Summarise(ref);
  printf("fill latency beyond the 150 ms wait, %zu runs\n", ours.size());
  printf("  report -> bridge -> tray -> Ctrl+V   median %6.2f ms  best %6.2f  worst %6.2f\n", o.median, o.best, o.worst);
  printf("  bare 150 ms timer -> Ctrl+V          median %6.2f ms  best %6.2f  worst %6.2f\n", r.median, r.best, r.worst);
  velkor::bench::PrintRatio("fill latency, report -> Ctrl+V vs bare 150 ms timer (median)", o.median, r.median, "ms");
  return 0;
}
