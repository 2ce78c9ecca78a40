#!/usr/bin/env python3
"""Writes the pictures of the program's buttons into plotter/resources/.

- toolbar/tool_*.ico: the 19 toolbar buttons, each at 16x16 and 24x24, 32 bits with alpha (the tools library);
- toolbar_small.bmp, toolbar_large.bmp: the same pictures as the toolbar's bitmap strips of 19 cells (21x19 and
  28x27), each in three rows: the mask (white where the face shows through), the picture on black, and the dark
  parts of the picture on white, from which the disabled look is embossed;
- text_*.ico: the text-style buttons of the text dialogs (subscript, superscript, symbol, bold, italic, underline,
  double size, colour), 16x16;
- errorbar_*.ico: the error bar display buttons (none, plus, minus, both; vertical and horizontal), 32x32.

Every picture is drawn here from a few shapes on a 16-unit square (y down), scaled to the size it is wanted at.
Run it again after changing a picture and commit the files it writes.
"""
import math
import os
import struct

BLACK = (0, 0, 0)
GREY = (128, 128, 128)
LIGHT = (192, 192, 192)
GRID = (144, 144, 144)
WHITE = (255, 255, 255)
NAVY = (0, 0, 128)
BLUE = (0, 64, 200)
SKY = (160, 208, 240)
RED = (208, 0, 0)
PINK = (240, 128, 128)
GREEN = (0, 144, 0)
YELLOW = (248, 216, 0)
PAPER = (255, 248, 176)


# Shapes: each answers whether the point (u, v) of the 16-unit square is covered.
def segment_distance(u, v, a, b):
    (x0, y0), (x1, y1) = a, b
    dx, dy = x1 - x0, y1 - y0
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((u - x0) * dx + (v - y0) * dy) / length))
    return math.hypot(u - (x0 + t * dx), v - (y0 + t * dy))


def line(points, colour, width=1.0):
    def covers(u, v):
        return any(segment_distance(u, v, a, b) <= width / 2 + 1e-9 for a, b in zip(points, points[1:]))
    return covers, colour


def rect(x0, y0, x1, y1, colour):
    return (lambda u, v: x0 <= u < x1 and y0 <= v < y1), colour


def frame(x0, y0, x1, y1, colour, width=1.0):
    def covers(u, v):
        inside = x0 <= u < x1 and y0 <= v < y1
        inner = x0 + width <= u < x1 - width and y0 + width <= v < y1 - width
        return inside and not inner
    return covers, colour


def boxed(x0, y0, x1, y1, fill, outline=BLACK):
    return [rect(x0, y0, x1, y1, fill), frame(x0, y0, x1, y1, outline)]


def disc(cx, cy, r, colour):
    return (lambda u, v: math.hypot(u - cx, v - cy) <= r), colour


def ring(cx, cy, r, colour, width=1.0):
    return (lambda u, v: abs(math.hypot(u - cx, v - cy) - r) <= width / 2), colour


def polygon(points, colour):
    def covers(u, v):
        inside = False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > v) != (y1 > v) and u < x0 + (v - y0) * (x1 - x0) / (y1 - y0):
                inside = not inside
        return inside
    return covers, colour


# The plot buttons share axes and a curve.
AXES = line([(2.5, 1), (2.5, 13.5), (15, 13.5)], BLACK)
CURVE = line([(3.5, 11.5), (6.5, 5.5), (9.5, 9.5), (14.5, 3.5)], RED)
VERTICAL_GRID = [line([(x, 1), (x, 13)], GRID) for x in (6.5, 10.5, 14.5)]
HORIZONTAL_GRID = [line([(3, y), (15, y)], GRID) for y in (2.5, 5.5, 8.5)]


def magnifier(plus):
    shapes = [disc(6.5, 6.5, 4.5, SKY), ring(6.5, 6.5, 4.5, BLACK, 1.4), line([(10, 10), (14.5, 14.5)], BLACK, 2.5),
              line([(4.5, 6.5), (8.5, 6.5)], BLACK)]
    if plus:
        shapes.append(line([(6.5, 4.5), (6.5, 8.5)], BLACK))
    return shapes


