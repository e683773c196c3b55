#!/usr/bin/env python3
"""Draws Pidlens's program icon: a process chip under a lens, as a Windows .ico file.

The drawing uses the shapes and the renderer of draw_icons.py, so it matches the
presets' icons. Sizes up to 64 pixels are stored as 32-bit bitmaps with alpha, which
every Windows version reads; 256 pixels as PNG. Standard library only.

    python3 tools/icons/draw_pidlens_icon.py            # writes apps/pidlens/pidlens.ico
    python3 tools/icons/draw_pidlens_icon.py --png p.png  # also the 256-pixel drawing to look at
"""
import argparse
import io
import os
import struct
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import draw_icons as icons  # noqa: E402

BITMAP_SIZES = (16, 20, 24, 32, 40, 48, 64)
PNG_SIZE = 256

CHIP = (4.0, 4.0, 14.5, 14.5)
LENS_CENTRE, LENS_RADIUS = (14.6, 14.6), 4.3


def pidlens():
    x0, y0, x1, y1 = CHIP
    cx, cy = LENS_CENTRE
    clear = icons.circle(cx, cy, LENS_RADIUS + 2.0)  # room around the lens so it reads at 16 pixels
    body = icons.outline(icons.box(x0, y0, x1, y1, 1.6), icons.W)
    core = icons.box(x0 + 3.0, y0 + 3.0, x0 + 6.2, y0 + 6.2, 0.7)
    pins = icons.union(*[icons.segment(p, y0 - 2.6, p, y0 - 0.6, 1.4) for p in (6.8, 9.6)],
                       *[icons.segment(x0 - 2.6, p, x0 - 0.6, p, 1.4) for p in (6.8, 9.6)])
    glass = icons.ring(cx, cy, LENS_RADIUS, icons.W + 0.3)
    handle = icons.segment(cx + LENS_RADIUS * 0.72, cy + LENS_RADIUS * 0.72, 20.6, 20.6, 2.8)
    return [
        (icons.subtract(body, clear), icons.WHITE, 1),
        (core, icons.WHITE, 1),
        (icons.subtract(pins, clear), icons.WHITE, icons.SOFT),
        (icons.circle(cx, cy, LENS_RADIUS - 0.6), icons.WHITE, 0.22),
        (icons.union(glass, handle), icons.WHITE, 1),
    ]


def render(size):
    icons.GLYPHS["pidlens"] = pidlens
    icons.FAMILY["pidlens"] = "brand"
    return icons.render("pidlens", size)


def bitmap_entry(size, rows):
    """A 32-bit DIB as an icon stores it: bottom-up BGRA rows, then an AND mask left clear (alpha decides)."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes(v for i in range(0, len(row), 4) for v in (row[i + 2], row[i + 1], row[i], row[i + 3]))
                      for row in reversed(rows))
    mask_stride = ((size + 31) // 32) * 4
    return header + pixels + bytes(mask_stride * size)


def png_entry(size, rows):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "icon.png")
        icons.write_png(path, size, size, rows)
        with open(path, "rb") as f:
            return f.read()


def write_ico(path, entries):
    """entries: (size, data) in the order they are listed."""
    out = io.BytesIO()
    out.write(struct.pack("<HHH", 0, 1, len(entries)))
    offset = 6 + 16 * len(entries)
    for size, data in entries:
        side = 0 if size >= 256 else size  # 0 stands for 256
        out.write(struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset))
        offset += len(data)
    for _, data in entries:
        out.write(data)
    with open(path, "wb") as f:
        f.write(out.getvalue())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "apps", "pidlens", "pidlens.ico"))
    parser.add_argument("--png", help="also write the largest drawing to this PNG file")
    args = parser.parse_args()

    entries = [(size, bitmap_entry(size, render(size))) for size in BITMAP_SIZES]
    large = render(PNG_SIZE)
    entries.append((PNG_SIZE, png_entry(PNG_SIZE, large)))
    write_ico(args.out, entries)
    if args.png:
        icons.write_png(args.png, PNG_SIZE, PNG_SIZE, large)


if __name__ == "__main__":
    main()
