"""Reference for the surface benchmark: a lit surface of z = sin(x) cos(y) on an n x n grid (every cell drawn), or
n x n bars of the same data on the nodes, seen from 30 degrees elevation, drawn to a 1920 x 1080 PNG; or ("lines")
the surface with 20 contour lines on it written as a 6 x 4.5 inch SVG. Prints the mean seconds per drawing and the
peak resident memory in megabytes."""
import os
import resource
import sys
import tempfile
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402


def main():
    n, kind, iterations = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
    axis = np.linspace(0.0, 10.0, n + 1)
    x, y = np.meshgrid(axis, axis)
    z = np.sin(x) * np.cos(y)
    if kind == "bars":
        axis = np.linspace(0.0, 10.0, n)
        x, y = np.meshgrid(axis, axis)
        z = np.sin(x) * np.cos(y)
    suffix = ".svg" if kind == "lines" else ".png"
    path = os.path.join(tempfile.gettempdir(), "surface-reference-bench" + suffix)
    start = time.perf_counter()
    for _ in range(iterations):
        figure = plt.figure(figsize=(6, 4.5) if kind == "lines" else (19.2, 10.8), dpi=100)
        axes = figure.add_subplot(1, 1, 1, projection="3d")
        axes.view_init(elev=30, azim=30)
        if kind == "lines":
            axes.plot_surface(x, y, z, rcount=n + 1, ccount=n + 1, color="white", linewidth=0)
            axes.contour(x, y, z, levels=20, colors="black")
        elif kind == "surface":
            axes.plot_surface(x, y, z, rcount=n + 1, ccount=n + 1, cmap="viridis", shade=True, linewidth=0)
        else:
            step = 10.0 / n
            bottom = np.full(x.size, -1.0)
            axes.bar3d(x.ravel(), y.ravel(), bottom, 0.8 * step, 0.8 * step, z.ravel() + 1.0, shade=False)
        figure.savefig(path, dpi=100)
        plt.close(figure)
    print((time.perf_counter() - start) / iterations, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0)
    os.remove(path)


if __name__ == "__main__":
    main()
