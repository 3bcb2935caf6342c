// Cost of the start-up password's key derivation on this system: PBKDF2-HMAC-SHA256 from
// CNG at a few iteration counts, and what one check at the stored count costs.
#include <windows.h>

#include <cstdio>

#include "bench/win/ratio_line.h"
#include "store/password_hash.h"
#include "store/settings.h"

namespace {

double Milliseconds(std::uint32_t iterations) {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  std::string key;
  QueryPerformanceCounter(&start);
  bool ok = velkor::DerivePbkdf2Sha256("password", "0123456789abcdef", iterations,
                                       velkor::kPasswordKeyBytes, &key);
  QueryPerformanceCounter(&end);
  if (!ok) return -1;
  return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main() {
  const std::uint32_t counts[] = {10000, 100000, velkor::kPasswordIterations};
  double perIteration[3] = {};
  for (int i = 0; i < 3; ++i) {
    double ms = Milliseconds(counts[i]);
    perIteration[i] = ms * 1000.0 / counts[i];
    std::printf("%8u iterations: %9.1f ms  (%.2f us per iteration)\n", counts[i], ms,
                perIteration[i]);
  }
  char what[96];
  std::snprintf(what, sizeof what, "PBKDF2 cost per iteration, %u vs 10000 iterations",
                velkor::kPasswordIterations);
  velkor::bench::PrintRatio(what, perIteration[2], perIteration[0], "us");
  return 0;
}
