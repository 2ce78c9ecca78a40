/*
 * Draws a single new segment or vector onto a document's window without a full redraw. Both entry
 * functions check their arguments against the stored document, build an AppendedWindow, and draw
 * through the DrawContext it holds. Positions come from the extents and plot rectangle the
 * document already keeps, so the document needs an up-to-date layout before either call. Data is
 * read from the stored record, while the context works on a separate copy of it. Pens and brushes
 * made here are taken out of the device context before they are deleted, and the window's device
 * context is released when the AppendedWindow goes out of scope.
 */
#include "xyplot/xy_appended.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <winport.h>

#include "axes/point_transforms.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "drawing/antialias.h"
#include "drawing/color_blend.h"
#include "drawing/draw_context.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "drawing/shapes.h"
#include "documents/drawing_settings.h"
#include "support/device_coordinates.h"
#include "support/output_kind.h"
#include "xyplot/xy_curve_symbols.h"
#include "documents/document_reads.h"

inline namespace kv_xyplot {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

// Linear map of v from lo..hi onto a..b, rounded; a reversed axis runs from hi to lo.
LONG Linear(double v, double lo, double hi, double a, double b, bool reversed) {
  // Swapping the ends reverses the direction without touching a and b: with 0..10 onto 100..600,
  // the value 2 gives 200, and reversed it gives 500 * (2 - 10) / (0 - 10) + 100 = 500.
  if (reversed) std::swap(lo, hi);
  // An empty range would divide by zero below, so every value then lands on a.
  if (hi == lo) return kv_ClampedPlotCoordinate(a);
  const double p = (b - a) * (v - lo) / (hi - lo) + a;
  return kv_ClampedPlotCoordinate(p);
}

// Device units of the window per thousandth of an inch: the window's own metrics, not those of the last output
// (a printer or a metafile may have been drawn last).
double UnitsPerMil(DrawContext &context) { return context.device.Mils(1, context.layout.scale); }

// The window the document is drawn into (its output window, else its own): its device context, released at the
// end, and a drawing on it, on the window's own device, not anti-aliased, of a copy of the document's stored record
// that reaches none of its blocks: what the drawing makes for the device (pens, fonts) stays out of the record the
// window's own drawing left.
class AppendedWindow {
 public:
  // The initialisers run in the order the members are declared: dc_ depends on window_, and the
  // body depends on both. On failure context_ stays null, which callers have to test before
  // drawing.
  AppendedWindow(int document, const PlotDocument &d)
      : work_(kv_BlocklessCopy(d)),
        window_(d.OutputWindow != 0 ? kv_HandleFrom<HWND>(d.OutputWindow) : kv_DocumentWindow(document)),
        dc_(window_ != nullptr ? GetDC(window_) : nullptr) {
    if (dc_ == nullptr) {
      winport_log("Appended points of document %d: no window to draw on", document);
      return;
    }
    DrawRequest request;
    request.document = document;
    // The window serves as both target and reference, so text is measured on the device it is
    // drawn on.
    request.target = request.reference = dc_;
    GetClientRect(window_, &request.rect);
    request.device.kind = kOutputDisplay;
    // Resolution in pixels, width in millimetres, then pixels per logical inch. The width is held
    // to at least 1, so a device that reports 0 gives no zero size.
    request.device.metrics = {GetDeviceCaps(dc_, HORZRES),
                              static_cast<double>(std::max(1, GetDeviceCaps(dc_, HORZSIZE))),
                              GetDeviceCaps(dc_, LOGPIXELSX), GetDeviceCaps(dc_, LOGPIXELSY)};
    context_ = std::make_unique<DrawContext>(request, *work_);
  }
  ~AppendedWindow() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  AppendedWindow(const AppendedWindow &) = delete;
  AppendedWindow &operator=(const AppendedWindow &) = delete;
  // None when there is no window to draw on.
  DrawContext *context() const { return context_.get(); }

 private:
  // Declared before context_, which is built on this copy: members are destroyed in reverse order,
  // so the copy outlives the context.
  std::unique_ptr<PlotDocument> work_;
  HWND window_;
  HDC dc_;
  std::unique_ptr<DrawContext> context_;
};

// Y axis of the curve, from the low 16 bits of AxisNum; the upper bits are dropped. A number
// outside 1..kMaxYAxes, such as 0, falls back to axis 1, which keeps the extent arrays indexed
// within range.
int Axis(const PlotDocument &d, int curve) {
  const int axis = d.AxisNum[curve] & 0xFFFF;
  return axis >= 1 && axis <= kMaxYAxes ? axis : 1;
}

}  // namespace

