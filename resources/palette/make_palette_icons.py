#!/usr/bin/env python3
"""Draws the form designer's palette icons, 24 x 24 pictures of the component classes, into
PNG files named after the classes (TButton.png gives the resource PALETTE_TBUTTON through the
name palette_TButton.png).

Every picture is drawn here pixel by pixel so that the project owns every pixel of it. The
bottom-left pixel holds the background colour (magenta), which an icon leaves out when drawn.

    python3 resources/palette/make_palette_icons.py resources/palette examples/designer-plugin

The second folder takes the icon of the plug-in example's own component, which the plug-in
embeds itself.
"""
import os
import struct
import sys
import zlib

SIZE = 24
BACK = (255, 0, 255)
BLACK, WHITE = (0, 0, 0), (255, 255, 255)
FACE, SHADOW, DARK = (212, 208, 200), (128, 128, 128), (64, 64, 64)
BLUE, NAVY, RED = (0, 0, 255), (10, 36, 106), (200, 0, 0)
YELLOW, GREEN = (255, 220, 40), (0, 160, 0)

# Three by five glyphs.
GLYPHS = {
    "A": ["XXX", "X.X", "XXX", "X.X", "X.X"], "B": ["XX.", "X.X", "XX.", "X.X", "XX."],
    "K": ["X.X", "XX.", "X..", "XX.", "X.X"], "V": ["X.X", "X.X", "X.X", "X.X", ".X."],
    "O": ["XXX", "X.X", "X.X", "X.X", "XXX"], "1": [".X.", "XX.", ".X.", ".X.", "XXX"],
    "2": ["XXX", "..X", "XXX", "X..", "XXX"], "i": [".X.", "...", ".X.", ".X.", ".X."],
    "a": ["...", "XX.", "..X", "XXX", "XXX"], "b": ["X..", "X..", "XX.", "X.X", "XX."],
}


