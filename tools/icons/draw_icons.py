#!/usr/bin/env python3
"""Draws the icons of the shipped sample presets as PNG files with alpha.

Every icon is a rounded tile in the colour of its family with a white glyph on it.
Shapes are signed-distance functions on a 24-unit grid, so one drawing serves every
size; each pixel is sampled 4x4 times for smooth edges. Standard library only.

    python3 tools/icons/draw_icons.py                 # writes presets/*/icons/*.png
    python3 tools/icons/draw_icons.py --sheet s.png   # also a contact sheet to look at
"""
import argparse
import math
import os
import struct
import zlib

GRID = 24.0

# Tile colours (top, bottom) of each family.
PALETTE = {
    "file": ((0x5B, 0x9B, 0xFF), (0x2F, 0x6B, 0xE8)),
    "edit": ((0xA7, 0x8B, 0xFA), (0x74, 0x4F, 0xE6)),
    "find": ((0x34, 0xD3, 0xBC), (0x0E, 0x9C, 0x8C)),
    "apps": ((0xFF, 0xBE, 0x55), (0xF2, 0x8A, 0x16)),
    "web": ((0x52, 0xC8, 0xFA), (0x17, 0x93, 0xDB)),
    "system": ((0x6B, 0x7A, 0x93), (0x3E, 0x4A, 0x5E)),
    "window": ((0xF7, 0x7F, 0xBE), (0xDB, 0x45, 0x8F)),
    "format": ((0x5E, 0xDC, 0x8C), (0x1E, 0xA8, 0x58)),
    "exit": ((0xFF, 0x7A, 0x7A), (0xE0, 0x38, 0x38)),
    "brand": ((0x81, 0x8C, 0xF8), (0x5B, 0x3F, 0xE0)),
    "paint": ((0xFF, 0x9E, 0x7A), (0xEC, 0x5B, 0x4E)),
    "view": ((0x6E, 0xC6, 0xF5), (0x2A, 0x86, 0xD6)),
}

WHITE = (255, 255, 255)

# ---------------------------------------------------------------- shapes
# Each shape is a function (x, y) -> signed distance in grid units, negative inside.


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w / 2


def ellipse_ring(cx, cy, rx, ry, w):
    k = min(rx, ry)
    return lambda x, y: abs((math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * k) - w / 2


def segment(ax, ay, bx, by, w):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9

    def f(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - w / 2

    return f


def polyline(points, w, closed=False):
    pairs = list(zip(points, points[1:]))
    if closed:
        pairs.append((points[-1], points[0]))
    return union(*[segment(a[0], a[1], b[0], b[1], w) for a, b in pairs])


def arc(cx, cy, r, start, end, w):
    """Arc from angle start to end in degrees, clockwise on screen (0 = right, 90 = down)."""
    a0, a1 = math.radians(start), math.radians(end)
    span = (a1 - a0) % (2 * math.pi) or 2 * math.pi
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0, a1)]

    def f(x, y):
        a = (math.atan2(y - cy, x - cx) - a0) % (2 * math.pi)
        if a <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - w / 2
        return min(math.hypot(x - px, y - py) for px, py in ends) - w / 2

    return f


def box(x0, y0, x1, y1, r=0.0):
    """Filled rectangle from (x0, y0) to (x1, y1) with corner radius r."""
    cx, cy, hw, hh = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def f(x, y):
        qx, qy = abs(x - cx) - hw, abs(y - cy) - hh
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r

    return f


def outline(shape, w):
    return lambda x, y: abs(shape(x, y)) - w / 2


def polygon(points):
    """Filled polygon (any simple polygon)."""
    n = len(points)

    def f(x, y):
        d = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(x - ax - t * ex, y - ay - t * ey))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (ey or 1e-9):
                inside = not inside
        return -d if inside else d

    return f


def rotated(shape, cx, cy, degrees):
    c, s = math.cos(math.radians(-degrees)), math.sin(math.radians(-degrees))
    return lambda x, y: shape(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)


def mirrored(shape):
    return lambda x, y: shape(GRID - x, y)


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def grown(shape, by):
    return lambda x, y: shape(x, y) - by


def half_plane(x=None, y=None, below=True):
    if x is not None:
        return (lambda px, py: px - x) if below else (lambda px, py: x - px)
    return (lambda px, py: py - y) if below else (lambda px, py: y - py)


# ---------------------------------------------------------------- glyphs
# A glyph is a list of layers (shape, colour, opacity); colour "dark" is the tile's
# bottom colour, used to cut details into white areas.

W = 1.8  # stroke width of line glyphs
SOFT = 0.6  # opacity of secondary parts


def page(x0=7.0, y0=4.5, x1=17.0, y1=19.5, fold=3.8):
    body = polyline([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)], W, closed=True)
    corner = polyline([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], W)
    return union(body, corner)