// Maps both ends with Linear, draws the segment if the curve has a line type, then the symbol at
// the new end, so the symbol lies over the line. A curve with neither still returns true.
bool kv_DrawAppendedLines(int document, int curve, double x0, double y0, double x1, double y1) {
  const PlotDocument *doc = kv_ReadDocument(document);
  if (doc == nullptr || curve < 1 || curve > kMaxCurves) {
    winport_log("Appended points of document %d, curve %d: no such document or curve", document, curve);
    return false;
  }
  const PlotDocument &d = *doc;
  const AppendedWindow window(document, *doc);
  if (window.context() == nullptr) return false;
  DrawContext &context = *window.context();
  HDC dc = context.target;
  const int axis = Axis(d, curve);
  const double *r = d.Drawn.PlotRect;
  const bool reverseX = (d.InvertAxis & 1) != 0, reverseY = (d.InvertAxis & 2) != 0;
  auto map = [&](double x, double y) {
    // PlotRect holds the bottom edge in kY0 and the top edge in kY1, so passing them in that order
    // makes larger Y values go up the window.
    return POINT{Linear(x, d.Settled.ExtentXLow, d.Settled.ExtentXHigh, r[kX0], r[kX1], reverseX),
                 Linear(y, d.Settled.ExtentYLow[axis], d.Settled.ExtentYHigh[axis], r[kY0], r[kY1], reverseY)};
  };
  const POINT from = map(x0, y0), to = map(x1, y1);
  const COLORREF colour = static_cast<COLORREF>(d.CurveColor[curve]);
  // Curve widths start at index 4 of LinePixelWidths, so curve 1 reads entry 4. A stored width of
  // 0 is drawn as 1.
  const int width = std::max(1, d.Drawn.LinePixelWidths[curve + 3]);
  HPEN pen = CreatePen(PS_SOLID, context.antiAlias ? std::max(1, width - 1) : width, colour);
  HGDIOBJ oldPen = SelectObject(dc, pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(BLACK_PEN));
  if (d.LineType[curve] > 0) {
    if (context.antiAlias) {
      // The thickness argument follows the width: 1 gives 1, 2 gives -1 and 3 gives 2.
      kv_DrawAAThickLine(dc, from.x, from.y, to.x, to.y, colour, width == 2 ? -1 : std::max(1, width - 1));
    } else {
      MoveToEx(dc, from.x, from.y, nullptr);
      LineTo(dc, to.x, to.y);
    }
  }
  if (d.SymbolType[curve] > 0) {
    context.lines.symbolCode = d.SymbolType[curve];
    context.lines.symbolSize = kv_CurveSymbolSize(context, curve);
    // One unit larger than the plot rectangle on each side; kY1 comes second because it is the top
    // edge.
    context.lines.symbolClipRect = {kv_ClampedPlotCoordinate(r[kX0]) - 1, kv_ClampedPlotCoordinate(r[kY1]) - 1,
                                    kv_ClampedPlotCoordinate(r[kX1]) + 1, kv_ClampedPlotCoordinate(r[kY0]) + 1};
    const bool filled = context.lines.symbolCode >= kSymbolFilled && context.lines.symbolCode < kSymbolGlyphBase;
    // This replaces the curve's pen for the rest of the function, which is why the line is drawn
    // first.
    if (filled && d.OutlineSymbols != 0) SelectObject(dc, GetStockObject(BLACK_PEN));
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    SetTextColor(dc, colour);
    context.lines.symbolColour = colour;
    // A negative bkColor means no colour is set, and the system's window colour is used.
    context.lines.symbolBackColour = d.bkColor >= 0 ? static_cast<COLORREF>(d.bkColor) : GetSysColor(COLOR_WINDOW);
    kv_DrawPlotSymbol(context, dc, dc, &to, 1, 1);
    SetTextColor(dc, 0);
    // The brush must be out of the device context before DeleteObject, and the same holds for the
    // pen below.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
  }
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, oldPen);
  if (pen != nullptr) DeleteObject(pen);
  return true;
}

