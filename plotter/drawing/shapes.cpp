/*
 * Paints rectangles, shaded bars, lines and arrows with GDI, handing smooth edges to the
 * anti-aliasing functions. The rectangle and bar functions take their pen and brush from a
 * separate style DC: StyleObjects borrows them for the length of the call and puts them back on
 * every way out. Fills leave out their right and bottom edges as FillRect does, so limits given as
 * last visible pixels gain one before use. The arrow and stroke functions instead rely on what the
 * caller has selected in the target DC.
 */
#include "drawing/shapes.h"

#include "documents/document_table.h"
#include "drawing/antialias.h"
#include "drawing/clipping.h"
#include "drawing/line_state.h"
#include "support/device_coordinates.h"
#include "support/output_kind.h"

#include <algorithm>
#include <cmath>

inline namespace kv_drawing {

namespace {

// The pen and brush of styleDc, taken out of it (null pen and null brush put in their place) and put back.
class StyleObjects {
 public:
  // SelectObject returns what it replaces, so the constructor both reads the style and frees it
  // for selection into another DC. The handles are borrowed, never deleted, and must be out of the
  // other DC before the destructor selects them back.
  explicit StyleObjects(HDC styleDc)
      : dc_(styleDc),
        pen_(static_cast<HPEN>(SelectObject(styleDc, GetStockObject(NULL_PEN)))),
        brush_(static_cast<HBRUSH>(SelectObject(styleDc, GetStockObject(NULL_BRUSH)))) {}
  ~StyleObjects() {
    SelectObject(dc_, pen_);
    SelectObject(dc_, brush_);
  }
  StyleObjects(const StyleObjects &) = delete;
  StyleObjects &operator=(const StyleObjects &) = delete;

  HPEN pen() const { return pen_; }
  HBRUSH brush() const { return brush_; }
  bool hasPen() const { return pen_ != nullptr && pen_ != GetStockObject(NULL_PEN); }

 private:
  HDC dc_;
  HPEN pen_;
  HBRUSH brush_;
};

// Strokes the closed figure through the four corners: one path so wide pens join, plain lines on metafiles.
void strokeClosed(const DrawContext &context, HDC hdc, const POINT (&corners)[4]) {
  // Closing the figure joins the last corner to the first, where separate lines would meet as two
  // ends. A metafile gets the fourth side as an explicit line instead.
  bool path = context.device.kind != kOutputMetafile;
  if (path) BeginPath(hdc);
  MoveToEx(hdc, corners[0].x, corners[0].y, nullptr);
  for (int i = 1; i < 4; ++i) LineTo(hdc, corners[i].x, corners[i].y);
  if (path) {
    CloseFigure(hdc);
    EndPath(hdc);
    StrokePath(hdc);
  } else {
    LineTo(hdc, corners[0].x, corners[0].y);
  }
}

// Outlines with the style pen selected into hdc, the brush left out.
void outlineWith(const DrawContext &context, HDC hdc, HPEN pen, const POINT (&corners)[4]) {
  HGDIOBJ oldPen = SelectObject(hdc, pen);
  HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
  strokeClosed(context, hdc, corners);
  SelectObject(hdc, oldBrush);
  SelectObject(hdc, oldPen);
}

}  // namespace

void kv_StrokeRectangle(const DrawContext &context, HDC hdc, int left, int top, int right, int bottom) {
  // The corners are neither sorted nor pulled in by a pixel, unlike in kv_DrawFilledRect.
  const POINT corners[4] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
  strokeClosed(context, hdc, corners);
}

void kv_DrawFilledRect(const DrawContext &context, HDC hdc, HDC styleDc, int xa, int ya, int xb, int yb,
                       int clipToPlot) {
  RECT r = {std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
  if (clipToPlot) {
    const PlotDocument &doc = context.doc;
    // PlotRect is read as left, bottom, right, top. With a right edge of 200 the limit becomes
    // 201, so column 200 is still filled.
    r.left = std::max<LONG>(r.left, kv_ClampedPlotCoordinate(doc.Drawn.PlotRect[0]));
    r.right = std::min<LONG>(r.right, kv_ClampedPlotCoordinate(doc.Drawn.PlotRect[2] + 1));
    r.top = std::max<LONG>(r.top, kv_ClampedPlotCoordinate(doc.Drawn.PlotRect[3]));
    r.bottom = std::min<LONG>(r.bottom, kv_ClampedPlotCoordinate(doc.Drawn.PlotRect[1] + 1));
  }
  StyleObjects style(styleDc);
  if (r.left >= r.right || r.top >= r.bottom) return;
  FillRect(hdc, &r, style.brush());
  if (style.hasPen()) {
    // The outline runs on the outermost filled pixels: a bar from 10 to 20 fills columns 10 to 19
    // and is outlined at 10 and 19.
    const POINT corners[4] = {
        {r.left, r.top}, {r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top}};
    outlineWith(context, hdc, style.pen(), corners);
  }
}

void kv_DrawShadedBar(const DrawContext &context, HDC hdc, HDC styleDc, int xa, int ya, int xb, int yb,
                      int horizontal) {
  const RECT &clip = context.lines.clipRect;
  int x0 = std::max<int>(std::min(xa, xb), clip.left), x1 = std::min<int>(std::max(xa, xb), clip.right + 1);
  int y0 = std::max<int>(std::min(ya, yb), clip.top), y1 = std::min<int>(std::max(ya, yb), clip.bottom + 1);
  if (x0 >= x1 || y0 >= y1) return;
  StyleObjects style(styleDc);
  LOGBRUSH brush{};
  GetObjectA(style.brush(), sizeof brush, &brush);
  const int red = GetRValue(brush.lbColor), green = GetGValue(brush.lbColor), blue = GetBValue(brush.lbColor);
  // The shading is laid out over the unclipped bar, so clipping cuts part of it away rather than
  // squeezing it into what is left.
  const int start = horizontal ? ya : xa, end = horizontal ? yb : xb;
  const int lowLimit = horizontal ? clip.top : clip.left, highLimit = horizontal ? clip.bottom : clip.right;
  // One band for two pixels of visible extent, within 10 to 50: 60 pixels give 30 bands, 8 give 10
  // and 300 give 50.
  const int bands = std::clamp((horizontal ? y1 - y0 : x1 - x0) / 2, 10, 50);
  const float t = 1.0f / bands;
  // Bands are painted from the widest and darkest inwards, each over the middle of the one before,
  // so the order must stay. The arcsine crowds the steps as the surface of a cylinder would. For a
  // bar 60 long with 30 bands, band 16 has brightness 0.58 and is inset by asin(0.5) / pi x 60 =
  // 10 at both ends.
  for (int i = 1; i <= bands; ++i) {
    float f = t * 0.9f * i + 0.1f;
    HBRUSH band =
        i < bands
            ? CreateSolidBrush(RGB(static_cast<int>(red * f), static_cast<int>(green * f), static_cast<int>(blue * f)))
            : style.brush();
    int d = i == 1 ? 0 : static_cast<int>(std::lround(std::asin((i - 1) * t) / M_PI * (end - start)));
    int low = std::max(start + d, lowLimit), high = std::min(end - d, highLimit);
    RECT r = horizontal ? RECT{x0, low, x1, high} : RECT{low, y0, high, y1};
    if (low < high) FillRect(hdc, &r, band);
    // The last band uses the style's own brush, which is only borrowed and must not be deleted.
    if (i < bands) DeleteObject(band);
  }
  if (style.hasPen()) {
    const POINT corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    outlineWith(context, hdc, style.pen(), corners);
  }
}

void kv_DrawClippedAAThickLine(const DrawContext &context, HDC hdc, int x0, int y0, int x1, int y1, COLORREF colour,
                               int width) {
  POINT a = {x0, y0}, b = {x1, y1};
  int result = 0;
  // The line is drawn between the points as they stand after clipping; a result of -1 means there
  // is nothing to draw.
  kv_ClipLineToRect(a, b, context.lines.clipRect, result);
  if (result != -1) kv_DrawAAThickLine(hdc, a.x, a.y, b.x, b.y, colour, width);
}

void kv_DrawArrowPolyline(const DrawContext &context, HDC hdc, int arrowLength, int arrowWidth, int count,
                          const POINT *points, COLORREF colour, int width) {
  if (count < 2) return;
  const POINT p1 = points[0], p2 = points[1];
  POINT s = p1;
  if (arrowLength >= 1) {
    const int w = arrowWidth >= 1 ? arrowWidth : arrowLength / 2;
    // The direction runs from the second point to the tip. Testing dx for zero first keeps the
    // division below defined, and adding pi for negative dx covers the half circle that atan
    // cannot return.
    const int dx = p1.x - p2.x, dy = p1.y - p2.y;
    double a;
    if (dx == 0)
      a = dy > 0 ? M_PI / 2 : 3 * M_PI / 2;
    else if (dy == 0)
      a = dx > 0 ? 0 : M_PI;  // the head points along the line whichever way it runs
    else
      a = std::atan(static_cast<double>(dy) / dx) + (dx < 0 ? M_PI : 0);
    // For a tip at (100, 50), a second point at (0, 50), length 10 and width 6, the angle is 0 and
    // h is 3: the head is (100, 50), (90, 53), (90, 47).
    const double L = arrowLength, h = w / 2, c = std::cos(a), sn = std::sin(a);
    const POINT head[3] = {
        p1,
        {kv_TruncatedPlotCoordinate(p1.x - L * c - h * sn), kv_TruncatedPlotCoordinate(p1.y - L * sn + h * c)},
        {kv_TruncatedPlotCoordinate(p1.x - L * c + h * sn), kv_TruncatedPlotCoordinate(p1.y - L * sn - h * c)}};
    if (context.antiAlias && arrowLength >= 5) {
      HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
      // In both branches the fill comes from the brush selected in hdc; colour sets only the pen
      // or the anti-aliased polygon.
      Polygon(hdc, head, 3);
      SelectObject(hdc, oldPen);
      kv_DrawAAPolygon(hdc, head, 3, colour);
    } else {
      HPEN pen = CreatePen(PS_SOLID, 1, colour);
      HGDIOBJ oldPen = SelectObject(hdc, pen);
      Polygon(hdc, head, 3);
      SelectObject(hdc, oldPen);
      DeleteObject(pen);
    }
    // The line starts at the middle of the head's base, so a wide line does not blunt the tip.
    s = {kv_TruncatedPlotCoordinate(p1.x - L * c), kv_TruncatedPlotCoordinate(p1.y - L * sn)};
  }
  if (s.x == p2.x && s.y == p2.y) {
    SetPixel(hdc, s.x, s.y, colour);
    return;
  }
  if (context.antiAlias) {
    // The first segment starts at the shortened point s, so it is drawn apart from the loop over
    // the others.
    kv_DrawAAThickLine(hdc, s.x, s.y, p2.x, p2.y, colour, width);
    for (int i = 1; i + 1 < count; ++i)
      kv_DrawAAThickLine(hdc, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, colour, width);
  } else {
    // This branch draws with the pen selected in hdc; colour and width are not used for it.
    MoveToEx(hdc, s.x, s.y, nullptr);
    for (int i = 1; i < count; ++i) LineTo(hdc, points[i].x, points[i].y);
  }
}

void kv_FillSquare(HDC hdc, int x, int y, int half, COLORREF colour) {
  // The + 1 makes up for the edges FillRect leaves out: half 2 around x = 10 covers columns 8 to
  // 12.
  const RECT square{x - half, y - half, x + half + 1, y + half + 1};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(hdc, &square, brush);
  DeleteObject(brush);
}

}  // namespace kv_drawing
