/*
 * Turns the document's line widths into device pixels and GDI pens, and keeps them in the context
 * until the drawing ends. The line scale comes first, because the widths and lengths that follow
 * are computed from it. Before kv_MakeContourPens runs, set-up must have provided the null pen and
 * sized levelPens to one entry more than the palette. The null pen and the Numbers font can stand
 * in for pens and fonts that were not made, so the release step has to tell borrowed handles from
 * owned ones.
 */
#include "contourplot/contour_pens.h"

#include <algorithm>
#include <cmath>

#include "documents/symbol_units.h"
#include "documents/document_table.h"
#include "drawing/antialias.h"
#include "drawing/document_fonts.h"
#include "drawing/draw_layout.h"
#include "drawing/line_state.h"
#include "drawing/shapes.h"
#include "support/frame_windows.h"
#include "support/output_kind.h"

inline namespace kv_contourplot {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

// The scale of the page's pens and lengths: without a fixed size the window's (kv_WindowLineScale). A fixed size takes
// the page scale: the share of the fixed size its plot
// was fitted to (that of the document under an overlay) times a magnified bitmap's magnification, since the fixed
// size in device units holds the magnification already.
double LineScale(const ContourContext &c) {
  const PlotDocument &d = c.doc;
  const DrawContext &context = c.context;
  // A plot 600 pixels wide on a fixed device width of 1200 gives 0.5, and 1.0 when the
  // magnification is 2.
  if (context.layout.fixed)
    return (d.Drawn.PlotRect[kX1] - d.Drawn.PlotRect[kX0]) / context.layout.deviceWidth * context.device.HiDpiFactor();
  return kv_WindowLineScale(context, c.rect) * context.device.HiDpiFactor();
}

// Reads the pixel width that kv_MakeContourPens stored just before and corrects it to match the
// pen: 0 with the shared null pen, 1 when creation fails. After a failure the result is null,
// which the users of axisPen test for.
HPEN AxisPen(ContourContext &c) {
  const PlotDocument &d = c.doc;
  int &width = c.result.Drawn.LinePixelWidths[-1 + 3];
  if (width < 1) {
    width = 0;
    return c.nullPen;
  }
  HPEN pen;
  if (c.context.device.kind == kOutputMetafile) {
    pen = CreatePen(PS_SOLID, width, static_cast<COLORREF>(d.AxisColor));
  } else {
    // A geometric pen allows mitred joins, which keep the frame's corners square at larger widths;
    // a metafile gets the plain pen above.
    LOGBRUSH brush{BS_SOLID, static_cast<COLORREF>(d.AxisColor), 0};
    pen = ExtCreatePen(PS_GEOMETRIC | PS_JOIN_MITER, static_cast<DWORD>(width), &brush, 0, nullptr);
  }
  if (pen == nullptr) width = 1;
  return pen;
}

HPEN LevelPen(const ContourContext &c, int width, COLORREF colour) {
  if (width < 1) return c.nullPen;
  return CreatePen(PS_SOLID, width, colour);
}

void MakeLevelPens(ContourContext &c) {
  const PlotDocument &d = c.doc;
  // A negative width is kept as -1, where kv_ContourPenWidth would give 0; LevelPen answers both
  // with the null pen.
  c.majorPenWidth = d.LineWidth[1] < 0 ? -1 : kv_ContourPenWidth(c, d.LineWidth[1]);
  c.minorPenWidth = d.LineWidth[2] < 0 ? -1 : kv_ContourPenWidth(c, d.LineWidth[2]);
  // Entry 0 holds the black pens and entry i + 1 those of palette colour i, the major pen first in
  // the pair.
  c.levelPens[0] = {LevelPen(c, c.majorPenWidth, 0), LevelPen(c, c.minorPenWidth, 0)};
  const bool smooth = c.context.antiAlias && !c.metafile();
  // With anti-aliasing the coloured pens are one pixel narrower but not below 1: 3 becomes 2 and 1
  // stays 1. Widths below 1 pass through, so a missing line stays missing, and the black pair
  // keeps its full width.
  auto width = [&](int w) { return smooth && w >= 1 ? std::max(1, w - 1) : w; };
  for (int i = 0; i < c.numPaletteColors; ++i) {
    const COLORREF colour = c.bandColor(i);
    c.levelPens[static_cast<size_t>(i) + 1] = {LevelPen(c, width(c.majorPenWidth), colour),
                                               LevelPen(c, width(c.minorPenWidth), colour)};
  }
}

// Makes a copy of the Numbers font turned by 45 degrees for dir 1 or 90 for dir 2. In other cases,
// and on failure, it hands back the shared font with own false, so that the release step leaves
// that font alone.
HFONT TurnedFont(ContourContext &c, int dir, bool &own) {
  HFONT numbers = kv_HandleFrom<HFONT>(c.doc.Drawn.FontHandle[kFontNumbers]);
  own = false;
  if (dir != 1 && dir != 2) return numbers;
  LOGFONTA font{};
  if (GetObjectA(numbers, sizeof font, &font) == 0) return numbers;
  // GDI measures these angles in tenths of a degree, so 450 is 45 degrees.
  font.lfEscapement = font.lfOrientation = dir == 1 ? 450 : 900;
  HFONT turned = CreateFontIndirectA(&font);
  if (turned == nullptr) return numbers;
  own = true;
  return turned;
}

}  // namespace

