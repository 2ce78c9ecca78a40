#include "xyplot/xy_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "axes/number_format.h"
#include "drawing/document_fonts.h"
#include "drawing/line_state.h"
#include "plotaxes/axis_output.h"
#include "support/text_utils.h"

LayoutMargins g_LayoutMargins;

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

bool Empty(const char *text) { return text[0] == '\0'; }
int Breaks(const char *text) { return kv_CountLineBreaks(static_cast<int>(std::strlen(text)), text); }

// Thousandths of an inch in device units of the current output at the document's scale.
int MilsToDevice(const PlotDocument &doc, double mils) {
  const DeviceMetrics &m = g_DeviceMetrics;
  if (m.WidthMM <= 0) return 0;
  return static_cast<int>(std::lround(mils * m.WidthPixels * doc.DrawScale / (m.WidthMM * 39.37)));
}

}  // namespace

void kv_MeasureXYMargins(HDC reference, const PlotDocument &doc, const XYTicks &t) {
  g_MajorTickLength = MilsToDevice(doc, doc.TickLength);
  g_MinorTickLength = MilsToDevice(doc, doc.MinorTickLength);
  g_LayoutMargins = {};
  const double yFirst[2] = {t.yMin, t.yMin}, yLast[2] = {t.yMax, t.yMax}, yStep[2] = {t.yStep, 0};
  kv_MeasureLayoutTexts(reference, yFirst, yLast, t.yTicks, yStep, t.xMin, t.xTicks, t.xStep, g_LayoutMargins);
}

void kv_LayoutPlotRect(HDC, PlotDocument &doc, const RECT &output) {
  const LayoutMargins &M = g_LayoutMargins;
  const int lh1 = doc.FontLineHeight[kFontNumbers], aw1 = doc.FontCharWidth[kFontNumbers];
  const bool yNone = doc.NumberFormatY == kFormatNone, xNone = doc.NumberFormatX == kFormatNone;
  const int numberRoom = !yNone ? 3 * aw1 : (!xNone ? aw1 : 0);

  double x0 = output.left + std::max(M.left, M.leftOverhang) + numberRoom;
  const char *yTitle = doc.YAxis[1];
  if (!Empty(yTitle)) x0 += (Breaks(yTitle) + 1) * doc.FontLineHeight[kFontYAxis];
  double x1 = output.right - std::max(M.right, M.rightOverhang) - numberRoom;

  const int B = output.bottom;
  const char *xTitle = doc.XAxis;
  double y0;
  if (!Empty(xTitle))
    y0 = B - lh1 - doc.FontLineHeight[kFontXAxis] - M.bottom;
  else if (xNone && yNone)
    y0 = B - M.bottom;
  else if (xNone)
    y0 = B - (lh1 / 2 + M.bottom);
  else
    y0 = B - lh1 - M.bottom;

  const int T = output.top;
  const char *titles[5] = {nullptr, doc.Title1, doc.Title2, doc.Title3, doc.Title4};
  double y1 = T;
  if (!(xNone && yNone && Empty(titles[1]))) {
    y1 = T + lh1;
    if (!Empty(titles[1])) y1 += doc.FontLineHeight[kFontTitle1];
  }
  if (doc.GridType == 0) {
    y1 = std::max(y1, T + 1.5 * lh1 + 1);
    x1 = std::min(x1, output.right - 1.5 * lh1 - 1);
  }
  y1 += Breaks(titles[1]) * doc.FontLineHeight[kFontTitle1];
  for (int k = 2; k <= 4; ++k)
    if (!Empty(titles[k])) y1 += (Breaks(titles[k]) + 1) * doc.FontLineHeight[kFontTitle2];
  y0 -= Breaks(xTitle) * doc.FontLineHeight[kFontXAxis];
  y1 += lh1 / 2 + M.top;

  doc.PlotRect[kX0] = std::trunc(x0);
  doc.PlotRect[kY0] = std::trunc(y0);
  doc.PlotRect[kX1] = std::trunc(x1);
  doc.PlotRect[kY1] = std::trunc(y1);
}
