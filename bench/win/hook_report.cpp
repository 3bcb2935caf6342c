// Hook report latency under the same wineserver, side by side:
//   reported  a double click synthesized into Wine's notepad, until the bridge of this
//             process has turned vlkhook.dll's report into the tray window's request;
//   reference a double click synthesized into a window of this process, until that window
//             gets WM_LBUTTONDBLCLK (input delivery alone, no hook, no other process).
// Prints the medians and their ratio. Run from the build's bin folder (beside vlkhook.dll).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/app_globals.h"
#include "app/hook_bridge.h"
#include "framework/wnd.h"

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

void DoubleClickAt(HWND target) {
  RECT r;
  GetWindowRect(target, &r);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  INPUT in[4] = {};
  const DWORD flags[4] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
  for (int i = 0; i < 4; ++i) {
    in[i].type = INPUT_MOUSE;
    in[i].mi.dwFlags = flags[i];
  }
  SendInput(4, in, sizeof(INPUT));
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
  DoubleClickAt(target);
  DWORD deadline = GetTickCount() + 5000;
  while (g_arrived == 0 && GetTickCount() < deadline) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  return g_arrived ? 1000.0 * (g_arrived - start) / g_frequency.QuadPart : -1.0;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

BOOL CALLBACK FindNotepad(HWND hwnd, LPARAM param) {
  auto* found = reinterpret_cast<std::pair<DWORD, HWND>*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  char cls[32] = "";
  GetClassNameA(hwnd, cls, sizeof(cls));
  if (pid == found->first && lstrcmpiA(cls, "Notepad") == 0) {
    found->second = hwnd;
    return FALSE;
  }
  return TRUE;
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

  if (!StartHookBridge(wc.hInstance)) return 1;
  for (int i = 0; i < 500 && BridgeWindow() == nullptr; ++i) Sleep(10);
  CWnd trayHolder;
  trayHolder.m_hWnd = tray;
  g_trayWindow = &trayHolder;
  g_fillPending = true;
  if (!InstallHooks(true)) {
    std::puts("vlkhook.dll not found beside the benchmark");
    return 1;
  }

  STARTUPINFOA si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  char command[] = "notepad.exe";
  if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 1;
  WaitForInputIdle(pi.hProcess, 10000);
  std::pair<DWORD, HWND> found{pi.dwProcessId, nullptr};
  for (int i = 0; i < 200 && !found.second; ++i) {
    EnumWindows(FindNotepad, reinterpret_cast<LPARAM>(&found));
    if (!found.second) Sleep(50);
  }
  HWND edit = found.second ? FindWindowExA(found.second, nullptr, "Edit", nullptr) : nullptr;
  if (edit == nullptr) return 1;
  SetWindowPos(found.second, HWND_TOPMOST, 100, 100, 480, 360, SWP_SHOWWINDOW);

  std::vector<double> reported, reference;
  for (int round = 0; round < 15; ++round) {
    double a = Measure(found.second, edit);
    double b = Measure(own, own);
    if (a >= 0) reported.push_back(a);
    if (b >= 0) reference.push_back(b);
  }
  double ma = Median(reported), mb = Median(reference);
  std::printf("double click -> bridge request (notepad, vlkhook.dll): median %.2f ms (%zu of 15)\n", ma, reported.size());
  std::printf("double click -> own window (input delivery only):      median %.2f ms (%zu of 15)\n", mb, reference.size());
  std::printf("ratio reported / reference: %.2f\n", mb > 0 ? ma / mb : 0.0);

  InstallHooks(false);
  g_trayWindow = nullptr;
  trayHolder.m_hWnd = nullptr;
  TerminateProcess(pi.hProcess, 0);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return 0;
}
