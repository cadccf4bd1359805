#!/usr/bin/env python3
"""Draws the pictures of the shipped macros (data/macroses/*.png).

Each picture is a light card, legible on dark and light themes alike, with
the top view of the job and, where the depths matter, a side view. The
letters on it are those at the end of the parameter names in the dialog
("Width W"), so the picture needs no translation. Only the standard library:
a small rasteriser (drawn three times larger and scaled down for smooth
edges), a stroke font for the few letters used, and a PNG writer.

    scripts/draw-macro-pictures.py [OUTPUT_DIR]   (default: data/macroses)
"""
import math
import os
import struct
import sys
import zlib

W, H = 480, 360
SS = 3  # supersampling

BACKGROUND = (247, 246, 240)
FRAME = (190, 188, 178)
STOCK = (214, 206, 188)
STOCK_EDGE = (120, 110, 90)
CUT = (250, 250, 246)
PATH = (30, 90, 190)
TOOL = (40, 140, 60)
DIM = (176, 48, 40)
TEXT = (176, 48, 40)
GREY = (120, 120, 120)


class Canvas:
    def __init__(self):
        self.w, self.h = W * SS, H * SS
        self.px = bytearray(bytes(BACKGROUND) * (self.w * self.h))

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            self.px[i:i + 3] = bytes(c)

    def disc(self, cx, cy, r, c):
        r2 = r * r
        for y in range(int(cy - r), int(cy + r) + 2):
            for x in range(int(cx - r), int(cx + r) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r2:
                    self.dot(x, y, c)

    # Coordinates below are in picture pixels (before supersampling).
    def line(self, x0, y0, x1, y1, c, width=2.0, dash=None):
        x0, y0, x1, y1 = x0 * SS, y0 * SS, x1 * SS, y1 * SS
        length = math.hypot(x1 - x0, y1 - y0)
        steps = max(1, int(length))
        r = width * SS / 2.0
        for i in range(steps + 1):
            t = i / steps
            if dash:
                period = (dash[0] + dash[1]) * SS
                if (t * length) % period > dash[0] * SS:
                    continue
            self.disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, c)

    def polyline(self, points, c, width=2.0, dash=None):
        for (a, b) in zip(points, points[1:]):
            self.line(a[0], a[1], b[0], b[1], c, width, dash)

    def polygon(self, points, c):
        pts = [(x * SS, y * SS) for x, y in points]
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            xs = []
            for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
                    self.dot(x, y, c)

    def rect(self, x, y, w, h, fill=None, edge=None, width=2.0, dash=None):
        pts = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
        if fill:
            self.polygon(pts, fill)
        if edge:
            self.polyline(pts + [pts[0]], edge, width, dash)

    def arc_points(self, cx, cy, r, a0, a1, n=None):
        n = n or max(8, int(abs(a1 - a0) * r / 4))
        return [(cx + r * math.cos(a0 + (a1 - a0) * i / n), cy - r * math.sin(a0 + (a1 - a0) * i / n))
                for i in range(n + 1)]

    def circle(self, cx, cy, r, fill=None, edge=None, width=2.0, dash=None):
        pts = self.arc_points(cx, cy, r, 0, 2 * math.pi)
        if fill:
            self.polygon(pts[:-1], fill)
        if edge:
            self.polyline(pts, edge, width, dash)

    def arrow_head(self, x, y, dx, dy, c, size=9.0):
        n = math.hypot(dx, dy)
        dx, dy = dx / n, dy / n
        self.polygon([(x, y), (x - dx * size - dy * size * 0.4, y - dy * size + dx * size * 0.4),
                      (x - dx * size + dy * size * 0.4, y - dy * size - dx * size * 0.4)], c)

    def dimension(self, x0, y0, x1, y1, label, side=1, offset=14, c=DIM, at=0.5):
        """A dimension line between two points, with arrows at both ends and
        the label beside it at the fraction at of its length (side: +1 left
        of the direction, -1 right)."""
        self.line(x0, y0, x1, y1, c, 1.4)
        self.arrow_head(x1, y1, x1 - x0, y1 - y0, c)
        self.arrow_head(x0, y0, x0 - x1, y0 - y1, c)
        n = math.hypot(x1 - x0, y1 - y0)
        nx, ny = (y1 - y0) / n * side, -(x1 - x0) / n * side
        self.text(x0 + (x1 - x0) * at + nx * offset, y0 + (y1 - y0) * at + ny * offset, label, c)

    def extension(self, x0, y0, x1, y1):
        self.line(x0, y0, x1, y1, GREY, 1.0, dash=(4, 3))

    def cross(self, x, y, c=DIM, size=8):
        self.line(x - size, y, x + size, y, c, 1.6)
        self.line(x, y - size, x, y + size, c, 1.6)

    def text(self, cx, cy, s, c=TEXT, size=16.0):
        """Centred text in the stroke font; size is the letter height."""
        advance = size * 0.72
        x = cx - advance * len(s) / 2 + advance * 0.14
        for ch in s:
            for stroke in FONT.get(ch, []):
                pts = [(x + px * size * 0.5, cy - size / 2 + py * size) for px, py in stroke]
                self.polyline(pts, c, size / 8.0)
            x += advance

    def save(self, path):
        # Box filter down to the picture's size.
        out = bytearray()
        w, s = self.w, SS
        for y in range(H):
            row = bytearray([0])
            for x in range(W):
                acc = [0, 0, 0]
                for dy in range(s):
                    i = ((y * s + dy) * w + x * s) * 3
                    for dx in range(s):
                        acc[0] += self.px[i]
                        acc[1] += self.px[i + 1]
                        acc[2] += self.px[i + 2]
                        i += 3
                row += bytes(v // (s * s) for v in acc)
            out += row
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(out), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


# Stroke font: each glyph is a list of polylines in a box 1 wide (x 0..1 is
# half the letter height wide... scaled in Canvas.text) and 1 high, y down.
def _arc(cx, cy, rx, ry, a0, a1, n=10):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy - ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


FONT = {
    "A": [[(0, 1), (0.5, 0), (1, 1)], [(0.2, 0.62), (0.8, 0.62)]],
    "C": [_arc(0.55, 0.5, 0.5, 0.5, 50, 310)],
    "D": [[(0, 0), (0, 1)], [(0, 0), (0.4, 0)] + _arc(0.4, 0.5, 0.6, 0.5, 90, -90) + [(0, 1)]],
    "E": [[(1, 0), (0, 0), (0, 1), (1, 1)], [(0, 0.5), (0.75, 0.5)]],
    "H": [[(0, 0), (0, 1)], [(1, 0), (1, 1)], [(0, 0.5), (1, 0.5)]],
    "I": [[(0.5, 0), (0.5, 1)], [(0.2, 0), (0.8, 0)], [(0.2, 1), (0.8, 1)]],
    "J": [[(0.9, 0), (0.9, 0.7)] + _arc(0.5, 0.7, 0.4, 0.3, 0, -180)],
    "L": [[(0, 0), (0, 1), (1, 1)]],
    "N": [[(0, 1), (0, 0), (1, 1), (1, 0)]],
    "P": [[(0, 1), (0, 0), (0.5, 0)] + _arc(0.5, 0.27, 0.5, 0.27, 90, -90) + [(0, 0.54)]],
    "Q": [_arc(0.5, 0.5, 0.5, 0.5, 0, 360, 24), [(0.6, 0.7), (1.05, 1.1)]],
    "R": [[(0, 1), (0, 0), (0.5, 0)] + _arc(0.5, 0.27, 0.5, 0.27, 90, -90) + [(0, 0.54)],
          [(0.45, 0.54), (1, 1)]],
    "S": [_arc(0.5, 0.26, 0.48, 0.26, 20, 270) + _arc(0.5, 0.74, 0.48, 0.26, 90, -160)],
    "T": [[(0, 0), (1, 0)], [(0.5, 0), (0.5, 1)]],
    "W": [[(0, 0), (0.25, 1), (0.5, 0.35), (0.75, 1), (1, 0)]],
    "X": [[(0, 0), (1, 1)], [(1, 0), (0, 1)]],
    "Y": [[(0, 0), (0.5, 0.5), (1, 0)], [(0.5, 0.5), (0.5, 1)]],
    "Z": [[(0, 0), (1, 0), (0, 1), (1, 1)]],
    "1": [[(0.2, 0.25), (0.6, 0), (0.6, 1)]],
    "2": [_arc(0.5, 0.3, 0.45, 0.3, 160, -30) + [(0, 1), (1, 1)]],
    "0": [_arc(0.5, 0.5, 0.45, 0.5, 0, 360, 24)],
    ",": [[(0.5, 0.85), (0.3, 1.15)]],
    "\u00d8": [_arc(0.5, 0.5, 0.45, 0.5, 0, 360, 24), [(0, 1.05), (1, -0.05)]],
}


def card(c, title_split=None):
    c.rect(2, 2, W - 4, H - 4, edge=FRAME, width=2)
    if title_split:
        c.line(title_split, 20, title_split, H - 20, FRAME, 1.0)


def side_view(c, x0, x1, top, depth_px, safe_px, cut_from, cut_to, label_x):
    """Stock in section, a cut from cut_from to cut_to depth_px deep, the
    depth D and the safe height Z measured from the stock's top."""
    c.rect(x0, top, x1 - x0, 70, fill=STOCK)
    c.rect(cut_from, top, cut_to - cut_from, depth_px, fill=BACKGROUND)
    c.polyline([(x0, top), (cut_from, top), (cut_from, top + depth_px), (cut_to, top + depth_px),
                (cut_to, top), (x1, top)], STOCK_EDGE, 2)
    c.line(x0, top - safe_px, x1 + 10, top - safe_px, GREY, 1.2, dash=(6, 4))
    c.dimension(label_x, top, label_x, top + depth_px, "D", side=-1)
    c.dimension(label_x, top, label_x, top - safe_px, "Z", side=1)


def end_mill(c, x, bottom, dia, height=46):
    c.rect(x - dia / 2, bottom - height, dia, height, fill=(170, 200, 175), edge=TOOL, width=1.6)
    c.line(x - dia / 2 + 3, bottom - height * 0.7, x + dia / 2 - 3, bottom - height * 0.45, TOOL, 1.2)


def rect_pocket(c):
    card(c, 300)
    c.rect(30, 40, 250, 180, fill=STOCK, edge=STOCK_EDGE)
    x0, y0, w, h = 60, 70, 190, 120
    c.rect(x0, y0, w, h, fill=CUT, edge=STOCK_EDGE)
    cx, cy = x0 + w / 2, y0 + h / 2
    for k in range(4):
        o = 14 + k * 14
        c.rect(x0 + o, y0 + o, w - 2 * o, h - 2 * o, edge=PATH, width=1.4, dash=(6, 4))
    c.cross(cx, cy)
    c.text(cx + 30, cy - 13, "X,Y")
    c.extension(x0, y0 + h, x0, y0 + h + 36)
    c.extension(x0 + w, y0 + h, x0 + w, y0 + h + 36)
    c.dimension(x0, y0 + h + 30, x0 + w, y0 + h + 30, "W", side=-1)
    c.extension(x0 + w, y0, x0 + w + 36, y0)
    c.extension(x0 + w, y0 + h, x0 + w + 36, y0 + h)
    c.dimension(x0 + w + 30, y0 + h, x0 + w + 30, y0, "L", side=-1)
    c.circle(x0 + 14, y0 + 14, 12, edge=TOOL, width=1.8)
    c.text(x0 + 14, y0 - 14, "T", TOOL)
    c.dimension(x0 + 28, y0 + 30, x0 + 42, y0 + 30, "S", side=1, offset=11)
    side_view(c, 320, 460, 200, 60, 60, 350, 430, 340)
    end_mill(c, 405, 260, 22)


def circ_pocket(c):
    card(c, 300)
    c.rect(30, 40, 250, 230, fill=STOCK, edge=STOCK_EDGE)
    cx, cy, r = 155, 155, 95
    c.circle(cx, cy, r, fill=CUT, edge=STOCK_EDGE)
    for k in range(1, 5):
        c.circle(cx, cy, r - 12 - (4 - k) * 18, edge=PATH, width=1.4, dash=(6, 4))
    c.cross(cx, cy)
    c.text(cx - 28, cy + 20, "X,Y")
    c.dimension(cx - r * 0.707, cy + r * 0.707, cx + r * 0.707, cy - r * 0.707, "\u00d8", side=1, offset=16,
                at=0.78)
    c.circle(cx + r - 12, cy, 11, edge=TOOL, width=1.8)
    c.text(cx + r + 16, cy - 22, "T", TOOL)
    side_view(c, 320, 460, 200, 60, 60, 350, 430, 340)
    end_mill(c, 405, 260, 22)


def face_mill(c):
    card(c, 300)
    x0, y0, w, h = 56, 70, 180, 140
    c.rect(x0, y0, w, h, fill=STOCK, edge=STOCK_EDGE)
    rows = 5
    pts = []
    for i in range(rows):
        y = y0 + h - i * h / (rows - 1)
        a, b = (x0 - 28, x0 + w + 28) if i % 2 == 0 else (x0 + w + 28, x0 - 28)
        pts += [(a, y), (b, y)]
    c.polyline(pts, PATH, 1.4, dash=(6, 4))
    c.cross(x0, y0 + h)
    c.text(x0 - 24, y0 + h + 18, "X,Y")
    c.dimension(x0, y0 + h + 40, x0 + w, y0 + h + 40, "W", side=-1)
    c.extension(x0 + w, y0 + h, x0 + w, y0 + h + 46)
    c.extension(x0, y0 + h + 24, x0, y0 + h + 46)
    c.dimension(x0 + w + 46, y0 + h, x0 + w + 46, y0, "L", side=-1)
    c.circle(x0 - 28, y0, 24, edge=TOOL, width=1.8)
    c.text(x0 - 28, y0 - 36, "T", TOOL)
    c.dimension(x0 + w / 2, y0 + h, x0 + w / 2, y0 + h - h / (rows - 1), "S", side=1, offset=11)
    side_view(c, 320, 460, 200, 24, 60, 320, 460, 440)
    end_mill(c, 380, 224, 40)


def hole_levels(c, top, depth_px):
    """Beside a hole in side view: the safe height Z and the retract plane R
    above the stock's top at top, and the depth D."""
    c.line(310, top - 60, 470, top - 60, GREY, 1.2, dash=(6, 4))
    c.line(310, top - 24, 470, top - 24, GREY, 1.2, dash=(3, 3))
    c.dimension(345, top, 345, top + depth_px, "D", side=-1)
    c.dimension(440, top, 440, top - 24, "R", side=-1, offset=12)
    c.dimension(415, top - 24, 415, top - 60, "Z", side=-1, offset=12)


def drilled_hole_side_view(c):
    """Side view of a drilled hole: depth D, retract plane R, safe Z, peck Q."""
    top = 200
    c.rect(320, top, 140, 70, fill=STOCK)
    c.rect(375, top, 18, 56, fill=BACKGROUND)
    c.polygon([(375, top + 56), (393, top + 56), (384, top + 64)], BACKGROUND)
    c.polyline([(320, top), (375, top), (375, top + 56), (384, top + 64), (393, top + 56), (393, top),
                (460, top)], STOCK_EDGE, 2)
    hole_levels(c, top, 60)
    c.dimension(404, top + 4, 404, top + 22, "Q", side=-1, offset=12)


def bolt_circle(c):
    card(c, 300)
    c.rect(30, 40, 250, 230, fill=STOCK, edge=STOCK_EDGE)
    cx, cy, r = 155, 155, 80
    c.circle(cx, cy, r, edge=GREY, width=1.2, dash=(8, 4))
    n = 6
    for i in range(n):
        a = math.radians(20 + 360 * i / n)
        c.circle(cx + r * math.cos(a), cy - r * math.sin(a), 9, fill=CUT, edge=PATH, width=1.8)
    c.cross(cx, cy)
    c.text(cx + 4, cy + 24, "X,Y")
    c.line(cx, cy, cx + 105, cy, GREY, 1.0, dash=(4, 3))
    a = math.radians(20)
    c.line(cx, cy, cx + r * math.cos(a), cy - r * math.sin(a), DIM, 1.4)
    c.polyline(c.arc_points(cx, cy, 44, 0, a), DIM, 1.4)
    c.text(cx + 56, cy - 10, "A")
    d = math.radians(200)
    c.dimension(cx + r * math.cos(d + math.pi / 2 + 0.6), cy - r * math.sin(d + math.pi / 2 + 0.6),
                cx - r * math.cos(d + math.pi / 2 + 0.6), cy + r * math.sin(d + math.pi / 2 + 0.6),
                "\u00d8", side=1, offset=16, at=0.2)
    c.text(cx + r + 34, cy - 74, "N", PATH)
    drilled_hole_side_view(c)


def drill_grid(c):
    hole_grid_top_view(c)
    drilled_hole_side_view(c)


def hole_grid_top_view(c):
    """A grid of holes from X,Y, PX and PY apart, and the way between them."""
    card(c, 300)
    c.rect(30, 40, 250, 230, fill=STOCK, edge=STOCK_EDGE)
    x0, y0, px, py, cols, rows = 70, 230, 60, 60, 4, 3
    for j in range(rows):
        for i in range(cols):
            c.circle(x0 + i * px, y0 - j * py, 9, fill=CUT, edge=PATH, width=1.8)
    order = []
    for j in range(rows):
        xs = list(range(cols)) if j % 2 == 0 else list(reversed(range(cols)))
        order += [(x0 + i * px, y0 - j * py) for i in xs]
    c.polyline(order, GREY, 1.0, dash=(4, 4))
    c.cross(x0, y0)
    c.text(x0 - 2, y0 + 24, "X,Y")
    c.dimension(x0 + px, y0 + 26, x0 + 2 * px, y0 + 26, "PX", side=-1)
    c.extension(x0 + px, y0 + 10, x0 + px, y0 + 32)
    c.extension(x0 + 2 * px, y0 + 10, x0 + 2 * px, y0 + 32)
    c.dimension(x0 + 3 * px + 28, y0, x0 + 3 * px + 28, y0 - py, "PY", side=-1, offset=18)
    c.extension(x0 + 3 * px + 10, y0, x0 + 3 * px + 34, y0)
    c.extension(x0 + 3 * px + 10, y0 - py, x0 + 3 * px + 34, y0 - py)


def slot(c):
    card(c, 300)
    c.rect(30, 40, 250, 230, fill=STOCK, edge=STOCK_EDGE)
    (x1, y1), (x2, y2), half = (80, 210), (230, 110), 22
    dx, dy = x2 - x1, y2 - y1
    n = math.hypot(dx, dy)
    nx, ny = -dy / n, dx / n
    a = math.atan2(-(y2 - y1), x2 - x1)
    outline = [(x1 + nx * half, y1 + ny * half), (x2 + nx * half, y2 + ny * half)]
    outline += c.arc_points(x2, y2, half, a - math.pi / 2, a + math.pi / 2)
    outline += [(x1 - nx * half, y1 - ny * half)]
    outline += c.arc_points(x1, y1, half, a + math.pi / 2, a + 3 * math.pi / 2)
    c.polygon(outline, CUT)
    c.polyline(outline + [outline[0]], STOCK_EDGE, 2)
    c.line(x1, y1, x2, y2, PATH, 1.4, dash=(6, 4))
    c.cross(x1, y1)
    c.cross(x2, y2)
    c.text(x1 - 30, y1 + 8, "1")
    c.text(x2 + 30, y2 - 8, "2")
    c.text(x1 - 22, y1 + 38, "X,Y")
    c.text(x2 + 26, y2 + 26, "X,Y")
    mx, my = (x1 + x2) / 2 - 20 * dx / n, (y1 + y2) / 2 - 20 * dy / n
    c.dimension(mx - nx * half, my - ny * half, mx + nx * half, my + ny * half, "W", side=1, offset=16)
    c.circle(x2, y2, 15, edge=TOOL, width=1.8)
    c.text(x2 - 4, y2 - 34, "T", TOOL)
    side_view(c, 320, 460, 200, 60, 60, 350, 430, 340)
    c.line(350, 200, 430, 230, PATH, 1.2, dash=(5, 3))


def part_corner_and_size(c, x0, y0, w, h):
    """The corner X,Y of a rectangular part and its sizes W and L."""
    c.cross(x0, y0 + h)
    c.text(x0 - 28, y0 + h + 16, "X,Y")
    c.dimension(x0, y0 - 36, x0 + w, y0 - 36, "W", side=1)
    c.extension(x0, y0, x0, y0 - 42)
    c.extension(x0 + w, y0, x0 + w, y0 - 42)
    c.dimension(x0 + w + 40, y0 + h, x0 + w + 40, y0, "L", side=-1)
    c.extension(x0 + w, y0 + h, x0 + w + 46, y0 + h)
    c.extension(x0 + w, y0, x0 + w + 46, y0)


def lower_edge_lead_in(c, mx, y, t):
    """The lead-in to the middle mx of a lower edge at y and the lead-out,
    with the tool (radius t) at the lead-in's start."""
    e = 30
    c.line(mx + e, y + e, mx, y, PATH, 1.8)
    c.arrow_head(mx, y, -e, -e, PATH)
    c.line(mx, y, mx - e, y + e, PATH, 1.8)
    c.circle(mx + e, y + e, t, edge=TOOL, width=1.8)
    c.text(mx + e + 22, y + e + 10, "T", TOOL)
    c.text(mx + e + 4, y + e - 24, "E", PATH)


def contour_side_view(c):
    """The side view of a contour cut at the edge of the stock."""
    side_view(c, 320, 460, 200, 60, 60, 395, 460, 340)
    end_mill(c, 406, 260, 22)


def rect_contour(c):
    card(c, 300)
    x0, y0, w, h = 70, 80, 170, 120
    c.rect(x0, y0, w, h, fill=STOCK, edge=STOCK_EDGE)
    r = 12
    c.rect(x0 - r, y0 - r, w + 2 * r, h + 2 * r, edge=PATH, width=1.4, dash=(6, 4))
    lower_edge_lead_in(c, x0 + w / 2, y0 + h, r)
    part_corner_and_size(c, x0, y0, w, h)
    contour_side_view(c)


def circ_contour(c):
    card(c, 300)
    cx, cy, r, t = 150, 150, 80, 12
    c.circle(cx, cy, r, fill=STOCK, edge=STOCK_EDGE)
    c.circle(cx, cy, r + t, edge=PATH, width=1.4, dash=(6, 4))
    e = 30
    px, py = cx + r, cy
    c.line(px + e, py - e, px, py, PATH, 1.8)
    c.arrow_head(px, py, -e, e, PATH)
    c.line(px, py, px + e, py + e, PATH, 1.8)
    c.circle(px + e, py - e, t, edge=TOOL, width=1.8)
    c.text(px + e + 20, py - e - 14, "T", TOOL)
    c.text(px + e + 16, py - 6, "E", PATH)
    c.cross(cx, cy)
    c.text(cx + 26, cy - 18, "X,Y")
    c.dimension(cx - r * 0.707, cy - r * 0.707, cx + r * 0.707, cy + r * 0.707, "\u00d8", side=-1, offset=16,
                at=0.22)
    contour_side_view(c)


def chamfer(c):
    card(c, 300)
    x0, y0, w, h = 70, 80, 170, 120
    k = 10
    c.rect(x0, y0, w, h, fill=STOCK, edge=STOCK_EDGE)
    c.rect(x0 + k, y0 + k, w - 2 * k, h - 2 * k, edge=STOCK_EDGE, width=1.2)
    for (ax, ay), (bx, by) in [((x0, y0), (x0 + k, y0 + k)), ((x0 + w, y0), (x0 + w - k, y0 + k)),
                               ((x0, y0 + h), (x0 + k, y0 + h - k)),
                               ((x0 + w, y0 + h), (x0 + w - k, y0 + h - k))]:
        c.line(ax, ay, bx, by, STOCK_EDGE, 1.2)
    c.rect(x0 - 4, y0 - 4, w + 8, h + 8, edge=PATH, width=1.4, dash=(6, 4))
    part_corner_and_size(c, x0, y0, w, h)
    # Side view: the part's edge, the chamfer and the V-bit.
    top, edge_x, cw = 180, 380, 26
    c.polygon([(330, top + 110), (330, top), (edge_x - cw, top), (edge_x, top + cw), (edge_x, top + 110)],
              STOCK)
    c.polyline([(330, top), (edge_x - cw, top), (edge_x, top + cw), (edge_x, top + 110)], STOCK_EDGE, 2)
    tip_x, tip_y = edge_x + 6, top + cw + 6
    c.polygon([(tip_x, tip_y), (tip_x - 60, tip_y - 60), (tip_x + 60, tip_y - 60)], (170, 200, 175))
    c.polyline([(tip_x - 60, tip_y - 60), (tip_x, tip_y), (tip_x + 60, tip_y - 60)], TOOL, 1.8)
    c.line(tip_x, tip_y - 60, tip_x, tip_y - 100, TOOL, 1.0, dash=(4, 3))
    c.polyline(c.arc_points(tip_x, tip_y, 28, math.radians(45), math.radians(135)), DIM, 1.4)
    c.text(tip_x + 26, tip_y - 38, "A")
    c.dimension(edge_x - cw, top - 18, edge_x, top - 18, "C", side=1, offset=13)
    c.extension(edge_x - cw, top, edge_x - cw, top - 24)
    c.extension(edge_x, top + cw, edge_x, top - 24)
    c.line(310, top - 70, 470, top - 70, GREY, 1.2, dash=(6, 4))
    c.dimension(445, top, 445, top - 70, "Z", side=-1)
    c.line(edge_x, top, 470, top, GREY, 1.0, dash=(4, 3))


def round_hole_top_view(c, r, t, label_dy):
    """A round hole of radius r in the stock, the tool (radius t) at its wall
    on the path of its centre, the centre X,Y and the diameter."""
    card(c, 300)
    c.rect(30, 40, 250, 230, fill=STOCK, edge=STOCK_EDGE)
    cx, cy = 155, 155
    c.circle(cx, cy, r, fill=CUT, edge=STOCK_EDGE)
    c.circle(cx, cy, r - t, edge=PATH, width=1.4, dash=(6, 4))
    c.circle(cx + r - t, cy, t, edge=TOOL, width=1.8)
    c.text(cx + r - t, cy + label_dy, "T", TOOL)
    c.cross(cx, cy)
    c.text(cx - 30, cy - 20, "X,Y")
    c.dimension(cx - r * 0.707, cy + r * 0.707, cx + r * 0.707, cy - r * 0.707, "\u00d8", side=1, offset=16,
                at=0.22)


def helical_bore(c):
    round_hole_top_view(c, 85, 26, -42)
    # Side view: the helix down the wall, P per turn.
    top = 150
    c.rect(320, top, 140, 120, fill=STOCK)
    c.rect(350, top, 80, 90, fill=BACKGROUND)
    c.polyline([(320, top), (350, top), (350, top + 90), (430, top + 90), (430, top), (460, top)], STOCK_EDGE, 2)
    pts = []
    for i in range(97):
        a = i / 96 * 2 * math.pi * 4
        pts.append((390 + 28 * math.cos(a), top + 4 + i / 96 * 80 + 6 * math.sin(a)))
    c.polyline(pts, PATH, 1.4)
    c.line(310, top - 40, 470, top - 40, GREY, 1.2, dash=(6, 4))
    c.dimension(335, top, 335, top + 90, "D", side=1)
    c.dimension(445, top, 445, top - 40, "Z", side=-1)
    c.dimension(440, top + 24, 440, top + 44, "P", side=-1, offset=12)


def round_rect_contour(c):
    card(c, 300)
    x0, y0, w, h, rr = 70, 80, 170, 120, 26
    outline = c.arc_points(x0 + w - rr, y0 + rr, rr, 0, math.pi / 2)
    outline += c.arc_points(x0 + rr, y0 + rr, rr, math.pi / 2, math.pi)
    outline += c.arc_points(x0 + rr, y0 + h - rr, rr, math.pi, 3 * math.pi / 2)
    outline += c.arc_points(x0 + w - rr, y0 + h - rr, rr, 3 * math.pi / 2, 2 * math.pi)
    c.polygon(outline, STOCK)
    c.polyline(outline + [outline[0]], STOCK_EDGE, 2)
    t = 12
    path = c.arc_points(x0 + w - rr, y0 + rr, rr + t, 0, math.pi / 2)
    path += c.arc_points(x0 + rr, y0 + rr, rr + t, math.pi / 2, math.pi)
    path += c.arc_points(x0 + rr, y0 + h - rr, rr + t, math.pi, 3 * math.pi / 2)
    path += c.arc_points(x0 + w - rr, y0 + h - rr, rr + t, 3 * math.pi / 2, 2 * math.pi)
    c.polyline(path + [path[0]], PATH, 1.4, dash=(6, 4))
    lower_edge_lead_in(c, x0 + w / 2, y0 + h, t)
    a = math.radians(45)
    c.line(x0 + w - rr, y0 + rr, x0 + w - rr + rr * math.cos(a), y0 + rr - rr * math.sin(a), DIM, 1.4)
    c.text(x0 + w - rr - 12, y0 + rr + 4, "R")
    part_corner_and_size(c, x0, y0, w, h)
    contour_side_view(c)


def thread_mill(c):
    round_hole_top_view(c, 80, 34, 50)
    c.circle(155, 155, 80 - 12, edge=GREY, width=1.2, dash=(4, 3))
    # Side view: the thread's teeth along the hole's wall, P apart, H deep.
    top = 150
    c.rect(320, top, 140, 120, fill=STOCK)
    c.rect(360, top, 60, 110, fill=BACKGROUND)
    pitch, depth = 16, 10
    left, right = [(360, top)], [(420, top)]
    for i in range(6):
        y = top + 8 + i * pitch
        left += [(360, y), (360 - depth, y + pitch / 2), (360, y + pitch)]
        right += [(420, y), (420 + depth, y + pitch / 2), (420, y + pitch)]
    c.polyline([(320, top)] + left + [(360, top + 110), (420, top + 110)] + list(reversed(right)) + [(460, top)],
               STOCK_EDGE, 2)
    c.dimension(440, top + 8, 440, top + 8 + pitch, "P", side=-1, offset=12)
    c.dimension(420, top + 8 + 4.5 * pitch, 420 + depth, top + 8 + 4.5 * pitch, "H", side=-1, offset=16)
    c.dimension(335, top, 335, top + 8 + 6 * pitch, "L", side=1)


def spot_drill(c):
    drill_grid(c)
    x0, y0, px, py = 70, 230, 60, 60
    for j in range(3):
        for i in range(4):
            c.circle(x0 + i * px, y0 - j * py, 14, edge=TOOL, width=1.2, dash=(3, 3))
    top = 200
    c.polygon([(366, top), (402, top), (384, top + 14)], CUT)
    c.polyline([(366, top), (384, top + 14), (402, top)], TOOL, 1.6)
    c.line(366, top + 14, 358, top + 14, GREY, 1.0, dash=(3, 3))
    c.text(364, top - 14, "DS")



def tapping(c):
    hole_grid_top_view(c)
    top = 200
    c.rect(320, top, 140, 70, fill=STOCK)
    c.rect(375, top, 18, 60, fill=BACKGROUND)
    c.polyline([(320, top), (375, top), (375, top + 60), (393, top + 60), (393, top), (460, top)], STOCK_EDGE, 2)
    for k in range(6):
        y = top + 6 + k * 8
        c.line(375, y, 370, y + 4, STOCK_EDGE, 1.2)
        c.line(393, y, 398, y + 4, STOCK_EDGE, 1.2)
    hole_levels(c, top, 52)
    c.dimension(412, top + 14, 412, top + 22, "P", side=-1, offset=12)


PICTURES = {
    "face_mill": face_mill, "rect_pocket": rect_pocket, "circ_pocket": circ_pocket,
    "rect_contour": rect_contour, "circ_contour": circ_contour, "slot": slot,
    "chamfer": chamfer, "bolt_circle": bolt_circle, "drill_grid": drill_grid,
    "helical_bore": helical_bore, "round_rect_contour": round_rect_contour, "thread_mill": thread_mill,
    "spot_drill": spot_drill, "tapping": tapping,
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "macroses")
    for name, draw in PICTURES.items():
        c = Canvas()
        draw(c)
        c.save(os.path.join(out, name + ".png"))
        print(name + ".png")


if __name__ == "__main__":
    main()
