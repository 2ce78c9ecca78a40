#!/usr/bin/env python3
"""Writes the dialogs' small icons (16x16, one bit deep) into plotter/resources/.

The note dialog's text-alignment icons show four lines of text, long and short in turn, aligned left, centred or
right. The print-border icons show a page's outline dotted and the one border line they stand for drawn solid.
Every other pixel is transparent. Run it again after changing the pictures and commit the .ico files it writes.
"""
import os
import struct

SIZE = 16
ROWS = (3, 6, 9, 12)      # the lines' rows, top down
LENGTHS = (12, 8, 12, 6)  # their lengths
MARGIN = 2


def line_span(align, length):
    if align == "left":
        start = MARGIN
    elif align == "right":
        start = SIZE - MARGIN - length
    else:
        start = (SIZE - length) // 2
    return start, start + length


def inked(align):
    dots = set()
    for row, length in zip(ROWS, LENGTHS):
        first, end = line_span(align, length)
        for x in range(first, end):
            dots.add((x, row))
    return dots


BORDER_LOW, BORDER_HIGH = 2, 13  # the page outline's rows and columns


def border_dots(border):
    """The dotted page with the solid line of the border: left, top, right, bottom, horz (inner) or vert (inner)."""
    low, high, middle = BORDER_LOW, BORDER_HIGH, (BORDER_LOW + BORDER_HIGH) // 2
    dots = set()
    for k in range(low, high + 1, 2):
        dots.update({(k, low), (k, high), (low, k), (high, k)})
    solid = {
        "left": [(low, k) for k in range(low, high + 1)],
        "top": [(k, low) for k in range(low, high + 1)],
        "right": [(high, k) for k in range(low, high + 1)],
        "bottom": [(k, high) for k in range(low, high + 1)],
        "horz": [(k, middle) for k in range(low, high + 1)],
        "vert": [(middle, k) for k in range(low, high + 1)],
    }
    dots.update(solid[border])
    return dots


def packed_rows(bit):
    """Rows bottom-up, one bit a pixel, each row padded to four bytes."""
    out = b""
    for y in reversed(range(SIZE)):
        value = 0
        for x in range(SIZE):
            value = (value << 1) | bit(x, y)
        out += struct.pack(">H", value) + b"\0\0"
    return out


def icon_file(dots):
    colour = packed_rows(lambda x, y: 0)  # black where drawn; masked elsewhere
    mask = packed_rows(lambda x, y: 0 if (x, y) in dots else 1)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack("<II", 0x000000, 0xFFFFFF)
    image = header + palette + colour + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, 1, 1, len(image), 22)
    return directory + image


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "plotter", "resources")
    for align in ("left", "centre", "right"):
        with open(os.path.join(folder, "align_%s.ico" % align), "wb") as f:
            f.write(icon_file(inked(align)))
    for border in ("left", "top", "right", "bottom", "horz", "vert"):
        with open(os.path.join(folder, "border_%s.ico" % border), "wb") as f:
            f.write(icon_file(border_dots(border)))


if __name__ == "__main__":
    main()
