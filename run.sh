#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to torre.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target torre
exec ./build/default/src/app/torre "$@"
