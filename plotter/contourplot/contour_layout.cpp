/*
 * Works out where a contour plot sits in its output. One measuring pass starts from the full
 * output rectangle and takes off tick numbers, titles, caption and legend, keeping each step in
 * both PlotRect and the margins. The result is then fitted to the aspect of the data and, for a
 * plot size set by hand, to that size. Smaller fonts change every measured text, so whenever a
 * step shrinks them the whole pass runs again. An overlay finally gives up its own rectangle and
 * extents for those of the document under it, and the strips of the axis numbers are recorded
 * last.
 */
#include "contourplot/contour_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "annotations/note_layout.h"
#include "contourplot/contour_extents.h"
#include "contourplot/contour_texts.h"
#include "plotaxes/tick_labels.h"
#include "drawing/document_fonts.h"
#include "drawing/draw_layout.h"
#include "drawing/line_state.h"
#include "pictures/placed_pictures.h"
#include "rendering/substitute_texts.h"
#include "support/output_kind.h"
#include "xyplot/axis_text_labels.h"

inline namespace kv_contourplot {

namespace {

// Indices into PlotRect. Y is in device units growing downwards, so kY0 is the bottom edge and the
// larger number, and the height is y0 - y1.
enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

std::string TickText(const ContourContext &c, bool x, double v) {
  const PlotDocument &d = c.doc;
  const int slot = x ? 1 : 2;
  // On a mesh with a logarithmic axis the ticks run over exponents, so a tick at 2 is written, and
  // measured, as 100.
  if (c.mesh && (d.LogFlags3D & (x ? 0x100 : 0x200)) != 0) v = std::pow(10.0, v);
  return kv_TickLabelText(d, v, 0.0, slot, slot, x ? 0 : 1);
}

// Counts the ticks with both ends included: 0 to 10 in steps of 2 gives 10 / 2 + 1 = 6. A step of
// zero makes the quotient infinite or NaN and yields no ticks, and the cap of 1001 bounds the
// measuring loops for a tiny step.
int TickCount(double low, double high, double step) {
  const double n = (high - low) / step + 1;
  return std::isfinite(n) ? std::clamp(kv_ClampedPlotCoordinate(n), 0, 1001) : 0;
}

void MeasureTickNumbers(ContourContext &c) {
  const PlotDocument &d = c.doc;
  c.maxXLabelHeight = c.maxXLabelWidth = 0;
  const int nx = TickCount(c.axisXLow, c.axisXHigh, c.xTickStep);
  for (int i = 1; i <= nx; ++i) {
    const double v = c.axisXLow + (i - 1) * c.xTickStep;
    // The count comes from a division and may reach past the end of the axis; such a tick takes no
    // room.
    if (v > c.axisXHigh) continue;
    const SIZE s = kv_MeasureSlotText(c, TickText(c, true, v).c_str(), kFontNumbers);
    // Diagonal numbers: 0.7 is about the sine and cosine of 45 degrees, so a text 40 wide and 10
    // high needs 0.7 * 50 = 35 in both directions.
    if (d.LabelDir[1] == 1) {
      const int e = kv_ClampedPlotCoordinate(0.7f * static_cast<float>(s.cx + s.cy));
      c.maxXLabelHeight = std::max<int>(c.maxXLabelHeight, e), c.maxXLabelWidth = std::max<int>(c.maxXLabelWidth, e);
    } else if (d.LabelDir[1] == 2) {
      // Numbers turned upright swap their width and height.
      c.maxXLabelHeight = std::max<int>(c.maxXLabelHeight, s.cx),
      c.maxXLabelWidth = std::max<int>(c.maxXLabelWidth, s.cy);
    } else {
      c.maxXLabelHeight = std::max<int>(c.maxXLabelHeight, s.cy),
      c.maxXLabelWidth = std::max<int>(c.maxXLabelWidth, s.cx);
    }
  }
  // The label array is used from index 1, and the stored count is capped so that it cannot lead
  // past the array. A text label on the X axis asks for at least one line of height, whatever its
  // width.
  for (int k = 1; k <= std::min(d.NumAxisTextLabels, kMaxAxisTextLabels); ++k)
    if (d.AxisTextLabels[k].Axis == 0 && kv_TextPresent(d.AxisTextLabels[k].Text))
      c.maxXLabelHeight = std::max(c.maxXLabelHeight, c.numberLineHeight);
  c.maxYLabelWidth = 0;
  const int ny = TickCount(c.axisYLow, c.axisYHigh, c.yTickStep);
  for (int i = 1; i <= ny; ++i) {
    const double v = c.axisYLow + (i - 1) * c.yTickStep;
    if (v > c.axisYHigh) continue;
    const SIZE s = kv_MeasureSlotText(c, TickText(c, false, v).c_str(), kFontNumbers);
    // Only direction 0 counts as level here and needs the full text width; any value other than 0
    // and 1 needs just the text height. On the X axis above it is the other way round: values
    // other than 1 and 2 count as level.
    const int room = d.LabelDir[2] == 1   ? kv_ClampedPlotCoordinate(0.7f * static_cast<float>(s.cx + s.cy))
                     : d.LabelDir[2] == 0 ? static_cast<int>(s.cx)
                                          : static_cast<int>(s.cy);
    c.maxYLabelWidth = std::max(c.maxYLabelWidth, room);
  }
  // Text labels of the Y axis count with their full width, whatever direction the numbers have.
  for (int k = 1; k <= std::min(d.NumAxisTextLabels, kMaxAxisTextLabels); ++k)
    if (d.AxisTextLabels[k].Axis == 2 && kv_TextPresent(d.AxisTextLabels[k].Text))
      c.maxYLabelWidth =
          std::max<int>(c.maxYLabelWidth, kv_MeasureSlotText(c, d.AxisTextLabels[k].Text, kFontNumbers).cx);
}

// The text of legend boundary or level i; the band key marks its ends with "{\_>} " and "{\_<} ".
void MeasureLegendEntries(ContourContext &c) {
  const PlotDocument &d = c.doc;
  ContourLegendLayout &g = c.legend;
  const int slot = c.mesh ? c.valuesPerNode : 3;
  // The number of levels skipped between two entries. The cap at levelCount - 1 leaves at least
  // one entry when there is a level: 10 levels with a LegendFreq of 1 give 10 / 2 = 5 entries, and
  // a LegendFreq of 50 is cut to 9 and gives one.
  g.every = std::max(0, std::min(d.LegendFreq, c.levelCount - 1));
  g.entries = c.levelCount / (g.every + 1);
  g.entryWidth = 0;
  if (d.ShowLegend <= 0) return;
  const int L = c.levelCount;
  if (d.ContourMethod == 1) {
    // Lines lie on both ends of the level range, so L lines have L - 1 intervals between them; a
    // single line would divide by zero and gets 0 instead.
    const double interval = L < 2 ? 0 : (c.levelHigh - c.levelLow) / (L - 1);
    for (int i = L; i >= 1; --i) {
      // Counting from the top keeps the highest level in the legend whatever the frequency.
      if ((L - i) % (g.every + 1) != 0) continue;
      const double v = d.CustomLevels != 0 ? d.ContourLevelValue[i] : c.levelLow + (i - 1) * interval;
      g.entryWidth = std::max<int>(g.entryWidth,
                                   kv_MeasureSlotText(c, kv_SlotNumber(d, slot, v, interval).c_str(), kFontLegend).cx);
    }
  } else if (d.ContourMethod == 0 || d.ContourMethod == 6) {
    // L bands have L + 1 limits, hence the loop down to 0: five bands from 0 to 10 have the limits
    // 0, 2, 4, 6, 8 and 10. Custom limits are stored from index 1, so limit i is element i + 1.
    const double interval = (c.levelHigh - c.levelLow) / L;
    for (int i = L; i >= 0; --i) {
      if ((L - i) % (g.every + 1) != 0) continue;
      const double v = d.CustomLevels != 0 ? d.ContourLevelValue[i + 1] : c.levelLow + i * interval;
      std::string text = kv_SlotNumber(d, slot, v, c.mesh && d.CustomLevels != 0 ? 0.0 : interval);
      if (d.ContourGreaterSymbol != 0 && i == L) text = "{\\_>} " + text;
      if (d.ContourGreaterSymbol != 0 && i == 0) text = "{\\_<} " + text;
      g.entryWidth = std::max<int>(g.entryWidth, kv_MeasureSlotText(c, text.c_str(), kFontLegend).cx);
    }
  }
}

// Adds up the measured height of each line, while MeasurePass reserves title room as a line count
// times the line height of the font.
int TitleLinesHeight(const ContourContext &c, const char *text, int slot) {
  int h = 0;
  for (const std::string &line : kv_TitleLines(text)) h += kv_MeasureSlotText(c, line.c_str(), slot).cy;
  return h;
}

int LineCount(const char *text) { return static_cast<int>(kv_TitleLines(text).size()); }

// Splits the legend entries into lanes and derives the box size. MeasureLegendEntries must have
// run for the same fonts, since the entry count and the widest entry are read here.
void LegendBox(ContourContext &c, double availW, double availH) {
  const PlotDocument &d = c.doc;
  ContourLegendLayout &g = c.legend;
  const int cw6 = d.Drawn.FontCharWidth[kFontLegend], lh6 = d.Drawn.FontLineHeight[kFontLegend];
  int room;
  if (!c.context.layout.fixed) {
    // The height left for a line legend beside the plot; only that case uses it. With a plot size
    // set by hand the given height takes its place.
    room = static_cast<int>(c.rect.bottom - 2 * c.numberCharWidth - c.maxXLabelHeight);
    if (d.ShowLegend > 0) {
      for (int k = 1; k <= 4; ++k)
        if (kv_TextPresent(c.context.texts.Title[k]))
          room -= TitleLinesHeight(c, c.context.texts.Title[k], k == 1 ? kFontTitle1 : kFontTitle2);
      if (kv_TextPresent(c.context.texts.XAxis)) room -= TitleLinesHeight(c, c.context.texts.XAxis, kFontXAxis);
      room -= g.keyTitleHeight;
    }
  } else {
    room = kv_TruncatedPlotCoordinate(availH);
  }
  const int E = g.entries, Wm = g.entryWidth, wA = kv_TruncatedPlotCoordinate(availW),
            hA = kv_TruncatedPlotCoordinate(availH);
  const bool across = d.LegendSide == 2 || d.LegendSide == 3;
  // A lane divisor of zero or less gives one lane.
  auto lanes = [](long long need, long long per) { return per > 0 ? static_cast<int>(need / per) + 1 : 1; };
  // A hidden legend still leaves a square one character wide, which MeasurePass adds to the margin
  // like any other box.
  if (d.ShowLegend <= 0) {
    g.lanes = 1, g.boxWidth = cw6, g.boxHeight = cw6;
  } else if (d.ContourMethod == 1 && !across) {
    // Entries stack one line each. For 20 entries of 15 pixels without a key title, 299 pixels in
    // a room of 200 give 299 / 200 + 1 = 2 lanes. The -1 keeps an exact fit in one lane.
    g.lanes = lanes(static_cast<long long>(E) * lh6 - 1 + g.keyTitleHeight, room);
    g.boxWidth = kv_ClampedPlotCoordinate(cw6 + static_cast<double>(g.lanes) * (static_cast<double>(Wm) + cw6));
    g.boxHeight = room;
  } else if (d.ContourMethod == 1) {
    g.lanes = lanes((static_cast<long long>(Wm) + cw6) * E - 1 + g.keyTitleHeight, static_cast<long long>(wA) - lh6);
    g.boxWidth = wA, g.boxHeight = kv_ClampedPlotCoordinate(static_cast<double>(g.lanes) * lh6);
  } else if (!across) {
    // Band entries take one and a half lines each. With 20 entries, a line height of 16, no key
    // title and 400 pixels per lane, 479 / 400 + 1 truncates to 2 lanes.
    const double per = static_cast<double>(hA) - lh6;
    g.lanes = per > 0 ? kv_TruncatedPlotCoordinate((E * 1.5 * lh6 - 1.0 + g.keyTitleWidth) / per + 1) : 1;
    g.boxWidth = kv_ClampedPlotCoordinate(cw6 + 3.0 * g.lanes * cw6 + static_cast<double>(g.lanes) * Wm);
    g.boxHeight = hA;
  } else {
    // Entries run side by side, each as wide as the widest plus one character, and a lane of the
    // band key is two lines high where a lane of the line key needs one.
    g.lanes = lanes((static_cast<long long>(Wm) + cw6) * E - 1 + g.keyTitleHeight, static_cast<long long>(wA) - lh6);
    g.boxWidth = wA, g.boxHeight = kv_ClampedPlotCoordinate(2.0 * g.lanes * lh6);
  }
}

// One layout pass over the fonts as they are: the first PlotRect and the margins.
void MeasurePass(ContourContext &c) {
  const PlotDocument &d = c.doc;
  const RECT &r = c.rect;
  // The pass may run several times in one layout and adds to the margins as it goes, so each run
  // starts from zero.
  c.marginLeft = c.marginTop = c.marginRight = c.marginBottom = 0;
  c.numberCharWidth = d.Drawn.FontCharWidth[kFontNumbers];
  c.numberLineHeight = d.Drawn.FontLineHeight[kFontNumbers];
  const int cw = c.numberCharWidth;
  MeasureTickNumbers(c);
  double x0 = r.left + 3 * cw + c.maxYLabelWidth;
  c.marginLeft = 3 * cw + c.maxYLabelWidth;
  c.yTitleRoom = 0;
  if (kv_TextPresent(c.context.texts.YAxis[1])) {
    const int lh5 = d.Drawn.FontLineHeight[kFontYAxis];
    // A level Y title needs the width of its widest line plus one line height as a gap. A turned
    // one needs its lines stacked sideways: two lines of 16 pixels take 32, plus one character.
    if (d.HorzYAxis != 0) {
      int w = 0;
      for (const std::string &line : kv_TitleLines(c.context.texts.YAxis[1]))
        w = std::max<int>(w, kv_MeasureSlotText(c, line.c_str(), kFontYAxis).cx);
      x0 += w + lh5, c.marginLeft += w + lh5, c.yTitleRoom = w;
    } else {
      const int t = LineCount(c.context.texts.YAxis[1]) * lh5;
      x0 += cw + t, c.marginLeft += cw + t, c.yTitleRoom = t;
    }
  }
  double availW = r.right - r.left, availH = r.bottom - r.top;
  // A plot size set by hand sizes the legend by that size instead of by the window.
  if (c.context.layout.fixed) availW = c.context.layout.deviceWidth, availH = c.context.layout.deviceHeight;
  MeasureLegendEntries(c);
  LegendBox(c, availW, availH);
  double y0 = r.bottom - 2 * cw - c.maxXLabelHeight, y1 = r.top + c.numberLineHeight, x1 = r.right;
  c.marginBottom = 2 * cw + c.maxXLabelHeight;
  c.marginTop = c.numberLineHeight;
  const int cw6 = d.Drawn.FontCharWidth[kFontLegend];
  const int side = c.legend.boxWidth + 3 * cw6;
  // The title of a mesh key can be wider than its box, and the wider of the two sets the room.
  const int s = c.mesh ? std::max(c.legend.keyTitleWidth + cw6, side) : side;
  // Side 0 is left, 2 above, 3 below, and anything else right. Above and below, the key title adds
  // its height to the box.
  switch (d.LegendSide) {
    case 0: x0 += s, c.marginLeft += s; break;
    case 2:
      y1 += c.legend.boxHeight + c.legend.keyTitleHeight, c.marginTop += c.legend.boxHeight + c.legend.keyTitleHeight;
      break;
    case 3:
      y0 -= c.legend.boxHeight + c.legend.keyTitleHeight,
          c.marginBottom += c.legend.boxHeight + c.legend.keyTitleHeight;
      break;
    default: x1 = r.right - s, c.marginRight = s; break;
  }
  if (d.Contour3DAxes != 0 && kv_TextPresent(c.context.texts.XAxis)) {
    // The title's lines and a character's gap above them; half a character below them keeps their descenders off
    // the picture's edge.
    const int t = LineCount(c.context.texts.XAxis) * d.Drawn.FontLineHeight[kFontXAxis] + cw + cw / 2;
    y0 -= t, c.marginBottom += t;
  }
  if (d.Caption != 0 && kv_TextPresent(d.FileTitle)) y0 -= c.numberLineHeight, c.marginBottom += c.numberLineHeight;
  for (int k = 1; k <= 4; ++k)
    if (kv_TextPresent(c.context.texts.Title[k])) {
      const int h = LineCount(c.context.texts.Title[k]) * d.Drawn.FontLineHeight[k == 1 ? kFontTitle1 : kFontTitle2];
      y1 += h, c.marginTop += h;
    }
  double(&plot)[4] = c.result.Drawn.PlotRect;
  plot[kX0] = x0, plot[kY0] = y0, plot[kX1] = x1, plot[kY1] = y1;
}

// Finds the range of grid nodes, counted from 1, that covers the visible extents. Without a zoom
// or a manual scale the whole grid stays in view.
void NodeWindow(ContourContext &c) {
  const PlotDocument &d = c.doc;
  c.nodeILo = 1, c.nodeIHi = d.GridNx + 1, c.nodeJLo = 1, c.nodeJHi = d.GridNy + 1;
  if (d.Zoomed == 0 && d.ManualScaleFlags == 0) return;
  // The argument called nodes is the number of cells, so the last node is nodes + 1. With origin
  // 0, step 1 and a view from 2.5 to 6.3, truncation gives nodes 3 and 7; node 7 lies at 6, short
  // of 6.3, so the last becomes 8 and the cells at both edges are covered.
  auto window = [](double lo, double hi, double origin, double step, int nodes, int &first, int &last) {
    const double a = (lo - origin) / step + 1, b = (hi - origin) / step + 1;
    // An unusable step or extent leaves the whole grid selected.
    if (!std::isfinite(a) || !std::isfinite(b)) return;
    first = static_cast<int>(std::clamp(std::trunc(a), 1.0, static_cast<double>(nodes + 1)));
    last = static_cast<int>(std::clamp(std::trunc(b), 0.0, static_cast<double>(nodes + 1)));
    if (origin + (last - 1) * step < hi) last = std::min(last + 1, nodes + 1);
  };
  window(d.Settled.ExtentXLow, d.Settled.ExtentXHigh, d.GridXMin, (d.GridXMax - d.GridXMin) / d.GridNx, d.GridNx,
         c.nodeILo, c.nodeIHi);
  window(d.Settled.ExtentYLow[1], d.Settled.ExtentYHigh[1], d.GridYMin, (d.GridYMax - d.GridYMin) / d.GridNy, d.GridNy,
         c.nodeJLo, c.nodeJHi);
}

// Gives the plot the height-to-width ratio of the scaled data ranges by shrinking one side about
// its centre, never by enlarging, so the room measured for the margins stays free.
void FitAspect(ContourContext &c) {
  const PlotDocument &d = c.doc;
  double(&plot)[4] = c.result.Drawn.PlotRect;
  double &x0 = plot[kX0], &y0 = plot[kY0], &x1 = plot[kX1], &y1 = plot[kY1];
  const double sx = d.ScaleFactorX == 0 ? 1 : std::fabs(d.ScaleFactorX);
  const double sy = d.ScaleFactorY == 0 ? 1 : std::fabs(d.ScaleFactorY);
  const double t = sy * (c.shownYMax - c.shownYMin) / (sx * (c.shownXMax - c.shownXMin));
  // An output too small for its margins leaves an empty or inverted rectangle, and an empty data
  // range gives no usable ratio; either way the rectangle stays as it is.
  if (!(x1 > x0) || !(y0 > y1) || !std::isfinite(t) || t == 0) return;
  const double a = std::fabs((y1 - y0) / (x1 - x0));
  const double tt = std::fabs(t);
  if (a > tt) {
    // A plot of 400 by 400 with a wanted ratio of 0.5 is 200 too high, so 100 goes from the top
    // and 100 from the bottom.
    const double dd = (std::fabs(y1 - y0) - (x1 - x0) * tt) * 0.5;
    y0 -= dd, y1 += dd;
  } else if (a < tt) {
    const double dd = ((x1 - x0) - std::fabs(y1 - y0) / tt) * 0.5;
    x0 += dd, x1 -= dd;
  }
}

// A plot size set by hand: the fonts shrink once when the output cannot hold the plot with its margins, then the
// plot is fitted and centred. Returns true when the layout must run again with the smaller fonts.
bool ManualSize(ContourContext &c, bool &retried, double &scale) {
  double(&plot)[4] = c.result.Drawn.PlotRect;
  double &x0 = plot[kX0], &y0 = plot[kY0], &x1 = plot[kX1], &y1 = plot[kY1];
  const double wFix = c.context.layout.deviceWidth, hFix = c.context.layout.deviceHeight;
  const double rw = c.rect.right - c.rect.left, rh = c.rect.bottom - c.rect.top;
  const double cx = (x0 + x1) * 0.5, cy = (y0 + y1) * 0.5;
  // The flag belongs to the caller and outlives this call, so the second round passes straight on
  // to the fitting below instead of shrinking the fonts again.
  if (!retried && (c.context.device.Display() || c.context.device.kind == DT_RASPRINTER)) {
    const double s = kv_FixedSizeFontScale(c.rect, wFix, hFix, x1 - x0, y0 - y1);
    retried = true;
    // A reduction of half a percent or less does not justify another layout.
    if (s > 0 && s < 0.995) {
      c.result.Drawn.FontScale = s;
      kv_CreateFontSlots(c.context, c.target, c.reference, s);
      return true;
    }
  }
  double w = wFix, h = hFix;
  // The plot with its margins around it; a negative margin counts as none.
  const double xa = x0 - std::max(0, c.marginLeft), ya = y1 - std::max(0, c.marginTop);
  const double xb = x1 + std::max(0, c.marginRight), yb = y0 + std::max(0, c.marginBottom);
  if (x1 - x0 < w || y0 - y1 < h || xb - xa > rw || yb - ya > rh || xa < 0 || ya < 0 || xb > c.rect.right ||
      yb > c.rect.bottom) {
    // The tightest of the four ratios scales both sides, which keeps the shape. If 600 by 300 is
    // wanted, 300 by 200 is free and the margins fit more loosely, the factor is 0.5 and the plot
    // becomes 300 by 150.
    const double s = std::min({(x1 - x0) / wFix, (y0 - y1) / hFix, rw / (xb - xa), rh / (yb - ya)});
    w = wFix * s, h = hFix * s;
  }
  x0 = cx - w * 0.5, y1 = cy - h * 0.5, x1 = x0 + w, y0 = y1 + h;
  scale = wFix > 0 ? (x1 - x0) / wFix : 1;
  return false;
}

// Puts an overlay exactly on the plot beneath it by taking over that plot's rectangle and axis
// extents. A mesh overlay is measured on its own first, so this has to follow the measuring or its
// result would be lost.
void TakeOverlayBase(ContourContext &c) {
  DrawResult &r = c.result;
  const PlotDocument *base = c.context.overlayBase;
  if (c.context.pass == 0 || base == nullptr) return;
  std::copy(base->Drawn.PlotRect, base->Drawn.PlotRect + 4, r.Drawn.PlotRect);
  r.Settled.ExtentXLow = base->Settled.ExtentXLow, r.Settled.ExtentXHigh = base->Settled.ExtentXHigh;
  for (int axis : {1, 2})
    r.Settled.ExtentYLow[axis] = base->Settled.ExtentYLow[axis],
    r.Settled.ExtentYHigh[axis] = base->Settled.ExtentYHigh[axis];
  // The overlay is drawn at the fixed size of the document under it, at its own page scale.
  const double scale = c.context.layout.scale;
  c.context.layout = kv_RequestLayout(*base, c.context.device);
  c.context.layout.scale = scale;
}

}  // namespace

// Bands divide the level range by their count, lines by one less: five levels from 0 to 10 are 2
// apart as bands and 2.5 apart as lines. A single line has the interval 0.
void kv_SetContourInterval(ContourContext &c) {
  const PlotDocument &d = c.doc;
  if (d.ContourMethod == 0 || d.ContourMethod == 6)
    c.contourInterval = (c.levelHigh - c.levelLow) / c.levelCount;
  else
    c.contourInterval = c.levelCount < 2 ? 0 : (c.levelHigh - c.levelLow) / (c.levelCount - 1);
}

bool kv_LayOutContourPlot(ContourContext &c) {
  const PlotDocument &d = c.doc;
  // MeasurePass reads the character widths and line heights of the fonts, so a mesh needs them
  // before the loop.
  if (c.mesh) kv_MakeFonts(c.context, c.target, c.reference, c.rect);
  const bool measure = c.mesh || c.context.pass == 0;
  if (measure) {
    // Scales left from an earlier layout must not enter the measuring, which starts at full size.
    c.result.Drawn.FontScale = c.result.Drawn.SizeScale = 1.0;
    c.context.layout.scale = 1.0;
    bool retried = false;
    double scale = 1;
    for (;;) {
      MeasurePass(c);
      // The margins have to be known by now, and FitAspect comes later so that it works on the
      // room that remains.
      kv_MakeRoomForPlacedImages(c.context, c.rect, c.context.layout.deviceWidth, c.context.layout.deviceHeight,
                                 c.marginLeft, c.marginTop, c.marginRight, c.marginBottom);
      std::fill(std::begin(c.axisLabelExtents), std::end(c.axisLabelExtents), 0);
      kv_MeasureXYLabels(c.context, c.rect, c.axisLabelExtents);
      if (!c.mesh) NodeWindow(c);
      kv_SetContourInterval(c);
      FitAspect(c);
      // After new fonts the round starts over from MeasurePass, because the rectangle and margins
      // still belong to the old ones.
      if (c.context.layout.fixed && ManualSize(c, retried, scale)) continue;
      const double(&plot)[4] = c.result.Drawn.PlotRect;
      if (kv_ShrinkFontsForRoom(c.context, c.target, c.reference, c.rect, plot[kX1] - plot[kX0], plot[kY0] - plot[kY1],
                                c.result.Drawn.FontScale))
        continue;
      break;
    }
    // Applied after the loop, so that repeated rounds do not multiply the display factor in more
    // than once. Both recorded scales now hold the scale of the plot, replacing any font factor
    // set during the loop.
    scale *= c.context.device.HiDpiFactor();
    c.result.Drawn.SizeScale = c.result.Drawn.FontScale = scale;
    c.context.layout.scale = scale;
    kv_MeasureXYLabels(c.context, c.rect, c.axisLabelExtents);
  } else {
    // Texts of the overlay shrink as those of the plot under it did; a scale of 1 needs no new
    // fonts.
    if (c.context.overlayBase != nullptr && c.context.overlayBase->Drawn.FontScale > 0 &&
        c.context.overlayBase->Drawn.FontScale != 1)
      kv_CreateFontSlots(c.context, c.target, c.reference, c.context.overlayBase->Drawn.FontScale);
    // The overlay pass measures nothing but still needs the numbers of the fonts, the grid window and the interval.
    c.numberCharWidth = d.Drawn.FontCharWidth[kFontNumbers];
    c.numberLineHeight = d.Drawn.FontLineHeight[kFontNumbers];
    MeasureLegendEntries(c);
    if (!c.mesh) NodeWindow(c);
    kv_SetContourInterval(c);
  }
  TakeOverlayBase(c);
  kv_LayoutNotes(NoteOutput{c.context, c.target, c.reference});
  kv_RecordContourExtents(c);
  const int cw1 = d.Drawn.FontCharWidth[kFontNumbers], lh1 = d.Drawn.FontLineHeight[kFontNumbers];
  // The strip of the X axis numbers starts half a line below the plot and is as high as the
  // tallest number.
  const int t = kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kY0] + lh1 / 2);
  c.result.Drawn.AxisHitRects[0] = {kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kX0]), t,
                                    kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kX1]), t + c.maxXLabelHeight};
  // The strip of the Y axis numbers ends one character left of the plot: with the plot at 100, a
  // character of 8 and numbers 40 wide it spans 52 to 92.
  c.result.Drawn.AxisHitRects[1] = {kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kX0] - cw1 - c.maxYLabelWidth),
                                    kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kY1]),
                                    kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kX0] - cw1),
                                    kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kY0])};
  return true;
}

}  // namespace kv_contourplot
