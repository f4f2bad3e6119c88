#!/usr/bin/env bash
# Installs every Debian package Torre builds, runs or tests with. Idempotent: it asks
# apt only for what is missing, and refreshes the package lists only then.
set -euo pipefail

packages=(
  # toolchain
  cmake ninja-build g++ clang pkg-config
  # engine libraries
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev libopenal-dev
  libfreetype-dev libfontconfig-dev libimgui-dev libstb-dev
  nlohmann-json3-dev libcli11-dev libsqlite3-dev
  # fonts: one Noto CJK face covers every language of the string table
  fonts-noto-cjk fonts-dejavu-core
  # tests and benchmarks (fonttools: the browser page's font subsets, checked on the desktop)
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth sox libclang-rt-14-dev python3-fonttools
  # the balance report's plots
  gnuplot-nox
  # save-file interoperability tests against .NET's BinaryFormatter
  mono-mcs mono-runtime libmono-system-core4.0-cil libmono-system-runtime-serialization4.0-cil
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "deps: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "deps: done"
