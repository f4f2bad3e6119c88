#pragma once
// Headline figures: benchmarks and scenario timings report them here, and main()
// prints them last as "figure: NAME VALUE UNIT" lines for scripts to collect.
#include <functional>
#include <string>

namespace bench {

void ReportFigure(const std::string& name, double value, const std::string& unit);

// A scenario timing that runs after the Google Benchmark cases.
// Register with: static bench::Scenario s("name", [](bool quick) { ... });
struct Scenario {
  Scenario(const char* name, std::function<void(bool quick)> run);
};

// Median time per call in microseconds of `fn` over `iterations` calls.
double MedianMicros(int iterations, const std::function<void()>& fn);

}  // namespace bench
