#!/usr/bin/env python3
"""Trace of the normalised soil behaviour type chart (Robertson 1990) into the
nine zone polygons of src/cpt/soil_behaviour_zone_polygons.cpp.

Chart axes: x = Fr (%), 0.1..10; y = Qtn, 1..1000; both logarithmic.
The boundaries are traced as curves between fixed corner points where three
or four zones meet or where a boundary meets the chart frame:

  frame points      left edge  Qtn = 10.0975456 (1/5), 27.2106304 (5/6), 156.1679535 (6/7)
                    top edge   Fr  = 1.0107673 (7/6), 1.3869854 (6/8), 4.9368062 (8/9)
                    right edge Qtn = 7.8512893 (2/3), 56.1577606 (3/9)
                    bottom     Fr  = 1.69998 (1/2)
  inner points      (1.6672, 1.10537) zones 1/2/3     (0.699552, 4.66991) zones 1/3/4
                    (0.295538, 8.29313) zones 1/4/5   (2.52169, 233.415) zones 5/6/8
                    (3.89291, 102.915) zones 4/5/8/9  (6.16985, 63.6865) zones 3/4/9

Curves between them:
  * zone 1 (sensitive fine grained) boundary: monotone cubic (Fritsch-Carlson)
    through its five points in (Fr, ln Qtn), the exponential form of the
    published boundary; its last short stretch to the bottom edge is straight.
  * boundaries 2/3, 3/4, 4/5, 5/6 and 6/7: arcs about the chart's Ic centre
    (log Fr, log Qtn) = (-1.22, 3.47), angle and radius interpolated linearly
    between the end points: the shape of the published boundaries, which the
    Ic circles approximate, pinned to the chart's own end points.
  * the heavily overconsolidated boundary below zones 8 and 9 (6/8, 5/8, 4/9,
    3/9): monotone cubic through its five points in (log Fr, log Qtn).
  * boundary 8/9: straight in log-log.
Neighbouring zones share every vertex of their common boundary, so the nine
polygons tile the chart frame without gaps or overlaps (checked below).

Run: python3 tests/cpt/soil_behaviour_chart_trace.py > table.txt
"""
import math
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def pchip(xs, ys):
    n = len(xs)
    h = [xs[i + 1] - xs[i] for i in range(n - 1)]
    d = [(ys[i + 1] - ys[i]) / h[i] for i in range(n - 1)]
    m = [0.0] * n
    m[0], m[-1] = d[0], d[-1]
    for i in range(1, n - 1):
        if d[i - 1] * d[i] <= 0:
            m[i] = 0.0
        else:
            w1, w2 = 2 * h[i] + h[i - 1], h[i] + 2 * h[i - 1]
            m[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i])

    def ev(x):
        for i in range(n - 1):
            if xs[i] <= x <= xs[i + 1] or i == n - 2:
                t = (x - xs[i]) / h[i]
                h00 = 2 * t**3 - 3 * t**2 + 1
                h10 = t**3 - 2 * t**2 + t
                h01 = -2 * t**3 + 3 * t**2
                h11 = t**3 - t**2
                return h00 * ys[i] + h10 * h[i] * m[i] + h01 * ys[i + 1] + h11 * h[i] * m[i + 1]
    return ev


L = math.log10
# Corner points (float literals of the chart).
LEFT15, LEFT56, LEFT67 = (0.1, 10.0975456), (0.1, 27.2106304), (0.1, 156.1679535)
TOP76, TOP68, TOP89 = (1.0107673, 1000.0), (1.3869854, 1000.0), (4.9368062, 1000.0)
RIGHT23, RIGHT39 = (10.0, 7.8512893), (10.0, 56.1577606)
BOTTOM12 = (1.69998, 1.0)
P123, P134, P145 = (1.6672, 1.10537), (0.699552, 4.66991), (0.295538, 8.29313)
P568, P4589, P349 = (2.52169, 233.415), (3.89291, 102.915), (6.16985, 63.6865)


def pin(points, first, last):
    """Pins the ends exactly and rounds the rest to single precision."""
    pts = [(f32(x), f32(y)) for x, y in points]
    pts[0] = (f32(first[0]), f32(first[1]))
    pts[-1] = (f32(last[0]), f32(last[1]))
    return pts


# Zone 1 boundary, from the left edge down to the bottom edge.
b1_anchor = [LEFT15, P145, P134, P123]
b1 = pchip([p[0] for p in b1_anchor] + [BOTTOM12[0]],
           [math.log(p[1]) for p in b1_anchor] + [0.0])


def b1_segment(a, b, count):
    pts = []
    for k in range(count):
        x = a[0] + (b[0] - a[0]) * k / (count - 1)
        pts.append((x, math.exp(b1(x))))
    return pin(pts, a, b)


B1a = b1_segment(LEFT15, P145, 6)
B1b = b1_segment(P145, P134, 10)
B1c = b1_segment(P134, P123, 14)
B1d = pin([P123, BOTTOM12], P123, BOTTOM12)

# Overconsolidated boundary, from the top edge down to the right edge.
oc_anchor = [TOP68, P568, P4589, P349, RIGHT39]
oc = pchip([L(p[0]) for p in oc_anchor], [L(p[1]) for p in oc_anchor])


