#!/usr/bin/env bash
# Builds the Debian package, installs it with apt (which brings its dependencies),
# plays three attempts with the installed game headless, and removes the package.
# Outside CI: it changes the machine's installed packages for a moment.
#
#   scripts/package_check.sh [BUILD_DIR]     (default build/default)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/default}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

cmake --build "$build" --target torre torre_icon
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls -t "$build"/torre_*.deb | head -1)"
echo "package_check: installing $deb"
$sudo apt-get install -y -qq "$deb" >/dev/null
data="$(mktemp -d /tmp/torre-package-XXXXXX)"
trap '$sudo dpkg -r torre >/dev/null; rm -rf "$data"' EXIT
(cd / && env -u TORRE_ASSETS /usr/bin/torre --headless --autoplay --attempts 3 --data-dir "$data")
echo "package_check: the installed game played; removing it"
