#!/usr/bin/env python3
"""Writes the shipped levels' files from their readable descriptions.

The levels live in tools/levelcheck/levels/, one module per world of twelve (world1.py holds
levels 0-11, world2.py 12-23, ...), so designers can work on different worlds at once; the
pieces they are made of are in levels/helpers.py. Run `python3 tools/levelcheck/levels.py`
after changing a level: it rewrites resources/JsonData/MapTable.json, LevelInfo.json and
LevelDesign.tsv (the design table that levelcheck's report shows beside each level's measured
window). The JSON files are generated output; edit the descriptions, never the files.
`--partial` writes worlds that do not have all their levels yet; `--check` writes nothing and
fails when the shipped files differ from what the descriptions make.

The levels' clearing windows (resources/JsonData/LevelWindows.json, which the game's fine-aim
hint reads) are measured on the written files by levelcheck, so they follow this script:
`make level-data` runs both, this script and then `levelcheck --write-windows`. Use it after any
change of a level (or of the physics or play rules); the ctest shipped_level_windows fails until
the table is current again.
"""
import json
import math
import os
import struct
import sys

sys.dont_write_bytecode = True  # a run leaves no cache files beside the level modules
from levels import world1, world2, world3, world4, world5, world6  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "resources", "JsonData")

# In play order: a level's index is its place in this list of lists.
WORLDS = [world1, world2, world3, world4, world5, world6]
LEVELS_PER_WORLD = 12

# --- the layout file's text form, exactly as the game writes it -------------------------------
# Compact JSON, members in field order, floats as the shortest text that reads back as the same
# 32-bit float, chosen as C++ std::to_chars chooses it (fixed unless scientific is shorter). The
# level editor then saves an unchanged level back byte for byte.

def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def float_text(v):
    f = f32(v)
    if f == 0:
        return "-0.0" if math.copysign(1.0, f) < 0 else "0"
    for p in range(1, 10):
        sci = "%.*e" % (p - 1, f)
        if f32(float(sci)) == f:
            break
    mant, exp = sci.split("e")
    exp = int(exp)
    sign = "-" if mant.startswith("-") else ""
    digits = mant.lstrip("-").replace(".", "")
    if exp >= len(digits) - 1:
        fixed = digits + "0" * (exp - (len(digits) - 1))
    elif exp >= 0:
        fixed = digits[:exp + 1] + "." + digits[exp + 1:]
    else:
        fixed = "0." + "0" * (-exp - 1) + digits
    scientific = digits[0] + ("." + digits[1:] if len(digits) > 1 else "") + "e" + ("+" if exp >= 0 else "-") + "%02d" % abs(exp)
    return sign + (fixed if len(fixed) <= len(scientific) else scientific)


def to_text(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return str(v)
    if isinstance(v, float):
        return float_text(v)
    if isinstance(v, list):
        return "[" + ",".join(to_text(e) for e in v) + "]"
    if isinstance(v, dict):
        return "{" + ",".join(json.dumps(k) + ":" + to_text(e) for k, e in v.items()) + "}"
    return json.dumps(v)


def write_atomic(name, text):
    """Writes OUT/name through a temporary file and a rename, so an interrupted run never
    leaves a cut level file for the game to load."""
    path = os.path.join(OUT, name)
    tmp = f"{path}.tmp{os.getpid()}"
    try:
        with open(tmp, "w") as f:
            f.write(text)
            f.flush()
            os.fsync(f.fileno())
        os.replace(tmp, path)
    finally:
        if os.path.exists(tmp):
            os.remove(tmp)


def texts(levels):
    """The level files' names and texts for `levels`, as the game reads them."""
    records = [lv.record(i + 1) for i, lv in enumerate(levels)]
    rows = [json.dumps({"Map_id": i, "Stage": i + 1, "ClearPoint": 100 + 50 * i, "ClearBonus": 10 + 10 * i},
                       separators=(",", ":")) for i in range(len(records))]
    return {
        "MapTable.json": to_text({"keys": [r["Stage"] for r in records], "values": records}),
        "LevelInfo.json": '{"data":[\n' + ",\n".join(rows) + "\n]}\n",
        "LevelDesign.tsv": "level\tidea\tmechanics\n" +
                           "".join(f"{i}\t{lv.idea}\t{lv.mechanics}\n" for i, lv in enumerate(levels)),
    }


def stale(files):
    """The names of `files` whose shipped text differs from the generated one."""
    out = []
    for name, text in files.items():
        try:
            with open(os.path.join(OUT, name)) as f:
                if f.read() == text:
                    continue
        except OSError:
            pass
        out.append(name)
    return out


def main():
    partial = "--partial" in sys.argv
    levels = []
    for number, world in enumerate(WORLDS, 1):
        if len(world.LEVELS) != LEVELS_PER_WORLD and not partial:
            sys.exit(f"levels.py: world {number} describes {len(world.LEVELS)} levels, {LEVELS_PER_WORLD} expected")
        levels += world.LEVELS
    files = texts(levels)
    if "--check" in sys.argv:
        # The shipped files must be what the descriptions make: a merge of two worlds' edits, or a
        # level file edited by hand, shows here.
        bad = stale(files)
        if bad:
            sys.exit("levels.py: " + ", ".join(bad) + " in resources/JsonData differ from the level descriptions;"
                     " run python3 tools/levelcheck/levels.py")
        print(f"levels.py: the {len(levels)} levels' files are up to date")
        return
    for name, text in files.items():
        write_atomic(name, text)
    print(f"levels.py: wrote {len(levels)} levels")


if __name__ == "__main__":
    main()
