#!/usr/bin/env python3
"""Draws the program's icon, src/program/win32/brackenmoor.ico: a gold cash coin with a
square hole on a red tile, at 16, 20, 24, 32, 40, 48, 64 and 256 pixels.

Only the standard library: every picture is computed from the same shapes (signed
distances, 8 x 8 samples a pixel below 64 pixels, 4 x 4 above), so the small sizes are
drawn, not shrunk. Sizes below 256 are 32-bit bitmaps with a mask, which every Windows
reads; 256 is a PNG, as Windows Vista and later expect. The output is the same bytes on
every run.

    tools/make_icon.py [OUTPUT.ico] [--png DIR]   (--png also writes each size as a PNG)
"""
import math
import os
import struct
import sys
import zlib

SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "src", "shell", "win32", "brackenmoor.ico")

# Colours (r, g, b).
RED_TOP = (222, 56, 44)
RED_BOTTOM = (160, 24, 24)
GOLD_LIGHT = (255, 222, 110)
GOLD_DARK = (214, 150, 30)
RIM = (150, 92, 10)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def rounded_square(x, y, half, radius):
    """Signed distance to a square of half-side `half` centred on 0, corners rounded."""
    qx = abs(x) - half + radius
    qy = abs(y) - half + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def sample(x, y, size):
    """Colour and alpha of the point (x, y) of the unit square (0..1, y down)."""
    cx, cy = x - 0.5, y - 0.5
    # Small pictures get thicker lines, so that they survive at 16 pixels.
    line = max(0.035, 1.1 / size)
    # The tile.
    if rounded_square(cx, cy, 0.47, 0.16) > 0:
        return None
    colour = mix(RED_TOP, RED_BOTTOM, y)
    r = math.hypot(cx, cy)
    hole = rounded_square(cx, cy, 0.105, 0.015)
    coin = 0.40
    if r <= coin and hole > 0:
        # Light from the top left across the coin.
        colour = mix(GOLD_LIGHT, GOLD_DARK, (cx + cy) / (2 * coin) + 0.45)
        if r > coin - line:  # outer rim
            colour = RIM
        elif size >= 32 and abs(r - 0.29) < line * 0.5:  # inner ring of a cash coin
            colour = mix(colour, RIM, 0.8)
        elif hole < line:  # the raised rim around the hole
            colour = RIM
    return colour


def render(size):
    n = 8 if size < 64 else 4
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(n):
                for sx in range(n):
                    c = sample((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size, size)
                    if c is not None:
                        covered += 1
                        for i in range(3):
                            acc[i] += c[i]
            if covered:
                rgb = tuple(int(round(acc[i] / covered)) for i in range(3))
                alpha = int(round(255 * covered / (n * n)))
            else:
                rgb, alpha = (0, 0, 0), 0
            row.append(rgb + (alpha,))
        pixels.append(row)
    return pixels


def png_bytes(pixels):
    size = len(pixels)
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def bitmap_bytes(pixels):
    """A 32-bit icon image: header, BGRA rows bottom-up, then the 1-bit mask (1 = clear)."""
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((p[2], p[1], p[0], p[3])) for row in reversed(pixels) for p in row)
    stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + bytes(mask)


def main(argv):
    out = DEFAULT_OUT
    png_dir = None
    args = list(argv)
    while args:
        a = args.pop(0)
        if a == "--png":
            png_dir = args.pop(0)
        else:
            out = a
    images = []
    for size in SIZES:
        pixels = render(size)
        images.append((size, png_bytes(pixels) if size >= 256 else bitmap_bytes(pixels)))
        if png_dir:
            os.makedirs(png_dir, exist_ok=True)
            with open(os.path.join(png_dir, "icon-%d.png" % size), "wb") as f:
                f.write(png_bytes(pixels))
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, blob in images:
        dim = 0 if size >= 256 else size
        data += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    data += b"".join(blob for _, blob in images)
    with open(out, "wb") as f:
        f.write(data)
    print("make_icon: wrote %s (%d bytes, sizes %s)" % (os.path.normpath(out), len(data),
                                                       ", ".join(str(s) for s in SIZES)))


if __name__ == "__main__":
    main(sys.argv[1:])
