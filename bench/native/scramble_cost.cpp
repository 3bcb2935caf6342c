// Scrambling and unscrambling a file in place costs the same whatever the file's length:
// only its first 1000 bytes and one 1000-byte block at its end are touched. Runs both on
// a 1 KB and a 64 MB file and prints the ratio of their times.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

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

BENCHMARK(ScrambleFile)->Arg(1 << 10)->Arg(64 << 20);
BENCHMARK(UnscrambleFile)->Arg(1 << 10)->Arg(64 << 20);

// Prints the usual table and keeps each run's time per iteration by name.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> times;  // the median when repeated
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Iteration && !times.count(run.run_name.str()))
        times[run.run_name.str()] = run.GetAdjustedRealTime();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        times[run.run_name.str()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  char folder[] = "/tmp/velkor-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  g_folder = folder;
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* name : {"ScrambleFile", "UnscrambleFile"}) {
    const std::string small = std::string(name) + "/1024", large = std::string(name) + "/67108864";
    if (reporter.times.count(small) && reporter.times.count(large))
      std::printf("%s: 64 MB file / 1 KB file time ratio = %.2f\n", name,
                  reporter.times[large] / reporter.times[small]);
  }
  for (const char* size : {"1024", "67108864"}) unlink((g_folder + "/plain-" + size).c_str());
  rmdir(folder);
  benchmark::Shutdown();
  return 0;
}
