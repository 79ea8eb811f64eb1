#!/usr/bin/python3
"""Draws the demo game's sprites as SVG files.

Every sprite is built here from one palette and a few shape helpers, so the whole set keeps one
flat style: dark warm outlines, flat fills, one lighter band for highlights. scripts/make-art
rasterises the SVG files this writes.

    draw_art.py OUTDIR              writes OUTDIR/<sprite>.svg for every sprite
    draw_art.py --preview OUTDIR    writes composed preview sheets (study, hall, close-ups)

Only the standard library is used, and the output depends on nothing but this file.
"""
import math
import os
import re
import sys

# --- palette -------------------------------------------------------------------------------------
OL = "#2b1e18"          # outline
WALL, WALL_D, WALL_L = "#3f5e4e", "#37533f", "#4d6f5c"
WOOD_D, WOOD, WOOD_L, WOOD_H = "#5a3825", "#7d5034", "#a06a43", "#c48a5a"
FLOOR, FLOOR_D, FLOOR_L = "#8b5c3c", "#6e4530", "#9a6a46"
BRASS_D, BRASS, BRASS_H = "#a8762a", "#d9a441", "#f2d27a"
STEEL_D, STEEL, STEEL_L, STEEL_H = "#3d4650", "#5d6a77", "#7f8d9a", "#a3b0bc"
PAPER, PAPER_D, INK = "#f3e7c9", "#dccba3", "#3a2e28"
CREAM = "#efe2c4"
SKY, SKY_L, MOON = "#1f2f4f", "#2f4470", "#f4ebc3"
DAY, DAY_L, GRASS, GRASS_D = "#8fc3e6", "#c4e2f3", "#7cb85a", "#5f9a45"
RED, RED_D = "#c9483f", "#8e3b35"
BLUE, BLUE_D = "#3f7cb8", "#2d5d8c"
YELLOW, YELLOW_D = "#e8b83a", "#b88a1f"
GREEN, GREEN_D = "#5da35a", "#3f7a3d"
LCD, LCD_L = "#1d2b22", "#2a3d31"
FELT, FELT_D = "#284236", "#1e3329"
DARK = "#1a1410"
GLOW = "#ffe9a8"
SHADE = "rgba(20,10,5,0.28)"


def n(v):
    """Numbers in a fixed, locale-free form so the output is byte-stable."""
    if isinstance(v, float):
        v = round(v, 2)
        if v == int(v):
            v = int(v)
    return str(v)


def style(fill, stroke, sw, extra=""):
    s = f' fill="{fill}"' if fill else ' fill="none"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{n(sw)}" stroke-linejoin="round" stroke-linecap="round"'
    return s + extra


def rect(x, y, w, h, fill, rx=0, stroke=OL, sw=4, extra=""):
    r = f' rx="{n(rx)}"' if rx else ""
    return f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}"{r}{style(fill, stroke, sw, extra)}/>'


def circle(cx, cy, r, fill, stroke=OL, sw=4, extra=""):
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"{style(fill, stroke, sw, extra)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=4, extra=""):
    return f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}"{style(fill, stroke, sw, extra)}/>'


def poly(points, fill, stroke=OL, sw=4, extra=""):
    pts = " ".join(f"{n(x)},{n(y)}" for x, y in points)
    return f'<polygon points="{pts}"{style(fill, stroke, sw, extra)}/>'


def path(d, fill, stroke=OL, sw=4, extra=""):
    d = re.sub(r"([A-Za-z])(?=[-\d{])", r"\1 ", d)
    return f'<path d="{d}"{style(fill, stroke, sw, extra)}/>'


def line(x1, y1, x2, y2, stroke=OL, sw=4):
    return f'<line x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}"{style(None, stroke, sw)}/>'


def group(parts, transform):
    return f'<g transform="{transform}">' + "".join(parts) + "</g>"


