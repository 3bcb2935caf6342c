#pragma once
// Timing a program's start from a benchmark: from process start until its tray icon is in
// the shell (and, for velkor.exe, its bridge window "MyHookWindow" exists), then ending it.
// Used by the start-up benchmarks.
#include <windows.h>

#include <functional>
#include <string>

#include "tests/win_support/process.h"
#include "tests/win_support/timing.h"
#include "tests/win_support/top_windows.h"
#include "tests/win_support/tray_icon.h"

namespace velkor::bench {

constexpr UINT kTrayIconId = 137;
constexpr WPARAM kVelkorExitCommand = 32776;
constexpr double kStartTimeoutMs = 30000;

// The top-level window of the process with this title (not a dialog, not the bridge).
inline HWND TopWindow(DWORD pid, const char* title) {
  for (HWND h : test::TopWindowsOf(pid)) {
    const std::string cls = test::ClassOf(h);
    if (cls != "#32770" && cls != "MyHookClass" && test::TextOf(h) == title) return h;
  }
  return nullptr;
}

// What is started, and whose tray window tells that it is up.
struct TrayProgram {
  std::string exe;
  std::string folder;  // its current folder
  const char* title;   // of the window that owns the tray icon
  bool velkor;         // velkor.exe: the bridge window must be there too; ends by its exit command
};

// Called at each poll while the program comes up, with its process id and the ms since
// its start (a benchmark answers a prompt from here).
using StartPoll = std::function<void(DWORD pid, double ms)>;

// Starts the program, returns the ms until it is up (-1 when it did not start, ended or
// was not up within kStartTimeoutMs), then ends it and waits for its end.
inline double TimeToTrayIcon(const TrayProgram& program, const StartPoll& poll = nullptr) {
  test::ChildProcess process;
  const double t0 = test::NowMs();
  if (!process.Start("\"" + program.exe + "\"", program.folder)) return -1;
  HWND main = nullptr;
  double up = -1;
  while (test::NowMs() - t0 < kStartTimeoutMs && !process.HasExited()) {
    if (poll) poll(process.Pid(), test::NowMs() - t0);
    main = TopWindow(process.Pid(), program.title);
    const bool bridge = !program.velkor || FindWindowA("MyHookClass", "MyHookWindow");
    if (main && bridge && test::TrayIconPresent(main, kTrayIconId)) {
      up = test::NowMs() - t0;
      break;
    }
    Sleep(1);
  }
  if (main) {
    if (program.velkor)
      PostMessageA(main, WM_COMMAND, kVelkorExitCommand, 0);
    else
      PostMessageA(main, WM_CLOSE, 0, 0);
  }
  if (!process.Wait(15000)) process.Terminate(1, 0);
  return up;
}

}  // namespace velkor::bench
