#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, fuzzes the save-file reader
# for a minute (when clang is there), and runs every test through CTest.
#   ./test.sh            the optimised build
#   ./test.sh asan       the same tests under AddressSanitizer + UBSan (or: tsan)
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-default}"

./scripts/deps.sh
jobs="$(nproc)"
cmake --preset "$preset" -DTORRE_WERROR=ON >/dev/null
cmake --build --preset "$preset" -j "$jobs"

if [ "$preset" = default ] && command -v clang++ >/dev/null; then
  echo "test.sh: fuzzing the save-file reader for 60 s (log: build/fuzz/fuzz.log)"
  mkdir -p build/fuzz
  if ! TORRE_FUZZ_BUILD="$PWD/build/fuzz" tests/fuzz/run_fuzz.sh 60 >build/fuzz/fuzz.log 2>&1; then
    tail -40 build/fuzz/fuzz.log
    echo "test.sh: the fuzzer found a failing input (see build/fuzz)" >&2
    exit 1
  fi
  grep -E "^(stat::number_of_executed_runs|Done)" build/fuzz/fuzz.log || true
fi

ctest --preset "$preset" -j "$jobs"
