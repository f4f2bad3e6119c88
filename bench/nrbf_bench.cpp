// The save-file codec: encoding and decoding each of the three files, and in the same
// run .NET's BinaryFormatter (mono) on the same records, side by side.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "../tests/interop/subprocess.h"
#include "../tests/progress/save_fixtures.h"
#include "figures.h"
#include "platform/storage/atomic_file.h"
#include "progress/save_decode.h"
#include "progress/save_encode.h"

namespace {

using torre::Decode;
using torre::Encode;

template <class Record>
void EncodeCase(benchmark::State& state, const Record& record) {
  // DoNotOptimize makes the result count as used, so the compiler cannot drop the encoding being
  // timed.
  for (auto _ : state) benchmark::DoNotOptimize(Encode(record));
}

template <class Record>
void DecodeCase(benchmark::State& state, const Record& record) {
  // Encoded once before the loop, so the timing covers decoding alone.
  std::vector<std::uint8_t> bytes = Encode(record);
  for (auto _ : state) benchmark::DoNotOptimize(Decode<Record>(bytes));
  // Total bytes are iterations times the size of one file, from which the library reports a
  // throughput.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The macro places the fixture expression inside the function it registers, so the record is built
// when the case runs, before its timed loop starts.
BENCHMARK_CAPTURE(EncodeCase, game_data, torre::fixtures::SampleGameData());
BENCHMARK_CAPTURE(DecodeCase, game_data, torre::fixtures::SampleGameData());
BENCHMARK_CAPTURE(EncodeCase, achievements, torre::fixtures::SampleCatalogue());
BENCHMARK_CAPTURE(DecodeCase, achievements, torre::fixtures::SampleCatalogue());
BENCHMARK_CAPTURE(EncodeCase, settings, torre::fixtures::SampleSettings());
BENCHMARK_CAPTURE(DecodeCase, settings, torre::fixtures::SampleSettings());

// Microseconds per call: the median of batches, each timed as a whole.
double PerCall(bool quick, const std::function<void()>& fn) {
  // One call may be too short for the clock to time well, so 200 are timed together and the median
  // is divided by 200: a 500 us batch gives 2.5 us per call. A quick run makes 5 x 200 = 1,000
  // calls, a full one 31 x 200 = 6,200.
  const int batch = 200;
  return bench::MedianMicros(quick ? 5 : 31,
                             [&] {
                               for (int i = 0; i < batch; ++i) fn();
                             }) /
         batch;
}

// Microseconds per call for one codec on one record. A value that is not filled in stays 0.
struct Timing {
  double encodeUs = 0;
  double decodeUs = 0;
};

template <class Record>
Timing Ours(bool quick, const Record& record) {
  // Input for the decode timing, made outside it. The braces below evaluate left to right, so
  // encoding is timed before decoding.
  std::vector<std::uint8_t> bytes = Encode(record);
  return {PerCall(quick, [&] { benchmark::DoNotOptimize(Encode(record)); }),
          PerCall(quick, [&] { benchmark::DoNotOptimize(Decode<Record>(bytes)); })};
}

// The interop program next to the tests of this build, or where TORRE_INTEROP_EXE says.
std::filesystem::path InteropProgram() {
  // An empty variable counts as unset. The path is returned unchecked here; BinaryFormatter tests
  // that it exists.
  if (const char* env = std::getenv("TORRE_INTEROP_EXE"); env && *env) return env;
  std::error_code ec;
  // From /build/bench/prog the two parent_path calls give /build, hence
  // /build/tests/interop/TorreInterop.exe. If the link cannot be read, self is empty and the
  // result is a path relative to the working directory.
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return self.parent_path().parent_path() / "tests" / "interop" / "TorreInterop.exe";
}

// BinaryFormatter's own timing of the record in `bytes`; nullopt with a note when it cannot run.
std::optional<Timing> BinaryFormatter(bool quick, const std::vector<std::uint8_t>& bytes, const std::string& name) {
  std::filesystem::path program = InteropProgram();
  if (!std::filesystem::exists(program)) {
    std::printf("note: BinaryFormatter comparison skipped: %s not found (build the tests with mono installed)\n",
                program.c_str());
    return std::nullopt;
  }
  // The process id and record name keep apart the files of benchmarks running at once and of the
  // three records.
  auto file = std::filesystem::temp_directory_path() / ("torre-bench-" + std::to_string(getpid()) + "-" + name);
  platform::AtomicWriteFile(file, bytes);
  torre::testing::ProcessResult result;
  try {
    result = torre::testing::RunProcess({"mono", program.string(), "bench", file.string(), quick ? "300" : "3000"});
  } catch (const std::exception& e) {
    // The exception stops here instead of leaving the function, so the file below is still removed
    // and the scenario can go on.
    std::printf("note: BinaryFormatter comparison skipped: %s\n", e.what());
  }
  // Removed before the exit code is looked at, so success and failure both clean up.
  std::filesystem::remove(file);
  if (result.exitCode != 0) {
    if (result.exitCode > 0) std::printf("note: BinaryFormatter comparison failed: %s\n", result.err.c_str());
    return std::nullopt;
  }
  Timing t;
  std::istringstream lines(result.out);
  // Reads the output as pairs of key and number, such as `encode_us 41.5`. The pairs may come in
  // either order and other keys are ignored, but a value that is not a number puts the stream in a
  // failed state and ends the loop.
  for (std::string key; lines >> key;) {
    double value = 0;
    lines >> value;
    if (key == "encode_us") t.encodeUs = value;
    if (key == "decode_us") t.decodeUs = value;
  }
  return t;
}

template <class Record>
void Compare(bool quick, const std::string& name, const Record& record) {
  // Our figures are measured and reported before mono is tried, so they appear even when the
  // comparison cannot run.
  Timing ours = Ours(quick, record);
  bench::ReportFigure("nrbf_" + name + "_encode_us", ours.encodeUs, "us");
  bench::ReportFigure("nrbf_" + name + "_decode_us", ours.decodeUs, "us");
  std::optional<Timing> bf = BinaryFormatter(quick, Encode(record), name);
  if (!bf) {
    std::printf("%-14s encode %9.2f us   decode %9.2f us   (no BinaryFormatter)\n", name.c_str(), ours.encodeUs,
                ours.decodeUs);
    return;
  }
  bench::ReportFigure("binaryformatter_" + name + "_encode_us", bf->encodeUs, "us");
  bench::ReportFigure("binaryformatter_" + name + "_decode_us", bf->decodeUs, "us");
  // Their time over ours: 120 us against 8 us gives x15, and a value below 1 means our codec was
  // the slower.
  double encodeSpeedup = bf->encodeUs / ours.encodeUs;
  double decodeSpeedup = bf->decodeUs / ours.decodeUs;
  std::printf("%-14s encode %9.2f us vs %9.2f us  x%6.1f   decode %9.2f us vs %9.2f us  x%6.1f\n", name.c_str(),
              ours.encodeUs, bf->encodeUs, encodeSpeedup, ours.decodeUs, bf->decodeUs, decodeSpeedup);
  // The achievements speedups go out without a record name in the figure, the other two records'
  // with one. Renaming a record in the scenario below therefore changes which figure names are
  // printed.
  if (name == "achievements") {
    bench::ReportFigure("nrbf_encode_speedup", encodeSpeedup, "x");
    bench::ReportFigure("nrbf_decode_speedup", decodeSpeedup, "x");
  } else {
    bench::ReportFigure("nrbf_" + name + "_encode_speedup", encodeSpeedup, "x");
    bench::ReportFigure("nrbf_" + name + "_decode_speedup", decodeSpeedup, "x");
  }
}

// Constructing this object registers the scenario; main runs it after the Google Benchmark cases.
bench::Scenario nrbfVsBinaryFormatter("nrbf_vs_binaryformatter", [](bool quick) {
  std::printf("save files: our codec vs BinaryFormatter (mono), microseconds per file\n");
  Compare(quick, "game_data", torre::fixtures::SampleGameData());
  Compare(quick, "achievements", torre::fixtures::SampleCatalogue());
  Compare(quick, "settings", torre::fixtures::SampleSettings());
});

}  // namespace