def floppy(x0=5.5, y0=5.5, x1=18.5, y1=18.5):
    shell = outline(box(x0 + W / 2, y0 + W / 2, x1 - W / 2, y1 - W / 2, 2.2), W)
    shutter = box(x0 + 3.4, y0 + W / 2, x1 - 4.0, y0 + 4.6, 0.6)
    label = outline(box(x0 + 3.0, y1 - 6.2, x1 - 3.0, y1 - W / 2, 0.8), W)
    return union(shell, shutter, label)


def folder_shape(x0=4.5, y0=6.0, x1=19.5, y1=18.5):
    return union(box(x0, y0 + 2.2, x1, y1, 2.0), box(x0, y0, x0 + 6.5, y0 + 4.0, 1.5))


def lens(cx=10.5, cy=10.5, r=4.6):
    return union(ring(cx, cy, r, W + 0.2), segment(cx + r * 0.72, cy + r * 0.72, 18.6, 18.6, 2.6))


def chevron(tip_x, tip_y, direction, size=3.0, w=W):
    """Open arrowhead whose tip points left, right, up or down."""
    dx, dy = {"left": (1, 0), "right": (-1, 0), "up": (0, 1), "down": (0, -1)}[direction]
    px, py = -dy, dx
    a = (tip_x + dx * size + px * size, tip_y + dy * size + py * size)
    b = (tip_x + dx * size - px * size, tip_y + dy * size - py * size)
    return polyline([a, (tip_x, tip_y), b], w)


def undo_shape():
    bend = arc(14.0, 13.5, 4.5, -90, 90, W)
    return union(segment(6.5, 9.0, 14.0, 9.0, W), bend, segment(14.0, 18.0, 9.0, 18.0, W), chevron(6.3, 9.0, "left"))


def pencil(tip_x=5.5, tip_y=18.5, length=13.5, width=4.0):
    # Drawn pointing left-down at 45 degrees from its tip.
    body = box(tip_x + 3.2, tip_y - width / 2, tip_x + length, tip_y + width / 2, 1.0)
    tip = polygon([(tip_x, tip_y), (tip_x + 3.4, tip_y - width / 2), (tip_x + 3.4, tip_y + width / 2)])
    return rotated(union(body, tip), tip_x, tip_y, -45)


def paintbrush():
    """A round brush, tip to the lower left: the bristle tuft, the ferrule and a tapering handle."""
    tuft = union(circle(7.4, 12.0, 2.9), polygon([(2.6, 12.0), (7.0, 9.1), (7.0, 14.9)]))
    ferrule = box(9.4, 9.7, 12.6, 14.3, 0.6)
    handle = polygon([(13.4, 10.0), (21.2, 11.0), (21.2, 13.0), (13.4, 14.0)])
    return rotated(union(tuft, ferrule, handle, circle(21.0, 12.0, 1.0)), 12, 12, -45)


def paintbrush_band():
    return rotated(box(8.3, 9.0, 9.4, 15.0), 12, 12, -45)


def eraser():
    body = rotated(box(4.5, 8.5, 19.5, 15.5, 1.6), 12, 12, -35)
    return body


def hand():
    # Four fingers, a thumb and the palm, open and upright.
    fingers = [box(x - 1.15, top, x + 1.15, 14.0, 1.15) for x, top in ((8.3, 6.4), (10.8, 4.6), (13.3, 5.0), (15.8, 7.0))]
    thumb = rotated(box(4.4, 11.8, 8.8, 14.1, 1.15), 7.6, 14.0, 40)
    palm = box(7.2, 11.0, 17.0, 19.6, 3.2)
    return union(*fingers, thumb, palm)


def zoom(plus):
    mark = segment(7.8, 10.5, 13.2, 10.5, 1.6)
    if plus:
        mark = union(mark, segment(10.5, 7.8, 10.5, 13.2, 1.6))
    return union(ring(10.5, 10.5, 5.2, W + 0.2), segment(14.2, 14.2, 18.8, 18.8, 2.7)), mark


def turn(clockwise):
    """A three-quarter circle arrow around the tile's centre."""
    if clockwise:
        return union(arc(12, 12.5, 6.2, -10, 250, W), chevron(13.2, 6.3, "right", 2.8))
    return mirrored(turn(True))


def gear():
    teeth = [rotated(box(10.6, 3.6, 13.4, 8.0, 0.7), 12, 12, k * 45) for k in range(8)]
    return subtract(union(circle(12, 12, 5.6), *teeth), circle(12, 12, 2.4))


