#!/usr/bin/env python3
"""Checks the include rules of the game's source tree (src/README.md explains them).

1. Layers: a file may include files of its own folder and of the layers below its own, never
   of a layer above it or of another folder on its own level.
2. Containment: the SDL, Box2D, SQLite, libsodium, giflib and emscripten headers are included only by
   src/platform .cpp files; the JSON library only by src/platform and src/data .cpp files.

Prints every offending include as FILE:LINE and exits 1 when there is one.
Usage: check_layers.py [SRC_DIR]   (default: the src/ folder beside tools/)
"""
import os
import re
import sys

# Lowest first. Folders on one line are peers: neither may include the other.
LAYERS = [
    ["platform"],
    ["data"],
    ["services"],
    ["progression"],
    ["objects"],
    ["shell"],
    ["gameplay"],
    ["frontend", "editor"],
    [""],  # the app: main.cpp and the scene table directly in src/
]

# (pattern of the included name, folders whose .cpp files may include it, what it is)
CONTAINED = [
    (re.compile(r"^(SDL|box2d/|sqlite3|sodium|gif_lib|emscripten)"), ("platform",), "a platform library header"),
    (re.compile(r"^nlohmann/"), ("platform", "data"), "the JSON library"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")

RANK = {folder: rank for rank, level in enumerate(LAYERS) for folder in level}


def folder_of(rel):
    """The layer folder of a path relative to src/ ("" for files directly in src/)."""
    parts = rel.split("/")
    return parts[0] if len(parts) > 1 else ""


def resolve(src, including, name):
    """The included file relative to src/, or None when it is not one of ours."""
    for base in (os.path.dirname(including), ""):
        rel = os.path.normpath(os.path.join(base, name))
        if not rel.startswith("..") and os.path.isfile(os.path.join(src, rel)):
            return rel.replace(os.sep, "/")
    return None


def check_file(src, rel, problems):
    here = folder_of(rel)
    is_source = not rel.endswith((".h", ".hpp"))
    with open(os.path.join(src, rel), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            name = m.group(2)
            where = f"src/{rel}:{number}: {line.strip()}"
            for pattern, allowed, what in CONTAINED:
                if pattern.match(name) and not (is_source and here in allowed):
                    places = " and ".join(f"src/{a}" for a in allowed)
                    problems.append(f"{where}: {what}, only for .cpp files in {places}")
            target = resolve(src, rel, name) if m.group(1) == '"' else None
            if target is None:
                continue
            there = folder_of(target)
            if here == there:
                continue
            if here not in RANK:
                problems.append(f"{where}: src/{here or '.'} is in no layer (add it to tools/check_layers.py)")
            elif there not in RANK:
                problems.append(f"{where}: src/{there} is in no layer (add it to tools/check_layers.py)")
            elif RANK[there] > RANK[here]:
                problems.append(f"{where}: {here or 'the app'} may not include the higher layer {there or 'the app'}")
            elif RANK[there] == RANK[here]:
                problems.append(f"{where}: {here} may not include its peer {there}")


def check(src):
    problems = []
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                rel = os.path.relpath(os.path.join(root, name), src).replace(os.sep, "/")
                check_file(src, rel, problems)
    return problems


def main(argv):
    src = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    if not os.path.isdir(src):
        print(f"check_layers: no folder {src}", file=sys.stderr)
        return 2
    problems = check(src)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"check_layers: {len(problems)} include(s) against the rules of src/README.md", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
