#!/usr/bin/env bash
# The game in a browser: builds the WebAssembly page into build/web, or serves it.
#   ./web.sh          installs what is missing, builds the page's libraries (once) and the page
#   ./web.sh serve    serves build/web on http://127.0.0.1:8080/ (PORT=N for another port)
set -euo pipefail
cd "$(dirname "$0")"
root="$PWD"

if [ "${1:-}" = serve ]; then
  if [ ! -f build/web/index.html ]; then
    echo "web.sh: no page in build/web yet: run ./web.sh first" >&2
    exit 1
  fi
  port="${PORT:-8080}"
  echo "web.sh: serving build/web on http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
elif [ -n "${1:-}" ]; then
  echo "web.sh: unknown argument '$1' (use no argument to build, or 'serve')" >&2
  exit 2
fi

./scripts/web-deps.sh
# web-deps.sh's Emscripten settings: Debian's node and its acorn module.
# Debian's python for Emscripten's own scripts, whatever python3 is first on PATH.
export EM_CONFIG="$root/build/web-deps/emscripten.config" NODE_JS=/usr/bin/node NODE_PATH=/usr/share/nodejs \
  EMSDK_PYTHON=/usr/bin/python3
emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTORRE_TESTS=OFF -DTORRE_BENCH=OFF \
  -DTORRE_WERROR=ON >/dev/null
cmake --build build/web-build -j "$(nproc)" --target torre
ls -l build/web