bool kv_DrawAppendedVector(int document, int curve, int point) {
  const PlotDocument *doc = kv_ReadDocument(document);
  // v stays null for a missing document or a curve out of range. The test below checks v first, so
  // doc is not dereferenced when it is null.
  const VectorSettings *v = doc != nullptr && curve >= 1 && curve <= kMaxCurves ? &doc->Vectors[curve] : nullptr;
  const int angles = v != nullptr ? v->AngleCurve : 0;
  if (v == nullptr || point < 1 || point > doc->NumPoints[curve] || angles < 1 || angles > kMaxCurves ||
      v->MagnitudeCurve < 1 || doc->NumPoints[angles] < point) {
    winport_log("Appended vector of document %d, curve %d, point %d: no such vector", document, curve, point);
    return false;
  }
  const PlotDocument &d = *doc;
  const AppendedWindow window(document, *doc);
  if (window.context() == nullptr) return false;
  DrawContext &context = *window.context();
  HDC dc = context.target;
  const double perMil = UnitsPerMil(context);
  // Widths and lengths are stored in thousandths of an inch. At 0.096 units per mil, a width of 30
  // gives 2.88, truncated to 2; anything below 1 is raised to 1.
  const int w = d.VectorLineWidth > 0 ? std::max(1, kv_TruncatedPlotCoordinate(d.VectorLineWidth * perMil)) : 1;
  const int penWidth = context.antiAlias ? std::max(1, w - 1) : w;
  const COLORREF c1 = static_cast<COLORREF>(v->Colors[0]), c2 = static_cast<COLORREF>(v->Colors[1]);
  // Two equal colours are used as they are, or replaced by the curve's colour when negative as a
  // signed number. Two different ones are blended halfway, in keeping with the halfway length used
  // below.
  COLORREF colour = c1 == c2 ? (static_cast<int32_t>(c1) < 0 ? static_cast<COLORREF>(d.CurveColor[curve]) : c1)
                             : static_cast<COLORREF>(kv_BlendColors(v->Colors[0], v->Colors[1], 0.5));
  HPEN pen = CreatePen(PS_SOLID, penWidth, colour);
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldPen = SelectObject(dc, pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(BLACK_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, brush != nullptr ? static_cast<HGDIOBJ>(brush) : GetStockObject(BLACK_BRUSH));

  const int head = kv_TruncatedPlotCoordinate((d.VectorArrowHeight > 0 ? d.VectorArrowHeight : 150) * perMil);
  // Midpoint of the length range: 100 to 500 gives 300 mils, or 28.8 units at 0.096 per mil. The
  // magnitude value of the point is not read.
  const double length = ((v->LengthHigh - v->LengthLow) * 0.5 + v->LengthLow) * perMil;
  double angle = kv_Y(d, point, angles);
  // Degrees have to become radians before the next step, which mirrors the angle by taking it from
  // a full turn in radians.
  if ((d.VectorPlotOptions & 1) != 0) angle = angle * 3.141592653589793 / 180;
  if ((d.VectorPlotOptions & 2) != 0) angle = 2 * 3.141592653589793 - angle;
  double dx = length * std::cos(angle), dy = length * std::sin(angle);
  if ((d.VectorPlotOptions & 4) != 0) {
    const double t = dx;
    // A quarter turn: a vector of (L, 0) becomes (0, L), which points up the window because dy is
    // subtracted from py.
    dx = -dy, dy = t;
  }
  int32_t px = 0, py = 0;
  kv_DataToPlotPoint(d, Axis(d, curve), kv_X(d, point, curve), kv_Y(d, point, curve), px, py);
  const POINT ends[2] = {{px + kv_ClampedPlotCoordinate(dx), py - kv_ClampedPlotCoordinate(dy)}, {px, py}};
  // When rounding puts both ends on the same position there is no direction for an arrow, so a
  // single pixel marks the point.
  if (ends[0].x == ends[1].x && ends[0].y == ends[1].y) {
    SetPixel(dc, px, py, colour);
  } else {
    kv_DrawArrowPolyline(context, dc, head, 0, 2, ends, colour,
                         context.antiAlias ? (w == 2 ? -1 : std::max(1, w - 1)) : w);
  }
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  if (pen != nullptr) DeleteObject(pen);
  if (brush != nullptr) DeleteObject(brush);
  return true;
}

}  // namespace kv_xyplot