int kv_ContourPixels(const ContourContext &c, double mils) { return c.context.device.Length(mils, c.lineScale); }

int kv_ContourPenWidth(const ContourContext &c, double mils) {
  if (mils < 0) return 0;
  return c.context.device.PenWidth(mils, c.lineScale);
}

void kv_MakeContourPens(ContourContext &c) {
  const PlotDocument &d = c.doc;
  c.lineScale = LineScale(c);
  // The slots -2 (minor grid), -1 (axis) and 0 (major grid) are shifted by 3 to give array indexes
  // 1, 2 and 3. AxisPen reads the axis slot, so it must be filled before that call.
  c.result.Drawn.LinePixelWidths[-2 + 3] = kv_ContourPenWidth(c, d.MinorGridLineWidth);
  c.result.Drawn.LinePixelWidths[-1 + 3] = kv_ContourPenWidth(c, d.AxisLineWidth);
  c.result.Drawn.LinePixelWidths[0 + 3] = kv_ContourPenWidth(c, d.MajorGridLineWidth);
  c.axisPen = AxisPen(c);
  MakeLevelPens(c);
  if (d.SymbolType[1] != 0) {
    c.pointSymbolSize = kv_ReadSymbolSize(d, 1) <= 0 ? 0 : kv_ContourPixels(c, kv_ReadSymbolSize(d, 1));
    c.pointSymbol = d.SymbolType[1];
  }
  const double x0 = d.Drawn.PlotRect[kX0], y0 = d.Drawn.PlotRect[kY0], x1 = d.Drawn.PlotRect[kX1],
               y1 = d.Drawn.PlotRect[kY1];
  // The right and bottom edges go one past the plot so that its last column and row fall inside.
  // With x from 100 to 500, bottom 400 and top 50, the area is 100, 50, 501, 401.
  c.result.Drawn.PlotArea = {kv_TruncatedPlotCoordinate(x0), kv_TruncatedPlotCoordinate(y1),
                             kv_TruncatedPlotCoordinate(x1 + 1), kv_TruncatedPlotCoordinate(y0 + 1)};
  c.xMinPx = kv_TruncatedPlotCoordinate(x0), c.xMaxPx = kv_TruncatedPlotCoordinate(x1);
  // On a reversed axis the minimum lies at the right edge, so xMinPx is then the larger of the
  // two; code that uses the pair can't assume an order.
  if (c.xDirection < 0) std::swap(c.xMinPx, c.xMaxPx);
  c.yMinPx = kv_TruncatedPlotCoordinate(y0), c.yMaxPx = kv_TruncatedPlotCoordinate(y1);
  if (c.yDirection < 0) std::swap(c.yMinPx, c.yMaxPx);
  if (d.Contour3DAxes != 0 && c.context.pass == 0) {
    SelectObject(c.target, c.axisPen != nullptr ? c.axisPen : c.nullPen);
    kv_StrokeRectangle(c.context, c.target, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                       static_cast<int>(y1));
    SelectObject(c.target, GetStockObject(BLACK_PEN));
  }
  HFONT numbers = kv_HandleFrom<HFONT>(d.Drawn.FontHandle[kFontNumbers]);
  SelectObject(c.target, numbers);
  if (c.reference != c.target) SelectObject(c.reference, numbers);
  c.xLabelFont = TurnedFont(c, d.LabelDir[1], c.ownXLabelFont);
  c.yLabelFont = TurnedFont(c, d.LabelDir[2], c.ownYLabelFont);
}

// Also runs after a failed set-up, when the pens may not have been made, hence the null tests.
// Handles and ownership flags are cleared, so a second call deletes nothing twice.
void kv_ReleaseContourPens(ContourContext &c) {
  if (c.ownXLabelFont) DeleteObject(c.xLabelFont);
  if (c.ownYLabelFont) DeleteObject(c.yLabelFont);
  c.ownXLabelFont = c.ownYLabelFont = false;
  if (c.axisPen != nullptr && c.axisPen != c.nullPen) DeleteObject(c.axisPen);
  c.axisPen = nullptr;
  for (auto &pair : c.levelPens)
    for (HPEN &pen : pair) {
      // The stock null pen may sit in many entries and belongs to the system, so it is dropped
      // without being deleted.
      if (pen != nullptr && pen != c.nullPen) DeleteObject(pen);
      pen = nullptr;
    }
}

}  // namespace kv_contourplot