def oc_segment(a, b, count):
    pts = []
    for k in range(count):
        lx = L(a[0]) + (L(b[0]) - L(a[0])) * k / (count - 1)
        pts.append((10**lx, 10**oc(lx)))
    return pin(pts, a, b)


OCa = oc_segment(TOP68, P568, 12)
OCb = oc_segment(P568, P4589, 10)
OCc = oc_segment(P4589, P349, 10)
OCd = oc_segment(P349, RIGHT39, 8)

CX, CY = -1.22, 3.47


def arc(a, b, count):
    ra = math.hypot(L(a[0]) - CX, L(a[1]) - CY)
    rb = math.hypot(L(b[0]) - CX, L(b[1]) - CY)
    ta = math.atan2(L(a[1]) - CY, L(a[0]) - CX)
    tb = math.atan2(L(b[1]) - CY, L(b[0]) - CX)
    pts = []
    for k in range(count):
        t = k / (count - 1)
        r = ra + (rb - ra) * t
        th = ta + (tb - ta) * t
        pts.append((10**(CX + r * math.cos(th)), 10**(CY + r * math.sin(th))))
    return pin(pts, a, b)


C23 = arc(P123, RIGHT23, 19)
C34 = arc(P134, P349, 18)
C45 = arc(P145, P4589, 24)
C56 = arc(LEFT56, P568, 24)
C67 = arc(LEFT67, TOP76, 22)


def line_loglog(a, b, count):
    pts = []
    for k in range(count):
        t = k / (count - 1)
        pts.append((10**(L(a[0]) + (L(b[0]) - L(a[0])) * t), 10**(L(a[1]) + (L(b[1]) - L(a[1])) * t)))
    return pin(pts, a, b)


C89 = line_loglog(P4589, TOP89, 6)


def rev(p):
    return list(reversed(p))


def join(*segments):
    out = []
    for segment in segments:
        for p in segment:
            if not out or out[-1] != p:
                out.append(p)
    if out[0] == out[-1]:
        out.pop()
    return out


F = lambda x, y: (f32(x), f32(y))
B1 = join(B1a, B1b, B1c, B1d)  # from the left edge to the bottom edge
zones = {
    1: join([F(0.1, 1.0)], B1d[-1:], rev(B1)),
    2: join(B1d, [F(10.0, 1.0)], rev(C23)),
    3: join(B1c, C23, rev(OCd), rev(C34)),
    4: join(B1b, C34, rev(OCc), rev(C45)),
    5: join([F(*LEFT56)], C56, OCb, rev(C45), rev(B1a)),
    6: join([F(*LEFT67)], C67, OCa, rev(C56)),
    7: join([F(*LEFT67), F(0.1, 1000.0)], rev(C67)),
    8: join(OCa, OCb, C89),
    9: join(rev(C89), OCc, OCd, [F(10.0, 1000.0)]),
}
# Zone 2 starts at the bottom point of the zone 1 boundary: rotate so the
# list reads bottom-left, bottom-right, up the right edge, back along 2/3.
z2 = zones[2]
zones[2] = z2[z2.index(F(*BOTTOM12)):] + z2[:z2.index(F(*BOTTOM12))]


def inside(px, py, poly):
    n = len(poly)
    for i in range(n):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % n]
        if (min(x1, x2) <= px <= max(x1, x2) and min(y1, y2) <= py <= max(y1, y2)
                and (x2 - x1) * (py - y1) - (y2 - y1) * (px - x1) == 0):
            return True
    c = False
    for i in range(n):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % n]
        if y1 > y2:
            x1, y1, x2, y2 = x2, y2, x1, y1
        if y1 <= py < y2:
            xi = x1 + (py - y1) * (x2 - x1) / (y2 - y1)
            if px < xi:
                c = not c
    return c


def check():
    bad = 0
    steps = 160
    for i in range(1, steps):
        for j in range(1, steps):
            px = f32(10**(-1 + 2 * (i + 0.37) / steps))
            py = f32(10**(3 * (j + 0.41) / steps))
            hits = [z for z, p in zones.items() if inside(px, py, p)]
            if len(hits) != 1:
                bad += 1
                print('#', px, py, hits)
    return bad


def area(poly):
    s = 0.0
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % len(poly)]
        s += L(x1) * L(y2) - L(x2) * L(y1)
    return s / 2


def literal(v):
    text = '%.9g' % v
    return text if ('.' in text or 'e' in text) else text + '.0'


if __name__ == '__main__':
    for z, p in zones.items():
        xs = [q[0] for q in p]
        ys = [q[1] for q in p]
        print('// zone %d: %d vertices, Fr %.6g..%.6g, Qtn %.6g..%.6g, log area %.4f'
              % (z, len(p), min(xs), max(xs), min(ys), max(ys), abs(area(p))))
    print('// grid points not in exactly one zone: %d' % check())
    for z, p in zones.items():
        print('constexpr ChartVertex kZone%d[] = {' % z)
        line = '   '
        for x, y in p:
            item = ' {%sf, %sf},' % (literal(x), literal(y))
            if len(line) + len(item) > 96:
                print(line)
                line = '   '
            line += item
        print(line)
        print('};')
