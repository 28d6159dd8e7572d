#!/usr/bin/env python3
"""Draws the demo program's icon, a 32 x 32 blue tile with the letters "KV", into mainicon.png.

The picture is drawn here pixel by pixel so that the project owns every pixel of it. Its
corners hold the background colour (magenta); an icon takes its bottom-left pixel as the
colour that is left out when it is drawn, so the rounded corners come out transparent.

    python3 resources/make_icon.py resources/mainicon.png
"""
import struct
import sys
import zlib

SIZE = 32
BACKGROUND = (255, 0, 255)
BORDER = (16, 32, 96)
HIGHLIGHT = (200, 220, 255)
TOP, BOTTOM = (80, 140, 235), (20, 50, 140)
LETTER, SHADOW = (255, 220, 40), (10, 20, 60)

# Five by seven glyphs, each row read left to right.
GLYPHS = {
    "K": ["X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"],
    "V": ["X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."],
}


def inside_tile(x, y):
    """True for the pixels of the tile: a square from 1 to 30 with corners cut by 3 pixels."""
    if not (1 <= x <= 30 and 1 <= y <= 30):
        return False
    dx = min(x - 1, 30 - x)
    dy = min(y - 1, 30 - y)
    return dx + dy >= 2


def draw():
    pixels = [[BACKGROUND] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        t = (y - 1) / 29
        fill = tuple(round(a + (b - a) * t) for a, b in zip(TOP, BOTTOM))
        for x in range(SIZE):
            if not inside_tile(x, y):
                continue
            edge = not all(inside_tile(x + i, y + j) for i, j in ((-1, 0), (1, 0), (0, -1), (0, 1)))
            if edge:
                pixels[y][x] = BORDER
            elif x == 2 or y == 2:
                pixels[y][x] = HIGHLIGHT
            else:
                pixels[y][x] = fill
    # The letters at twice their size, each with a shadow one pixel down and right.
    for offset, colour in ((1, SHADOW), (0, LETTER)):
        for index, letter in enumerate("KV"):
            left = 4 + index * 13 + offset
            top = 9 + offset
            for row, line in enumerate(GLYPHS[letter]):
                for col, mark in enumerate(line):
                    if mark != "X":
                        continue
                    for i in range(2):
                        for j in range(2):
                            pixels[top + row * 2 + j][left + col * 2 + i] = colour
    return pixels


def png(pixels):
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    with open(sys.argv[1] if len(sys.argv) > 1 else "mainicon.png", "wb") as out:
        out.write(png(draw()))
