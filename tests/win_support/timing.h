#pragma once
// Clock and summary for the benchmarks.
#include <vector>

namespace velkor::test {

// The performance counter in milliseconds.
double NowMs();
// The middle value (the upper one of an even count); 0 for none.
double Median(std::vector<double> values);

}  // namespace velkor::test
