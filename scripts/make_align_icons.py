#!/usr/bin/env python3
"""Writes the note dialog's text-alignment icons (16x16, one bit deep) into plotter/resources/.

Each icon shows four lines of text, long and short in turn, aligned left, centred or right; every other pixel is
transparent. Run it again after changing the pictures and commit the .ico files it writes.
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


if __name__ == "__main__":
    main()