TOOLBAR = [  # in button order, with the icon id of the tools library
    (102, "save", [rect(1, 1, 15, 15, NAVY), rect(4, 1, 12, 7, WHITE), line([(5, 3.5), (11, 3.5)], GREY),
                   rect(4, 10, 12, 15, LIGHT), rect(8, 11, 10, 14, NAVY)]),
    (103, "print", boxed(4, 1, 12, 7, WHITE) + boxed(1, 6, 15, 12, LIGHT) + boxed(4, 10, 12, 15, WHITE)
     + [rect(12, 7.5, 14, 9, GREEN)]),
    (106, "copy_picture", boxed(1, 1, 10, 11, WHITE) + boxed(6, 5, 15, 15, WHITE)
     + [line([(7.5, 13.5), (9.5, 9.5), (11.5, 11.5), (13.5, 6.5)], RED)]),
    (108, "erase", [polygon([(2, 10), (8, 4), (14, 10), (8, 16)], PINK), polygon([(2, 10), (5, 7), (11, 13), (8, 16)], WHITE),
                    line([(2, 10), (8, 4), (14, 10), (8, 16), (2, 10)], BLACK), line([(5, 7), (11, 13)], BLACK)]),
    (111, "note", boxed(2, 1, 14, 15, PAPER) + [line([(4, y), (12, y)], BLACK) for y in (4.5, 7.5, 10.5)]),
    (112, "fonts", [line([(2.5, 14.5), (8, 1.5), (13.5, 14.5)], BLACK, 2.0), line([(5, 10.5), (11, 10.5)], BLACK, 1.5)]),
    (113, "axes_only", [AXES, CURVE]),
    (114, "grid_lines", VERTICAL_GRID + HORIZONTAL_GRID + [AXES, CURVE]),
    (115, "box", [frame(2, 1, 15, 14, BLACK), CURVE]),
    (131, "vertical_grid", VERTICAL_GRID + [AXES, CURVE]),
    (132, "horizontal_grid", HORIZONTAL_GRID + [AXES, CURVE]),
    (116, "styles", [line([(1, 13.5), (15, 2.5)], BLUE), rect(1.5, 10.5, 5.5, 14.5, BLACK), disc(8, 8, 2.2, RED),
                     polygon([(11.5, 6), (13.5, 1.5), (15.5, 6)], GREEN)]),
    (117, "colors", boxed(1, 1, 8, 8, RED) + boxed(8, 1, 15, 8, GREEN) + boxed(1, 8, 8, 15, BLUE)
     + boxed(8, 8, 15, 15, YELLOW)),
    (121, "list_peaks", [line([(1, 14.5), (5, 12.5), (8, 4.5), (11, 12.5), (15, 14.5)], BLACK),
                         polygon([(6, 0.5), (10, 0.5), (8, 3)], RED)]),
    (123, "interpolate", [line([(1, 14.5), (15, 1.5)], BLUE), line([(9.5, 8), (9.5, 15)], GREY),
                          line([(1, 7.5), (9, 7.5)], GREY), disc(9.5, 7.5, 1.8, RED)]),
    (124, "scan", [line([(1, 12.5), (5, 9.5), (11, 8.5), (15, 3.5)], BLUE), line([(8.5, 1), (8.5, 16)], RED),
                   line([(1, 8.5), (16, 8.5)], RED), ring(8.5, 8.5, 3, RED)]),
    (126, "zoom_in", magnifier(True)),
    (127, "zoom_out", magnifier(False)),
    (128, "help", [polygon([(2, 1), (2, 13), (5, 10), (7.5, 15), (9.5, 14), (7, 9), (11, 9)], BLACK),
                   line([(10, 3), (11, 1.5), (13.5, 1.5), (14.5, 3), (14.5, 4.5), (12.5, 6.5), (12.5, 9)], BLUE, 1.5),
                   disc(12.5, 12, 1, BLUE)]),
]

TEXT_STYLES = [  # the buttons 16 to 23 of the text dialogs
    ("subscript", [line([(2, 3), (8, 11)], BLACK, 1.4), line([(8, 3), (2, 11)], BLACK, 1.4),
                   line([(10, 9.5), (11, 8.5), (13, 8.5), (14, 9.5), (14, 10.5), (10.5, 14), (14.5, 14)], BLUE)]),
    ("superscript", [line([(2, 6), (8, 14)], BLACK, 1.4), line([(8, 6), (2, 14)], BLACK, 1.4),
                     line([(10, 2.5), (11, 1.5), (13, 1.5), (14, 2.5), (14, 3.5), (10.5, 7), (14.5, 7)], BLUE)]),
    ("symbol", [line([(12.5, 2.5), (3.5, 2.5), (8.5, 8), (3.5, 13.5), (12.5, 13.5)], BLACK, 1.5)]),
    ("bold", [line([(4.5, 2), (4.5, 14)], BLACK, 2.5),
              line([(4, 2.5), (10, 2.5), (12, 4.5), (12, 6), (10, 8), (4, 8)], BLACK, 2.2),
              line([(4, 8), (11, 8), (13, 10), (13, 11.5), (11, 13.5), (4, 13.5)], BLACK, 2.2)]),
    ("italic", [line([(6.5, 14), (9.5, 2)], BLACK, 1.4), line([(7.5, 2.5), (12.5, 2.5)], BLACK),
                line([(3.5, 13.5), (8.5, 13.5)], BLACK)]),
    ("underline", [line([(4.5, 1.5), (4.5, 9.5), (6.5, 11.5), (9.5, 11.5), (11.5, 9.5), (11.5, 1.5)], BLACK, 1.4),
                   line([(2.5, 14.5), (13.5, 14.5)], BLUE)]),
    ("double", [line([(1, 14.5), (3.5, 8.5), (6, 14.5)], BLACK), line([(2.2, 12.5), (4.8, 12.5)], BLACK),
                line([(6.5, 14.5), (11, 1.5), (15.5, 14.5)], BLACK, 1.4), line([(8.5, 10.5), (13.5, 10.5)], BLACK)]),
    ("colours", [polygon([(2, 15), (2, 6), (3.5, 2), (5, 6), (5, 15)], RED),
                 polygon([(6.5, 15), (6.5, 6), (8, 2), (9.5, 6), (9.5, 15)], GREEN),
                 polygon([(11, 15), (11, 6), (12.5, 2), (14, 6), (14, 15)], BLUE)]),
]