GLYPHS = {
    # files
    "new": lambda: [(page(), WHITE, 1), (segment(12, 10.5, 12, 16.5, W), WHITE, 1), (segment(9, 13.5, 15, 13.5, W), WHITE, 1)],
    "open": lambda: [
        (polyline([(5.0, 17.5), (5.0, 6.5), (9.5, 6.5), (11.2, 8.3), (17.5, 8.3), (17.5, 10.5)], W), WHITE, 1),
        (polygon([(5.2, 18.5), (8.3, 11.5), (20.3, 11.5), (17.2, 18.5)]), WHITE, 1),
    ],
    "save": lambda: [(floppy(), WHITE, 1)],
    "saveas": lambda: [
        (subtract(floppy(4.5, 4.5, 16.5, 16.5), grown(pencil(13.0, 19.5, 10.5, 3.4), 1.4)), WHITE, 1),
        (pencil(13.0, 19.5, 10.5, 3.4), WHITE, 1),
    ],
    "print": lambda: [
        (polyline([(8.0, 9.5), (8.0, 5.0), (16.0, 5.0), (16.0, 9.5)], W), WHITE, SOFT),
        (outline(box(5.0, 9.5, 19.0, 16.5, 2.0), W), WHITE, 1),
        (box(8.0, 13.5, 16.0, 19.5, 0.6), WHITE, 1),
        (segment(10.0, 16.0, 14.0, 16.0, 1.2), "dark", 1),
        (circle(16.3, 12.2, 0.9), WHITE, 1),
    ],
    # editing
    "undo": lambda: [(undo_shape(), WHITE, 1)],
    "redo": lambda: [(mirrored(undo_shape()), WHITE, 1)],
    "copy": lambda: [
        (subtract(outline(box(5.5, 5.5, 14.5, 14.5, 2.0), W), box(7.6, 7.6, 20.4, 20.4, 3.2)), WHITE, SOFT),
        (box(9.5, 9.5, 18.5, 18.5, 2.0), WHITE, 1),
    ],
    "paste": lambda: [
        (subtract(outline(box(5.8, 6.0, 18.2, 19.5, 2.2), W), box(7.8, 3.0, 16.2, 9.4, 1.5)), WHITE, 1),
        (box(9.2, 4.2, 14.8, 8.2, 1.2), WHITE, 1),
        (segment(9.0, 12.5, 15.0, 12.5, W), WHITE, SOFT),
        (segment(9.0, 15.8, 13.0, 15.8, W), WHITE, SOFT),
    ],
    "selectall": lambda: [
        (union(polyline([(5.5, 9.0), (5.5, 5.5), (9.0, 5.5)], W), polyline([(15.0, 5.5), (18.5, 5.5), (18.5, 9.0)], W),
               polyline([(18.5, 15.0), (18.5, 18.5), (15.0, 18.5)], W), polyline([(9.0, 18.5), (5.5, 18.5), (5.5, 15.0)], W),
               segment(11.2, 5.5, 12.8, 5.5, W), segment(11.2, 18.5, 12.8, 18.5, W),
               segment(5.5, 11.2, 5.5, 12.8, W), segment(18.5, 11.2, 18.5, 12.8, W)), WHITE, 1),
        (box(9.0, 9.0, 15.0, 15.0, 1.3), WHITE, SOFT),
    ],
    # finding
    "search": lambda: [(lens(), WHITE, 1)],
    "findnext": lambda: [
        (union(ring(10.0, 9.0, 4.1, W + 0.2), segment(12.9, 11.9, 14.8, 13.8, 2.6)), WHITE, 1),
        (union(segment(8.0, 18.8, 18.5, 18.8, 1.6), chevron(18.9, 18.8, "right", 2.2, 1.6)), WHITE, 1),
    ],
    "replace": lambda: [
        (union(segment(5.0, 8.5, 18.5, 8.5, W), chevron(18.8, 8.5, "right", 3.2)), WHITE, 1),
        (union(segment(5.5, 15.5, 19.0, 15.5, W), chevron(5.2, 15.5, "left", 3.2)), WHITE, SOFT),
    ],
    "gotoline": lambda: [
        (segment(12.0, 6.5, 19.0, 6.5, W), WHITE, SOFT),
        (segment(12.0, 12.0, 19.0, 12.0, W), WHITE, 1),
        (segment(12.0, 17.5, 19.0, 17.5, W), WHITE, SOFT),
        (union(segment(4.5, 12.0, 9.0, 12.0, W), chevron(9.3, 12.0, "right", 2.6)), WHITE, 1),
    ],
    # format
    "wordwrap": lambda: [
        (segment(5.0, 6.5, 19.0, 6.5, W), WHITE, 1),
        (union(segment(5.0, 12.0, 15.8, 12.0, W), arc(15.8, 14.75, 2.75, -90, 90, W), segment(15.8, 17.5, 12.0, 17.5, W),
               chevron(11.6, 17.5, "left", 2.3)), WHITE, 1),
        (segment(5.0, 17.5, 7.5, 17.5, W), WHITE, SOFT),
    ],
    "font": lambda: [
        (union(polyline([(6.0, 19.0), (12.0, 5.0), (18.0, 19.0)], 2.1), segment(8.6, 14.0, 15.4, 14.0, 2.0)), WHITE, 1),
    ],
    "statusbar": lambda: [
        (outline(box(4.0, 5.0, 20.0, 19.0, 2.4), W), WHITE, SOFT),
        (intersect(box(4.0, 5.0, 20.0, 19.0, 2.4), half_plane(y=14.8, below=False)), WHITE, 1),
        (segment(7.0, 16.9, 11.0, 16.9, 1.2), "dark", 1),
    ],
    "datetime": lambda: [
        (ring(12, 12, 7.0, W), WHITE, 1),
        (union(segment(12, 12, 12, 7.5, W), segment(12, 12, 15.2, 14.0, W)), WHITE, 1),
    ],
    # window
    "pin": lambda: [
        (rotated(union(box(8.8, 4.2, 15.2, 6.6, 1.0), polygon([(9.8, 6.2), (14.2, 6.2), (15.0, 12.2), (9.0, 12.2)]),
                       box(6.8, 11.8, 17.2, 14.2, 1.2), segment(12.0, 14.0, 12.0, 20.0, 1.7)), 12, 12, 35), WHITE, 1),
    ],
    "transparency": lambda: [
        (ring(12, 12, 6.8, W), WHITE, 1),
        (intersect(circle(12, 12, 6.8), half_plane(x=12.0)), WHITE, 1),
        (intersect(circle(12, 12, 6.8), half_plane(x=12.0, below=False)), WHITE, 0.35),
    ],
    "mini": lambda: [
        (outline(box(4.5, 5.5, 19.5, 18.5, 2.2), W), WHITE, SOFT),
        (box(11.5, 11.5, 17.5, 16.5, 1.2), WHITE, 1),
        (union(segment(7.5, 8.5, 10.5, 11.5, W), polyline([(10.7, 8.6), (10.7, 11.7), (7.6, 11.7)], W)), WHITE, 1),
    ],
    "process": lambda: [
        (outline(box(7.0, 7.0, 17.0, 17.0, 1.8), W), WHITE, 1),
        (box(10.2, 10.2, 13.8, 13.8, 0.8), WHITE, 1),
        (union(*[segment(p, a, p, b, 1.5) for p in (9.5, 12.0, 14.5) for a, b in ((4.2, 6.5), (17.5, 19.8))],
               *[segment(a, p, b, p, 1.5) for p in (9.5, 12.0, 14.5) for a, b in ((4.2, 6.5), (17.5, 19.8))]), WHITE, SOFT),
    ],
    # applications
    "notepad": lambda: [
        (subtract(outline(box(6.0, 6.0, 18.0, 19.5, 1.8), W), union(*[box(x - 1.6, 3.0, x + 1.6, 8.5, 0.8) for x in (9, 12, 15)])), WHITE, 1),
        (union(*[segment(x, 4.3, x, 7.8, 1.5) for x in (9, 12, 15)]), WHITE, 1),
        (union(segment(9.0, 11.5, 15.0, 11.5, 1.5), segment(9.0, 14.5, 15.0, 14.5, 1.5), segment(9.0, 17.2, 12.5, 17.2, 1.5)), WHITE, SOFT),
    ],
    "calculator": lambda: [
        (outline(box(6.0, 4.5, 18.0, 19.5, 2.2), W), WHITE, 1),
        (box(8.8, 7.3, 15.2, 10.3, 0.7), WHITE, 1),
        (union(*[circle(x, y, 1.05) for x in (9.4, 12.0, 14.6) for y in (13.4, 16.6)]), WHITE, SOFT + 0.2),
    ],
    "terminal": lambda: [
        (outline(box(4.0, 5.0, 20.0, 19.0, 2.4), W), WHITE, SOFT),
        (polyline([(8.0, 9.2), (11.0, 12.0), (8.0, 14.8)], W + 0.1), WHITE, 1),
        (segment(12.8, 15.0, 16.2, 15.0, W + 0.1), WHITE, 1),
    ],
    "web": lambda: [
        (ring(12, 12, 7.2, W), WHITE, 1),
        (ellipse_ring(12, 12, 3.0, 7.2, 1.5), WHITE, 1),
        (intersect(union(segment(4.5, 12, 19.5, 12, 1.5), segment(5.5, 8.4, 18.5, 8.4, 1.3), segment(5.5, 15.6, 18.5, 15.6, 1.3)),
                   circle(12, 12, 7.2)), WHITE, SOFT),
    ],
    "folder": lambda: [
        (folder_shape(), WHITE, 1),
        (segment(5.6, 10.4, 18.4, 10.4, 1.1), "dark", 0.8),
    ],
    "newfolder": lambda: [
        (folder_shape(), WHITE, 1),
        (union(segment(12, 11.8, 12, 16.6, 1.7), segment(9.6, 14.2, 14.4, 14.2, 1.7)), "dark", 1),
    ],
    "settings": lambda: [(gear(), WHITE, 1)],
    "exit": lambda: [(union(arc(12, 12.8, 6.3, -55, 235, W + 0.2), segment(12, 4.8, 12, 11.5, W + 0.2)), WHITE, 1)],
    "ok": lambda: [(polyline([(6.5, 12.5), (10.3, 16.3), (17.5, 8.0)], 2.3), WHITE, 1)],
    "cancel": lambda: [(union(segment(7.5, 7.5, 16.5, 16.5, 2.3), segment(16.5, 7.5, 7.5, 16.5, 2.3)), WHITE, 1)],
    "up": lambda: [(union(segment(12, 18.5, 12, 6.5, W + 0.2), chevron(12, 6.2, "up", 4.6, W + 0.2)), WHITE, 1)],
    "down": lambda: [(union(segment(12, 5.5, 12, 17.5, W + 0.2), chevron(12, 17.8, "down", 4.6, W + 0.2)), WHITE, 1)],
    # painting
    "brush": lambda: [(subtract(paintbrush(), paintbrush_band()), WHITE, 1)],
    "eraser": lambda: [
        (eraser(), WHITE, 1),
        (intersect(eraser(), rotated(half_plane(x=10.2, below=True), 12, 12, -35)), "dark", 0.45),
        (segment(4.5, 19.5, 19.5, 19.5, W), WHITE, SOFT),
    ],
    "hand": lambda: [(hand(), WHITE, 1)],
    "zoomin": lambda: [(zoom(True)[0], WHITE, 1), (zoom(True)[1], WHITE, 1)],
    "zoomout": lambda: [(zoom(False)[0], WHITE, 1), (zoom(False)[1], WHITE, 1)],
    "rotateright": lambda: [(turn(True), WHITE, 1)],
    "rotateleft": lambda: [(turn(False), WHITE, 1)],
    "flip": lambda: [
        (polygon([(10.6, 5.5), (10.6, 18.5), (3.8, 18.5)]), WHITE, 1),
        (outline(polygon([(13.4, 5.5), (13.4, 18.5), (20.2, 18.5)]), 1.5), WHITE, 1),
        (union(*[segment(12, y, 12, y + 1.6, 1.2) for y in (3.6, 6.8, 10.0, 13.2, 16.4, 19.6)]), WHITE, SOFT),
    ],
    "picker": lambda: [
        (rotated(union(box(10.6, 3.2, 13.4, 8.0, 1.2), box(9.4, 7.4, 14.6, 9.6, 0.8),
                       polygon([(10.8, 9.4), (13.2, 9.4), (12.9, 17.6), (12.0, 20.4), (11.1, 17.6)])), 12, 12, 45), WHITE, 1),
        (circle(5.6, 18.6, 1.4), WHITE, SOFT),
    ],
    "fill": lambda: [
        (rotated(outline(box(6.0, 6.5, 15.0, 16.5, 1.4), W), 10.5, 11.5, -30), WHITE, 1),
        (rotated(box(6.0, 11.5, 15.0, 16.5, 1.4), 10.5, 11.5, -30), WHITE, 1),
        (union(circle(18.4, 17.0, 1.9), polygon([(16.6, 16.6), (18.4, 12.2), (20.2, 16.6)])), WHITE, SOFT + 0.2),
    ],
    "select": lambda: [
        (union(*[segment(x0, y0, x1, y1, W) for x0, y0, x1, y1 in
                 ((5, 5.5, 8.5, 5.5), (11, 5.5, 13, 5.5), (15.5, 5.5, 19, 5.5), (5, 18.5, 8.5, 18.5), (11, 18.5, 13, 18.5),
                  (15.5, 18.5, 19, 18.5), (5, 5.5, 5, 9), (5, 11, 5, 13), (5, 15, 5, 18.5), (19, 5.5, 19, 9), (19, 11, 19, 13),
                  (19, 15, 19, 18.5))]), WHITE, 1),
    ],
    "lasso": lambda: [
        (ellipse_ring(12.5, 9.5, 7.0, 4.8, W), WHITE, 1),
        (union(arc(8.0, 16.0, 2.4, -90, 150, 1.6), segment(6.0, 17.2, 5.0, 20.0, 1.6)), WHITE, SOFT + 0.2),
    ],
    "move": lambda: [
        (union(segment(12, 4.5, 12, 19.5, W), segment(4.5, 12, 19.5, 12, W), chevron(12, 4.2, "up", 2.8), chevron(12, 19.8, "down", 2.8),
               chevron(4.2, 12, "left", 2.8), chevron(19.8, 12, "right", 2.8)), WHITE, 1),
    ],
    "transform": lambda: [
        (outline(box(6.5, 6.5, 17.5, 17.5), 1.4), WHITE, SOFT + 0.2),
        (union(*[box(x - 2.0, y - 2.0, x + 2.0, y + 2.0, 0.5) for x in (6.5, 17.5) for y in (6.5, 17.5)]), WHITE, 1),
    ],
    "deselect": lambda: [
        (union(*[segment(x0, y0, x1, y1, 1.6) for x0, y0, x1, y1 in
                 ((4.5, 5.5, 7.5, 5.5), (10.5, 5.5, 13.5, 5.5), (4.5, 5.5, 4.5, 8.5), (4.5, 11.5, 4.5, 14.5),
                  (4.5, 17.5, 7.5, 17.5), (16.5, 5.5, 16.5, 7.0))]), WHITE, SOFT),
        (union(segment(12.0, 11.0, 19.5, 18.5, 2.2), segment(19.5, 11.0, 12.0, 18.5, 2.2)), WHITE, 1),
    ],
    "invert": lambda: [
        (outline(box(4.5, 4.5, 19.5, 19.5, 2.0), W), WHITE, 1),
        (subtract(box(4.5, 4.5, 19.5, 19.5, 2.0), circle(12, 12, 4.6)), WHITE, SOFT),
    ],
    "zoom100": lambda: [
        (union(segment(6.0, 8.0, 7.6, 6.6, 1.8), segment(7.6, 6.6, 7.6, 17.5, 1.9)), WHITE, 1),
        (union(circle(12.0, 9.6, 1.2), circle(12.0, 14.6, 1.2)), WHITE, 1),
        (union(segment(15.0, 8.0, 16.6, 6.6, 1.8), segment(16.6, 6.6, 16.6, 17.5, 1.9)), WHITE, 1),
    ],
    "zoomfit": lambda: [
        (outline(box(4.0, 5.0, 20.0, 19.0, 2.4), W), WHITE, SOFT),
        (union(polyline([(8.0, 11.0), (8.0, 8.5), (10.5, 8.5)], 1.7), polyline([(13.5, 8.5), (16.0, 8.5), (16.0, 11.0)], 1.7),
               polyline([(16.0, 13.0), (16.0, 15.5), (13.5, 15.5)], 1.7), polyline([(10.5, 15.5), (8.0, 15.5), (8.0, 13.0)], 1.7)), WHITE, 1),
    ],
    "rotatereset": lambda: [
        (union(arc(12, 12.5, 6.6, 200, 340, W), chevron(18.4, 10.3, "down", 2.6)), WHITE, 1),
        (circle(12, 13.0, 2.0), WHITE, 1),
        (segment(12, 15.0, 12, 19.5, 1.6), WHITE, SOFT),
    ],
    "sizeup": lambda: [
        (circle(10.0, 13.0, 5.6), WHITE, 1),
        (union(segment(18.0, 4.5, 18.0, 10.5, 1.8), segment(15.0, 7.5, 21.0, 7.5, 1.8)), WHITE, 1),
    ],
    "sizedown": lambda: [
        (circle(10.0, 13.0, 3.2), WHITE, 1),
        (segment(15.0, 7.5, 21.0, 7.5, 1.8), WHITE, 1),
    ],
    "swapcolors": lambda: [
        (box(4.5, 4.5, 13.0, 13.0, 1.5), WHITE, 1),
        (outline(box(11.0, 11.0, 19.5, 19.5, 1.5), 1.6), WHITE, SOFT + 0.2),
        (union(arc(15.0, 9.0, 4.0, -90, 0, 1.5), chevron(19.0, 9.6, "down", 1.8, 1.5)), WHITE, 1),
    ],
    "layernew": lambda: [
        (rotated(outline(box(5.0, 9.0, 15.0, 17.0, 1.0), 1.6), 10, 13, 0), WHITE, SOFT),
        (box(8.0, 6.0, 15.0, 12.0, 1.0), WHITE, 1),
        (union(segment(18.0, 12.5, 18.0, 19.5, 1.8), segment(14.5, 16.0, 21.5, 16.0, 1.8)), WHITE, 1),
    ],
    "layerduplicate": lambda: [
        (outline(box(4.5, 10.5, 14.5, 18.5, 1.2), 1.6), WHITE, SOFT),
        (box(9.5, 5.5, 19.5, 13.5, 1.2), WHITE, 1),
    ],
    "layermerge": lambda: [
        (box(5.0, 4.5, 19.0, 8.5, 1.0), WHITE, SOFT),
        (union(segment(12, 9.5, 12, 14.0, 1.8), chevron(12, 14.4, "down", 2.4, 1.8)), WHITE, 1),
        (box(5.0, 15.5, 19.0, 19.5, 1.0), WHITE, 1),
    ],
    # group headers
    "group_window": lambda: [
        (outline(box(4.0, 5.0, 20.0, 19.0, 2.4), W), WHITE, 1),
        (intersect(box(4.0, 5.0, 20.0, 19.0, 2.4), half_plane(y=9.6)), WHITE, 1),
        (union(circle(7.4, 7.4, 0.8), circle(10.0, 7.4, 0.8)), "dark", 1),
    ],
    "group_edit": lambda: [
        (pencil(5.2, 18.8, 15.0, 4.2), WHITE, 1),
        (rotated(segment(9.6, 16.6, 9.6, 21.0, 1.0), 5.2, 18.8, -45), "dark", 1),
        (segment(12.5, 19.0, 19.0, 19.0, W), WHITE, SOFT),
    ],
    "group_file": lambda: [
        (page(), WHITE, 1),
        (union(segment(9.8, 11.5, 14.2, 11.5, 1.5), segment(9.8, 14.5, 14.2, 14.5, 1.5)), WHITE, SOFT),
    ],
    "group_apps": lambda: [
        (union(box(5.0, 5.0, 11.0, 11.0, 1.8), box(13.0, 5.0, 19.0, 11.0, 1.8), box(5.0, 13.0, 11.0, 19.0, 1.8)), WHITE, 1),
        (circle(16.0, 16.0, 3.1), WHITE, SOFT),
    ],
    "group_tolvane": lambda: [
        (box(5.0, 4.8, 19.0, 8.4, 1.4), WHITE, 1),
        (box(5.0, 10.2, 19.0, 13.8, 1.4), WHITE, 0.8),
        (box(5.0, 15.6, 19.0, 19.2, 1.4), WHITE, 0.55),
    ],
    "group_find": lambda: [(lens(10.5, 10.5, 5.0), WHITE, 1)],
    "group_format": lambda: [
        (union(segment(5.0, 6.5, 19.0, 6.5, W), segment(5.0, 14.0, 19.0, 14.0, W)), WHITE, 1),
        (union(segment(5.0, 10.25, 14.0, 10.25, W), segment(5.0, 17.75, 11.0, 17.75, W)), WHITE, SOFT),
    ],
    "group_paint": lambda: [
        (subtract(union(circle(12, 12, 8.0)), union(circle(15.2, 16.0, 2.0), circle(19.0, 16.8, 2.2))), WHITE, 1),
        (union(circle(8.2, 10.0, 1.5), circle(11.5, 7.3, 1.5), circle(15.6, 8.3, 1.5)), "dark", 1),
        (circle(7.9, 14.4, 1.5), "dark", 0.6),
    ],
    "group_view": lambda: [
        (subtract(intersect(circle(12, 18.2, 11.0), circle(12, 5.8, 11.0)), circle(12, 12, 4.0)), WHITE, 1),
        (circle(12, 12, 2.2), WHITE, 1),
    ],
    "group_brush": lambda: [
        (union(circle(7.0, 16.0, 2.0), circle(12.0, 12.0, 3.2), circle(17.5, 8.0, 4.3)), WHITE, 1),
    ],
    "group_layers": lambda: [
        (polygon([(12, 4.5), (20.0, 8.5), (12, 12.5), (4.0, 8.5)]), WHITE, 1),
        (polyline([(4.5, 12.2), (12, 16.0), (19.5, 12.2)], 1.7), WHITE, 0.8),
        (polyline([(4.5, 15.7), (12, 19.5), (19.5, 15.7)], 1.7), WHITE, SOFT),
    ],
    "group_dialog": lambda: [
        (outline(box(4.0, 5.0, 20.0, 19.0, 2.4), W), WHITE, 1),
        (intersect(box(4.0, 5.0, 20.0, 19.0, 2.4), half_plane(y=9.2)), WHITE, 1),
        (box(12.5, 13.6, 17.5, 16.4, 1.0), WHITE, 1),
        (segment(7.0, 13.0, 10.5, 13.0, 1.3), WHITE, SOFT),
    ],
}

