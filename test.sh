#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, fuzzes the save-file,
# ring-file and replay-file readers briefly (when clang is there), and runs every test through CTest.
# Where Chromium and Emscripten are installed (./web.sh installs them) it also builds the
# browser page, which the web_page test plays in headless Chromium.
#   ./test.sh            the optimised build
#   ./test.sh asan       the same tests under AddressSanitizer + UBSan (or: tsan)
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-default}"

./scripts/deps.sh
jobs="$(nproc)"
cmake --preset "$preset" -DTORRE_WERROR=ON >/dev/null
cmake --build --preset "$preset" -j "$jobs"

# The page builds beside the fuzzers, which keep one core busy each in turn.
web_build=""
if [ "$preset" = default ] && command -v chromium >/dev/null && command -v emcc >/dev/null; then
  echo "test.sh: building the browser page beside the fuzzers (log: build/web.log)"
  ./web.sh -j "$jobs" >build/web.log 2>&1 &
  web_build=$!
elif [ "$preset" = default ]; then
  echo "test.sh: no chromium or emcc here (./web.sh installs them): the page is not built and its test skips"
fi

if [ "$preset" = default ] && command -v clang++ >/dev/null; then
  mkdir -p build/fuzz
  for run in "nrbf 60 the save-file reader" "rings 30 the ring file's reader" "replay 30 the replay file's reader"; do
    read -r target seconds what <<<"$run"
    echo "test.sh: fuzzing $what for $seconds s (log: build/fuzz/$target.log)"
    if ! TORRE_FUZZ_BUILD="$PWD/build/fuzz" tests/fuzz/run_fuzz.sh "$seconds" "$target" >"build/fuzz/$target.log" 2>&1; then
      tail -40 "build/fuzz/$target.log"
      echo "test.sh: the fuzzer found a failing input (see build/fuzz)" >&2
      exit 1
    fi
    grep -E "^(stat::number_of_executed_runs|Done)" "build/fuzz/$target.log" || true
  done
fi

if [ -n "$web_build" ] && ! wait "$web_build"; then
  tail -40 build/web.log
  echo "test.sh: the browser page did not build (see build/web.log)" >&2
  exit 1
fi

ctest --preset "$preset" -j "$jobs"
