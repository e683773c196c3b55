#!/usr/bin/env python3
"""Draws Tolvane's program icon and its built-in mini-mode cover picture.

The mark is the bar itself: a narrow rounded white bar standing on the brand tile,
with a grip of three dots on top and a column of key caps, one of them lit in amber as if just
pressed. It uses the shapes and the PNG writer of draw_icons.py, so it matches the
presets' icons and Pidlens's icon. Sizes up to 64 pixels are stored as 32-bit bitmaps
with alpha, which every Windows version reads; 256 pixels as PNG. Standard library
only; the same run always gives the same bytes.

    python3 tools/icons/draw_tolvane_icon.py             # writes apps/tolvane/tolvane.ico and mini.png
    python3 tools/icons/draw_tolvane_icon.py --png p.png  # also the 256-pixel drawing to look at
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import draw_icons as icons  # noqa: E402
import draw_pidlens_icon as ico  # noqa: E402

BITMAP_SIZES = (16, 20, 24, 32, 40, 48, 64)
PNG_SIZE = 256
COVER_SIZE = 40

TOP, BOTTOM = icons.PALETTE["brand"]
AMBER = (0xFF, 0xB3, 0x2E)
CAP = (0x6A, 0x55, 0xE8)  # a key cap: the tile's violet, a shade lighter so it reads on white

# On the 24-unit grid. Edges sit on multiples of 1.5 units, whole pixels at 16, 32, 48,
# 64 and 256 pixels, so the key caps stay sharp where they are smallest.
BAR = (6.0, 3.0, 18.0, 21.0)  # the shortcut bar
GRIP = tuple((x, 4.5, x + 1.5, 6.0) for x in (9.0, 11.25, 13.5))
SMALL_GRIP = (10.5, 4.5, 13.5, 6.0)  # below 32 pixels the middle dot would fall across a pixel edge
CAPS = ((7.5, 7.5, 16.5, 10.5), (7.5, 12.0, 16.5, 15.0), (7.5, 16.5, 16.5, 19.5))
LIT = 1  # the key cap that is lit
DETAIL_FROM = 48  # from this size in pixels each key cap shows an icon and a caption


def mark(size):
    """Layers (shape, colour, opacity) of the mark, drawn in order over the tile, for a
    drawing where the 24-unit grid spans size pixels."""
    x0, y0, x1, y1 = BAR
    grip = GRIP if size >= 32 else (SMALL_GRIP,)
    layers = [(icons.box(x0, y0, x1, y1, 2.4), icons.WHITE, 1),
              (icons.union(*[icons.box(*dot, 0.5) for dot in grip]), CAP, 0.4)]
    for index, cap in enumerate(CAPS):
        layers.append((icons.box(*cap, 1.0), AMBER if index == LIT else CAP, 1))
    if size >= DETAIL_FROM:
        # Half a cap's height of room around the icon; the caption is two pixels thick
        # at 48 and 64 pixels, centred on a pixel edge.
        caption = 1.0 if size <= 48 else 0.75
        for cx0, cy0, cx1, cy1 in CAPS:
            middle = (cy0 + cy1) / 2
            layers.append((icons.box(cx0 + 0.75, cy0 + 0.75, cx0 + 2.25, cy1 - 0.75, 0.4), icons.WHITE, 1))
            layers.append((icons.box(cx0 + 3.0, middle - caption / 2, cx1 - 0.75, middle + caption / 2, caption / 2),
                           icons.WHITE, 0.7))
    return layers


def shade(colour, k):
    return tuple(c * (1 - k) for c in colour)


def render(width, tile, grid_pixels=None, origin=0.0, shadow=None):
    """RGBA rows (straight alpha) of a width x width drawing of the mark on a tile.

    The 24-unit grid spans grid_pixels pixels (all of the drawing unless given) and
    starts origin pixels in from the top left corner; shadow, if given, is a soft shape
    drawn under the tile.
    """
    grid_pixels = grid_pixels or width
    layers = mark(grid_pixels)
    bar = layers[0][0]
    scale = icons.GRID / grid_pixels
    samples = icons.SAMPLES
    step = 1.0 / samples
    rows = []
    for py in range(width):
        row = bytearray()
        for px in range(width):
            r = g = b = a = 0.0  # premultiplied, accumulated over samples
            for sy in range(samples):
                for sx in range(samples):
                    x = (px - origin + (sx + 0.5) * step) * scale
                    y = (py - origin + (sy + 0.5) * step) * scale
                    cr = cg = cb = ca = 0.0
                    if tile(x, y) <= 0:
                        t = max(0.0, min(1.0, (y - 1.0) / 22.0))
                        colour = tuple(TOP[i] + (BOTTOM[i] - TOP[i]) * t for i in range(3))
                        # The bar casts a short shadow down the tile, so it stands up from it.
                        if bar(x - 0.25, y - 0.7) <= 0:
                            colour = shade(colour, 0.22)
                        for shape, paint, opacity in layers:
                            if shape(x, y) <= 0:
                                colour = tuple(paint[i] * opacity + colour[i] * (1 - opacity) for i in range(3))
                        cr, cg, cb, ca = colour[0], colour[1], colour[2], 1.0
                    elif shadow is not None:
                        depth = -shadow(x, y)
                        if depth > 0:
                            cr = cg = cb = 0.0
                            ca = 0.3 * min(1.0, depth / 1.5)
                    r, g, b, a = r + cr * ca, g + cg * ca, b + cb * ca, a + ca
            n = samples * samples
            if a > 0:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                row += bytes((0, 0, 0, 0))
        rows.append(bytes(row))
    return rows


# The cover draws the mark as the 32-pixel icon does, every edge on a whole pixel, on a
# roomier tile with rounder corners that fills the 40 pixels but for a soft shadow below.
COVER_MARK_PIXELS = 32
COVER_ORIGIN = (COVER_SIZE - COVER_MARK_PIXELS) / 2


def cover():
    unit = icons.GRID / COVER_MARK_PIXELS
    edge = -COVER_ORIGIN * unit  # the drawing's edge in grid units
    tile = icons.box(edge + 0.5 * unit, edge + 0.5 * unit, 24 - edge - 0.5 * unit, 24 - edge - 2.5 * unit, 7.5)
    shadow = icons.box(edge + 1.0 * unit, edge + 1.5 * unit, 24 - edge - 1.0 * unit, 24 - edge, 7.5)
    return render(COVER_SIZE, tile, COVER_MARK_PIXELS, COVER_ORIGIN, shadow)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    app = os.path.join(here, "..", "..", "apps", "tolvane")
    parser.add_argument("--out", default=os.path.join(app, "tolvane.ico"))
    parser.add_argument("--cover", default=os.path.join(app, "mini.png"))
    parser.add_argument("--png", help="also write the largest drawing to this PNG file")
    args = parser.parse_args()

    entries = [(size, ico.bitmap_entry(size, render(size, icons.tile()))) for size in BITMAP_SIZES]
    large = render(PNG_SIZE, icons.tile())
    entries.append((PNG_SIZE, ico.png_entry(PNG_SIZE, large)))
    ico.write_ico(args.out, entries)
    icons.write_png(args.cover, COVER_SIZE, COVER_SIZE, cover())
    if args.png:
        icons.write_png(args.png, PNG_SIZE, PNG_SIZE, large)


if __name__ == "__main__":
    main()