# Family of each icon (its tile colour).
FAMILY = {
    "new": "file", "open": "file", "save": "file", "saveas": "file", "print": "file", "group_file": "file",
    "up": "file", "down": "file",
    "undo": "edit", "redo": "edit", "copy": "edit", "paste": "edit", "selectall": "edit", "group_edit": "edit",
    "search": "find", "findnext": "find", "replace": "find", "gotoline": "find", "group_find": "find",
    "wordwrap": "format", "font": "format", "statusbar": "format", "datetime": "format", "group_format": "format", "ok": "format",
    "pin": "window", "transparency": "window", "mini": "window", "group_window": "window",
    "notepad": "apps", "calculator": "apps", "folder": "apps", "newfolder": "apps", "group_apps": "apps",
    "web": "web", "group_dialog": "web",
    "terminal": "system", "settings": "system", "process": "system",
    "exit": "exit", "cancel": "exit",
    "group_tolvane": "brand",
    "brush": "paint", "eraser": "paint", "hand": "paint", "group_paint": "paint",
    "picker": "paint", "fill": "paint", "move": "paint", "transform": "paint",
    "select": "find", "lasso": "find", "deselect": "find", "invert": "find",
    "zoom100": "view", "zoomfit": "view", "rotatereset": "view",
    "sizeup": "format", "sizedown": "format", "swapcolors": "format", "group_brush": "format",
    "layernew": "apps", "layerduplicate": "apps", "layermerge": "apps", "group_layers": "apps",
    "zoomin": "view", "zoomout": "view", "rotateleft": "view", "rotateright": "view", "flip": "view", "group_view": "view",
}

