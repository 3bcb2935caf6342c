#pragma once
// The one line format every benchmark prints its result in, so that runs can be compared
// side by side: "ratio (ours / reference)  R  what: ours O unit, reference F unit".
#include <cstdio>

namespace velkor::bench {

inline void PrintRatio(const char* what, double ours, double reference, const char* unit) {
  std::printf("ratio (ours / reference) %6.2f  %s: ours %.3f %s, reference %.3f %s\n",
              reference > 0 ? ours / reference : 0.0, what, ours, unit, reference, unit);
  std::fflush(stdout);
}

}  // namespace velkor::bench
