/*
 * Keeps two process-wide lists, scenarios to run and figures to print, and drives a whole
 * benchmark run over them. A Scenario adds itself to the first list as it is constructed, and its
 * run function fills the second through ReportFigure. main takes out its own flags, lets Google
 * Benchmark run its cases, then runs the chosen scenarios and prints the figures last.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "figures.h"

namespace bench {
namespace {

struct Figure {
  std::string name;
  double value;
  std::string unit;
};

std::vector<Figure>& Figures() {
  static std::vector<Figure> figures;
  return figures;
}

// Built on first use, so Scenario objects at namespace scope in other files can register before
// main, whatever order the files initialise in.
std::vector<std::pair<std::string, std::function<void(bool)>>>& Scenarios() {
  static std::vector<std::pair<std::string, std::function<void(bool)>>> scenarios;
  return scenarios;
}

}  // namespace

// A repeated name overwrites the earlier value and keeps its place, so each name prints once.
void ReportFigure(const std::string& name, double value, const std::string& unit) {
  for (auto& f : Figures()) {
    if (f.name == name) {
      f.value = value;
      f.unit = unit;
      return;
    }
  }
  Figures().push_back({name, value, unit});
}

Scenario::Scenario(const char* name, std::function<void(bool)> run) {
  Scenarios().emplace_back(name, std::move(run));
}

double MedianMicros(int iterations, const std::function<void()>& fn) {
  std::vector<double> samples;
  samples.reserve(iterations);
  for (int i = 0; i < iterations; ++i) {
    auto start = std::chrono::steady_clock::now();
    fn();
    auto end = std::chrono::steady_clock::now();
    samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(samples.begin(), samples.end());
  // With an even count this is the upper middle sample: index 2 of 4.
  return samples.empty() ? 0.0 : samples[samples.size() / 2];
}

}  // namespace bench

// --quick runs every case briefly; --scenario=NAME runs only that scenario timing
// (with --benchmark_filter, only some cases); other flags go to Google Benchmark.
int main(int argc, char** argv) {
  bool quick = false;
  const char* only = nullptr;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      quick = true;
    } else if (std::strncmp(argv[i], "--scenario=", 11) == 0) {
      only = argv[i] + 11;
    } else {
      // argv[0] lands here too, so the program name stays first for Initialize.
      args.push_back(argv[i]);
    }
  }
  static char minTime[] = "--benchmark_min_time=0.05";
  if (quick) args.push_back(minTime);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  for (auto& [name, run] : bench::Scenarios()) {
    if (!only || name == only) run(quick);
  }
  for (auto& f : bench::Figures()) std::printf("figure: %s %.6g %s\n", f.name.c_str(), f.value, f.unit.c_str());
  return 0;
}
