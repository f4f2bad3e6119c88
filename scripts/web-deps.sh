#!/usr/bin/env bash
# Prepares the WebAssembly build: installs Debian's Emscripten and the tools around it,
# then fetches the Debian source packages of Bullet, SDL2, FreeType and SQLite and
# builds them for wasm as static libraries into build/web-deps/prefix. Emscripten's
# ports download at build time, so every library is built here from Debian's sources.
# The machine's apt setup is left alone: sources come through a private sources list.
# Idempotent: each library has stamps holding its version; a second run skips what is
# done and says so. Ends by compiling and running scripts/web-deps-check.cpp under node.
#
#   scripts/web-deps.sh          (as root, or with sudo available, on Debian 12)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/web-deps"
src="$out/src"
prefix="$out/prefix"
logs="$out/logs"
apt_dir="$out/apt"

# The versions bookworm ships; bump them together with the Debian release.
declare -A versions=(
  [bullet]=3.24+dfsg-2
  [libsdl2]=2.26.5+dfsg-1
  [freetype]=2.12.1+dfsg-5+deb12u4
  [sqlite3]=3.40.1-2+deb12u2
)
libraries=(bullet libsdl2 freetype sqlite3)

packages=(
  # the compiler, and acorn for its optimizer at -O2
  emscripten node-acorn
  # building the sources: dpkg-source unpacks them, tclsh makes SQLite's amalgamation
  cmake make gcc dpkg-dev tcl
  # the browser test and the font subset of the web build
  chromium python3-fonttools
)

say() { echo "web-deps: $*"; }

# run LIBRARY STEP COMMAND...: runs the command with its output in a log; on failure
# names the library, the command and the log, and shows the log's end.
run() {
  local lib="$1" step="$2"
  shift 2
  local log="$logs/$lib-$step.log"
  if ! "$@" >"$log" 2>&1; then
    echo "web-deps: error: $lib: $step failed: $*" >&2
    echo "web-deps: error: log: $log (last lines below)" >&2
    tail -n 25 "$log" | sed 's/^/  | /' >&2
    exit 1
  fi
}

# A step's stamp holds the library's version and lives beside what the step made, so
# deleting the sources or the prefix redoes what they held.
stamp() { if [ "$2" = fetched ]; then echo "$src/$1/.fetched"; else echo "$prefix/.built-$1"; fi; }
done_already() { [ "$(cat "$(stamp "$1" "$2")" 2>/dev/null)" = "${versions[$1]}" ]; }
mark_done() { echo "${versions[$1]}" >"$(stamp "$1" "$2")"; }

