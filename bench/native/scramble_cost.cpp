// Scrambling and unscrambling a file in place costs the same whatever the file's length:
// only its first 1000 bytes and one 1000-byte block at its end are touched. Runs both on a
// small file (the reference) and a 64 MiB one, in two pairs: 64 MiB + 1 KiB against 1 KiB,
// where the appended block stays inside the file's last page on both sides, and 64 MiB
// against 4 KiB, page multiples, where it needs a new page on both sides. Prints each
// pair's ratio of median times.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/native/times_reporter.h"
#include "bench/win/ratio_line.h"
#include "store/posix_file.h"
#include "store/scramble_core.h"

namespace {

using namespace velkor;

std::string g_folder;

std::string FileOfSize(int64_t size) {
  const std::string path = g_folder + "/plain-" + std::to_string(size);
  if (access(path.c_str(), F_OK) == 0) return path;
  const int fd = open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
  std::vector<char> chunk(1 << 20);
  for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>('a' + i % 26);
  for (int64_t done = 0; done < size;) {
    const size_t n = static_cast<size_t>(std::min<int64_t>(chunk.size(), size - done));
    if (write(fd, chunk.data(), n) != static_cast<ssize_t>(n)) break;
    done += n;
  }
  close(fd);
  return path;
}

bool Scramble(const std::string& path) {
  CPosixFile file(path);
  return ScrambleInPlace(file, kDefaultScramblingKey) == ScrambleOutcome::kScrambled;
}

bool Unscramble(const std::string& path) {
  CPosixFile file(path);
  return UnscrambleInPlace(file, kDefaultScramblingKey) == UnscrambleOutcome::kRestored;
}

void ScrambleFile(benchmark::State& state) {
  const std::string path = FileOfSize(state.range(0));
  for (auto _ : state) {
    if (!Scramble(path)) state.SkipWithError("scramble failed");
    state.PauseTiming();
    Unscramble(path);
    state.ResumeTiming();
  }
}

void UnscrambleFile(benchmark::State& state) {
  const std::string path = FileOfSize(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Scramble(path);
    state.ResumeTiming();
    if (!Unscramble(path)) state.SkipWithError("unscramble failed");
  }
}

struct SizePair {
  const char* what;
  int64_t small, large;
};
const SizePair kPairs[] = {
    {"64 MiB + 1 KiB file vs 1 KiB file", 1 << 10, (int64_t{64} << 20) + 1024},
    {"64 MiB file vs 4 KiB file (page multiples)", 4 << 10, int64_t{64} << 20},
};

void SizeArgs(benchmark::internal::Benchmark* b) {
  for (const SizePair& pair : kPairs) b->Arg(pair.small)->Arg(pair.large);
}

BENCHMARK(ScrambleFile)->Apply(SizeArgs);
BENCHMARK(UnscrambleFile)->Apply(SizeArgs);

}  // namespace

int main(int argc, char** argv) {
  char folder[] = "/tmp/velkor-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  g_folder = folder;
  benchmark::Initialize(&argc, argv);
  velkor::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* name : {"ScrambleFile", "UnscrambleFile"}) {
    for (const SizePair& pair : kPairs) {
      const std::string small = std::string(name) + "/" + std::to_string(pair.small);
      const std::string large = std::string(name) + "/" + std::to_string(pair.large);
      if (!reporter.times.count(small) || !reporter.times.count(large)) continue;
      const std::string what = std::string(name) + ", " + pair.what;
      // Google Benchmark reports nanoseconds per iteration here.
      velkor::bench::PrintRatio(what.c_str(), reporter.times[large] / 1000.0,
                                reporter.times[small] / 1000.0, "us");
    }
  }
  for (const SizePair& pair : kPairs)
    for (int64_t size : {pair.small, pair.large})
      unlink((g_folder + "/plain-" + std::to_string(size)).c_str());
  rmdir(folder);
  benchmark::Shutdown();
  return 0;
}