# The icons each shipped preset uses.
PRESETS = {
    "default": ["group_window", "pin", "transparency", "mini", "process",
                "group_edit", "undo", "redo", "copy", "paste", "selectall", "search",
                "group_file", "new", "open", "save", "print",
                "group_apps", "notepad", "calculator", "terminal", "web", "folder",
                "group_tolvane", "settings", "exit"],
    "notepad": ["group_file", "new", "open", "save", "saveas", "print",
                "group_edit", "undo", "copy", "paste", "selectall", "datetime",
                "group_find", "search", "findnext", "replace", "gotoline",
                "group_format", "wordwrap", "font", "statusbar",
                "group_window", "pin", "transparency", "mini",
                "group_dialog", "ok", "cancel", "newfolder", "up"],
    "sai": ["group_paint", "hand",
            "group_window", "pin", "transparency", "mini",
            "group_dialog", "ok", "cancel", "up", "down"],
    "krita": ["group_paint", "brush", "eraser", "picker", "fill", "select", "move", "transform",
              "group_edit", "undo", "redo", "deselect", "selectall", "invert", "save",
              "group_view", "zoomin", "zoomout", "zoom100", "rotateleft", "rotateright", "flip",
              "group_brush", "sizeup", "sizedown", "swapcolors",
              "group_layers", "layernew", "layerduplicate", "layermerge",
              "group_window", "pin", "transparency", "mini"],
    "gimp": ["group_paint", "brush", "eraser", "picker", "fill", "select", "lasso", "move", "transform",
             "group_edit", "undo", "redo", "deselect", "selectall", "invert", "save",
             "group_view", "zoomin", "zoomout", "zoomfit", "zoom100", "rotatereset",
             "group_brush", "sizeup", "sizedown", "swapcolors",
             "group_layers", "layernew", "layerduplicate",
             "group_window", "pin", "transparency", "mini",
             "group_dialog", "ok", "cancel", "up", "down"],
}

