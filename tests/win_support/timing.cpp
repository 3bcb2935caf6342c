/*
 * Reads the performance counter as milliseconds and picks the middle of a set of samples.
 */
#include "tests/win_support/timing.h"

#include <windows.h>

#include <algorithm>

namespace velkor::test {

double NowMs() {
  // The frequency is fixed while the system runs, so one query serves all calls.
  static const LARGE_INTEGER freq = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(freq.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // Four sorted values give index 2, the third.
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace velkor::test
