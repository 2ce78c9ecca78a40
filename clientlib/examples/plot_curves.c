/* plot_curves: plots a sine, a cosine and a damped sine through korvexlib, asks the plotter to save the document
   as curves.grf in the folder given (the current folder by default), and writes the document's picture, as the
   library returns it, to curves.png beside it. Prints where both are. Exit code 0 when all three succeeded, 1
   when the plot failed, 2 when the save was refused, 3 when the picture could not be had or written. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <korvexlib.h>
#include <winport.h>

#define POINTS 200
#define CURVES 3
#define PICTURE_WIDTH 1200
#define PICTURE_HEIGHT 800

/* Writes the bitmap to path as a PNG file; 0 when it could not. */
static int write_picture(HBITMAP bitmap, const char *path) {
  HDC dc = CreateCompatibleDC(NULL);
  if (dc == NULL) return 0;
  HGDIOBJ previous = SelectObject(dc, bitmap);
  const int written = winport_write_png(dc, path) != FALSE;
  SelectObject(dc, previous);
  DeleteDC(dc);
  return written;
}

int main(int argc, char **argv) {
  const char *folder = argc > 1 ? argv[1] : ".";
  static KorvexPlotHeader header;
  static double x[CURVES * POINTS], y[CURVES * POINTS];
  const char *legends[CURVES] = {"sin(x)", "cos(x)", "exp(-x/4) sin(2x)"};
  header.Version = 4;
  header.DataFormat = KORVEX_XY;
  header.MaxCurves = CURVES;
  header.MaxPoints = POINTS;
  header.NumCurves = CURVES;
  header.Scale = 1;
  snprintf(header.Title1, sizeof header.Title1, "Three curves from a client program");
  snprintf(header.XAxisLabel, sizeof header.XAxisLabel, "x");
  snprintf(header.YAxisLabel, sizeof header.YAxisLabel, "y");
  for (int c = 0; c < CURVES; ++c) {
    header.NP[c] = POINTS;
    header.LineType[c] = c + 1;
    snprintf(header.Legend[c], sizeof header.Legend[c], "%s", legends[c]);
    for (int i = 0; i < POINTS; ++i) {
      const double t = 10.0 * i / (POINTS - 1);
      x[c * POINTS + i] = t;
      y[c * POINTS + i] = c == 0 ? sin(t) : c == 1 ? cos(t) : exp(-t / 4) * sin(2 * t);
    }
  }
  const int document = Korvex_Plot8(&header, x, y, NULL);
  if (document <= 0) {
    fprintf(stderr, "plot_curves: the plot failed (%d)\n", document);
    return 1;
  }
  printf("plot_curves: document %d holds %d curves of %d points\n", document, CURVES, POINTS);
  char path[1024], commands[1200];
  snprintf(path, sizeof path, "%s/curves.grf", folder);
  snprintf(commands, sizeof commands, "[Directory(\"%s\")][FileSaveAs(1,\"curves\")]", folder);
  if (Korvex_Command(document, commands) != 1) {
    fprintf(stderr, "plot_curves: the plotter refused to save %s\n", path);
    return 2;
  }
  printf("plot_curves: saved %s\n", path);
  snprintf(path, sizeof path, "%s/curves.png", folder);
  HBITMAP picture = Korvex_GetBitmap(document, PICTURE_WIDTH, PICTURE_HEIGHT);
  if (picture == NULL || !write_picture(picture, path)) {
    fprintf(stderr, "plot_curves: no picture of document %d could be written to %s\n", document, path);
    if (picture != NULL) DeleteObject(picture);
    return 3;
  }
  DeleteObject(picture);
  printf("plot_curves: wrote %s\n", path);
  return 0;
}
