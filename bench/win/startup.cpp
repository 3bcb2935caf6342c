// Start-up time: from process start until velkor.exe's tray icon is in the shell and its
// bridge window "MyHookWindow" exists, against bench_tray_reference.exe (a bare program
// that adds one tray icon), under the same wineserver, runs alternating. Prints the
// median and best of each and their ratio.
//   bench_startup.exe [runs]     (default 10)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/win/ratio_line.h"
#include "tests/win_support/files.h"
#include "tests/win_support/process.h"
#include "tests/win_support/temp_folder.h"
#include "tests/win_support/timing.h"
#include "tests/win_support/top_windows.h"
#include "tests/win_support/tray_icon.h"

namespace {

namespace test = velkor::test;
using test::NowMs;

// The top-level window of the process with this title (not a dialog, not the bridge).
HWND TopWindow(DWORD pid, const char* title) {
  for (HWND h : test::TopWindowsOf(pid)) {
    const std::string cls = test::ClassOf(h);
    if (cls != "#32770" && cls != "MyHookClass" && test::TextOf(h) == title) return h;
  }
  return nullptr;
}

// Starts exe in folder; returns ms until its tray icon (and for velkor.exe the bridge
// window) is there, then ends it.
double TimeStart(const std::string& exe, const std::string& folder, bool velkor) {
  test::ChildProcess process;
  const double t0 = NowMs();
  if (!process.Start("\"" + exe + "\"", folder)) return -1;
  HWND main = nullptr;
  double t1 = -1;
  while (NowMs() - t0 < 30000) {
    main = TopWindow(process.Pid(), velkor ? "Velkor" : "VelkorTrayReference");
    const bool bridge = !velkor || FindWindowA("MyHookClass", "MyHookWindow");
    if (main && bridge && test::TrayIconPresent(main, 137)) {
      t1 = NowMs();
      break;
    }
    Sleep(1);
  }
  if (main) PostMessageA(main, velkor ? WM_COMMAND : WM_CLOSE, velkor ? 32776 : 0, 0);
  if (!process.Wait(15000)) process.Terminate(1, 0);
  return t1 < 0 ? -1 : t1 - t0;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
  const std::string bin = test::ExeFolder();
  test::ProgramCopy program("velkor-bench-startup");
  const std::string folder = program.path();
  const std::string velkor = folder + "\\velkor.exe";
  const std::string reference = bin + "\\bench_tray_reference.exe";

  // One icon of our own for the whole run: Wine hides and shows its tray around the last
  // icon, which would weigh on both sides.
  test::TrayIconKeeper keeper;

  TimeStart(reference, bin, false);  // warm both up once
  TimeStart(velkor, folder, true);
  std::vector<double> ours, ref;
  for (int i = 0; i < runs; ++i) {
    const double r = TimeStart(reference, bin, false);
    const double o = TimeStart(velkor, folder, true);
    if (r < 0 || o < 0) {
      printf("run %d: a program did not come up (velkor %.1f, reference %.1f)\n", i, o, r);
      continue;
    }
    ref.push_back(r);
    ours.push_back(o);
  }
  if (ours.empty()) return 1;
  const double mo = test::Median(ours), mr = test::Median(ref);
  printf("start-up until icon and bridge window, %zu runs each\n", ours.size());
  printf("  velkor.exe        median %8.1f ms   best %8.1f ms\n", mo, *std::min_element(ours.begin(), ours.end()));
  printf("  tray reference    median %8.1f ms   best %8.1f ms\n", mr, *std::min_element(ref.begin(), ref.end()));
  velkor::bench::PrintRatio("start-up until icon and bridge window vs tray reference (median)", mo, mr, "ms");
  return 0;
}
