#!/usr/bin/env bash
# Prepares the WebAssembly build: installs Debian's Emscripten and the tools around it,
# then fetches the Debian source packages of Bullet, SDL2, Dear ImGui, FreeType and SQLite and
# builds them for wasm as static libraries into build/web-deps/prefix. Emscripten's
# ports download at build time, so every library is built here from Debian's sources.
# The header-only libraries are copied from their installed Debian packages into the
# prefix, so that the web build never looks in /usr/include.
# The machine's apt setup is left alone: sources come through a private sources list.
# Idempotent: each library has stamps holding its version; a second run skips what is
# done and says so. Ends by compiling and running scripts/web-deps-check.cpp under node.
#
#   scripts/web-deps.sh          (as root, or with sudo available, on Debian 12)
#   TORRE_JOBS=N scripts/web-deps.sh   builds with N jobs (default: every processor)
set -euo pipefail
jobs="${TORRE_JOBS:-$(nproc)}"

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
  [imgui]=1.86+ds-1
)
# In build order: Dear ImGui's SDL back end needs SDL's headers.
libraries=(bullet libsdl2 imgui freetype sqlite3)
# A change in how a library is built is added to its built stamp, so that old prefixes
# build it again.
declare -A recipes=(
  [libsdl2]=+direct
)

# Header-only libraries, copied from their Debian packages so that the web build never
# has /usr/include on its include path: package, and its folder in /usr/include.
declare -A header_packages=(
  [libglm-dev]=glm
  [nlohmann-json3-dev]=nlohmann
  [libcli11-dev]=CLI
  [libstb-dev]=stb
)

