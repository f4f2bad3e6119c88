#!/usr/bin/python3
"""Makes the browser build's fonts: subsets of Noto Sans CJK and DejaVu Sans holding
only the characters the game's texts can show, so the page loads a few hundred
kilobytes instead of the 20 MB collections.

The characters come from the game's own sources (every string of the string table, the
achievement texts, the catalogue's names, the code-built labels; \\uXXXX escapes too),
with the other case of every letter (texts are upper-cased at run time) and all of
printable ASCII (numbers, scores, the player's entries).

    /usr/bin/python3 font_subset.py --sources SRC_DIR --out OUT_DIR   (Debian's python: python3-fonttools)
"""
import argparse
import concurrent.futures
import logging
import pathlib
import re
import sys

from fontTools import subset

NOTO = pathlib.Path("/usr/share/fonts/opentype/noto")
DEJAVU = pathlib.Path("/usr/share/fonts/truetype/dejavu")
# The collection's faces by the Han forms they draw: Korean, Simplified, Traditional.
CJK_FACES = (1, 2, 3)
ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")


def characters(sources: pathlib.Path) -> str:
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= {"\u00a0", "\u2026", "\ufffd"}  # the no-break space, an ellipsis, the stand-in
    for path in sorted(sources.rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        text = path.read_text(encoding="utf-8")
        chars |= {c for c in text if ord(c) >= 0x20}
        for short, long in ESCAPE.findall(text):
            chars.add(chr(int(short or long, 16)))
    for c in list(chars):
        chars |= set(c.upper()) | set(c.lower())
    return "".join(sorted(c for c in chars if c.isprintable() or c == "\u00a0"))


def make(source: pathlib.Path, number: int, text: str, out: pathlib.Path) -> str:
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)  # tables it drops, by design
    options = subset.Options()
    options.font_number = number
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.recalc_bounds = True
    font = subset.load_font(str(source), options, dontLoadGlyphNames=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    subset.save_font(font, str(out), options)
    return f"{out.name}: {out.stat().st_size // 1024} KB"


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sources", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    args = parser.parse_args()
    text = characters(args.sources)
    args.out.mkdir(parents=True, exist_ok=True)
    jobs = []
    for weight in ("Regular", "Bold"):
        for face in CJK_FACES:
            jobs.append((NOTO / f"NotoSansCJK-{weight}.ttc", face, args.out / f"NotoSansCJK-{weight}-{face}.otf"))
        suffix = "" if weight == "Regular" else "-Bold"
        jobs.append((DEJAVU / f"DejaVuSans{suffix}.ttf", 0, args.out / f"DejaVuSans{suffix}.ttf"))
    missing = [str(source) for source, _, _ in jobs if not source.exists()]
    if missing:
        print("font_subset: missing fonts (scripts/deps.sh installs them): " + ", ".join(missing), file=sys.stderr)
        return 1
    with concurrent.futures.ProcessPoolExecutor() as pool:
        for line in pool.map(make, *zip(*[(s, n, text, o) for s, n, o in jobs])):
            print("font_subset: " + line)
    print(f"font_subset: {len(text)} characters")
    return 0


if __name__ == "__main__":
    sys.exit(main())
