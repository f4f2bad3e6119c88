#!/usr/bin/env bash
# Installs the build into a scratch prefix and plays one attempt with the installed
# game; then spoils the installed ring data to show the game reads the copy beside it
# (not the source tree's) without TORRE_ASSETS.
#
#   install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d /tmp/torre-install-XXXXXX)"
trap 'rm -rf "$prefix"' EXIT
unset TORRE_ASSETS

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/torre share/torre/assets/rings.json share/applications/torre.desktop \
         share/icons/hicolor/256x256/apps/torre.png; do
  [ -e "$prefix/$f" ] || { echo "install_test: $f was not installed" >&2; exit 1; }
done

"$prefix/bin/torre" --headless --autoplay --attempts 1 --data-dir "$prefix/data" >/dev/null 2>"$prefix/err" ||
  { cat "$prefix/err" >&2; echo "install_test: the installed game did not play" >&2; exit 1; }

echo '{"broken": ' >"$prefix/share/torre/assets/rings.json"
if "$prefix/bin/torre" --headless --autoplay --attempts 1 --data-dir "$prefix/data" >/dev/null 2>"$prefix/err"; then
  echo "install_test: the game played with spoilt installed ring data: it did not read the installed assets" >&2
  exit 1
fi
grep -q "$prefix/share/torre/assets/rings.json" "$prefix/err" ||
  { cat "$prefix/err" >&2; echo "install_test: the error does not name the installed file" >&2; exit 1; }
echo "install_test: installed and played from $prefix"
