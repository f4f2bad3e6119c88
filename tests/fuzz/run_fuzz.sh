#!/usr/bin/env bash
# Fuzzes the save-file reader for N seconds (default 60): configures a clang build with
# AddressSanitizer, UndefinedBehaviorSanitizer and TORRE_FUZZ=ON, seeds the corpus with
# our writer's records (and BinaryFormatter's, where mono is installed), and runs the
# libFuzzer target. Exit status is libFuzzer's: non-zero when it found a crash, a leak
# or a hang (the input that did it is left in the build directory).
#
#   tests/fuzz/run_fuzz.sh [SECONDS]     TORRE_FUZZ_BUILD=DIR overrides the build directory
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${TORRE_FUZZ_BUILD:-$root/build-fuzz}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTORRE_FUZZ=ON -DTORRE_SANITIZE=address -DTORRE_BENCH=OFF >/dev/null
ninja -C "$build" torre_nrbf_fuzz torre_nrbf_fuzz_seeds torre_interop_exe

corpus="$build/fuzz-corpus"
mkdir -p "$corpus"
"$build/tests/fuzz/torre_nrbf_fuzz_seeds" "$corpus"
interop="$build/tests/interop/TorreInterop.exe"
if [ -f "$interop" ] && command -v mono >/dev/null; then
  for record in game_data game_data_empty game_data_unicode game_data_earlier achievements \
                achievements_missing_list achievements_capacity settings; do
    mono "$interop" write "$record" "$corpus/bf_$record.dat"
  done
fi

cd "$build"
exec "$build/tests/fuzz/torre_nrbf_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -print_final_stats=1 "$corpus"
