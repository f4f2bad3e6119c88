#!/usr/bin/env bash
# The game in a browser: builds the WebAssembly page into build/web, or serves it.
#   ./web.sh [-j N]   installs what is missing, builds the page's libraries (once) and the page
#                     with N jobs (default: every processor)
#   ./web.sh serve    serves build/web gzip-compressed on http://127.0.0.1:8080/ (PORT=N for another port)
set -euo pipefail
cd "$(dirname "$0")"
root="$PWD"

if [ "${1:-}" = serve ]; then
  if [ ! -f build/web/index.html ]; then
    echo "web.sh: no page in build/web yet: run ./web.sh first" >&2
    exit 1
  fi
  port="${PORT:-8080}"
  exec /usr/bin/python3 tools/web/serve.py build/web "$port"
fi
jobs="$(nproc)"
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs="${2:-}"; shift 2 || true ;;
    -j*) jobs="${1#-j}"; shift ;;
    *) echo "web.sh: unknown argument '$1' (use no argument or -j N to build, or 'serve')" >&2; exit 2 ;;
  esac
done
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "web.sh: -j takes a number of jobs, not '$jobs'" >&2
  exit 2
fi
export TORRE_JOBS="$jobs"

./scripts/web-deps.sh
# The page's icons are drawn at build time by torre-icon, built for this machine.
cmake -S . -B build/web-tools -G Ninja -DCMAKE_BUILD_TYPE=Release -DTORRE_TESTS=OFF -DTORRE_BENCH=OFF \
  -DTORRE_WERROR=ON >/dev/null
cmake --build build/web-tools -j "$jobs" --target torre-icon
# web-deps.sh's Emscripten settings: Debian's node and its acorn module.
# Debian's python for Emscripten's own scripts, whatever python3 is first on PATH.
export EM_CONFIG="$root/build/web-deps/emscripten.config" NODE_JS=/usr/bin/node NODE_PATH=/usr/share/nodejs \
  EMSDK_PYTHON=/usr/bin/python3
emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTORRE_TESTS=OFF -DTORRE_BENCH=OFF \
  -DTORRE_WERROR=ON -DTORRE_ICON_TOOL="$root/build/web-tools/tools/torre-icon/torre-icon" >/dev/null
cmake --build build/web-build -j "$jobs" --target torre
ls -l build/web