class Svg:
    def __init__(self, w, h):
        assert w % 8 == 0 and h % 8 == 0, "sprite sides are multiples of 8"
        self.w, self.h, self.parts = w, h, []

    def add(self, *parts):
        self.parts.extend(parts)
        return self

    def body(self):
        return "\n".join(self.parts)

    def text(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n{self.body()}\n</svg>\n')


def star(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def shadow(cx, cy, rx, ry):
    return ellipse(cx, cy, rx, ry, SHADE)


# --- the study -----------------------------------------------------------------------------------
FLOOR_Y = 896          # where the study's wall meets its floor
STUDY_VP = (360, 420)  # vanishing point of the floor boards


def floor_boards(s, top, vp, colours, step=64):
    """Boards that run toward the viewer, converging on the vanishing point."""
    s.add(rect(0, top, 720, 1280 - top, colours[0], stroke=None))
    k = (1280 - top) / (top - vp[1])
    xs = list(range(-704, 1440, step))
    for i, x0 in enumerate(xs[:-1]):
        x1 = xs[i + 1]
        b0, b1 = x0 + (x0 - vp[0]) * k, x1 + (x1 - vp[0]) * k
        if i % 2:
            s.add(poly([(x0, top), (x1, top), (b1, 1280), (b0, 1280)], colours[1], stroke=None))
    for x0 in xs:
        s.add(line(x0, top, x0 + (x0 - vp[0]) * k, 1280, colours[2], 3))
    # staggered board ends
    for j, y in enumerate((930, 990, 1080, 1200)):
        t = (y - vp[1]) / (top - vp[1])
        for i, x0 in enumerate(xs[:-1]):
            if (i + j) % 3:
                continue
            xa = vp[0] + (x0 - vp[0]) * t
            xb = vp[0] + (xs[i + 1] - vp[0]) * t
            s.add(line(xa, y, xb, y, colours[2], 3))


def window(s):
    # night sky with a moon, trees on the horizon; the curtains frame it
    s.add(rect(264, 128, 176, 296, WOOD_L, rx=6))
    s.add(rect(280, 144, 144, 264, SKY, stroke=OL, sw=3))
    s.add(path("M 280,360 Q 300,330 322,352 Q 340,322 364,350 Q 386,326 404,348 Q 414,338 424,344 L 424,408 L 280,408 Z",
               SKY_L, stroke=None))
    s.add(circle(390, 184, 20, MOON, stroke=None), circle(380, 178, 17, SKY, stroke=None))
    for x, y, r in ((304, 172, 3), (338, 204, 2), (318, 250, 2.5), (404, 250, 2), (356, 160, 2), (300, 300, 2)):
        s.add(circle(x, y, r, MOON, stroke=None))
    s.add(rect(348, 144, 8, 264, WOOD_L, stroke=OL, sw=2), rect(280, 272, 144, 8, WOOD_L, stroke=OL, sw=2))
    s.add(rect(252, 420, 200, 16, WOOD_H, rx=3))
    # curtain rod and curtains
    s.add(rect(228, 102, 248, 8, BRASS, rx=4, sw=3), circle(228, 106, 8, BRASS, sw=3), circle(476, 106, 8, BRASS, sw=3))
    left = "M 236,110 L 290,110 Q 286,220 262,330 Q 270,400 280,470 L 236,470 Z"
    right = "M 468,110 L 414,110 Q 418,220 442,330 Q 434,400 424,470 L 468,470 Z"
    s.add(path(left, RED_D), path(right, RED_D))
    s.add(path("M 252,114 Q 256,250 248,466", None, RED, 4), path("M 452,114 Q 448,250 456,466", None, RED, 4))
    s.add(rect(238, 322, 36, 12, BRASS, rx=5, sw=3), rect(430, 322, 36, 12, BRASS, rx=5, sw=3))


def clock(s, cx, cy):
    # the hands show 4:15, a code the rooms may use
    s.add(circle(cx, cy + 4, 64, SHADE, stroke=None))
    s.add(circle(cx, cy, 62, BRASS), circle(cx, cy, 50, CREAM, stroke=BRASS_D, sw=3))
    for i in range(12):
        a = math.radians(i * 30)
        r0 = 40 if i % 3 else 34
        s.add(line(cx + r0 * math.sin(a), cy - r0 * math.cos(a), cx + 46 * math.sin(a), cy - 46 * math.cos(a),
                   INK, 5 if i % 3 == 0 else 3))
    hour = math.radians((4 + 15 / 60) * 30)
    minute = math.radians(15 * 6)
    s.add(line(cx, cy, cx + 24 * math.sin(hour), cy - 24 * math.cos(hour), INK, 7))
    s.add(line(cx, cy, cx + 38 * math.sin(minute), cy - 38 * math.cos(minute), INK, 4))
    s.add(circle(cx, cy, 6, BRASS_D, sw=2))


def bookshelf(s, x, y, w, h):
    s.add(rect(x + 8, y + h - 6, w, 14, SHADE, stroke=None))
    s.add(rect(x, y, w, h, WOOD_D), rect(x + 14, y + 30, w - 28, h - 58, DARK, stroke=None))
    s.add(rect(x - 8, y - 4, w + 16, 26, WOOD, rx=3))
    rows = 5
    inner_top, inner_h = y + 30, h - 58
    row_h = inner_h / rows
    palette = (RED, BLUE, YELLOW_D, GREEN_D, WOOD_H, RED_D, BLUE_D, BRASS_D, CREAM)
    seed = 7
    for r in range(rows):
        base = inner_top + (r + 1) * row_h
        bx = x + 16
        i = 0
        while True:
            seed = (seed * 1103515245 + 12345) % 2147483648
            bw = 14 + seed % 13
            bh = row_h - 26 - (seed // 13) % 22
            if bx + bw > x + w - 16:
                break
            col = palette[(seed // 7 + i) % len(palette)]
            if r == 2 and i == 3:       # one leaning book
                s.add(poly([(bx, base - 8), (bx + 14, base - 8 - bh + 6), (bx + 30, base - bh + 2), (bx + 18, base - 8)],
                           col, sw=3))
                bx += 34
            else:
                s.add(rect(bx, base - 8 - bh, bw, bh, col, sw=3))
                s.add(rect(bx + 3, base - 8 - bh + 10, bw - 6, 4, BRASS_H, stroke=None))
                bx += bw + 1
            i += 1
        s.add(rect(x + 10, base - 10, w - 20, 12, WOOD, sw=3))
    s.add(rect(x - 4, y + h - 28, w + 8, 28, WOOD, sw=4))
    # plant on top
    px = x + w - 56
    for a, c in ((-40, GREEN_D), (-10, GREEN), (25, GREEN_D), (50, GREEN)):
        s.add(group([path(f"M{px},{y - 30} Q{px - 14},{y - 80} {px},{y - 104} Q{px + 14},{y - 80} {px},{y - 30} Z", c, sw=3)],
                    f"rotate({a} {px} {y - 30})"))
    s.add(path(f"M{px - 26},{y - 40} L{px + 26},{y - 40} L{px + 20},{y - 4} L{px - 20},{y - 4} Z", RED, sw=4))
    s.add(rect(px - 30, y - 46, 60, 10, RED_D, rx=3, sw=3))


def desk(s):
    # drawer sprite covers the middle of the apron; the box sits on the top at y=704
    s.add(rect(232, 908, 240, 16, SHADE, stroke=None, extra=""))
    s.add(rect(236, 724, 20, 196, WOOD_D), rect(448, 724, 20, 196, WOOD_D))
    s.add(rect(236, 724, 232, 128, WOOD))
    s.add(rect(244, 732, 216, 8, WOOD_D, stroke=None))
    s.add(rect(220, 700, 264, 28, WOOD_L, rx=4))
    s.add(rect(226, 704, 252, 5, WOOD_H, stroke=None))
    # desk lamp, on
    s.add(ellipse(432, 698, 26, 6, BRASS_D, OL, 3))
    s.add(line(432, 696, 420, 640, BRASS_D, 6), line(420, 640, 432, 616, BRASS_D, 6))
    s.add(poly([(402, 616), (462, 616), (474, 650), (390, 650)], GREEN))
    s.add(rect(400, 648, 64, 6, GLOW, stroke=None))
    # a pen and an inkwell on the desk
    s.add(line(378, 680, 370, 644, CREAM, 4))
    s.add(rect(372, 684, 26, 18, INK, rx=4, sw=3), rect(377, 678, 16, 8, STEEL_D, sw=2))


def door_frame(s, x, y, w, h):
    s.add(rect(x - 16, y - 16, w + 32, h + 16, WOOD_D))
    s.add(rect(x - 24, y - 28, w + 48, 18, WOOD_L, rx=3))
    s.add(rect(x, y, w, h, DARK, stroke=None))


def rug(s):
    s.add(poly([(296, 1012), (696, 1012), (716, 1196), (268, 1196)], RED_D))
    s.add(poly([(312, 1026), (680, 1026), (696, 1182), (288, 1182)], RED, stroke=CREAM, sw=4))
    s.add(poly([(360, 1068), (632, 1068), (642, 1140), (348, 1140)], None, stroke=BRASS, sw=4))
    s.add(poly([(492, 1080), (528, 1104), (492, 1128), (456, 1104)], BRASS, stroke=None))
    for x in range(276, 716, 16):
        s.add(line(x, 1196, x - 2, 1210, CREAM, 3))


def wastebasket(s, x, y):
    s.add(ellipse(x + 40, y + 100, 46, 8, SHADE))
    s.add(path(f"M{x},{y} L{x + 80},{y} L{x + 70},{y + 100} L{x + 10},{y + 100} Z", STEEL))
    for i in range(1, 5):
        s.add(line(x + i * 16, y + 6, x + 6 + i * 14, y + 94, STEEL_D, 3))
    s.add(rect(x - 4, y - 6, 88, 12, STEEL_L, rx=5, sw=3))
    s.add(circle(x + 28, y - 12, 14, PAPER, sw=3), circle(x + 52, y - 8, 12, PAPER_D, sw=3))
    s.add(path(f"M{x + 20},{y - 16} l8,6 l6,-8 M{x + 46},{y - 10} l8,4", None, INK, 2))


def study_bg():
    s = Svg(720, 1280)
    s.add(rect(0, 0, 720, FLOOR_Y, WALL, stroke=None))
    for x in range(12, 720, 48):
        s.add(rect(x, 0, 12, 648, WALL_D, stroke=None))
    s.add(rect(0, 0, 720, 44, WOOD_D, stroke=None), rect(0, 44, 720, 10, WOOD, stroke=None),
          rect(0, 54, 720, 4, OL, stroke=None))
    # wainscot
    s.add(rect(0, 648, 720, FLOOR_Y - 648, WOOD, stroke=None))
    s.add(rect(-4, 636, 728, 16, WOOD_L, sw=3), rect(-4, 868, 728, 32, WOOD_D, sw=4))
    floor_boards(s, FLOOR_Y + 2, STUDY_VP, (FLOOR, FLOOR_L, FLOOR_D))
    s.add(rect(0, FLOOR_Y - 2, 720, 8, SHADE, stroke=None))
    window(s)
    clock(s, 596, 250)
    door_frame(s, *POS["door_closed"][:2], 200, 456)
    bookshelf(s, 16, 232, 192, 672)
    desk(s)
    rug(s)
    wastebasket(s, 596, 948)
    return s


# --- study objects -------------------------------------------------------------------------------
def door_leaf(w, h, colour, light, knob_x):
    p = [rect(2, 2, w - 4, h - 4, colour, rx=3)]
    for (px, py, pw, ph) in ((24, 24, w - 48, 150), (24, 196, w - 48, 236)):
        p.append(rect(px, py, pw, ph, light, rx=4, sw=3))
        p.append(rect(px + 12, py + 12, pw - 24, ph - 24, colour, rx=3, stroke=None))
    p.append(circle(knob_x, 240, 13, BRASS, sw=3))
    p.append(circle(knob_x - 4, 236, 4, BRASS_H, stroke=None))
    p.append(rect(knob_x - 10, 262, 20, 30, BRASS, rx=6, sw=3))
    p.append(path(f"M{knob_x},{270} l0,12", None, DARK, 5))
    return p


def door_closed():
    s = Svg(200, 456)
    s.add(*door_leaf(200, 456, WOOD, WOOD_L, 30))
    s.add(rect(186, 48, 10, 36, BRASS_D, sw=2), rect(186, 372, 10, 36, BRASS_D, sw=2))
    return s


def door_open():
    # the door swings into the hall; the hall's warm light shows through
    s = Svg(200, 456)
    s.add(rect(0, 0, 200, 456, "#b89a6a", stroke=None))
    s.add(rect(0, 0, 200, 120, "#d8c7a2", stroke=None))
    s.add(rect(30, 60, 140, 360, WALL_L, stroke=OL, sw=3))
    s.add(poly([(0, 456), (30, 420), (170, 420), (200, 456)], FLOOR, stroke=OL, sw=3))
    s.add(poly([(70, 420), (130, 420), (140, 456), (60, 456)], RED, stroke=None))
    s.add(rect(66, 200, 68, 220, WOOD_D, stroke=OL, sw=3))
    s.add(ellipse(100, 90, 40, 30, "rgba(255,233,168,0.55)"))
    s.add(circle(100, 80, 10, GLOW, stroke=OL, sw=2))
    s.add(poly([(200, 0), (146, 30), (146, 430), (200, 456)], WOOD_D))
    s.add(poly([(194, 14), (156, 36), (156, 172), (194, 166)], WOOD, stroke=OL, sw=2))
    s.add(poly([(194, 186), (156, 190), (156, 420), (194, 440)], WOOD, stroke=OL, sw=2))
    s.add(ellipse(160, 240, 6, 12, BRASS, OL, 2))
    s.add(rect(0, 0, 200, 456, None, stroke=DARK, sw=6))
    return s


def safe_body(s):
    s.add(shadow(140, 222, 112, 9))
    s.add(rect(52, 200, 30, 24, STEEL_D, rx=3), rect(200, 200, 30, 24, STEEL_D, rx=3))
    s.add(rect(32, 8, 216, 204, STEEL, rx=14))
    s.add(rect(36, 12, 208, 10, STEEL_L, rx=5, stroke=None))


def safe_keypad(x, y):
    p = [rect(x, y, 60, 116, STEEL_D, rx=6, sw=3), rect(x + 6, y + 8, 48, 16, LCD, rx=2, sw=2)]
    for r in range(4):
        for c in range(3):
            p.append(rect(x + 7 + c * 16, y + 32 + r * 20, 12, 14, CREAM, rx=2, sw=2))
    p.append(rect(x + 39, y + 92, 12, 14, GREEN, rx=2, sw=2))
    return p


def safe_closed():
    s = Svg(256, 232)
    safe_body(s)
    s.add(rect(48, 26, 184, 170, STEEL_L, rx=8))
    s.add(rect(40, 50, 14, 30, STEEL_D, rx=3, sw=3), rect(40, 144, 14, 30, STEEL_D, rx=3, sw=3))
    cx, cy = 106, 112
    s.add(circle(cx, cy, 38, STEEL, sw=4), circle(cx, cy, 28, STEEL_D, sw=3))
    for a in (0, 120, 240):
        r = math.radians(a - 90)
        s.add(line(cx, cy, cx + 44 * math.cos(r), cy + 44 * math.sin(r), OL, 9),
              line(cx, cy, cx + 44 * math.cos(r), cy + 44 * math.sin(r), STEEL_H, 4))
        s.add(circle(cx + 46 * math.cos(r), cy + 46 * math.sin(r), 7, BRASS, sw=3))
    s.add(circle(cx, cy, 11, BRASS, sw=3))
    s.add(*safe_keypad(162, 52))
    return s


def safe_open():
    s = Svg(256, 232)
    safe_body(s)
    s.add(rect(48, 26, 184, 170, "#202329", rx=8))
    s.add(rect(56, 34, 168, 8, "#2b2f36", stroke=None))
    s.add(rect(50, 108, 180, 10, STEEL_D, sw=3))
    # the door has swung toward the viewer on its left hinges
    s.add(poly([(46, 24), (4, 6), (4, 222), (46, 198)], STEEL_L))
    s.add(poly([(40, 36), (12, 24), (12, 204), (40, 186)], STEEL, stroke=OL, sw=2))
    for y in (62, 110, 158):
        s.add(rect(10, y, 30, 10, STEEL_H, rx=3, sw=2))
    return s


def box_body(s, open_lock):
    s.add(shadow(80, 152, 70, 6))
    s.add(rect(12, 74, 136, 78, WOOD, rx=4))
    s.add(line(16, 100, 144, 100, WOOD_D, 3), line(16, 126, 144, 126, WOOD_D, 3))
    for x in (28, 122):
        s.add(rect(x, 74, 10, 78, BRASS_D, sw=2))
    for x, y in ((12, 140), (136, 140)):
        s.add(rect(x, y, 12, 12, BRASS, sw=2))
    s.add(rect(48, 84, 64, 52, BRASS, rx=5, sw=3))
    for i in range(3):
        s.add(rect(54 + i * 18, 96, 16, 26, CREAM, rx=2, sw=2))
        s.add(line(56 + i * 18, 109, 68 + i * 18, 109, PAPER_D, 2))
    if open_lock:
        s.add(path("M 68,84 L 68,72 Q 68,62 78,62 Q 88,62 88,72", None, STEEL_D, 5))
    else:
        s.add(path("M 70,84 L 70,76 Q 70,68 80,68 Q 90,68 90,76 L 90,84", None, STEEL_D, 5))


def box_closed():
    s = Svg(160, 160)
    box_body(s, False)
    s.add(path("M 8,82 L 8,62 Q 80,34 152,62 L 152,82 Z", WOOD_L))
    s.add(path("M 14,62 Q 80,40 146,62", None, WOOD_H, 3))
    for x in (28, 122):
        s.add(path(f"M{x},{58 if x < 80 else 50} L{x + 10},{54 if x < 80 else 54} L{x + 10},82 L{x},82 Z", BRASS_D, sw=2))
    s.add(line(8, 78, 152, 78, WOOD_D, 3))
    return s


def box_open():
    s = Svg(160, 160)
    # lid thrown back, its inner face toward the viewer
    s.add(path("M 14,72 L 20,10 Q 80,0 140,10 L 146,72 Z", WOOD_L))
    s.add(path("M 26,66 L 30,20 Q 80,12 130,20 L 134,66 Z", WOOD_H, stroke=OL, sw=2))
    s.add(poly([(26, 66), (31, 15), (41, 13), (36, 66)], BRASS_D, sw=2), poly([(124, 66), (119, 13), (129, 15), (134, 66)], BRASS_D, sw=2))
    s.add(rect(8, 66, 144, 14, "#2a1a12", rx=3))
    box_body(s, True)
    return s


def painting():
    # a small framed landscape hanging below the window, above the desk
    s = Svg(152, 104)
    s.add(rect(2, 2, 148, 100, BRASS_D, rx=3))
    s.add(rect(10, 10, 132, 84, DAY, stroke=BRASS, sw=3))
    s.add(circle(114, 32, 10, BRASS_H, stroke=None))
    s.add(poly([(12, 78), (46, 46), (78, 72), (106, 54), (140, 78), (140, 92), (12, 92)], GRASS, stroke=GRASS_D, sw=2))
    s.add(rect(2, 2, 148, 100, None, rx=3, stroke=OL, sw=4))
    return s


def drawer_closed():
    s = Svg(176, 136)
    s.add(rect(4, 4, 168, 72, WOOD_L, rx=4))
    s.add(rect(16, 14, 144, 52, WOOD, rx=3, stroke=WOOD_D, sw=2))
    s.add(rect(64, 34, 48, 12, BRASS, rx=6, sw=3))
    return s


def drawer_open():
    # pulled out toward the viewer: the inside shows above the front
    s = Svg(176, 136)
    s.add(rect(4, 4, 168, 72, DARK, rx=2))
    s.add(poly([(8, 8), (168, 8), (172, 52), (4, 52)], "#3a2518", stroke=OL, sw=3))
    s.add(poly([(4, 10), (16, 10), (16, 52), (4, 52)], WOOD_D, stroke=None))
    s.add(poly([(160, 10), (172, 10), (172, 52), (160, 52)], WOOD_D, stroke=None))
    s.add(rect(0, 48, 176, 84, WOOD_L, rx=4))
    s.add(rect(12, 60, 152, 60, WOOD, rx=3, stroke=WOOD_D, sw=2))
    s.add(rect(64, 84, 48, 12, BRASS, rx=6, sw=3))
    return s


def key():
    s = Svg(128, 128)
    bow = ("M 34,42 A 22,22 0 1 0 34,86 A 22,22 0 1 0 34,42 Z "
           "M 34,55 A 9,9 0 1 1 34,73 A 9,9 0 1 1 34,55 Z")
    parts = [
        path("M 52,58 L 114,58 L 114,70 L 52,70 Z", BRASS),
        path("M 90,68 L 100,68 L 100,84 L 90,84 Z M 104,68 L 114,68 L 114,90 L 104,90 Z", BRASS, sw=3),
        path(bow, BRASS, extra=' fill-rule="evenodd"'),
        line(56, 61, 110, 61, BRASS_H, 3),
        path("M 20,56 A 16,16 0 0 1 34,46", None, BRASS_H, 4),
    ]
    s.add(group(parts, "rotate(-35 64 64)"))
    return s


def note():
    s = Svg(128, 128)
    parts = [
        rect(20, 18, 92, 100, SHADE, stroke=None),
        path("M 16,12 L 94,12 L 112,30 L 112,114 L 16,114 Z", PAPER),
        path("M 94,12 L 94,30 L 112,30", PAPER_D, sw=3),
    ]
    for y in (44, 60, 76, 92):
        parts.append(line(28, y, 100, y, PAPER_D, 2))
    parts.append(path("M 28,41 q 6,-6 12,0 t 12,0 t 12,0 t 10,0", None, INK, 3))
    parts.append(path("M 28,57 q 6,-6 12,0 t 12,0 t 10,0", None, INK, 3))
    parts.append(path("M 28,89 q 5,-5 10,0 t 10,0", None, RED, 3))
    parts.append(rect(44, 4, 40, 16, "rgba(239,226,196,0.85)", rx=2, stroke=PAPER_D, sw=2))
    s.add(group(parts, "rotate(-6 64 64)"))
    return s


def magnet_shape():
    """A red horseshoe magnet, opening downwards, with steel tips."""
    arc = ("M 34,86 L 34,56 A 30,30 0 0 1 94,56 L 94,86 L 76,86 L 76,56 "
           "A 12,12 0 0 0 52,56 L 52,86 Z")
    return [
        path(arc, RED),
        rect(34, 86, 18, 16, STEEL_L, sw=3),
        rect(76, 86, 18, 16, STEEL_L, sw=3),
        path("M 42,52 A 22,22 0 0 1 60,36", None, "#e7736a", 4),
    ]


def magnet():
    s = Svg(128, 128)
    s.add(group(magnet_shape(), "rotate(-20 64 64)"))
    return s


def string_ball():
    """A ball of pale string with a loose end."""
    s = Svg(128, 128)
    s.add(circle(60, 70, 36, PAPER_D))
    for d in ("M 30,56 Q 60,40 92,62", "M 26,74 Q 60,58 96,80", "M 34,92 Q 62,76 90,96",
              "M 44,38 Q 40,70 52,104", "M 70,36 Q 82,70 72,104"):
        s.add(path(d, None, "#b9a57c", 3))
    s.add(path("M 92,86 Q 108,96 104,112 Q 100,120 112,122", None, PAPER_D, 4))
    return s


def magnet_string():
    """The magnet hanging from a length of string: the drawer tool."""
    s = Svg(128, 128)
    s.add(path("M 64,6 Q 56,20 64,32 Q 72,44 64,52", None, PAPER_D, 4))
    s.add(group(magnet_shape(), "translate(14 40) scale(0.78)"))
    return s


def escaped_banner():
    s = Svg(640, 256)
    s.add(poly([(8, 116), (112, 116), (112, 212), (8, 212), (44, 164)], RED_D))
    s.add(poly([(632, 116), (528, 116), (528, 212), (632, 212), (596, 164)], RED_D))
    s.add(poly([(80, 196), (112, 212), (112, 196)], OL, stroke=None))
    s.add(poly([(560, 196), (528, 212), (528, 196)], OL, stroke=None))
    s.add(rect(80, 84, 480, 112, RED, rx=6))
    s.add(rect(92, 96, 456, 88, None, rx=4, stroke=BRASS_H, sw=3))
    s.add(rect(84, 88, 472, 8, "rgba(255,255,255,0.18)", stroke=None))
    for cx, cy, r in ((320, 40, 30), (232, 52, 20), (408, 52, 20), (160, 64, 13), (480, 64, 13)):
        s.add(poly(star(cx, cy, r, r * 0.45), BRASS, sw=3))
    return s


# --- puzzle parts --------------------------------------------------------------------------------
def button_face(w, h, face, base, rim):
    return [
        rect(4, 10, w - 8, h - 14, base, rx=20),
        rect(4, 4, w - 8, h - 14, rim, rx=20),
        rect(12, 10, w - 24, h - 28, face, rx=14, stroke=None),
        rect(18, 14, w - 36, 8, "rgba(255,255,255,0.35)", rx=4, stroke=None),
    ]


def key_button():
    return Svg(112, 112).add(*button_face(112, 112, CREAM, BRASS_D, BRASS))


def enter_button():
    s = Svg(248, 112)
    s.add(*button_face(248, 112, GREEN, GREEN_D, "#7dbd6f"))
    s.add(path("M 164,30 L 164,58 L 96,58", None, OL, 16), path("M 164,30 L 164,58 L 96,58", None, CREAM, 8))
    s.add(poly([(80, 58), (104, 38), (104, 78)], CREAM, sw=4))
    return s


def display():
    s = Svg(480, 128)
    s.add(rect(4, 4, 472, 120, STEEL_D, rx=16))
    s.add(rect(8, 8, 464, 10, STEEL, rx=5, stroke=None))
    s.add(rect(20, 22, 440, 86, LCD, rx=8, sw=3))
    s.add(poly([(300, 24), (360, 24), (290, 106), (230, 106)], "rgba(255,255,255,0.05)", stroke=None))
    s.add(rect(28, 30, 424, 4, LCD_L, rx=2, stroke=None))
    return s


def dial():
    s = Svg(112, 160)
    s.add(rect(4, 4, 104, 152, BRASS, rx=14))
    s.add(rect(16, 18, 80, 124, CREAM, rx=4, sw=3))
    s.add(rect(18, 20, 76, 18, PAPER_D, stroke=None), rect(18, 122, 76, 18, PAPER_D, stroke=None))
    s.add(line(18, 38, 94, 38, "rgba(58,46,40,0.25)", 2), line(18, 122, 94, 122, "rgba(58,46,40,0.25)", 2))
    s.add(rect(8, 8, 96, 6, BRASS_H, rx=3, stroke=None))
    s.add(poly([(56, 146), (48, 152), (64, 152)], BRASS_D, stroke=None))
    return s


def counter():
    s = Svg(112, 136)
    s.add(rect(4, 4, 104, 128, STEEL, rx=12))
    s.add(rect(14, 14, 84, 108, "#2f3640", rx=6, sw=3))
    s.add(rect(16, 16, 80, 50, "#39414c", rx=5, stroke=None))
    s.add(line(14, 68, 98, 68, OL, 4))
    s.add(rect(6, 60, 10, 16, STEEL_L, rx=2, sw=2), rect(96, 60, 10, 16, STEEL_L, rx=2, sw=2))
    return s


TILES = ((RED, RED_D, "#e5857d"), (BLUE, BLUE_D, "#86b3dd"), (YELLOW, YELLOW_D, "#f5dc8c"), (GREEN, GREEN_D, "#9dcf8f"))


def tile(i):
    # each colour also has its own mark, so the pad works without telling colours apart
    face, base, mark = TILES[i]
    s = Svg(160, 160)
    s.add(rect(6, 14, 148, 140, base, rx=22))
    s.add(rect(6, 6, 148, 136, face, rx=22))
    s.add(rect(20, 14, 120, 10, "rgba(255,255,255,0.3)", rx=5, stroke=None))
    cx, cy = 80, 76
    if i == 0:
        s.add(circle(cx, cy, 26, mark, stroke=None))
    elif i == 1:
        s.add(rect(cx - 24, cy - 24, 48, 48, mark, rx=4, stroke=None))
    elif i == 2:
        s.add(poly([(cx, cy - 30), (cx + 30, cy + 24), (cx - 30, cy + 24)], mark, stroke=None))
    else:
        s.add(poly(star(cx, cy, 32, 14), mark, stroke=None))
    return s


def arrow_piece():
    s = Svg(160, 160)
    s.add(circle(80, 84, 72, SHADE, stroke=None))
    s.add(circle(80, 80, 72, WOOD_D), circle(80, 80, 60, WOOD, sw=3))
    s.add(poly([(80, 26), (120, 70), (96, 70), (96, 124), (64, 124), (64, 70), (40, 70)], BRASS))
    s.add(line(80, 36, 80, 116, BRASS_H, 4))
    s.add(circle(80, 144, 5, BRASS, stroke=None))
    return s


def panel():
    s = Svg(656, 960)
    s.add(rect(4, 10, 648, 946, SHADE, rx=36, stroke=None))
    s.add(rect(4, 4, 648, 944, WOOD_D, rx=36))
    s.add(rect(12, 10, 632, 10, WOOD, rx=5, stroke=None))
    s.add(rect(28, 28, 600, 896, FELT, rx=22, sw=3))
    s.add(rect(40, 40, 576, 872, None, rx=16, stroke=BRASS_D, sw=3))
    for x, y in ((16, 16), (640, 16), (16, 936), (640, 936)):
        s.add(circle(x, y, 7, BRASS, sw=2))
    return s


def back_button():
    s = Svg(112, 112)
    s.add(circle(56, 60, 50, SHADE, stroke=None))
    s.add(circle(56, 56, 50, "#3a2a22"), circle(56, 56, 42, None, stroke=BRASS, sw=4))
    s.add(poly([(26, 56), (56, 28), (56, 44), (84, 44), (84, 68), (56, 68), (56, 84)], CREAM, sw=4))
    return s


# --- the hall ------------------------------------------------------------------------------------
HALL_VP = (360, 568)
FAR = (144, 232, 576, 904)     # far wall: left, top, right, bottom


def on_left(x, yfar):
    """The y on the left wall at x of the line that meets the far wall's left edge at yfar."""
    return HALL_VP[1] + (yfar - HALL_VP[1]) * (HALL_VP[0] - x) / (HALL_VP[0] - FAR[0])


def on_right(x, yfar):
    return HALL_VP[1] + (yfar - HALL_VP[1]) * (x - HALL_VP[0]) / (FAR[2] - HALL_VP[0])


def hall_bg():
    s = Svg(720, 1280)
    l, t, r, b = FAR
    s.add(rect(0, 0, 720, 1280, WALL, stroke=None))
    floor_boards(s, b, HALL_VP, (FLOOR, FLOOR_L, FLOOR_D), step=48)
    # runner toward the exit
    s.add(poly([(264, b), (456, b), (568, 1280), (152, 1280)], RED_D, stroke=None))
    s.add(poly([(280, b + 4), (440, b + 4), (540, 1280), (180, 1280)], RED, stroke=CREAM, sw=4))
    s.add(poly([(312, b + 20), (408, b + 20), (460, 1280), (260, 1280)], None, stroke=BRASS, sw=3))
    # ceiling
    ceiling = [(0, 0), (720, 0), (720, on_right(720, t)), (r, t), (l, t), (0, on_left(0, t))]
    s.add(poly(ceiling, "#cdb994", stroke=OL, sw=3))
    for k in (0.25, 0.55):
        y = t * k
        s.add(line(l * k, y, 720 - l * k, y, "#b8a37c", 3))
    # side walls
    s.add(poly([(0, on_left(0, t)), (l, t), (l, b), (0, on_left(0, b))], WALL, stroke=OL, sw=3))
    s.add(poly([(720, on_right(720, t)), (r, t), (r, b), (720, on_right(720, b))], WALL_D, stroke=OL, sw=3))
    rail = 720
    s.add(poly([(0, on_left(0, rail)), (l, rail), (l, b), (0, on_left(0, b))], WOOD, stroke=OL, sw=3))
    s.add(poly([(720, on_right(720, rail)), (r, rail), (r, b), (720, on_right(720, b))], WOOD_D, stroke=OL, sw=3))
    for x in (24, 96):
        s.add(line(x, on_left(x, rail), x, on_left(x, b), WOOD_D, 4))
        s.add(line(720 - x, on_right(720 - x, rail), 720 - x, on_right(720 - x, b), OL, 4))
    # far wall
    s.add(rect(l, t, r - l, b - t, WALL_L, stroke=OL, sw=3))
    for x in range(l + 20, r, 40):
        s.add(rect(x, t + 2, 10, rail - t - 2, WALL, stroke=None))
    s.add(rect(l, rail, r - l, b - rail, WOOD_L, stroke=OL, sw=3))
    s.add(rect(l - 2, rail - 8, r - l + 4, 12, WOOD_H, sw=3), rect(l, b - 20, r - l, 20, WOOD_D, sw=3))
    # pictures on the side walls
    for x0, x1, y0, y1, c in ((24, 104, 330, 520, SKY_L), ):
        s.add(poly([(x0, on_left(x0, y0)), (x1, on_left(x1, y0)), (x1, on_left(x1, y1)), (x0, on_left(x0, y1))],
                   BRASS_D, sw=4))
        i0, i1 = x0 + 10, x1 - 10
        s.add(poly([(i0, on_left(i0, y0 + 14)), (i1, on_left(i1, y0 + 14)), (i1, on_left(i1, y1 - 14)),
                    (i0, on_left(i0, y1 - 14))], c, stroke=OL, sw=2))
        s.add(poly([(i0, on_left(i0, y1 - 60)), (i1 - 30, on_left(i1 - 30, y1 - 110)), (i1, on_left(i1, y1 - 70)),
                    (i1, on_left(i1, y1 - 14)), (i0, on_left(i0, y1 - 14))], GREEN_D, stroke=None))
    x0, x1, y0, y1 = 616, 696, 340, 500
    s.add(poly([(x0, on_right(x0, y0)), (x1, on_right(x1, y0)), (x1, on_right(x1, y1)), (x0, on_right(x0, y1))],
               BRASS_D, sw=4))
    i0, i1 = x0 + 10, x1 - 10
    s.add(poly([(i0, on_right(i0, y0 + 14)), (i1, on_right(i1, y0 + 14)), (i1, on_right(i1, y1 - 14)),
                (i0, on_right(i0, y1 - 14))], CREAM, stroke=OL, sw=2))
    s.add(circle(656, on_right(656, 412), 14, RED, stroke=None))
    # wall lamps
    for x, onw in ((124, on_left), (596, on_right)):
        y = onw(x, 400)
        s.add(ellipse(x, y + 6, 44, 60, "rgba(255,233,168,0.18)"))
        s.add(rect(x - 5, y, 10, 34, BRASS_D, sw=2), path(f"M{x - 18},{y} L{x + 18},{y} L{x + 10},{y - 30} L{x - 10},{y - 30} Z", GLOW, sw=3))
    # pendant lamp
    s.add(line(360, 0, 360, 112, OL, 3))
    s.add(ellipse(360, 170, 120, 70, "rgba(255,233,168,0.16)"))
    s.add(path("M 326,140 Q 360,92 394,140 Z", BRASS, sw=3), ellipse(360, 142, 16, 6, GLOW, OL, 2))
    # exit door frame and sign
    dx, dy = POS["exit_door_closed"][:2]
    s.add(rect(dx - 16, dy - 16, 256, 488, WOOD_D, stroke=OL, sw=4))
    s.add(rect(dx - 24, dy - 30, 272, 18, WOOD_L, rx=3, sw=3))
    s.add(rect(dx, dy, 224, 472, DARK, stroke=None))
    s.add(rect(304, 330, 112, 52, GREEN, rx=6, sw=4))
    s.add(rect(314, 340, 30, 32, CREAM, rx=2, stroke=None), rect(318, 344, 22, 28, GREEN_D, stroke=None))
    s.add(path("M 356,356 L 400,356", None, CREAM, 8), poly([(408, 356), (392, 344), (392, 368)], CREAM, stroke=None))
    # a tall plant by the left wall
    px, py = 72, 1120
    s.add(ellipse(px, py + 58, 56, 10, SHADE))
    for ang, c in ((-50, GREEN_D), (-22, GREEN), (0, GREEN_D), (24, GREEN), (52, GREEN_D)):
        s.add(group([path(f"M{px},{py} Q{px - 22},{py - 90} {px},{py - 150} Q{px + 22},{py - 90} {px},{py} Z", c, sw=3)],
                    f"rotate({ang} {px} {py})"))
    s.add(path(f"M{px - 40},{py - 6} L{px + 40},{py - 6} L{px + 30},{py + 60} L{px - 30},{py + 60} Z", BRASS_D, sw=4))
    s.add(rect(px - 44, py - 14, 88, 14, BRASS, rx=4, sw=3))
    return s


def exit_door_leaf(w, h):
    p = [rect(2, 2, w - 4, h - 4, RED_D, rx=4)]
    p.append(path(f"M 28,150 L 28,70 Q{n(w / 2)},20 {w - 28},70 L{w - 28},150 Z", DAY_L, sw=4))
    p.append(line(w / 2, 44, w / 2, 150, RED_D, 6))
    p.append(rect(28, 176, w - 56, 120, "#a8463f", rx=4, sw=3))
    p.append(rect(28, 316, w - 56, 120, "#a8463f", rx=4, sw=3))
    p.append(rect(w - 52, 234, 20, 64, BRASS, rx=8, sw=3))
    p.append(circle(w - 42, 314, 6, DARK, stroke=BRASS_D, sw=3))
    p.append(rect(8, h - 36, w - 16, 26, BRASS_D, rx=3, sw=3))
    return p


def exit_door_closed():
    s = Svg(224, 472)
    s.add(*exit_door_leaf(224, 472))
    return s


def exit_door_open():
    # daylight outside; the door has swung outward on its left hinges
    s = Svg(224, 472)
    s.add(rect(0, 0, 224, 472, DAY, stroke=None))
    s.add(rect(0, 0, 224, 120, DAY_L, stroke=None))
    s.add(circle(150, 120, 40, "#fff4c2", stroke=None), circle(150, 120, 28, "#ffe27a", stroke=None))
    s.add(path("M 0,300 Q 60,270 120,296 Q 180,270 224,292 L 224,472 L 0,472 Z", GRASS, stroke=None))
    s.add(poly([(96, 300), (128, 300), (190, 472), (40, 472)], PAPER_D, stroke=None))
    for x, y in ((34, 330), (190, 340), (20, 410), (206, 420)):
        s.add(circle(x, y, 14, GRASS_D, stroke=None))
    s.add(poly([(0, 0), (40, 30), (40, 442), (0, 472)], RED_D))
    s.add(poly([(6, 18), (32, 38), (32, 150), (6, 144)], DAY_L, stroke=OL, sw=2))
    s.add(rect(0, 0, 224, 472, None, stroke=DARK, sw=6))
    return s


# --- the gallery (third room, three screens wide, seen through a dragged camera) -----------------
GALLERY_W = 2160       # the wall layer: the room itself
GALLERY_FLOOR = 960    # where the wall meets the floor
GALLERY_WINDOWS = (360, 1080, 1800)   # centres of the three tall windows
SKY_W = 1280           # the far layer behind the windows drifts less than the room
FRONT_W = 2880         # the near layer sweeps past faster than the room


def gallery_sky():
    # a night town behind the windows: moon, stars, roofs and lit windows
    s = Svg(SKY_W, 1280)
    s.add(rect(0, 0, SKY_W, 1280, SKY, stroke=None))
    s.add(rect(0, 560, SKY_W, 720, SKY_L, stroke=None))
    s.add(circle(980, 250, 60, MOON, stroke=None), circle(952, 232, 52, SKY, stroke=None))
    for i in range(46):
        x = (i * 233) % SKY_W
        y = 60 + (i * 137) % 460
        s.add(circle(x, y, 2 + (i % 3), MOON, stroke=None))
    x = 0
    i = 0
    while x < SKY_W:
        w = 96 + (i * 53) % 88
        h = 180 + (i * 71) % 240
        top = 900 - h
        s.add(rect(x, top, w, 1280 - top, "#16223a", stroke=OL, sw=3))
        if i % 2:
            s.add(poly([(x - 6, top), (x + w / 2, top - 60), (x + w + 6, top)], "#101a2e", stroke=OL, sw=3))
        for wy in range(top + 28, 880, 56):
            for wx in range(x + 18, x + w - 24, 36):
                if (wx + wy + i) % 3 == 0:
                    s.add(rect(wx, wy, 16, 22, GLOW, stroke=None))
        x += w + 8
        i += 1
    s.add(rect(0, 900, SKY_W, 380, "#1b2a44", stroke=None))
    return s


def gallery_frame(s, x, y, w, h, inner):
    s.add(rect(x, y, w, h, BRASS_D, rx=4, sw=4))
    s.add(rect(x + 14, y + 14, w - 28, h - 28, inner, stroke=BRASS, sw=3))


def gallery_wall():
    # the long wall: three arched windows (open to the far layer) with pictures between them
    s = Svg(GALLERY_W, 1280)
    holes = "".join(
        f"M{cx - 150},{GALLERY_FLOOR - 300} L{cx - 150},360 Q{cx},180 {cx + 150},360 L{cx + 150},{GALLERY_FLOOR - 300} Z "
        for cx in GALLERY_WINDOWS)
    wall = f"M0,0 L{GALLERY_W},0 L{GALLERY_W},{GALLERY_FLOOR} L0,{GALLERY_FLOOR} Z " + holes
    s.add(path(wall, WALL, stroke=None, extra=' fill-rule="evenodd"'))
    s.add(f'<clipPath id="gallery-wall"><path d="{wall}" clip-rule="evenodd"/></clipPath>')
    stripes = [rect(x, 0, 12, 620, WALL_D, stroke=None) for x in range(24, GALLERY_W, 48)]
    s.add('<g clip-path="url(#gallery-wall)">' + "".join(stripes) + "</g>")
    for cx in GALLERY_WINDOWS:
        arch = f"M{cx - 150},{GALLERY_FLOOR - 300} L{cx - 150},360 Q{cx},180 {cx + 150},360 L{cx + 150},{GALLERY_FLOOR - 300} Z"
        s.add(path(arch, None, stroke=WOOD_L, sw=20), path(arch, None, stroke=OL, sw=4))
        s.add(line(cx, 270, cx, GALLERY_FLOOR - 300, WOOD_L, 10), line(cx - 150, 480, cx + 150, 480, WOOD_L, 10))
        s.add(rect(cx - 176, GALLERY_FLOOR - 312, 352, 24, WOOD_H, rx=4, sw=3))
    # wainscot and skirting
    s.add(rect(0, 640, GALLERY_W, GALLERY_FLOOR - 640, WOOD, stroke=OL, sw=3))
    for x in range(0, GALLERY_W, 240):
        s.add(rect(x + 20, 664, 200, GALLERY_FLOOR - 700, WOOD_L, rx=4, stroke=WOOD_D, sw=3))
    s.add(rect(0, 628, GALLERY_W, 16, WOOD_H, sw=3), rect(0, GALLERY_FLOOR - 24, GALLERY_W, 24, WOOD_D, sw=3))
    # pictures between the windows, each under a small lamp
    pictures = ((720, SKY_L, "moon"), (1440, DAY, "hill"), (60, CREAM, "dot"), (2100, CREAM, "dot"))
    for cx, c, kind in pictures:
        w, h = (240, 300) if kind != "dot" else (100, 160)
        x, y = cx - w // 2, 260
        s.add(ellipse(cx, y + h // 2, w * 0.8, h * 0.7, "rgba(255,233,168,0.14)"))
        gallery_frame(s, x, y, w, h, c)
        if kind == "moon":
            s.add(circle(cx + 40, y + 90, 34, MOON, stroke=None), circle(cx + 26, y + 80, 30, SKY_L, stroke=None))
            s.add(poly([(x + 14, y + h - 14), (x + 80, y + 170), (cx + 20, y + 220), (x + w - 14, y + 150),
                        (x + w - 14, y + h - 14)], SKY, stroke=None))
        elif kind == "hill":
            s.add(circle(cx - 50, y + 80, 26, BRASS_H, stroke=None))
            s.add(poly([(x + 14, y + h - 14), (x + 14, y + 190), (cx, y + 140), (x + w - 14, y + 200),
                        (x + w - 14, y + h - 14)], GRASS, stroke=GRASS_D, sw=2))
        else:
            s.add(circle(cx, y + h // 2, 22, RED, stroke=OL, sw=3))
        s.add(rect(cx - 30, y - 40, 60, 14, BRASS, rx=5, sw=3), rect(cx - 4, y - 26, 8, 26, BRASS_D, stroke=None))
    # floor boards running along the room
    s.add(rect(0, GALLERY_FLOOR, GALLERY_W, 1280 - GALLERY_FLOOR, FLOOR, stroke=None))
    for j, y in enumerate(range(GALLERY_FLOOR, 1280, 64)):
        s.add(rect(0, y, GALLERY_W, 32, FLOOR_L, stroke=None))
        s.add(line(0, y, GALLERY_W, y, FLOOR_D, 3))
        for x in range((j % 2) * 150, GALLERY_W, 300):
            s.add(line(x, y, x, y + 64, FLOOR_D, 3))
    s.add(rect(0, 1100, GALLERY_W, 90, RED_D, stroke=None), rect(0, 1108, GALLERY_W, 74, RED, stroke=CREAM, sw=4))
    return s


def gallery_front():
    # the near layer: columns and potted plants that sweep past close to the viewer
    s = Svg(FRONT_W, 1280)
    for i, cx in enumerate(range(240, FRONT_W, 600)):
        s.add(rect(cx - 56, 0, 112, 1280, WOOD_D, stroke=OL, sw=4))
        s.add(rect(cx - 40, 0, 24, 1280, WOOD, stroke=None))
        s.add(rect(cx - 72, 1160, 144, 120, WOOD, stroke=OL, sw=4), rect(cx - 72, 40, 144, 40, WOOD, stroke=OL, sw=4))
        px, py = cx + 300, 1150
        s.add(ellipse(px, py + 100, 90, 14, SHADE))
        for ang, c in ((-56, GREEN_D), (-28, GREEN), (0, GREEN_D), (28, GREEN), (56, GREEN_D)):
            s.add(group([path(f"M{px},{py} Q{px - 36},{py - 150} {px},{py - 250} Q{px + 36},{py - 150} {px},{py} Z",
                               c, sw=4)], f"rotate({ang} {px} {py})"))
        s.add(path(f"M{px - 70},{py - 10} L{px + 70},{py - 10} L{px + 52},{py + 110} L{px - 52},{py + 110} Z",
                   RED_D if i % 2 else BRASS_D, sw=4))
        s.add(rect(px - 78, py - 24, 156, 22, BRASS, rx=6, sw=3))
    return s


# --- the ending (outside, in daylight) -----------------------------------------------------------
def ending_bg():
    # the morning outside the house: the way out stands open behind the player, a path runs off
    s = Svg(720, 1280)
    s.add(rect(0, 0, 720, 1280, DAY, stroke=None))
    s.add(rect(0, 0, 720, 300, DAY_L, stroke=None))
    s.add(circle(560, 220, 96, "#fff4c2", stroke=None), circle(560, 220, 68, "#ffe27a", stroke=None))
    for cx, cy in ((150, 170), (330, 120)):
        s.add(ellipse(cx, cy, 86, 28, "#ffffff", extra=' opacity="0.85"'), ellipse(cx + 40, cy - 20, 54, 26, "#ffffff", extra=' opacity="0.85"'))
    s.add(path("M 0,760 Q 180,700 360,748 Q 540,690 720,740 L 720,1280 L 0,1280 Z", GRASS_D, stroke=None))
    s.add(path("M 0,840 Q 200,790 380,830 Q 560,780 720,820 L 720,1280 L 0,1280 Z", GRASS, stroke=None))
    # the house, its open exit door and the light of the hall inside
    s.add(rect(40, 520, 300, 340, "#b08a64", stroke=OL, sw=4))
    s.add(poly([(20, 530), (190, 400), (360, 530)], RED_D))
    s.add(rect(150, 660, 96, 200, WALL_D, stroke=OL, sw=4), rect(150, 660, 96, 200, GLOW, stroke=None, extra=' opacity="0.55"'))
    s.add(poly([(150, 660), (120, 676), (120, 846), (150, 860)], RED_D, sw=3))
    s.add(rect(70, 580, 56, 56, SKY_L, stroke=OL, sw=3), rect(264, 580, 56, 56, SKY_L, stroke=OL, sw=3))
    # the path from the door toward the viewer
    s.add(poly([(170, 860), (226, 860), (470, 1280), (60, 1280)], PAPER_D, stroke=None))
    for x, y in ((470, 900), (620, 960), (560, 1130), (660, 1200), (40, 1000)):
        s.add(circle(x, y, 22, GREEN_D, stroke=OL, sw=3), circle(x - 6, y - 6, 8, GREEN, stroke=None))
    return s


def forward_button():
    # the way on into the gallery: the back button's arrow, pointing right
    s = back_button()
    s.parts = [group(s.parts, f"translate({s.w} 0) scale(-1 1)")]
    return s


def view_left():
    # the study's arrow to the close-up before this one: a tall plate at the screen's edge
    s = Svg(56, 112)
    s.add(rect(4, 4, 48, 104, "#3a2a22", rx=14), rect(10, 10, 36, 92, None, rx=10, stroke=BRASS, sw=3))
    s.add(path("M 38,28 L 16,56 L 38,84", None, stroke=CREAM, sw=8))
    return s


def view_right():
    s = view_left()
    s.parts = [group(s.parts, f"translate({s.w} 0) scale(-1 1)")]
    return s


# --- the set -------------------------------------------------------------------------------------
SPRITES = {
    "study_bg": study_bg,
    "door_closed": door_closed, "door_open": door_open,
    "safe_closed": safe_closed, "safe_open": safe_open,
    "box_closed": box_closed, "box_open": box_open,
    "drawer_closed": drawer_closed, "drawer_open": drawer_open,
    "painting": painting,
    "key": key, "note": note, "escaped_banner": escaped_banner,
    "magnet": magnet, "string": string_ball, "magnet_string": magnet_string,
    "key_button": key_button, "enter_button": enter_button, "display": display,
    "dial": dial, "counter": counter,
    "tile_0": lambda: tile(0), "tile_1": lambda: tile(1), "tile_2": lambda: tile(2), "tile_3": lambda: tile(3),
    "arrow_piece": arrow_piece, "panel": panel, "back_button": back_button,
    "hall_bg": hall_bg, "exit_door_closed": exit_door_closed, "exit_door_open": exit_door_open,
    "gallery_sky": gallery_sky, "gallery_wall": gallery_wall, "gallery_front": gallery_front,
    "forward_button": forward_button,
    "ending_bg": ending_bg,
    "view_left": view_left, "view_right": view_right,
}

# Where each sprite sits in the 720x1280 screen: x, y (top-left). Pairs share their spot.
POS = {
    "door_closed": (496, 440), "door_open": (496, 440),
    "safe_closed": (24, 960), "safe_open": (24, 960),
    "box_closed": (216, 552), "box_open": (216, 552),
    "drawer_closed": (264, 740), "drawer_open": (264, 740),
    "painting": (290, 462),
    "exit_door_closed": (248, 432), "exit_door_open": (248, 432),
    "key": (232, 536),     # lying in the open box
    "note": (288, 724),    # lying in the open drawer
    "panel": (32, 136),
    "back_button": (304, 1144),
    "escaped_banner": (40, 512),
}


def place(name, x, y, svg=None):
    svg = svg or SPRITES[name]()
    return f'<svg x="{n(x)}" y="{n(y)}" width="{svg.w}" height="{svg.h}" viewBox="0 0 {svg.w} {svg.h}">{svg.body()}</svg>'


def sheet(w, h, parts):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + "\n".join(parts) + "\n</svg>\n")


def label(x, y, text, size, colour, bold=True):
    """Preview-only stand-in for the text the game draws over a sprite, centred on x, y."""
    weight = "bold" if bold else "normal"
    return (f'<text x="{n(x)}" y="{n(y + size * 0.36)}" font-family="DejaVu Sans" font-size="{size}" '
            f'font-weight="{weight}" fill="{colour}" text-anchor="middle">{text}</text>')


def closeups():
    """Suggested close-up layouts on the panel: keypad, letter dials, counters, tiles, arrows."""
    views = []
    # keypad: display, keys 1-9, then 0 and Enter
    v = [place("panel", *POS["panel"]), place("display", 120, 232), label(360, 297, "0417", 56, "#9fe3a0")]
    for d in range(10):
        col, row = (d - 1) % 3, (d - 1) // 3
        if d == 0:
            col, row = 0, 3
        x, y = 168 + col * 136, 408 + row * 136
        v += [place("key_button", x, y), label(x + 56, y + 52, str(d), 52, INK)]
    v.append(place("enter_button", 304, 816))
    views.append(v)
    v = [place("panel", *POS["panel"])]
    for i in range(3):
        v += [place("dial", 164 + i * 140, 280), label(164 + i * 140 + 56, 360, "KEY"[i], 64, INK)]
    for i in range(4):
        v += [place("counter", 96 + i * 136, 576), label(96 + i * 136 + 56, 644, str(i * 3), 64, CREAM)]
    views.append(v)
    v = [place("panel", *POS["panel"])]
    for i in range(4):
        v.append(place(f"tile_{i}", 176 + (i % 2) * 208, 232 + (i // 2) * 208))
    for i in range(3):
        v.append(place("arrow_piece", 84 + i * 196, 712))
    views.append(v)
    return views


def write_previews(outdir):
    os.makedirs(outdir, exist_ok=True)
    closed = [place("study_bg", 0, 0)] + [place(k, *POS[k]) for k in
                                           ("door_closed", "drawer_closed", "box_closed", "safe_closed")]
    opened = [place("study_bg", 0, 0)] + [place(k, *POS[k]) for k in
                                           ("door_open", "drawer_open", "box_open", "safe_open")]
    opened += [place("key", *POS["key"]), place("note", *POS["note"]), place("back_button", *POS["back_button"])]
    hall = [place("hall_bg", 0, 0), place("exit_door_closed", *POS["exit_door_closed"])]
    hall_open = [place("hall_bg", 0, 0), place("exit_door_open", *POS["exit_door_open"]),
                 place("escaped_banner", *POS["escaped_banner"]),
                 label(360, 652, "You escaped!", 56, CREAM)]
    rooms = [closed, opened, hall, hall_open]
    boards = [p for p in closeups()]
    dim = '<rect x="0" y="0" width="720" height="1280" fill="rgba(0,0,0,0.55)"/>'
    boards = [[place("study_bg", 0, 0), dim] + b + [place("back_button", *POS["back_button"])] for b in boards]
    panels = rooms + boards
    for i, p in enumerate(panels):
        with open(os.path.join(outdir, f"view_{i}.svg"), "w") as f:
            f.write(sheet(720, 1280, p))
    with open(os.path.join(outdir, "sheet.svg"), "w") as f:
        f.write(sheet(720 * len(panels), 1280,
                      [f'<g transform="translate({720 * i} 0)">' + "".join(p) + "</g>" for i, p in enumerate(panels)]))


def main(argv):
    if len(argv) == 3 and argv[1] == "--preview":
        write_previews(argv[2])
        return 0
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    outdir = argv[1]
    os.makedirs(outdir, exist_ok=True)
    for name, draw in SPRITES.items():
        text = draw().text()
        dest = os.path.join(outdir, name + ".svg")
        old = None
        if os.path.exists(dest):
            with open(dest) as f:
                old = f.read()
        if old != text:
            with open(dest, "w") as f:
                f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
