#!/usr/bin/env python3
"""Draws the program's own icons (16 x 16) and cursors (32 x 32) as PNG files:
icons/<id>.png for 2001-2061 and cursors/2053.png, cursors/2055.png. Pure
Python (zlib), so it needs nothing installed."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")


class Canvas:
    def __init__(self, size):
        self.n = size
        self.px = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def set(self, x, y, c):
        if 0 <= x < self.n and 0 <= y < self.n:
            self.px[y][x] = c if len(c) == 4 else c + (255,)

    def rect(self, x0, y0, x1, y1, fill=None, line=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if line is not None and edge:
                    self.set(x, y, line)
                elif fill is not None:
                    self.set(x, y, fill)

    def line(self, x0, y0, x1, y1, c):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.set(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), c)

    def disc(self, cx, cy, r, fill=None, line=None):
        for y in range(self.n):
            for x in range(self.n):
                d = math.hypot(x - cx, y - cy)
                if line is not None and r - 1 < d <= r:
                    self.set(x, y, line)
                elif fill is not None and d <= r - 1 + 0.01:
                    self.set(x, y, fill)

    def poly(self, pts, fill):
        ys = [p[1] for p in pts]
        for y in range(min(ys), max(ys) + 1):
            xs = []
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
                if (ay <= y < by) or (by <= y < ay):
                    xs.append(ax + (y - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(math.ceil(a), math.floor(b) + 1):
                    self.set(x, y, fill)

    def arrow(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y1, c)
        ang = math.atan2(y1 - y0, x1 - x0)
        for s in (-1, 1):
            a = ang + math.pi + s * 0.6
            self.line(x1, y1, round(x1 + 4 * math.cos(a)), round(y1 + 4 * math.sin(a)), c)

    def png(self, path):
        raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in self.px)
        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(
                ">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
        data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.n, self.n, 8, 6, 0, 0, 0))
        data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(data)


BLACK = (40, 40, 40)
GREY = (128, 128, 128)
LIGHT = (210, 210, 210)
WHITE = (255, 255, 255)
BLUE = (40, 90, 200)
DARKBLUE = (20, 40, 120)
RED = (200, 40, 40)
GREEN = (30, 150, 60)
YELLOW = (235, 195, 60)
BROWN = (150, 100, 50)
SAND = (220, 190, 120)
CONCRETE = (160, 160, 170)


def page(c):
    c.poly([(3, 1), (10, 1), (13, 4), (13, 14), (3, 14)], WHITE)
    c.line(3, 1, 10, 1, GREY); c.line(10, 1, 13, 4, GREY); c.line(13, 4, 13, 14, GREY)
    c.line(13, 14, 3, 14, GREY); c.line(3, 14, 3, 1, GREY)
    c.line(10, 1, 10, 4, GREY); c.line(10, 4, 13, 4, GREY)


def floppy(c, col=BLUE):
    c.rect(1, 1, 14, 14, fill=col, line=DARKBLUE)
    c.rect(4, 1, 11, 6, fill=WHITE)
    c.rect(4, 9, 11, 14, fill=LIGHT)


def pile(c, x=7):
    c.rect(x, 2, x + 2, 14, fill=CONCRETE, line=GREY)


def soil(c, top=8):
    c.rect(0, top, 15, 15, fill=SAND)
    for x in range(1, 16, 4):
        c.set(x, top + 3, BROWN); c.set(x + 2, top + 6, BROWN)


def draw(icon):
    c = Canvas(16)
    if icon == 2001:      # new file
        page(c); c.disc(12, 12, 3, fill=YELLOW)
    elif icon == 2033:    # open file
        c.poly([(1, 4), (6, 4), (7, 6), (14, 6), (14, 14), (1, 14)], YELLOW)
        c.line(1, 14, 14, 14, BROWN); c.line(1, 4, 1, 14, BROWN)
        c.poly([(3, 8), (15, 8), (13, 14), (1, 14)], (245, 215, 110))
    elif icon == 2003:    # save
        floppy(c)
    elif icon == 2004:    # save as
        floppy(c); c.line(9, 14, 15, 8, RED); c.line(8, 14, 14, 8, RED)
    elif icon == 2005:    # print
        c.rect(4, 1, 11, 6, fill=WHITE, line=GREY)
        c.rect(1, 6, 14, 11, fill=GREY, line=BLACK)
        c.rect(4, 10, 11, 14, fill=WHITE, line=GREY)
    elif icon == 2006:    # project properties
        page(c)
        for y in (5, 8, 11):
            c.line(5, y, 11, y, BLUE)
    elif icon == 2007:    # analysis options
        c.disc(7.5, 7.5, 7, fill=GREY)
        c.disc(7.5, 7.5, 3, fill=WHITE)
        for a in range(0, 360, 45):
            r = math.radians(a)
            c.set(round(7.5 + 7 * math.cos(r)), round(7.5 + 7 * math.sin(r)), (0, 0, 0, 0))
    elif icon == 2008:    # pile section
        c.disc(7.5, 7.5, 7, fill=CONCRETE, line=BLACK)
        c.disc(7.5, 7.5, 3, fill=WHITE)
    elif icon == 2009:    # slope and batter
        c.poly([(0, 15), (15, 7), (15, 15)], SAND)
        c.line(4, 1, 8, 14, BLACK); c.line(5, 1, 9, 14, BLACK)
    elif icon == 2010:    # bending stiffness
        for y in range(2, 15):
            x = round(5 + 4 * math.sin((y - 2) / 13 * math.pi))
            c.rect(x, y, x + 2, y, fill=CONCRETE)
        c.arrow(14, 3, 10, 3, RED)
    elif icon == 2011:    # soil materials with p-y curves
        c.rect(1, 1, 14, 14, fill=WHITE, line=GREY)
        pts = [(2 + i, round(13 - 10 * math.tanh(i / 4))) for i in range(12)]
        for a, b in zip(pts, pts[1:]):
            c.line(a[0], a[1], b[0], b[1], BROWN)
    elif icon == 2012:    # soil layers
        for i, col in enumerate([(230, 210, 150), (190, 150, 90), (150, 120, 90), (110, 90, 70)]):
            c.rect(0, 1 + 4 * i, 15, 3 + 4 * i, fill=col)
    elif icon == 2013:    # CPT manager
        soil(c, 6)
        c.rect(7, 0, 8, 11, fill=BLACK)
        c.poly([(6, 11), (10, 11), (8, 15)], BLACK)
    elif icon == 2016:    # group effect
        soil(c, 9)
        for x in (2, 7, 12):
            c.rect(x, 3, x + 1, 14, fill=CONCRETE)
        c.rect(1, 2, 14, 3, fill=GREY)
    elif icon == 2017:    # design approach
        c.rect(1, 1, 14, 14, fill=WHITE, line=GREEN)
        c.line(3, 8, 6, 11, GREEN); c.line(6, 11, 12, 4, GREEN)
    elif icon == 2018:    # lock / unlock
        c.rect(3, 7, 12, 14, fill=YELLOW, line=BROWN)
        c.disc(7.5, 6, 4, line=GREY)
        c.rect(3, 7, 12, 7, fill=BROWN)
        c.rect(7, 9, 8, 12, fill=BROWN)
    elif icon == 2019:    # run
        c.poly([(3, 1), (14, 8), (3, 15)], GREEN)
    elif icon == 2020:    # help
        c.disc(7.5, 7.5, 7.5, fill=BLUE)
        for (x, y) in [(6, 4), (7, 3), (8, 3), (9, 4), (9, 5), (8, 6), (7, 7), (7, 8), (7, 9), (7, 11), (7, 12)]:
            c.set(x, y, WHITE); c.set(x + 1, y, WHITE) if y in (11, 12) else None
    elif icon == 2021:    # pile-head load
        pile(c, 9); c.arrow(0, 3, 8, 3, RED)
    elif icon == 2022:    # point load
        pile(c, 9); c.arrow(0, 9, 8, 9, RED)
    elif icon == 2023:    # displacement load
        pile(c, 9); c.arrow(1, 9, 8, 9, BLUE); c.line(1, 6, 1, 12, BLUE)
    elif icon == 2025:    # line load
        pile(c, 10)
        for y in (4, 8, 12):
            c.arrow(2, y, 9, y, RED)
        c.line(2, 3, 2, 13, RED)
    elif icon == 2027:    # strut and rotational spring
        pile(c, 9)
        for i, x in enumerate(range(1, 9)):
            c.set(x, 7 + (i % 2) * 2, BLACK); c.set(x, 8, BLACK)
        c.line(1, 5, 1, 11, BLACK)
    elif icon == 2028:    # surcharge
        soil(c, 11)
        for x in (2, 7, 12):
            c.arrow(x, 1, x, 10, RED)
    elif icon == 2029:    # reset 2D view
        c.rect(1, 1, 14, 14, fill=WHITE, line=GREY)
        c.line(3, 12, 12, 12, BLACK); c.line(3, 3, 3, 12, BLACK)
        c.arrow(10, 3, 5, 8, BLUE)
    elif icon == 2030:    # display settings
        c.rect(1, 2, 14, 11, fill=(200, 230, 250), line=BLACK)
        c.rect(6, 12, 9, 14, fill=GREY)
    elif icon == 2031:    # copy graph
        c.rect(1, 1, 9, 10, fill=WHITE, line=GREY)
        c.rect(6, 5, 14, 14, fill=WHITE, line=BLACK)
        c.line(8, 12, 12, 7, BLUE)
    elif icon == 2032:    # view analysis results
        c.rect(1, 1, 14, 14, fill=WHITE, line=GREY)
        for i, h in enumerate((4, 8, 6, 11)):
            c.rect(3 + 3 * i, 13 - h, 4 + 3 * i, 13, fill=BLUE)
    else:                 # title-bar and button icons: a pile in soil, tinted
        hue = (icon * 47) % 360
        col = tuple(int(150 + 90 * math.cos(math.radians(hue + k * 120))) for k in range(3))
        c.rect(0, 0, 15, 15, fill=col)
        soil(c, 8); pile(c)
    return c


def cursor(kind):
    c = Canvas(32)
    if kind == 2053:      # rotate: a circular arrow
        for a in range(30, 330, 3):
            r = math.radians(a)
            for rr in (6, 7):
                c.set(round(7 + rr * math.cos(r)), round(7 + rr * math.sin(r)), BLACK)
        c.arrow(11, 1, 13, 4, BLACK)
    else:                 # pan: four arrows
        for (dx, dy) in ((0, -7), (0, 7), (-7, 0), (7, 0)):
            c.arrow(7, 7, 7 + dx, 7 + dy, BLACK)
    return c


def main():
    os.makedirs(os.path.join(ROOT, "icons"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "cursors"), exist_ok=True)
    for icon in range(2001, 2062):
        draw(icon).png(os.path.join(ROOT, "icons", "%d.png" % icon))
    for kind in (2053, 2055):
        cursor(kind).png(os.path.join(ROOT, "cursors", "%d.png" % kind))


if __name__ == "__main__":
    main()
