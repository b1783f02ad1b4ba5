#!/usr/bin/env python3
"""Exits non-zero when a PNG screenshot looks blank (fewer than 50 colours in a sparse sample).

Usage: png_not_blank.py FILE.png   (plain Python: no imaging library on a fresh machine)
"""
import struct, sys, zlib

def pixels(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, head = 8, b"", None
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR": head = struct.unpack(">IIBBBBB", body)
        if kind == b"IDAT": idat += body
        pos += 12 + n
    w, h, depth, ctype = head[:4]
    assert depth == 8 and ctype in (2, 6), "unexpected PNG format"
    bpp = 3 if ctype == 2 else 4
    raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            pred = [0, a, b, (a + b) // 2, a + b - c][f]
            if f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            line[i] = (line[i] + pred) & 255
        rows.append(bytes(line)); prev = line
    return w, h, bpp, rows

path = sys.argv[1]
w, h, bpp, rows = pixels(path)
colours = {row[x:x + 3] for row in rows[::8] for x in range(0, w * bpp, 8 * bpp)}
print(f"{path}: {w}x{h}, {len(colours)} distinct colours in a sparse sample")
if len(colours) < 50:
    sys.exit(f"{path} looks blank")
