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
#include "bench/win/startup_support.h"
#include "tests/win_support/files.h"
#include "tests/win_support/temp_folder.h"
#include "tests/win_support/timing.h"
#include "tests/win_support/tray_icon.h"

namespace {

namespace test = velkor::test;
namespace bench = velkor::bench;

double TimeStart(const std::string& exe, const std::string& folder, bool velkor) {
  return bench::TimeToTrayIcon({exe, folder, velkor ? "Velkor" : "VelkorTrayReference", velkor});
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
