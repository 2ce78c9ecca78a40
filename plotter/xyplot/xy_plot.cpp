#include "xyplot/xy_plot.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "axes/number_format.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "drawing/shapes.h"
#include "painter/draw_texts.h"
#include "painter/xy_preparation.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/scale_axes.h"
#include "support/text_utils.h"
#include "xyplot/xy_curves.h"
#include "xyplot/xy_extents.h"
#include "xyplot/xy_fills.h"
#include "xyplot/xy_layout.h"
#include "xyplot/xy_reference_lines.h"
#include "xyplot/xy_resources.h"

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

struct PlotEdges {
  int left, top, right, bottom;
};

PlotEdges Rounded(const PlotDocument &doc) {
  return {static_cast<int>(std::lround(doc.PlotRect[kX0])), static_cast<int>(std::lround(doc.PlotRect[kY1])),
          static_cast<int>(std::lround(doc.PlotRect[kX1])), static_cast<int>(std::lround(doc.PlotRect[kY0]))};
}

// The clip rectangles of the plot area and the device; the regions selected by the drawing order.
struct Clipping {
  HRGN plot = nullptr, device = nullptr;

  void SetUp(HDC target, const PlotDocument &doc, const RECT &rect) {
    const PlotEdges e = Rounded(doc);
    int w = doc.LinePixelWidths[2] / 2;
    if (w == 0) w = 1;
    if (doc.GridType == 0) w = 0;
    g_ClipRect = {e.left + w - 1, e.top + w - 1, e.right - w + 1, e.bottom - w + 1};
    g_SymbolClipRect = {e.left - 1, e.top - 1, e.right + 1, e.bottom + 1};
    if (g_ClipOn) return;
    const RECT deviceRect{0, 0, std::max<LONG>(GetDeviceCaps(target, HORZRES), rect.right),
                          std::max<LONG>(GetDeviceCaps(target, VERTRES), rect.bottom)};
    plot = CreateRectRgnIndirect(&g_ClipRect);
    device = CreateRectRgnIndirect(&deviceRect);
    SelectClipRgn(target, device);
  }
  void Select(HDC target, HRGN region) const {
    if (region != nullptr) SelectClipRgn(target, region);
  }
  ~Clipping() {
    if (plot != nullptr) DeleteObject(plot);
    if (device != nullptr) DeleteObject(device);
  }
};

int Breaks(const char *text) { return kv_CountLineBreaks(static_cast<int>(std::strlen(text)), text); }

// Titles 1 to 4, stacked downward from the top worked out above the plot area.
void DrawTitles(HDC target, HDC reference, const PlotDocument &doc) {
  const int lh1 = doc.FontLineHeight[kFontNumbers];
  const int h2 = doc.FontLineHeight[kFontTitle1], h3 = doc.FontLineHeight[kFontTitle2];
  const int x = static_cast<int>(std::trunc((doc.PlotRect[kX0] + doc.PlotRect[kX1]) * 0.5));
  int y = static_cast<int>(std::trunc(doc.PlotRect[kY1]));
  const char *titles[5] = {nullptr, g_DrawTexts.Title[1], g_DrawTexts.Title[2], g_DrawTexts.Title[3],
                           g_DrawTexts.Title[4]};
  if (!(doc.NumberFormatX == kFormatNone && doc.NumberFormatY == kFormatNone && titles[1][0] == '\0')) y -= lh1;
  for (int t = 1; t <= 4; ++t)
    if (titles[t][0] != '\0') y -= (Breaks(titles[t]) + 1) * (t == 1 ? h2 : h3);
  y = std::max<int>(y, g_OutputRect.top);
  for (int t = 1; t <= 4; ++t) {
    if (titles[t][0] == '\0') continue;
    const int slot = t == 1 ? kFontTitle1 : kFontTitle2, h = t == 1 ? h2 : h3;
    const char *line = titles[t];
    int left = static_cast<int>(std::strlen(line));
    while (left > 0) {
      const int cut = kv_FindLineBreak(left, line);
      const int length = cut > 0 ? cut - 1 : left;
      SIZE size{0, 0};
      kv_DrawFormattedText(target, reference, line, static_cast<size_t>(length), kv_HandleFrom<HFONT>(doc.FontHandle[slot]),
                           static_cast<COLORREF>(doc.FontColor[slot]), x, y, kAlignMiddle, kAlignTop, size, 1, 0);
      if (cut <= 0) break;
      y += h;
      line += cut + 1;  // past the two-character break
      left -= cut + 1;
    }
    y += h;
  }
}