def error_bar(direction, display):
    """A data point and, for plus, minus or both, the error bar with its cap; vertical bars grow upward for plus."""
    shapes = [rect(6.5, 6.5, 9.5, 9.5, BLACK)]
    ends = {"plus": [1.5], "minus": [14.5], "both": [1.5, 14.5], "none": []}[display]
    for end in ends:
        if direction == "vertical":
            shapes += [line([(8, 8), (8, end)], BLUE), line([(5, end), (11, end)], BLUE)]
        else:
            far = 16 - end
            shapes += [line([(8, 8), (far, 8)], BLUE), line([(far, 5), (far, 11)], BLUE)]
    return shapes


ERROR_BARS = [(201 + 4 * k + m, "%s_%s" % (direction, display), error_bar(direction, display))
              for k, direction in enumerate(("vertical", "horizontal"))
              for m, display in enumerate(("none", "plus", "minus", "both"))]


def render(shapes, size):
    """Rows of pixels, None where nothing is drawn."""
    pixels = [[None] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            u, v = (x + 0.5) * 16 / size, (y + 0.5) * 16 / size
            for covers, colour in shapes:
                if covers(u, v):
                    pixels[y][x] = colour
    return pixels


def mask_rows(pixels):
    """The AND mask, rows bottom-up, one bit a pixel (1 transparent), each row padded to four bytes."""
    out = b""
    width = len(pixels[0])
    stride = (width + 31) // 32 * 4
    for row in reversed(pixels):
        bits = bytearray(stride)
        for x, p in enumerate(row):
            if p is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += bytes(bits)
    return out


def icon_image(pixels):
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((0, 0, 0, 0)) if p is None else bytes((p[2], p[1], p[0], 255))
                      for row in reversed(pixels) for p in row)
    return header + colour + mask_rows(pixels)


def icon_file(images):
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    data = b""
    for pixels in images:
        image = icon_image(pixels)
        size = len(pixels)
        directory += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
        data += image
    return directory + data


def bitmap_file(rows):
    """A 24-bit bitmap file of the rows (top-down lists of colours)."""
    width, height = len(rows[0]), len(rows)
    stride = (width * 3 + 3) // 4 * 4
    body = b""
    for row in reversed(rows):
        line_bytes = b"".join(bytes((p[2], p[1], p[0])) for p in row)
        body += line_bytes + b"\0" * (stride - len(line_bytes))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 0, 0, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(body), 0, 0, 14 + len(header)) + header + body


def dark(colour):
    return colour is not None and 30 * colour[0] + 59 * colour[1] + 11 * colour[2] < 160 * 100


def strip(cell_width, cell_height):
    """The 19 pictures side by side in three rows: mask, picture, dark parts; each centred in its cell."""
    side = min(cell_width, cell_height)
    left, top = (cell_width - side) // 2, (cell_height - side) // 2
    rows = [[WHITE] * (19 * cell_width) for _ in range(cell_height)]
    rows += [[BLACK] * (19 * cell_width) for _ in range(cell_height)]
    rows += [[WHITE] * (19 * cell_width) for _ in range(cell_height)]
    for n, (_, _, shapes) in enumerate(TOOLBAR):
        pixels = render(shapes, side)
        for y in range(side):
            for x in range(side):
                p = pixels[y][x]
                at = n * cell_width + left + x
                if p is not None:
                    rows[top + y][at] = BLACK
                    rows[cell_height + top + y][at] = p
                if dark(p):
                    rows[2 * cell_height + top + y][at] = BLACK
    return rows


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "plotter", "resources")
    os.makedirs(os.path.join(folder, "toolbar"), exist_ok=True)

    def write(name, data):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)

    for _, name, shapes in TOOLBAR:
        write(os.path.join("toolbar", "tool_%s.ico" % name), icon_file([render(shapes, 16), render(shapes, 24)]))
    write("toolbar_small.bmp", bitmap_file(strip(21, 19)))
    write("toolbar_large.bmp", bitmap_file(strip(28, 27)))
    for name, shapes in TEXT_STYLES:
        write("text_%s.ico" % name, icon_file([render(shapes, 16)]))
    for _, name, shapes in ERROR_BARS:
        write("errorbar_%s.ico" % name, icon_file([render(shapes, 32)]))


if __name__ == "__main__":
    main()