class Picture:
    def __init__(self):
        self.px = [[BACK] * SIZE for _ in range(SIZE)]

    def put(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE and not (x == 0 and y == SIZE - 1):
            self.px[y][x] = c

    def fill(self, l, t, r, b, c):
        """Fills the rectangle from (l, t) to (r, b), both included."""
        for y in range(t, b + 1):
            for x in range(l, r + 1):
                self.put(x, y, c)

    def edges(self, l, t, r, b, lit, dark):
        """The rectangle's top and left edges in lit, its bottom and right ones in dark."""
        for x in range(l, r + 1):
            self.put(x, t, lit)
            self.put(x, b, dark)
        for y in range(t, b + 1):
            self.put(l, y, lit)
            self.put(r, y, dark)

    def frame(self, l, t, r, b, c):
        self.edges(l, t, r, b, c, c)

    def raised(self, l, t, r, b):
        self.fill(l, t, r, b, FACE)
        self.edges(l, t, r, b, WHITE, DARK)
        for x in range(l + 1, r):
            self.put(x, b - 1, SHADOW)
        for y in range(t + 1, b):
            self.put(r - 1, y, SHADOW)

    def sunken(self, l, t, r, b, inside=WHITE):
        self.fill(l, t, r, b, inside)
        self.edges(l, t, r, b, SHADOW, WHITE)

    def text(self, x, y, s, c, scale=1):
        for ch in s:
            for row, bits in enumerate(GLYPHS[ch]):
                for col, bit in enumerate(bits):
                    if bit == "X":
                        self.fill(x + col * scale, y + row * scale, x + col * scale + scale - 1,
                                  y + row * scale + scale - 1, c)
            x += 4 * scale

    def disc(self, cx, cy, r, c):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def ring(self, cx, cy, r, c):
        for y in range(SIZE):
            for x in range(SIZE):
                if abs(((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 - r) < 0.6:
                    self.put(x, y, c)

    def hline(self, l, r, y, c):
        self.fill(l, y, r, y, c)

    def vline(self, x, t, b, c):
        self.fill(x, t, x, b, c)


def button(p, gradient=False, kv=False):
    p.raised(1, 6, 22, 17)
    if gradient:
        for x in range(3, 21):
            t = (x - 3) / 17
            p.vline(x, 8, 15, (255, int(220 - 200 * t), int(40 * (1 - t))))
    if kv:
        p.text(5, 9, "KV", BLACK)
    else:
        p.text(7, 9, "OK", BLACK)


def label(p, colour=BLACK, underline=False):
    p.text(5, 5, "A", colour, 3)
    if underline:
        p.hline(3, 20, 21, colour)


def edit(p, digits=False):
    p.sunken(1, 6, 22, 17)
    if digits:
        p.text(4, 9, "12", BLACK)
    else:
        p.vline(5, 8, 15, BLACK)
        p.hline(4, 6, 8, BLACK)
        p.hline(4, 6, 15, BLACK)


def memo(p):
    p.sunken(1, 2, 22, 21)
    for y in (5, 8, 11, 14, 17):
        p.hline(4, 18 if y != 17 else 12, y, DARK)


def check(p):
    p.sunken(4, 4, 19, 19)
    for i in range(4):
        p.fill(7 + i, 11 + i, 8 + i, 12 + i, BLACK)
    for i in range(6):
        p.fill(11 + i, 13 - i, 12 + i, 14 - i, BLACK)


def radio(p):
    p.disc(11, 11, 8, WHITE)
    p.ring(11, 11, 8, SHADOW)
    p.disc(11, 11, 3, BLACK)


def group(p):
    p.frame(2, 6, 21, 21, SHADOW)
    p.frame(3, 7, 22, 22, WHITE)
    p.fill(5, 2, 15, 9, BACK)
    p.text(6, 3, "ab", BLACK)


def panel(p):
    p.raised(1, 3, 22, 20)


def listbox(p):
    p.sunken(1, 2, 22, 21)
    p.fill(3, 8, 20, 11, NAVY)
    for y in (5, 14, 18):
        p.hline(4, 16, y, DARK)


def combo(p):
    p.sunken(1, 7, 22, 16)
    p.raised(15, 8, 21, 15)
    for i in range(3):
        p.hline(16 + i, 20 - i, 11 + i, BLACK)


def scrollbar(p):
    p.fill(1, 8, 22, 15, (232, 232, 232))
    p.raised(1, 8, 7, 15)
    p.raised(16, 8, 22, 15)
    p.raised(9, 8, 13, 15)


def image(p):
    p.frame(1, 3, 22, 20, DARK)
    p.fill(2, 4, 21, 19, (150, 200, 255))
    p.disc(16, 8, 2, YELLOW)
    for x in range(2, 22):
        top = 19 - max(0, 8 - abs(x - 8))
        p.vline(x, top, 19, GREEN)


def bevel(p):
    p.frame(2, 4, 21, 19, SHADOW)
    p.frame(3, 5, 22, 20, WHITE)


def scrollbox(p):
    p.sunken(1, 2, 22, 21)
    p.fill(17, 3, 21, 20, (232, 232, 232))
    p.raised(17, 6, 21, 11)


def timer(p):
    p.disc(11, 12, 9, WHITE)
    p.ring(11, 12, 9, BLACK)
    p.vline(11, 6, 12, BLACK)
    p.hline(11, 15, 12, BLACK)
    p.fill(9, 1, 13, 2, BLACK)


def progress(p):
    p.sunken(1, 8, 22, 15, FACE)
    for x in range(3, 14, 3):
        p.fill(x, 10, x + 1, 13, NAVY)


def trackbar(p):
    p.sunken(2, 10, 21, 13, FACE)
    p.raised(9, 5, 13, 17)
    for x in range(3, 21, 4):
        p.vline(x, 20, 21, BLACK)


def statusbar(p):
    p.fill(1, 14, 22, 21, FACE)
    p.sunken(2, 15, 13, 20, FACE)
    p.sunken(15, 15, 21, 20, FACE)
    p.frame(1, 2, 22, 21, SHADOW)


def menu(p):
    p.raised(2, 2, 21, 21)
    p.fill(4, 8, 19, 12, NAVY)
    for y in (5, 10, 15, 18):
        p.hline(6, 16, y, WHITE if y == 10 else BLACK)


def splitter(p):
    p.raised(1, 3, 9, 20)
    p.raised(14, 3, 22, 20)
    for y in range(3, 21, 2):
        p.put(11, y, BLACK)


def search(p):
    p.ring(9, 9, 6, BLACK)
    p.disc(9, 9, 5, (200, 230, 255))
    for i in range(6):
        p.fill(13 + i, 13 + i, 15 + i, 15 + i, DARK)


def replace(p):
    p.text(2, 3, "ab", BLACK)
    p.text(12, 15, "ab", RED)
    for i in range(6):
        p.put(8 + i, 10 + i, BLUE)
    p.hline(11, 13, 15, BLUE)
    p.vline(13, 13, 15, BLUE)


def about(p):
    p.disc(11, 11, 9, BLUE)
    p.text(10, 6, "i", WHITE, 1)
    p.fill(10, 8, 12, 16, WHITE)
    p.fill(10, 5, 12, 6, WHITE)


def main_menu(p):
    # A menu bar with its first item open under it.
    p.fill(1, 2, 22, 7, FACE)
    p.hline(1, 22, 8, SHADOW)
    p.fill(2, 3, 8, 6, NAVY)
    p.hline(12, 16, 4, BLACK)
    p.raised(2, 9, 14, 21)
    for y in (12, 15, 18):
        p.hline(4, 11, y, BLACK)


def tabs(p, pages=2):
    # The page under its tabs; the first tab is the selected one, a pixel taller.
    p.raised(1, 7, 22, 21)
    p.fill(2, 7, 8, 7, FACE)
    p.raised(1, 2, 9, 8)
    p.fill(2, 7, 7, 8, FACE)
    for i in range(1, pages):
        left = 1 + i * 9
        p.raised(left, 4, left + 7, 7)
        p.hline(left, left + 7, 7, WHITE)
    p.hline(3, 6, 5, BLACK)


def open_dialog(p):
    # An open folder.
    p.fill(2, 6, 9, 7, YELLOW)
    p.frame(1, 7, 19, 20, DARK)
    p.fill(2, 8, 18, 19, (235, 190, 40))
    for y in range(12, 21):
        left = 4 + (20 - y) // 2
        p.hline(left, left + 15, y, YELLOW)
    p.hline(4, 22, 11, DARK)


def save_dialog(p):
    # A diskette.
    p.fill(2, 2, 21, 21, NAVY)
    p.fill(6, 2, 17, 9, WHITE)
    p.fill(14, 3, 16, 8, NAVY)
    p.fill(5, 13, 18, 21, (200, 200, 200))
    p.hline(7, 16, 16, DARK)
    p.hline(7, 16, 18, DARK)


def lamp(p):
    p.disc(11, 11, 8, YELLOW)
    p.ring(11, 11, 8, BLACK)
    p.disc(8, 8, 2, WHITE)


ICONS = {
    "TButton": button, "TKVButton": lambda p: button(p, kv=True),
    "TKVGradButton": lambda p: button(p, gradient=True), "TLabel": label,
    "TKVLabel": lambda p: label(p, NAVY), "TKVUrlLabel": lambda p: label(p, BLUE, True),
    "TEdit": edit, "TKVEdit": edit, "TKVNumEdit": lambda p: edit(p, True), "TMemo": memo,
    "TCheckBox": check, "TRadioButton": radio, "TGroupBox": group, "TPanel": panel,
    "TListBox": listbox, "TComboBox": combo, "TScrollBar": scrollbar, "TImage": image,
    "TBevel": bevel, "TScrollBox": scrollbox, "TTimer": timer, "TProgressBar": progress,
    "TTrackBar": trackbar, "TStatusBar": statusbar, "TPopupMenu": menu, "TMainMenu": main_menu,
    "TKVSplitter": splitter, "TKVSearchDialog": search, "TKVReplaceDialog": replace,
    "TKVAboutDialog": about, "TPageControl": tabs, "TTabSheet": lambda p: tabs(p, 1),
    "TOpenDialog": open_dialog, "TSaveDialog": save_dialog,
}


EXAMPLE_ICONS = {"TLamp": lamp}


def write_png(path, pixels):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def write_icons(folder, icons):
    for name, draw in icons.items():
        p = Picture()
        draw(p)
        write_png(os.path.join(folder, "palette_" + name + ".png"), p.px)


def main():
    write_icons(sys.argv[1], ICONS)
    if len(sys.argv) > 2:
        write_icons(sys.argv[2], EXAMPLE_ICONS)


if __name__ == "__main__":
    main()
