#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
#   ./test.sh            the optimised build
#   ./test.sh asan       the same tests under AddressSanitizer + UBSan (or: tsan)
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-default}"

./scripts/deps.sh
jobs="$(nproc)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