void DrawFrame(HDC target, const PlotDocument &doc, bool second) {
  const PlotEdges e = Rounded(doc);
  HGDIOBJ oldPen = SelectObject(target, g_FramePen != nullptr ? static_cast<HGDIOBJ>(g_FramePen) : GetStockObject(BLACK_PEN));
  if (doc.GridType != 0) {
    HGDIOBJ oldBrush = SelectObject(target, GetStockObject(NULL_BRUSH));
    kv_StrokeRectangle(target, e.left, e.top, e.right, e.bottom);
    SelectObject(target, oldBrush);
  } else if (second) {
    const POINT corner[3] = {{e.left, e.top}, {e.left, e.bottom}, {e.right, e.bottom}};
    Polyline(target, corner, 3);
  } else {
    const int a = doc.Arrowheads ? doc.FontLineHeight[kFontNumbers] : 0;
    const COLORREF colour = static_cast<COLORREF>(doc.AxisColor);
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldBrush = SelectObject(target, brush);
    const POINT yAxis[2] = {{e.left, static_cast<int>(std::trunc(e.top - 1.5 * a))}, {e.left, e.bottom}};
    const POINT xAxis[2] = {{static_cast<int>(std::trunc(e.right + 1.5 * a)), e.bottom}, {e.left, e.bottom}};
    kv_DrawArrowPolyline(target, a, 0, 2, yAxis, colour, doc.LinePixelWidths[2]);
    kv_DrawArrowPolyline(target, a, 0, 2, xAxis, colour, doc.LinePixelWidths[2]);
    SelectObject(target, oldBrush);
    DeleteObject(brush);
  }
  SelectObject(target, oldPen);
}

void DrawAxes(HDC target, HDC reference, const XYTicks &t) {
  double xFirst = t.xMin, xLast = t.xMax;
  const double yFirst[2] = {t.yMin, t.yMin}, yLast[2] = {t.yMax, t.yMax}, yStep[2] = {t.yStep, 0};
  kv_DrawScaleAxes(target, reference, xFirst, xLast, t.xStep, t.xTicks, yFirst, yLast, yStep, t.yTicks);
}

}  // namespace

void kv_DrawXYPlot(HDC &target, HDC &reference, RECT &rect, int &pass) {
  PlotDocument &doc = *kv_Document(g_ActiveDocument);
  XYTicks ticks{};
  if (!kv_FixXYExtents(doc, rect, ticks)) return;
  SelectObject(reference, kv_HandleFrom<HFONT>(doc.FontHandle[kFontNumbers]));
  kv_MeasureXYMargins(reference, doc, ticks);
  kv_LayoutPlotRect(reference, doc, rect);
  kv_MakeXYResources(doc);

  Clipping clip;
  clip.SetUp(target, doc, rect);
  DrawTitles(target, reference, doc);
  if (pass == 0) {
    DrawFrame(target, doc, false);
    DrawAxes(target, reference, ticks);
  }
  clip.Select(target, clip.plot);
  kv_DrawFillRegions(target, doc);
  kv_DrawXYCurves(target, reference, doc, PlotClipRegions{clip.plot, clip.device});
  clip.Select(target, clip.plot);
  kv_DrawReferenceLines(target, reference, doc);
  clip.Select(target, clip.device);
  if (pass == 0) DrawFrame(target, doc, true);
  SelectClipRgn(target, nullptr);
  SelectObject(target, GetStockObject(BLACK_PEN));
  kv_FreeXYResources();
}
