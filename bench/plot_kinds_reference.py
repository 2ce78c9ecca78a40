"""Resident reference of the plot kinds benchmark: matplotlib's Agg backend draws what it is asked into a
1920 x 1080 PNG (the path is the first argument). Requests, one a line, each answered by "done":
  load KIND N VALUES  the data of the next drawings from the float64 file VALUES
                      (grid: the (N + 1)^2 node values of an N x N grid over [0, 10]^2, row after row;
                      points: N rows of x, y, z; groups: N groups of equal size; xy: N X values, then N Y values)
  draw                the loaded data: contour (10 bands and their lines), tricontour (the same of scattered
                      points), surface (a lit 3D surface), box (a box plot of each group) or xy (a curve)"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

LEVELS = np.linspace(-1.0, 1.0, 11)


def load(kind, n, path):
    values = np.fromfile(path, dtype=np.float64)
    if kind in ("contour", "surface"):
        axis = np.linspace(0.0, 10.0, n + 1)
        x, y = np.meshgrid(axis, axis)
        return x, y, values.reshape(n + 1, n + 1)
    if kind == "tricontour":
        return tuple(values.reshape(n, 3).T)
    if kind == "xy":
        return tuple(values.reshape(2, n))
    return list(values.reshape(n, -1))


def draw(kind, data, png):
    figure = plt.figure(figsize=(19.2, 10.8), dpi=100)
    if kind == "surface":
        axes = figure.add_subplot(1, 1, 1, projection="3d")
        axes.view_init(elev=30, azim=30)
        rows = data[2].shape[0]
        axes.plot_surface(*data, rcount=rows, ccount=rows, cmap="viridis", shade=True, linewidth=0)
    else:
        axes = figure.add_subplot(1, 1, 1)
        if kind == "contour":
            axes.contourf(*data, levels=LEVELS)
            axes.contour(*data, levels=LEVELS, colors="black", linewidths=0.5)
        elif kind == "tricontour":
            axes.tricontourf(*data, levels=LEVELS)
            axes.tricontour(*data, levels=LEVELS, colors="black", linewidths=0.5)
        elif kind == "xy":
            axes.plot(*data, linewidth=1)
        else:
            axes.boxplot(data)
    figure.savefig(png, dpi=100)
    plt.close(figure)


def main():
    png = sys.argv[1]
    kind, data = None, None
    for line in sys.stdin:
        words = line.split()
        if words[0] == "load":
            kind, data = words[1], load(words[1], int(words[2]), words[3])
        else:
            draw(kind, data, png)
        sys.stdout.write("done\n")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