# ---------------------------------------------------------------- drawing

SAMPLES = 4


def tile():
    return box(1.0, 1.0, 23.0, 23.0, 5.5)


def render(name, size):
    """RGBA rows (straight alpha, 0-255) of one icon."""
    top, bottom = PALETTE[FAMILY[name]]
    layers = GLYPHS[name]()
    glyph_all = union(*[shape for shape, _, _ in layers])
    tile_shape = tile()
    scale = GRID / size
    step = 1.0 / SAMPLES
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0.0  # premultiplied, accumulated over samples
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) * step) * scale
                    y = (py + (sy + 0.5) * step) * scale
                    cr = cg = cb = ca = 0.0
                    if tile_shape(x, y) <= 0:
                        t = (y - 1.0) / 22.0
                        base = [top[i] + (bottom[i] - top[i]) * t for i in range(3)]
                        cr, cg, cb, ca = base[0], base[1], base[2], 1.0
                        # A soft shadow under the glyph gives it a little lift.
                        if glyph_all(x, y - 0.55) <= 0:
                            k = 0.16
                            cr, cg, cb = cr * (1 - k), cg * (1 - k), cb * (1 - k)
                        for shape, colour, opacity in layers:
                            if shape(x, y) <= 0:
                                c = bottom if colour == "dark" else colour
                                cr = c[0] * opacity + cr * (1 - opacity)
                                cg = c[1] * opacity + cg * (1 - opacity)
                                cb = c[2] * opacity + cb * (1 - opacity)
                    r, g, b, a = r + cr * ca, g + cg * ca, b + cb * ca, a + ca
            n = SAMPLES * SAMPLES
            if a > 0:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                row += bytes((0, 0, 0, 0))
        rows.append(bytes(row))
    return rows


