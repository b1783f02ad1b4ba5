#!/usr/bin/env python3
"""Writes the game's manual page (section 6, gzip) from its --help text.

Usage: man_from_help.py GAME_BINARY VERSION OUT.6.gz
The help text is the one source of the options, so the manual cannot fall behind it.
"""
import gzip
import os
import re
import subprocess
import sys


def esc(text):
    # troff: backslashes first, then a leading dot or quote would read as a request.
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return ("\\&" + text) if text[:1] in ".'" else text


def sections(help_text):
    """Splits the help into blocks, each a title and its lines. A block starts at a line that is
    not indented: "Title (a note that may run on)" or "Title: text on the same line"."""
    lines = help_text.rstrip("\n").split("\n")[1:]
    blocks, title, body, open_note = [], "OPTIONS", [], False
    for line in lines:
        if not line.strip():
            continue
        if line.startswith(" "):
            body.append(line.strip())
            continue
        if open_note:  # the rest of a parenthetical note begun on the title line
            body[-1] += " " + line.strip()
            open_note = "(" in body[-1] and ")" not in body[-1].split("(")[-1]
            continue
        blocks.append((title, body))
        head, sep, rest = line.partition(" (")
        if sep:
            title, body = head, ["(" + rest.rstrip(":")]
            open_note = ")" not in rest
        else:
            head, _, rest = line.partition(":")
            title, body = head, [rest.strip()] if rest.strip() else []
    blocks.append((title, body))
    return [(t, b) for t, b in blocks if b]


def page(help_text, version):
    out = [
        '.TH CANDY\\-SHOT 6 "" "candy-shot %s" "Games"' % esc(version),
        ".SH NAME",
        "candy\\-shot \\- casual physics puzzle game: aim the cannon, bounce the ball into the basket",
        ".SH SYNOPSIS",
        ".B candy\\-shot",
        "[\\fIoptions\\fR]",
        ".SH DESCRIPTION",
        "Drag the round control to aim the cannon, release to fire. The preview arc shows the",
        "path; the ball lights the target blocks it hits and clears the level in the basket.",
        "Progress is kept in the player's data folder",
        "(\\fI$XDG_DATA_HOME/CandyShot\\fR, by default \\fI~/.local/share/CandyShot\\fR).",
    ]
    for title, body in sections(help_text):
        out.append(".SH " + esc(title.upper()))
        for n, item in enumerate(body):
            m = re.match(r"^(\S+(?: [A-Z|a-z.]+)?)\s{2,}(.*)$", item)
            if m:
                out += [".TP", ".B " + esc(m.group(1)), esc(m.group(2))]
            else:
                # The first line is the block's note; the rest are one short entry each.
                out += [".PP" if n < 2 else ".br", esc(item)]
    return "\n".join(out) + "\n"


def main():
    binary, version, target = sys.argv[1:4]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    text = subprocess.run([binary, "--help"], capture_output=True, text=True, env=env, check=True).stdout
    text = re.sub(r"^Usage: \S+", "Usage: candy-shot", text)
    tmp = target + ".tmp"
    with open(tmp, "wb") as raw:
        with gzip.GzipFile(fileobj=raw, mode="wb", compresslevel=9, mtime=0, filename="") as z:
            z.write(page(text, version).encode("utf-8"))
    os.replace(tmp, target)


if __name__ == "__main__":
    main()
