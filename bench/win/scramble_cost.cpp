// The data file's scrambling through the program's own Win32 path (ScrambleFile and
// UnscrambleFile on a real file under Wine) costs the same whatever the file's length: only
// its first 1000 bytes and one 1000-byte block at its end are touched. A small file is the
// reference; the large ones are 64 MiB with and without 1 KiB more, so that the block the
// scrambling appends falls inside the last page in one case and needs a new page in the
// other, as it does for the small files beside them. Runs alternate; medians compared.
//   bench_scramble_cost.exe [runs]     (default 41)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/win/ratio_line.h"
#include "store/scrambler.h"
#include "tests/win_support/temp_folder.h"
#include "tests/win_support/timing.h"

namespace {

namespace test = velkor::test;

bool WriteFileOfSize(const std::string& path, long long size) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  std::vector<char> chunk(1 << 20);
  for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>('a' + i % 26);
  bool ok = true;
  for (long long done = 0; ok && done < size;) {
    const DWORD n = static_cast<DWORD>(std::min<long long>(chunk.size(), size - done));
    DWORD written = 0;
    ok = WriteFile(h, chunk.data(), n, &written, nullptr) && written == n;
    done += n;
  }
  CloseHandle(h);
  return ok;
}

struct Times {
  std::vector<double> scramble, unscramble;
};

// One scramble and one unscramble of the file, timed apart.
bool RoundTrip(const std::string& path, Times* times) {
  double t0 = test::NowMs();
  velkor::ScrambleFile(path);
  double t1 = test::NowMs();
  const bool restored = velkor::UnscrambleFile(path);
  double t2 = test::NowMs();
  times->scramble.push_back(t1 - t0);
  times->unscramble.push_back(t2 - t1);
  return restored;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 41;
  test::TempFolder folder("velkor-bench-scramble");
  struct Pair {
    const char* what;
    long long small, large;
  } pairs[] = {
      {"64 MiB + 1 KiB file vs 1 KiB file", 1 << 10, (64LL << 20) + 1024},
      {"64 MiB file vs 4 KiB file (page multiples)", 4 << 10, 64LL << 20},
  };
  for (const Pair& pair : pairs) {
    const std::string small = folder.File("small.dat"), large = folder.File("large.dat");
    if (!WriteFileOfSize(small, pair.small) || !WriteFileOfSize(large, pair.large)) {
      std::printf("cannot write the files for %s\n", pair.what);
      return 1;
    }
    Times ours, reference;
    RoundTrip(small, &reference);  // warm up
    RoundTrip(large, &ours);
    for (int i = 0; i < runs; ++i) {
      if (!RoundTrip(small, &reference) || !RoundTrip(large, &ours)) {
        std::printf("a scrambled file did not come back (%s)\n", pair.what);
        return 1;
      }
    }
    std::string what = std::string("Win32 scramble, ") + pair.what;
    velkor::bench::PrintRatio(what.c_str(), test::Median(ours.scramble), test::Median(reference.scramble), "ms");
    what = std::string("Win32 unscramble, ") + pair.what;
    velkor::bench::PrintRatio(what.c_str(), test::Median(ours.unscramble), test::Median(reference.unscramble), "ms");
    DeleteFileA(small.c_str());
    DeleteFileA(large.c_str());
  }
  return 0;
}
