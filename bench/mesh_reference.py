"""Reference for the mesh benchmark: n points of the plastic sequence over [0, 10] x [0, 10] with
z = sin(x) cos(y), triangulated and drawn by plot_trisurf, lit, in a colour map ("trisurf"), or drawn by scatter as
small markers coloured by z in depth order ("scatter"), seen from 30 degrees elevation, to a 1920 x 1080 PNG.
Prints the mean seconds per drawing and the peak resident memory in megabytes."""
import os
import resource
import sys
import tempfile
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402


def points(n):
    g = 1.32471795724474602596
    k = np.arange(n, dtype=np.float64)
    x = 10 * np.fmod(0.5 + k / g, 1.0)
    y = 10 * np.fmod(0.5 + k / (g * g), 1.0)
    return x, y, np.sin(x) * np.cos(y)


def main():
    kind, n, iterations = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    x, y, z = points(n)
    path = os.path.join(tempfile.gettempdir(), "mesh-reference-bench.png")
    start = time.perf_counter()
    for _ in range(iterations):
        figure = plt.figure(figsize=(19.2, 10.8), dpi=100)
        axes = figure.add_subplot(1, 1, 1, projection="3d")
        axes.view_init(elev=30, azim=30)
        if kind == "trisurf":
            axes.plot_trisurf(x, y, z, cmap="viridis", shade=True, linewidth=0)
        else:
            axes.scatter(x, y, z, c=z, cmap="viridis", s=4, depthshade=True)
        figure.savefig(path, dpi=100)
        plt.close(figure)
    print((time.perf_counter() - start) / iterations, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0)
    os.remove(path)


if __name__ == "__main__":
    main()
