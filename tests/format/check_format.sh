#!/usr/bin/env bash
# Checks that every tracked C++ source is as clang-format (.clang-format) would write it;
# names each file and line that is not. Skips (status 77) where clang-format is missing.
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"
format="$(command -v clang-format || command -v clang-format-14 || true)"
if [ -z "$format" ]; then
  echo "format: no clang-format here; skipped"
  exit 77
fi
git ls-files -z -- '*.cpp' '*.h' '*.hpp' | xargs -0 "$format" --dry-run --Werror
