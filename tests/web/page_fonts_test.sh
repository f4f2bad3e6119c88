#!/usr/bin/env bash
# The browser page's fonts: tools/web/font_subset.py's subsets, made into a temporary
# folder, must draw every string of the table (the text tests' PageFonts case).
#   page_fonts_test.sh SOURCE_DIR TEXT_TESTS_PROGRAM      (exit 77: skipped)
set -euo pipefail
source_dir="$1"
text_tests="$2"
if ! /usr/bin/python3 -c "import fontTools" 2>/dev/null; then
  echo "page fonts test: skipped: Debian's python3-fonttools is not installed (scripts/web-deps.sh installs it)"
  exit 77
fi
fonts="$(mktemp -d)"
trap 'rm -rf "$fonts"' EXIT
/usr/bin/python3 "$source_dir/tools/web/font_subset.py" --sources "$source_dir/src" --out "$fonts"
TORRE_PAGE_FONTS="$fonts" "$text_tests" --gtest_filter='PageFonts.*'
