#include "scatter4d/scatter_legend.h"

#include <algorithm>
#include <string>
#include <vector>

#include "documents/symbol_units.h"
#include "drawing/dash_lines.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "rendering/substitute_texts.h"
#include "support/output_kind.h"
#include "support/text_utils.h"
#include "pageparts/wall_frame.h"
#include "scatter4d/symbol_sizes.h"
#include "xyplot/legend_clearance.h"
#include "xyplot/legend_layout.h"
#include "documents/curve_visibility.h"

inline namespace kv_scatter4d {

namespace {

constexpr int kCubeSymbol = 389, kFilledSquare = 261;
enum { kFrame = 1, kOpaque = 2, kHide = 4 };

std::string Text(const Page3D &page, int k) {
  const auto &text = page.context.texts.Legend[k];
  return std::string(text, static_cast<size_t>(kv_TextLength(text)));
}

// Entry k (0 the heading) is shown when it has a text and its data set is not hidden.
bool Shown(const Page3D &page, int k) { return (k == 0 || page.doc.CurveHidden[k] == 0) && !Text(page, k).empty(); }

bool Listed(const Page3D &page, int k) { return !(k >= 1 && k < kv_ShownCurves(page.doc).first) && Shown(page, k); }

int MaxRows(const PlotDocument &d) { return std::max(1, d.MaxLegendRows); }
int Sets(const PlotDocument &d) { return std::clamp(d.NumCurves, 0, kMaxCurves); }

COLORREF Window() { return GetSysColor(COLOR_WINDOW); }

// The legend's own colour when it is opaque and has one, else the page's, else the window's.
COLORREF Background(const PlotDocument &d) {
  if (d.Legend_bkColor >= 0 && (d.LegendFlags & kOpaque) != 0) return static_cast<COLORREF>(d.Legend_bkColor);
  return d.bkColor >= 0 ? static_cast<COLORREF>(d.bkColor) : Window();
}

void Box(HDC dc, const PlotDocument &d, const RECT &b) {
  const bool frame = (d.LegendFlags & kFrame) != 0, opaque = (d.LegendFlags & kOpaque) != 0;
  if (!frame && !opaque) return;
  HBRUSH brush = opaque ? CreateSolidBrush(frame ? Background(d) : Window()) : nullptr;
  SelectObject(dc, GetStockObject(frame ? BLACK_PEN : NULL_PEN));
  SelectObject(dc, brush != nullptr ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
  Rectangle(dc, b.left, b.top, b.right + 1, b.bottom + 1);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  if (brush != nullptr) DeleteObject(brush);
}

// The symbol of the context at the point; glyph symbols take the symbol colour as their text colour.
void DrawSymbol(Page3D &page, POINT at) {
  const COLORREF text = SetTextColor(page.target, page.context.lines.symbolColour);
  kv_DrawPlotSymbol(page.context, page.target, page.reference, &at, 1, 0);
  SetTextColor(page.target, text);
}

// The size data set k's legend symbol is drawn at: three quarters of a Legend line for sizes in data units, else
// its own legend size; odd sizes one unit larger.
int DrawnSize(const Page3D &page, int k) {
  const PlotDocument &d = page.doc;
  const int size = kv_ReadSymbolSize(d, k) != 0 && kv_SymbolSizesInYUnits(d)
                       ? 3 * d.Drawn.FontLineHeight[kFontLegend] / 4
                       : kv_ScatterLegendSymbolSize(page, k);
  return size % 2 != 0 ? size + 1 : size;
}

// The row of a legend symbol: the symbol and a fiftieth of an inch of free room (two pixels on the screen), so that
// the symbols of neighbouring rows stand apart at every resolution.
int SymbolRow(const Page3D &page, int k) {
  return DrawnSize(page, k) + std::max(2, page.context.device.Length(20, page.context.layout.scale));
}

// The symbol of data set k in the legend: its palette colour by data set, else black.
void Symbol(Page3D &page, int k, POINT at) {
  const PlotDocument &d = page.doc;
  const int symbol = kv_ScatterSymbol(d, k);
  page.context.lines.symbolCode = symbol == kCubeSymbol ? kFilledSquare : symbol;
  page.context.lines.symbolSize = DrawnSize(page, k);
  HDC dc = page.target, ref = page.reference;
  SelectObject(dc, GetStockObject(BLACK_PEN));
  if (d.ColorBasis != 1 || page.colors.empty()) {
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    page.context.lines.symbolColour = RGB(0, 0, 0);
    DrawSymbol(page, at);
    return;
  }
  const COLORREF colour = page.colors[static_cast<size_t>(std::min<int>(k, static_cast<int>(page.colors.size())) - 1)];
  HPEN pen = (page.context.lines.symbolCode & kSymbolFilled) != 0
                 ? nullptr
                 : CreatePen(PS_SOLID, page.context.device.kind == DT_RASPRINTER ? 1 : 0, colour);
  if (pen != nullptr) SelectObject(dc, pen);
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ before = SelectObject(ref != dc ? ref : dc, brush);
  if (ref != dc) SelectObject(dc, brush);
  page.context.lines.symbolColour = colour;
  DrawSymbol(page, at);
  SelectObject(dc, before);
  if (ref != dc) SelectObject(ref, before);
  DeleteObject(brush);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  if (pen != nullptr) DeleteObject(pen);
}

// The legend slides clear of the projected box and the room of its tick labels, within the page left of the colour
// key's room: at its own height, with its top at the plot's, and on a page with no room beside the box along the
// page's bottom, below the box and its labels. A page of fixed size puts it below the box and its labels at once,
// from their left edge. Only a legend at its own place slides: one the user placed stays there.
void KeepOffBox(const Page3D &page, RECT &box) {
  const PlotDocument &d = page.doc;
  std::vector<POINT> corners;
  for (const auto &c : kv_ProjectedBoxCorners(page))
    corners.push_back(POINT{kv_Nearest(page.deviceX(c[0])), kv_Nearest(page.deviceY(c[1]))});
  const Outline drawn = kv_OutlineAround(corners, 5 * d.Drawn.FontCharWidth[kFontNumbers]);
  const bool fixed = page.context.layout.fixed;
  // A page of fixed size is one figure: its legend stands below the box, at the same place on every output, whatever
  // the output's room.
  RECT room = fixed ? kv_RoomAbout(drawn, box) : page.rect;
  room.right = std::min<LONG>(room.right, kv_Nearest(d.Drawn.PlotRect[2]));
  const int middle = kv_Nearest((d.Drawn.PlotRect[0] + d.Drawn.PlotRect[2]) / 2);
  if (!fixed && kv_SlideBoxClear(box, drawn, room, middle, kv_Nearest(d.Drawn.PlotRect[3]))) return;
  // Along the page's bottom, its frame inside; on a page of fixed size from the outline's left edge.
  const LONG width = box.right - box.left, left = fixed ? room.left + width + 1 : box.left;
  RECT low{left, room.bottom - 1 - (box.bottom - box.top), left + width, room.bottom - 1};
  if (kv_SlideBoxClear(low, drawn, room, middle, low.top)) box = low;
}

}  // namespace

ScatterLegend kv_LayOutScatterLegend(Page3D &page) {
  const PlotDocument &d = page.doc;
  DrawResult &result = page.context.result;
  ScatterLegend legend;
  result.Drawn.NumLegendEntries = 0;
  if ((d.LegendFlags & kHide) != 0) return legend;
  for (int k = 0; k <= Sets(d); ++k) result.Drawn.NumLegendEntries += Shown(page, k) ? 1 : 0;
  if (d.Drawn.NumLegendEntries == 0) return legend;
  legend.heading = Shown(page, 0);
  legend.entries = d.Drawn.NumLegendEntries - (legend.heading ? 1 : 0);
  const int rows = MaxRows(d), columns = std::max(1, (legend.entries - 1) / rows + 1);
  const int cw = d.Drawn.FontCharWidth[kFontLegend], h = d.Drawn.FontLineHeight[kFontLegend];
  legend.widths.assign(static_cast<size_t>(columns) + 1, 0);
  legend.rowHeight = h;
  // A quarter inch of the page, a magnified bitmap's too.
  legend.sample = kv_Nearest(page.context.device.metrics.PixelsPerInchX * page.context.device.HiDpiFactor() * 0.25);
  int j = 0;
  for (int k = 0; k <= std::min(kv_ShownCurves(d).last, Sets(d)); ++k) {
    if (!Listed(page, k)) continue;
    const int width = kv_Text3D(page, Text(page, k).c_str(), kFontLegend, 0, 0, kAlignStart, kAlignTop, 0).cx;
    if (k == 0) {
      legend.headingWidth = width;
      continue;
    }
    if (kv_ScatterSymbol(d, k) > 0) legend.rowHeight = std::max(legend.rowHeight, SymbolRow(page, k));
    int &column = legend.widths[static_cast<size_t>(std::min(columns, j++ / rows + 1))];
    column = std::max(column, width);
  }
  const int head = legend.heading ? 1 : 0;
  int width = 0, height = 0;
  if (legend.entries > rows) {
    int spread = (columns - 1) * cw;
    for (int c = 1; c <= columns; ++c) spread += legend.widths[static_cast<size_t>(c)] + legend.sample + cw;
    width = std::max(spread, legend.headingWidth) + 3 * cw;
    height = legend.rowHeight * rows + h * (head + 1);
  } else {
    width = 2 * cw + std::max(legend.sample + cw + legend.widths[1], legend.headingWidth);
    height = legend.rowHeight * legend.entries + h * (head + 1);
  }
  if (page.context.device.kind == kOutputEnhMetafile) width += cw;
  const POINT at = kv_LegendPosToDevice(page.doc);
  legend.box = RECT{at.x, at.y, at.x + width, at.y + height};
  if ((d.LegendFlags & kLegendPlacedByUser) == 0) KeepOffBox(page, legend.box);
  return legend;
}

void kv_DrawScatterLegend(Page3D &page, const ScatterLegend &legend) {
  const PlotDocument &d = page.doc;
  DrawResult &result = page.context.result;
  if (d.Drawn.NumLegendEntries == 0) return;
  HDC dc = page.target;
  page.context.lines.symbolBackColour = Background(d);
  kv_SelectDashMask(page.context, 1);
  if (page.context.device.Display()) {
    result.Drawn.LegendBox = legend.box;
    for (int k = 1; k <= Sets(d); ++k) result.Drawn.LegendHitRects[k] = RECT{-1, -1, -1, -1};
  }
  SelectObject(dc, kv_SlotFont3D(d, kFontLegend));
  SetTextColor(dc, static_cast<COLORREF>(d.FontColor[kFontLegend]));
  const RECT &b = legend.box;
  Box(dc, d, b);
  const int cw = d.Drawn.FontCharWidth[kFontLegend], h = d.Drawn.FontLineHeight[kFontLegend], q = legend.sample;
  const int columns = static_cast<int>(legend.widths.size()) - 1;
  int spread = (columns - 1) * cw;
  for (int c = 1; c <= columns; ++c) spread += legend.widths[static_cast<size_t>(c)] + q + cw;
  int xs = (b.left + b.right - spread) / 2, xm = (2 * xs + q) / 2, tx = xs + q + cw;
  SetTextAlign(dc, TA_BOTTOM);
  const int yc = b.top + h * (legend.heading ? 1 : 0) + h / 2;
  int y = yc - legend.rowHeight / 2, j = 0, column = 1;
  const int rows = MaxRows(d);
  for (int k = 0; k <= Sets(d); ++k) {
    if (!Listed(page, k)) continue;
    const std::string text = Text(page, k);
    if (k == 0) {
      kv_Text3D(page, text.c_str(), kFontLegend, (b.left + b.right) / 2, b.top + 3 * h / 2, kAlignMiddle, kAlignBottom,
                1);
      SetTextAlign(dc, TA_BOTTOM);
      continue;
    }
    ++j;
    if (j > 1 && (j - 1) % rows == 0) {
      y = yc + legend.rowHeight / 2;
      xs = tx + legend.widths[static_cast<size_t>(std::min(column, columns))] + cw;
      xm = (2 * xs + q) / 2, tx = xs + q + cw;
      ++column;
    } else {
      y += legend.rowHeight;
    }
    const int ty = y + h / 2;
    if (kv_ScatterSymbol(d, k) > 0) Symbol(page, k, POINT{xm, y});
    const SIZE size = kv_Text3D(page, text.c_str(), kFontLegend, tx, ty, kAlignStart, kAlignBottom, 1);
    result.Drawn.LegendHitRects[k] = RECT{xs, ty - size.cy, tx + size.cx, ty};
  }
}

}  // namespace kv_scatter4d
