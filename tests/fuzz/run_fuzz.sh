#!/usr/bin/env bash
# Fuzzes a reader for N seconds (default 60): configures a clang build with
# AddressSanitizer, UndefinedBehaviorSanitizer and TORRE_FUZZ=ON and runs the libFuzzer
# target on a fresh corpus in the build directory, seeded from what is kept under
# tests/fuzz/corpus/TARGET (minimised findings of long runs) and:
#   nrbf   the save-file reader: our writer's records (and BinaryFormatter's, where mono is installed)
#   rings  the ring file's reader: assets/rings.json
#   replay the replay file's reader: the recordings kept under tests/fuzz/corpus/replay
# Exit status is libFuzzer's: non-zero when it found a crash, a leak or a hang (the
# input that did it is left in the build directory).
#
#   tests/fuzz/run_fuzz.sh [SECONDS] [nrbf|rings|replay]   TORRE_FUZZ_BUILD=DIR overrides the build directory
#   tests/fuzz/run_fuzz.sh keep [nrbf|rings|replay]         merges the last run's corpus into the kept one
set -euo pipefail

seconds="${1:-60}"
target="${2:-nrbf}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${TORRE_FUZZ_BUILD:-$root/build-fuzz}"
kept="$root/tests/fuzz/corpus/$target"
corpus="$build/fuzz-corpus-$target"
case "$target" in
  nrbf) fuzzer="$build/tests/fuzz/torre_nrbf_fuzz" ;;
  rings) fuzzer="$build/tests/fuzz/torre_ring_fuzz" ;;
  replay) fuzzer="$build/tests/fuzz/torre_replay_fuzz" ;;
  *) echo "run_fuzz.sh: unknown target '$target' (nrbf, rings or replay)" >&2; exit 2 ;;
esac

if [ "$seconds" = keep ]; then
  mkdir -p "$kept"
  exec "$fuzzer" -merge=1 -max_len=65536 "$kept" "$corpus"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTORRE_FUZZ=ON -DTORRE_SANITIZE=address -DTORRE_BENCH=OFF >/dev/null
mkdir -p "$corpus"
if [ "$target" = nrbf ]; then
  ninja -C "$build" torre_nrbf_fuzz torre_nrbf_fuzz_seeds torre_interop_exe
  "$build/tests/fuzz/torre_nrbf_fuzz_seeds" "$corpus"
  interop="$build/tests/interop/TorreInterop.exe"
  if [ -f "$interop" ] && command -v mono >/dev/null; then
    for record in game_data game_data_empty game_data_unicode game_data_earlier achievements \
                  achievements_missing_list achievements_capacity settings; do
      mono "$interop" write "$record" "$corpus/bf_$record.dat"
    done
  fi
elif [ "$target" = rings ]; then
  ninja -C "$build" torre_ring_fuzz
  cp "$root/assets/rings.json" "$corpus/rings.json"
else
  ninja -C "$build" torre_replay_fuzz
fi
[ -d "$kept" ] && cp "$kept"/* "$corpus"/ 2>/dev/null || true

cd "$build"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -print_final_stats=1 "$corpus"
