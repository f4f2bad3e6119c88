#!/usr/bin/env python3
"""Checks every quoted #include under src/ and tools/ against the layer table in
docs/architecture.md and prints file:line for each one that runs against it.

A source file belongs to the most specific unit of the table whose path is a prefix of
its path under src/ (a folder, one header such as the run controller's, or the files whose
names begin with a stem written with a trailing `*`); tools/ is one unit. An include is allowed inside its own unit and towards the units its row lists.
Exit status: 0 clean, 1 crossings found, 2 the table itself is wrong."""
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2]).resolve()
TABLE = ROOT / "docs" / "architecture.md"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inc"}


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def names(text):
    return [] if text in ("", "—", "-") else [n.strip().strip("`") for n in text.split(",") if n.strip()]


def read_table():
    """The units' rows and the groups, from the tables under '## Layers' and '## Groups'."""
    rows, groups, section = {}, {}, None
    for number, line in enumerate(TABLE.read_text(encoding="utf-8").splitlines(), 1):
        if line.startswith("## "):
            section = line[3:].strip().lower()
            continue
        if section not in ("layers", "groups") or not line.startswith("|") or set(line) <= set("|-: "):
            continue
        first, *rest = cells(line)
        if first.lower() in ("unit", "group") or len(rest) != 1:
            continue
        target = rows if section == "layers" else groups
        target[first.strip("`")] = (names(rest[0]), number)
    if not rows:
        sys.exit(f"{TABLE}: no rows under '## Layers'")
    allowed = {}
    for unit, (listed, number) in rows.items():
        expanded = set()
        for name in listed:
            members = groups.get(name, ([name], 0))[0]
            for member in members:
                if member not in rows:
                    print(f"{TABLE}:{number}: {unit} lists {member}, which is no unit of the table")
                    sys.exit(2)
                expanded.add(member)
        allowed[unit] = expanded
    return allowed


def unit_of(path, units):
    """The most specific unit whose path is `path`, a folder above it, or a stem it begins with."""
    best = None
    for unit in units:
        stem = unit[:-1] if unit.endswith("*") else None
        if path == unit or path.startswith(unit.rstrip("/") + "/") or (stem and path.startswith(stem)):
            if best is None or len(unit) > len(best):
                best = unit
    return best


def key(file):
    """A file's path as the table names it: relative to src/, or under tools/."""
    relative = file.relative_to(ROOT).as_posix()
    return relative[len("src/"):] if relative.startswith("src/") else relative


def resolve(include, including):
    """The file an include names: beside the including file, else under an include root."""
    for base in (including.parent, ROOT / "src", ROOT / "tools"):
        candidate = base / include
        if candidate.is_file():
            return candidate.resolve()
    return None


def main():
    allowed = read_table()
    crossings = 0
    for top in ("src", "tools"):
        for file in sorted((ROOT / top).rglob("*")):
            if file.suffix not in SOURCE_SUFFIXES or not file.is_file():
                continue
            source = key(file)
            source_unit = unit_of(source, allowed)
            if source_unit is None:
                print(f"{file.relative_to(ROOT)}:1: its folder is not in the layer table ({TABLE.name})")
                crossings += 1
                continue
            for number, line in enumerate(file.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                target = match and resolve(match.group(1), file)
                if not target or ROOT not in target.parents:
                    continue  # a library's header
                target_unit = unit_of(key(target), allowed)
                if target_unit == source_unit or target_unit in allowed[source_unit]:
                    continue
                print(f"{file.relative_to(ROOT)}:{number}: {source_unit} may not include "
                      f"{key(target)} ({target_unit or 'a folder the table does not name'})")
                crossings += 1
    if crossings:
        print(f"{crossings} include(s) against the layer table in {TABLE.relative_to(ROOT)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