packages=(
  # the compiler, and acorn for its optimizer at -O2
  emscripten node-acorn
  # the header-only libraries
  "${!header_packages[@]}"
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

# A step's stamp holds the library's version (and for a build, its recipe) and lives
# beside what the step made, so deleting the sources or the prefix redoes what they held.
stamp() { if [ "$2" = fetched ]; then echo "$src/$1/.fetched"; else echo "$prefix/.built-$1"; fi; }
stamp_text() { if [ "$2" = fetched ]; then echo "${versions[$1]}"; else echo "${versions[$1]}${recipes[$1]:-}"; fi; }
done_already() { [ "$(cat "$(stamp "$1" "$2")" 2>/dev/null)" = "$(stamp_text "$1" "$2")" ]; }
mark_done() { stamp_text "$1" "$2" >"$(stamp "$1" "$2")"; }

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

# A unity build (batches of sources compiled as one file each) takes less than half the
# time: Bullet's sources are many small files around the same large headers.
build_bullet() {
  local s b="$out/build/bullet"
  s="$(source_dir bullet)"
  run bullet configure emcmake cmake -S "$s" -B "$b" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DCMAKE_UNITY_BUILD=ON
  run bullet build cmake --build "$b" -j "$jobs" --target LinearMath BulletCollision BulletDynamics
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

# SDL's source folders: what its CMake build lists for Emscripten, less the renderers for
# other platforms. Every file is guarded by the macros of include/SDL_config_emscripten.h,
# which SDL_config.h picks under __EMSCRIPTEN__, so that header decides what each holds.
sdl_source_dirs=(
  # the core
  . atomic audio cpuinfo dynapi events file haptic hidapi joystick libm locale misc power
  render sensor stdlib thread timer video video/yuv2rgb
  # the renderers and drivers the config header enables
  render/software render/opengles2 audio/emscripten audio/disk audio/dummy
  filesystem/emscripten joystick/emscripten power/emscripten timer/unix video/emscripten
  loadso/dlopen sensor/dummy
  # haptics and threads are off in the browser: stubs, and threads without pthreads
  haptic/dummy thread/generic
  # chosen by the build, not by the header
  locale/emscripten misc/emscripten
)
sdl_sources() (
  cd "$1/src"
  # A directory without sources means the tree is not the one this list was made for.
  shopt -s failglob
  local dir
  for dir in "${sdl_source_dirs[@]}"; do
    printf "%s\n" "$dir"/*.c
  done
)

# compile_sdl_source SOURCE_ROOT BUILD_DIR FILE: one SDL source file to its object.
compile_sdl_source() {
  mkdir -p "$2/$(dirname "$3")"
  emcc -O2 -I"$1/include" -idirafter "$1/src/video/khronos" -c "$1/src/$3" -o "$2/${3%.c}.o"
}
export -f compile_sdl_source

# No configure step: SDL ships the config header for Emscripten, and CMake's ~320
# checks, each an emcc run, took minutes. The files are compiled in parallel instead.
build_libsdl2() {
  local s b="$out/build/libsdl2"
  s="$(source_dir libsdl2)"
  mkdir -p "$b"
  sdl_sources "$s" >"$b/sources.txt"
  run libsdl2 compile xargs -P "$jobs" -I{} bash -c 'compile_sdl_source "$@"' _ "$s" "$b" {} \
    <"$b/sources.txt"
  sed "s|^\(.*\)\.c$|$b/\1.o|" "$b/sources.txt" >"$b/objects.txt"
  rm -f "$b/libSDL2.a"
  run libsdl2 archive emar rcs "$b/libSDL2.a" "@$b/objects.txt"
  # A prefix from the CMake build holds its generated config header and its CMake,
  # pkg-config and sdl2-config files, which would now describe another library.
  rm -rf "$prefix/include/SDL2" "$prefix/lib/cmake/SDL2" "$prefix/lib/libSDL2main.a" \
    "$prefix/lib/pkgconfig/sdl2.pc" "$prefix/bin/sdl2-config" "$prefix/share/aclocal/sdl2.m4"
  install -m 644 "$b/libSDL2.a" "$prefix/lib/"
  install -d "$prefix/include/SDL2"
  install -D -m 644 "$s/LICENSE.txt" "$prefix/share/licenses/SDL2/LICENSE.txt"
  install -m 644 "$s"/include/*.h "$prefix/include/SDL2/"
}

# Dear ImGui for the debug console: its core and the SDL2 and OpenGL 3 back ends (which
# speak GLES 3 under Emscripten), with the headers in Debian's layout (include/imgui).
build_imgui() {
  local s b="$out/build/imgui" file
  s="$(source_dir imgui)"
  mkdir -p "$b"
  for file in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
    echo "$file"
  done >"$b/sources.txt"
  run imgui compile xargs -P "$jobs" -I{} \
    bash -c 'em++ -O2 -I"$1" -I"$2/include/SDL2" -c "$1/$3.cpp" -o "$4/$(basename "$3").o"' _ "$s" "$prefix" {} "$b" \
    <"$b/sources.txt"
  rm -f "$b/libimgui.a"
  run imgui archive bash -c 'emar rcs "$1/libimgui.a" "$1"/*.o' _ "$b"
  install -m 644 "$b/libimgui.a" "$prefix/lib/"
  install -d "$prefix/include/imgui/backends"
  install -m 644 "$s"/*.h "$prefix/include/imgui/"
  install -m 644 "$s"/backends/imgui_impl_{sdl,opengl3,opengl3_loader}.h "$prefix/include/imgui/backends/"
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
  run freetype build cmake --build "$b" -j "$jobs"
  run freetype install cmake --install "$b"
}

build_sqlite3() {
  local s b="$out/build/sqlite3"
  s="$(source_dir sqlite3)"
  mkdir -p "$b"
  # The amalgamation is generated with the host's compiler and tclsh, then compiled
  # for wasm alone. No threads and no extension loading in the browser. The source
  # tree's plain makefile makes the same sqlite3.c as configure's, without its checks.
  run sqlite3 amalgamation make -C "$b" -f "$s/Makefile.linux-gcc" TOP="$s" sqlite3.c
  run sqlite3 build emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  rm -f "$b/libsqlite3.a"
  run sqlite3 archive emar rcs "$b/libsqlite3.a" "$b/sqlite3.o"
  install -m 644 "$b/libsqlite3.a" "$prefix/lib/"
  install -m 644 "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"
}

build_library() {
  local lib="$1" start
  if done_already "$lib" built; then
    say "$lib $(stamp_text "$lib" built) already built; skipping"
    return
  fi
  say "building $lib $(stamp_text "$lib" built) for wasm"
  start=$SECONDS
  rm -rf "$out/build/$lib"
  "build_$lib"
  mark_done "$lib" built
  say "$lib built in $((SECONDS - start)) s"
}

# SQLite is one large file, so its compile keeps one core busy for a long while: it
# builds beside the others, whose steps leave a core idle between their parallel parts.
build_libraries() {
  local lib sqlite_job
  mkdir -p "$prefix/include" "$prefix/lib"
  build_library sqlite3 &
  sqlite_job=$!
  # A failure elsewhere exits the script; it still waits for SQLite to finish, so that
  # no build is left writing into the prefix.
  trap wait EXIT
  for lib in "${libraries[@]}"; do
    [ "$lib" = sqlite3 ] || build_library "$lib"
  done
  wait "$sqlite_job"
  trap - EXIT
}

# The same layout as /usr/include; the stamp holds the package's installed version.
copy_headers() {
  local pkg dir version stamp_file
  for pkg in "${!header_packages[@]}"; do
    dir="${header_packages[$pkg]}"
    version="$(dpkg-query -W -f='${Version}' "$pkg")"
    stamp_file="$prefix/.copied-$pkg"
    if [ "$(cat "$stamp_file" 2>/dev/null)" = "$version" ]; then
      say "$dir headers ($pkg $version) already copied; skipping"
      continue
    fi
    rm -rf "${prefix:?}/include/$dir"
    cp -RL "/usr/include/$dir" "$prefix/include/$dir"
    echo "$version" >"$stamp_file"
    say "copied $dir headers ($pkg $version)"
  done
}

# Links one call into every library, uses every header-only one, and runs it under
# node: proves the prefix works. The window and GL calls the game makes are linked too,
# though node cannot run them.
compile_check() {
  local b="$1"
  rm -f "$b/check.js"
  run check compile em++ -std=c++20 -O2 "$root/scripts/web-deps-check.cpp" \
    -I"$prefix/include" -I"$prefix/include/bullet" -I"$prefix/include/SDL2" \
    -I"$prefix/include/freetype2" -I"$prefix/include/stb" -L"$prefix/lib" \
    -lBulletDynamics -lBulletCollision -lLinearMath -lSDL2 -lfreetype -lsqlite3 -sUSE_SDL=0 \
    -sMAX_WEBGL_VERSION=2 \
    -o "$b/check.js"
}

check() {
  local b="$out/build/check"
  mkdir -p "$b"
  # Compiling it takes most of a run with nothing else to do, so it is redone only when
  # the program or anything in the prefix is newer.
  if [ -f "$b/check.js" ] &&
    [ -z "$(find "$root/scripts/web-deps-check.cpp" "$prefix" -newer "$b/check.js" -print -quit)" ]; then
    say "check program up to date; running it"
  else
    compile_check "$b"
  fi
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
copy_headers
check
