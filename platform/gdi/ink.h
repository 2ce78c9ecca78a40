// The selected pen and brush of a DC turned into what the rasteriser paints with.
#pragma once

#include <vector>

#include "gdi/dc.h"
#include "gdi/lines.h"
#include "gdi/stroke.h"

namespace wp::gdi {

struct BrushInk {
  bool null = true;
  Ink ink;
  Tile tile;
  BrushInk(const Dc &dc, HBRUSH brush, int rop2);
  BrushInk(const BrushInk &) = delete;
};

struct PenInk {
  bool null = true;
  bool cosmetic = true;
  bool insideFrame = false;
  double width = 1;  // device pixels
  StrokeStyle stroke;
  DashState dash;                     // cosmetic styles, in pixels
  std::vector<double> geometricDash;  // geometric styles, in device units
  Ink ink, gapInk;
  bool paintGaps = false;
  Tile tile;
  explicit PenInk(const Dc &dc);
  PenInk(const PenInk &) = delete;
};

// Draws figures (device coordinates) as lines with the DC's pen.
void drawFigures(Dc &dc, const std::vector<Contour> &figures, const std::vector<bool> &closed);
// Draws a chain of logical points (after `lead` when given) as lines with the DC's pen. Cosmetic pens step
// straight from the whole device points.
void drawPolyline(Dc &dc, const POINT *lead, const POINT *pts, size_t n);
// Draws n chains of logical points, counts[k] points in chain k, with one set-up of the pen; the pixels are those
// of one drawPolyline call per chain.
void drawPolyPolyline(Dc &dc, const POINT *pts, const DWORD *counts, size_t n);
// Draws closed shapes (device pixel coordinates): interior with the brush, outline with the pen. For curved
// figures `area` is the whole figure, outline included, sampled at pixel centres: a solid one-pixel pen then
// draws its border pixels, which keeps the figure symmetric.
void drawShape(Dc &dc, const Shape &outline, bool winding, const Shape *area = nullptr);
// Fills a region (device coordinates) with a brush, through the DC's clip.
void fillRegion(Dc &dc, const Region &r, const BrushInk &brush);

}  // namespace wp::gdi