install_packages() {
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    say "packages already installed; skipping"
    return
  fi
  say "installing ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  run packages apt-update $sudo apt-get update -qq
  run packages apt-install $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Emscripten gets its own config so that its node is Debian's /usr/bin/node, and
# NODE_PATH makes Debian's node-acorn visible to it whichever node build that is.
setup_emscripten() {
  export EM_CONFIG="$out/emscripten.config"
  sed "s|^NODE_JS = .*|NODE_JS = '/usr/bin/node'|" /usr/share/emscripten/.emscripten >"$EM_CONFIG"
  export NODE_JS=/usr/bin/node
  export NODE_PATH=/usr/share/nodejs
}

apt_private() {
  apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources" \
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" "$@"
}

fetch_sources() {
  local lib todo=()
  for lib in "${libraries[@]}"; do
    if done_already "$lib" fetched; then
      say "$lib ${versions[$lib]} already fetched; skipping"
    else
      todo+=("$lib")
    fi
  done
  [ ${#todo[@]} -eq 0 ] && return
  mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]" \
    "http://deb.debian.org/debian bookworm main" >"$apt_dir/sources/bookworm-src.list"
  run sources apt-update apt_private update
  for lib in "${todo[@]}"; do
    say "fetching $lib ${versions[$lib]}"
    rm -rf "${src:?}/$lib"
    mkdir -p "$src/$lib"
    run "$lib" fetch fetch_one "$lib"
    mark_done "$lib" fetched
  done
}

fetch_one() { (cd "$src/$1" && apt_private source "$1=${versions[$1]}"); }

# The unpacked tree of a fetched source package (its one directory).
source_dir() { find "$src/$1" -mindepth 1 -maxdepth 1 -type d | head -n 1; }

build_bullet() {
  local s b="$out/build/bullet"
  s="$(source_dir bullet)"
  run bullet configure emcmake cmake -S "$s" -B "$b" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
  run bullet build cmake --build "$b" -j 4 --target LinearMath BulletCollision BulletDynamics
  # Only these three libraries are built, so the headers are copied by hand, in
  # Debian's layout (include/bullet).
  local part
  for part in LinearMath BulletCollision BulletDynamics; do
    (cd "$s/src" && find "$part" -name '*.h' -exec install -D -m 644 {} "$prefix/include/bullet/{}" \;)
    install -m 644 "$b/src/$part/lib$part.a" "$prefix/lib/"
  done
  install -m 644 "$s/src/btBulletCollisionCommon.h" "$s/src/btBulletDynamicsCommon.h" \
    "$prefix/include/bullet/"
}

build_libsdl2() {
  local s b="$out/build/libsdl2"
  s="$(source_dir libsdl2)"
  # Video, events, timers and audio through the browser; nothing the web lacks.
  run libsdl2 configure emcmake cmake -S "$s" -B "$b" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
    -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
  run libsdl2 build cmake --build "$b" -j 4
  run libsdl2 install cmake --install "$b"
}

build_freetype() {
  local s b="$out/build/freetype"
  s="$(source_dir freetype)"
  # The game's fonts are plain TrueType/OpenType: no compressed fonts, no colour PNGs,
  # no shaping.
  run freetype configure emcmake cmake -S "$s" -B "$b" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_ZLIB=ON
  run freetype build cmake --build "$b" -j 4
  run freetype install cmake --install "$b"
}

configure_in() { (cd "$1" && shift && "$@"); }

build_sqlite3() {
  local s b="$out/build/sqlite3"
  s="$(source_dir sqlite3)"
  mkdir -p "$b"
  # The amalgamation is generated with the host's compiler and tclsh, then compiled
  # for wasm alone. No threads and no extension loading in the browser.
  run sqlite3 configure configure_in "$b" "$s/configure" --disable-tcl --disable-shared
  run sqlite3 amalgamation make -C "$b" sqlite3.c
  run sqlite3 build emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  rm -f "$b/libsqlite3.a"
  run sqlite3 archive emar rcs "$b/libsqlite3.a" "$b/sqlite3.o"
  install -m 644 "$b/libsqlite3.a" "$prefix/lib/"
  install -m 644 "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"
}

build_libraries() {
  local lib start
  mkdir -p "$prefix/include" "$prefix/lib"
  for lib in "${libraries[@]}"; do
    if done_already "$lib" built; then
      say "$lib ${versions[$lib]} already built; skipping"
      continue
    fi
    say "building $lib ${versions[$lib]} for wasm"
    start=$SECONDS
    rm -rf "$out/build/$lib"
    "build_$lib"
    mark_done "$lib" built
    say "$lib built in $((SECONDS - start)) s"
  done
}

# Links one call into every library and runs it under node: proves the prefix works.
check() {
  local b="$out/build/check"
  mkdir -p "$b"
  run check compile em++ -std=c++20 -O2 "$root/scripts/web-deps-check.cpp" \
    -I"$prefix/include" -I"$prefix/include/bullet" -I"$prefix/include/SDL2" \
    -I"$prefix/include/freetype2" -L"$prefix/lib" \
    -lBulletDynamics -lBulletCollision -lLinearMath -lSDL2 -lfreetype -lsqlite3 -sUSE_SDL=0 \
    -o "$b/check.js"
  # Emscripten 3.1.6 fetches the .wasm with fetch() when node has it, which fails on a
  # file path; node's own file reading is the path meant for node.
  run check run /usr/bin/node --no-experimental-fetch "$b/check.js"
  say "check: $(cat "$logs/check-run.log")"
}

mkdir -p "$src" "$logs"
install_packages
setup_emscripten
fetch_sources
build_libraries
check
