#pragma once
// The reporter of the native benchmarks: prints Google Benchmark's usual table and keeps
// each run's time per iteration by name (the median when repeated), for the ratio lines
// main prints after the runs.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace velkor::bench {

class TimesReporter : public benchmark::ConsoleReporter {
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

}  // namespace velkor::bench