def write_png(path, width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def contact_sheet(path, icons, size, zoom):
    """All icons, enlarged without smoothing, on a light and on a dark band."""
    columns = 8
    cell = size * zoom + 8
    lines = (len(icons) + columns - 1) // columns
    width, band = columns * cell, lines * cell
    pixels = [[(246, 246, 248) if y < band else (40, 42, 48) for _ in range(width)] for y in range(2 * band)]
    for index, (name, rows) in enumerate(icons):
        for offset in (0, band):
            ox, oy = (index % columns) * cell + 4, (index // columns) * cell + 4 + offset
            for y in range(size * zoom):
                src = rows[y // zoom]
                for x in range(size * zoom):
                    i = (x // zoom) * 4
                    alpha = src[i + 3] / 255
                    under = pixels[oy + y][ox + x]
                    pixels[oy + y][ox + x] = tuple(round(src[i + k] * alpha + under[k] * (1 - alpha)) for k in range(3))
    rows = [bytes(v for p in line for v in (*p, 255)) for line in pixels]
    write_png(path, width, 2 * band, rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--presets", default=os.path.join(here, "..", "..", "presets"), help="the presets folder")
    parser.add_argument("--size", type=int, default=24, help="icon width and height in pixels")
    parser.add_argument("--sheet", help="also write a contact sheet of every icon to this PNG file")
    parser.add_argument("--zoom", type=int, default=4, help="enlargement of the contact sheet")
    args = parser.parse_args()

    drawn = {}
    for preset, names in PRESETS.items():
        folder = os.path.join(args.presets, preset, "icons")
        os.makedirs(folder, exist_ok=True)
        for name in names:
            if name not in drawn:
                drawn[name] = render(name, args.size)
            write_png(os.path.join(folder, name + ".png"), args.size, args.size, drawn[name])
    if args.sheet:
        contact_sheet(args.sheet, sorted(drawn.items()), args.size, args.zoom)


if __name__ == "__main__":
    main()
