// Hook report latency under the same wineserver, side by side:
//   reported  a double click synthesized into Wine's notepad, until the bridge of this
//             process has turned vlkhook.dll's report into the tray window's request;
//   reference a double click synthesized into a window of this process, until that window
//             gets WM_LBUTTONDBLCLK (input delivery alone, no hook, no other process).
// Prints the medians and their ratio. Run from the build's bin folder (beside vlkhook.dll).
#include <windows.h>

#include <cstdio>
#include <vector>

#include "app/app_globals.h"
#include "app/hook_bridge.h"
#include "bench/win/ratio_line.h"
#include "framework/wnd.h"
#include "tests/win_support/bridge.h"
#include "tests/win_support/input.h"
#include "tests/win_support/notepad.h"
#include "tests/win_support/timing.h"

namespace {

LARGE_INTEGER g_frequency;
LONGLONG g_arrived = 0;  // QueryPerformanceCounter when the awaited message came

LONGLONG Now() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return t.QuadPart;
}

LRESULT CALLBACK RecorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 2 || message == WM_LBUTTONDBLCLK) {
    g_arrived = Now();
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Milliseconds from the synthesized double click on `target` until the recorder saw its
// message; negative when it never came.
double Measure(HWND front, HWND target) {
  SetForegroundWindow(front);
  Sleep(600);  // past the double-click time of the previous round
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  g_arrived = 0;
  LONGLONG start = Now();
  velkor::test::ClickCentre(target, 2);
  DWORD deadline = GetTickCount() + 5000;
  while (g_arrived == 0 && GetTickCount() < deadline) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  return g_arrived ? 1000.0 * (g_arrived - start) / g_frequency.QuadPart : -1.0;
}

}  // namespace

int main() {
  using namespace velkor;
  QueryPerformanceFrequency(&g_frequency);
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = RecorderProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "HookBenchRecorder";
  RegisterClassA(&wc);
  HWND tray = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
  HWND own = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 700, 100, 300, 200,
                             nullptr, nullptr, wc.hInstance, nullptr);

  if (!test::EnsureBridge()) return 1;
  CWnd trayHolder;
  trayHolder.m_hWnd = tray;
  g_trayWindow = &trayHolder;
  g_fillPending = true;
  if (!InstallHooks(true)) {
    std::puts("vlkhook.dll not found beside the benchmark");
    return 1;
  }

  test::Notepad notepad;
  if (notepad.edit == nullptr) return 1;
  SetWindowPos(notepad.window, HWND_TOPMOST, 100, 100, 480, 360, SWP_SHOWWINDOW);

  std::vector<double> reported, reference;
  for (int round = 0; round < 15; ++round) {
    double a = Measure(notepad.window, notepad.edit);
    double b = Measure(own, own);
    if (a >= 0) reported.push_back(a);
    if (b >= 0) reference.push_back(b);
  }
  double ma = test::Median(reported), mb = test::Median(reference);
  std::printf("double click -> bridge request (notepad, vlkhook.dll): median %.2f ms (%zu of 15)\n", ma, reported.size());
  std::printf("double click -> own window (input delivery only):      median %.2f ms (%zu of 15)\n", mb, reference.size());
  velkor::bench::PrintRatio("double click -> bridge request vs -> own window (median)", ma, mb, "ms");

  InstallHooks(false);
  g_trayWindow = nullptr;
  trayHolder.m_hWnd = nullptr;
  return 0;
}
