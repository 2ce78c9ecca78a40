// Documents drawn into pixel canvases as their windows draw them, the plain settings their picture tests start
// from, and where the drawing rules put a data point of a parallel 3D view.
#ifndef KORVEX_PAINTER_TESTS_PICTURE_FIXTURE_H
#define KORVEX_PAINTER_TESTS_PICTURE_FIXTURE_H

#include <functional>
#include <string>
#include <vector>

#include "documents/plot_document.h"
#include "pixel_canvas.h"

// Round half away from zero.
int Nearest(double v);
// A scale factor of the view: 0 counts as 1.
double Factor(double f);

// Draws document 1 into the whole canvas as its window does; a failure's text goes to *failure when given.
bool PaintDocument(PixelCanvas &canvas, std::string *failure = nullptr);
// The rectangle a cropped copy of document 1 keeps, as its window's drawing into the whole canvas records it: the
// drawing's content widened by 10 on every side.
RECT WindowCropRect(PixelCanvas &canvas);

// Document 1 (or `document`) as a grid of nx x ny cells over [x0, x1] x [y0, y1] with z = f(x, y); the Z range
// leaves out values below -1e36 (missing).
void SetGrid(int nx, int ny, double x0, double x1, double y0, double y1, const std::function<double(double, double)> &f,
             int document = 1);
// The custom colour scheme with these colours.
void SetPalette(PlotDocument &d, const std::vector<COLORREF> &colours);
// No box axes, no legend, no backgrounds.
void SetBare(PlotDocument &d);
// The same in 3D: also no XYZ key, unit scale factors and a parallel view.
void SetBare3D(PlotDocument &d);
// A bare 3D surface view: shaded bands of one level per colour over the data's Z range, edges in `edge`, no grid,
// walls or lighting, automatic ticks.
void SetPlainSurface(PlotDocument &d, const std::vector<COLORREF> &colours, COLORREF edge);

// A colour key of two bands right of column `from`: with `shown` false neither colour is there; else the band of
// `high` stands on top of that of `low`, each one Legend character wide and ending one character left of the
// labels, which start `chars` Legend characters right of `base`; three labels are drawn.
void ExpectTwoBandKey(const PixelCanvas &canvas, const PlotDocument &d, int from, COLORREF high, COLORREF low,
                      bool shown, double base, int chars);

// A key title over the colour key: dark pixels in the Legend line whose bottom is half a line above the key's top,
// from two Legend characters left of the key's labels, when `titled`; none between that line and the key.
void ExpectKeyTitle(const PixelCanvas &canvas, const PlotDocument &d, bool titled);

// The box of a 3D view: the low and high ends of X, Y and Z.
struct ViewBox {
  double lo[3], hi[3];
};
// The displayed extents of a document.
ViewBox ExtentsBox(const PlotDocument &d);

// The parallel projection of the rules: scaled distances from the centre of the box, turned by the azimuth about Z
// and by the elevation above the X-Y plane.
void ProjectInBox(const PlotDocument &d, const ViewBox &box, double x, double y, double z, double &px, double &py);

// The fit of the projected box (all eight corners) into the plot area, centred at the largest size that fits.
struct ViewFit {
  double s, pxMin, pyMax;
  int ox, oy;
  double pxMax, pyMin;
};
ViewFit FitBox(const PlotDocument &d, const ViewBox &box);

// Device point (not rounded) of a data point.
void DevicePoint(const PlotDocument &d, const ViewBox &box, const ViewFit &f, double x, double y, double z, double &dx,
                 double &dy);

#endif
