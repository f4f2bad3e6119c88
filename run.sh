#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to torre.
set -euo pipefail
cd "$(dirname "$0")"

headless=0
for arg in "$@"; do
  case "$arg" in --headless|--help|-h|--version) headless=1 ;; esac
done
if [ "$headless" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "run.sh: no display here; try ./run.sh --headless --autoplay" >&2
  exit 1
fi

./scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target torre
exec ./build/default/src/app/torre "$@"
