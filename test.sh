#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, fuzzes the save-file,
# ring-file and replay-file readers briefly (when clang is there), and runs every test through CTest.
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

ctest --preset "$preset" -j "$jobs"
