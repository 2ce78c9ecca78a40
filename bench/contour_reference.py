"""Reference for the contour benchmark: filled contours or contour lines of z = sin(x) cos(y) on an n x n grid
with the given number of levels, drawn to a 1920 x 1080 PNG. Prints the mean seconds per drawing."""
import os
import sys
import tempfile
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402


def main():
    n, levels, style, iterations = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], int(sys.argv[4])
    axis = np.linspace(0.0, 10.0, n + 1)
    x, y = np.meshgrid(axis, axis)
    z = np.sin(x) * np.cos(y)
    bounds = np.linspace(-1.0, 1.0, levels + 1)
    path = os.path.join(tempfile.gettempdir(), "contour-reference-bench.png")
    start = time.perf_counter()
    for _ in range(iterations):
        figure = plt.figure(figsize=(19.2, 10.8), dpi=100)
        axes = figure.add_subplot(1, 1, 1)
        if style == "bands":
            axes.contourf(x, y, z, levels=bounds)
        else:
            axes.contour(x, y, z, levels=bounds)
        figure.savefig(path, dpi=100)
        plt.close(figure)
    print((time.perf_counter() - start) / iterations)
    os.remove(path)


if __name__ == "__main__":
    main()
