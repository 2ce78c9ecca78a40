/*
 * Works out the status bar message for a point in a document window. kv_PointerStatus tries
 * hyperlinks first, then the drawn elements, then the coordinates inside the plot area, and the
 * first non-zero answer wins. Fixed hints are returned as ids; composed texts go through Prepared,
 * which writes them to the shared status bar buffer and hands back the negative id that announces
 * them. kv_CoordinateReadout picks the conversion by scale type and document kind, and formats
 * numbers as the axes do.
 */
#include "mouse/pointer_readout.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "axes/number_format.h"
#include "axes/polar_transforms.h"
#include "axes/scale_transforms.h"
#include "contour/z_at_point.h"
#include "documents/document_table.h"
#include "support/status_bar.h"
#include "text/note_chain.h"
#include "documents/curve_visibility.h"
#include "documents/scale_type_names.h"
#include "documents/label_flags.h"

inline namespace kv_mouse {

namespace {

enum Axis { kAxisX = 1, kAxisY = 2, kAxisZ = 3, kAxisY2 = 4 };

bool In(const RECT &r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

int Prepared(const std::string &text, int id) {
  StatusBarState &bar = kv_StatusBar();
  // A text too long for the buffer is cut, leaving room for the closing NUL.
  const size_t n = std::min(text.size(), sizeof bar.StatusText - 1);
  std::memcpy(bar.StatusText, text.data(), n);
  bar.StatusText[n] = '\0';
  bar.StatusTextLength = static_cast<int>(n);
  return id;
}

// The value in the read-out format of the axis slot.
std::string Number(const PlotDocument &doc, int axis, double value) {
  // Indexed by the Axis values, so the order must match that enum; slot 0 is a filler.
  const int codes[5] = {0, doc.NumberFormatX, doc.NumberFormatY, doc.NumberFormatZ, doc.NumberFormatY2};
  char text[32];
  const int n = kv_FormatNumberFor(&doc, text, value, 0.0, kv_ReadoutFormatCode(codes[axis]),
                                   doc.ThousandsSeparators[axis], doc.decimalplaces[axis]);
  // Leading blanks of the formatted number are dropped so that it follows the equals sign
  // directly.
  size_t first = 0;
  while (first < static_cast<size_t>(n) && text[first] == ' ') ++first;
  return std::string(text + first, static_cast<size_t>(n) - first);
}

std::string Fixed(const char *format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Label(const char *name) {
  // The name is read for at most 16 characters, so it need not end in a NUL, and its trailing
  // blanks are trimmed.
  size_t n = strnlen(name, 16);
  while (n > 0 && name[n - 1] == ' ') --n;
  return std::string(name, n);
}

// The range test relies on the numeric order of the scale constants between kLinearScale and
// kTripartiteScale.
bool HasY2Scale(int scale) { return (scale >= kLinearScale && scale <= kTripartiteScale) || scale == kHydraulicScale; }

int LinkStatus(const PlotDocument &doc, POINT p, bool &link) {
  // Link targets count from 1, and the first one containing p decides.
  for (int k = 1; k <= std::min(doc.Drawn.LinkCount, kMaxLinkTargets); ++k) {
    if (!In(doc.Drawn.LinkTargets[k].Rect, p)) continue;
    link = true;
    const char *target = doc.Drawn.LinkTargets[k].Target;
    const std::string whole(target, strnlen(target, sizeof doc.Drawn.LinkTargets[k].Target));
    // The prefix is 8 characters long, so "helpkey:axes" becomes "Click to see Help on axes".
    if (whole.find("helpkey:") != std::string::npos)
      return Prepared("Click to see Help on " + (whole.size() > 8 ? whole.substr(8) : std::string()), -1);
    return Prepared("Click to visit " + whole, -1);
  }
  return 0;
}

bool LegendShown(const PlotDocument &doc) {
  // Bit 4 of LegendFlags hides the legend, and a box without width counts as not shown.
  return (doc.LegendFlags & 4) == 0 && doc.Drawn.LegendBox.right > doc.Drawn.LegendBox.left;
}

// Whether p lies on a note drawn on the plot (placed, neither button-activated nor hidden).
bool NoteAt(const PlotDocument &doc, POINT p) {
  bool found = false;
  kv_ForEachNote(doc, [&](const NoteRecord &note, uint32_t handle) {
    // Comparing the masked flags with kNoteHasText alone demands that bit and, in the same test,
    // that the button and hidden bits are clear.
    if ((note.Flags & (kNoteHasText | kNoteButton | kNoteHidden)) == kNoteHasText &&
        In(kv_DrawnNoteBox(doc, handle), p))
      found = true;
  });
  return found;
}

// The hint of the element under p, 0 when none.
int ElementStatus(const PlotDocument &doc, POINT p) {
  const int kind = doc.DocumentKind;
  // A note drawn over the legend is what the pointer is over there.
  if (LegendShown(doc) && In(doc.Drawn.LegendBox, p) && !NoteAt(doc, p)) {
    if (kind == kKindOneD) return kHint1DLegend;
    if (kv_KindTraits(kind).contourMap) return Prepared("Right-click to change font", -1);
    return kHintLegend;
  }
  // Indexed by layout rectangle: 1 to 4 share the title hint, 5 to 8 are the X, Y, Z and second X
  // labels.
  const int texts[9] = {0,           kHintTitle,  kHintTitle,  kHintTitle,  kHintTitle,
                        kHintXLabel, kHintYLabel, kHintZLabel, kHintX2Label};
  for (int k = 1; k <= 8; ++k)
    if (In(doc.Drawn.LayoutRect[k], p)) return texts[k];
  // Tested after the titles and axis labels, so these win where a note overlaps them.
  if (NoteAt(doc, p)) return kHintNote;
  // The label of Y axis k lies in layout rectangle 7 + k, so axes 2 to 8 use 9 to 15.
  for (int k = 2; k <= std::min(doc.NumYAxes, 8); ++k)
    if (In(doc.Drawn.LayoutRect[7 + k], p)) return kHintY2Label;
  for (int axis = kAxisX; axis <= kAxisZ; ++axis)
    for (int j = 1; j <= std::min(doc.Drawn.TickLabelRectCount[axis], kMaxTickLabelRects); ++j)
      if (In(doc.Drawn.TickLabelRects[axis][j], p)) {
        if (kv_KindTraits(kind).zSurface) return Prepared("Right-click to change font or other label attributes", -1);
        return kHintTickLabel;
      }
  // The count is limited by the allocated capacity and is 0 without an array, so the loop stays
  // within LabelData, which counts from 0.
  const int labels = doc.LabelData != nullptr ? std::min(doc.NumPointLabels, doc.PointLabelCapacity) : 0;
  for (int i = 0; i < labels; ++i) {
    const PointLabel &l = doc.LabelData[i];
    // Labels with kLabelUnderMouse set are passed over.
    if ((l.Flags & kLabelUnderMouse) == 0 && In(kv_DrawnLabelBox(doc, i), p)) return kHintPointLabel;
  }
  return 0;
}

}  // namespace

int kv_PointerStatus(int n, POINT p, bool &link) {
  // Cleared before any return, so the caller never sees the link state of an earlier point.
  link = false;
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || doc->NumCurves < 1) return 0;
  // Any non-zero value ends the search, including the negative ids of prepared texts.
  if (const int id = LinkStatus(*doc, p, link)) return id;
  if (const int id = ElementStatus(*doc, p)) return id;
  if (In(doc->Drawn.PlotArea, p)) return kv_CoordinateReadout(n, p);
  return 0;
}

int kv_CoordinateReadout(int n, POINT p) {
  // The document must exist: n is not checked here, as kv_PointerStatus has already done so.
  const PlotDocument &doc = *kv_Document(n);
  const int scale = doc.ScaleType, kind = doc.DocumentKind;
  if (scale == kPolarScale) {
    double angle = 0, radius = 0;
    kv_PlotToPolar(n, p.x, p.y, angle, radius);
    return Prepared("a=" + Number(doc, kAxisX, angle) + ", r=" + Number(doc, kAxisY, radius), -1);
  }
  if (scale == kTriangleScale) {
    double a = 0, b = 0;
    kv_PlotToTriangle(n, p.x, p.y, a, b);
    // The three shares add up to 100, so a point is inside when a and b are in range and leave a
    // third share of at least 0: 20 and 30 give z=50. The negated test also rejects NaN.
    if (!(a >= 0 && a <= 100 && b >= 0 && b <= 100 && a + b <= 100)) return 0;
    char text[96];
    std::snprintf(text, sizeof text, "x=%.4g, y=%.4g, z=%.4g", a, b, 100 - a - b);
    return Prepared(text, -1);
  }
  const ShownCurves shown = kv_ShownCurves(doc);
  const int first = shown.first;
  // The Y value is read on the axis of the first shown curve, or on axis 1 when its number is
  // outside 1 to 8.
  const int axis = doc.AxisNum[first] >= 1 && doc.AxisNum[first] <= 8 ? doc.AxisNum[first] : 1;
  // With swapped axes the X data run down the window, so the two pixel coordinates trade places
  // before conversion.
  const double across = doc.Drawn.AxesSwapped != 0 ? p.y : p.x, along = doc.Drawn.AxesSwapped != 0 ? p.x : p.y;
  double x = kv_PlotToDataX(n, across), y = kv_PlotToDataY(n, axis, along);
  if (kv_KindTraits(kind).zSurface) {
    // A negative scale factor mirrors the value within its extents: for 0 to 10, a reading of 3
    // becomes 7. This has to come before kv_ZAtXY, which looks up z at the corrected point.
    if (doc.ScaleFactorX < 0) x = doc.Settled.ExtentXHigh + doc.Settled.ExtentXLow - x;
    if (doc.ScaleFactorY < 0) y = doc.Settled.ExtentYHigh[1] + doc.Settled.ExtentYLow[1] - y;
    double z = 0;
    if (doc.Settled.View3D != 0 || kv_ZAtXY(n, x, y, z) < 1) return 0;
    return Prepared("X=" + Number(doc, kAxisX, x) + ", Y=" + Number(doc, kAxisY, y) + ", Z=" + Number(doc, kAxisZ, z),
                    -2);
  }
  if (kind == kKindXYZSets) return 0;
  // One-dimensional plots have a single value axis, which lies along X when stat_rotated is 1.
  if (kind == kKindOneD) return Prepared(Fixed("Y=%.7G", doc.stat_rotated == 1 ? x : y), -1);
  const std::string xy = "X=" + Number(doc, kAxisX, x) + ", Y=" + Number(doc, kAxisY, y);
  // Here the second Y axis has a scale of its own, so the same pixel is converted again on the
  // next axis number.
  if (doc.YAxisType == 2 && shown.Count() > 1 && HasY2Scale(scale))
    return Prepared(xy + ", Y2=" + Number(doc, kAxisY2, kv_PlotToDataY(n, axis + 1, along)), -2);
  // Here the second Y axis is a linear function of the first: with YPoly2 = 1.8 and YPoly1 = 32, y
  // = 100 reads Y2 = 212.
  if (doc.YAxisType == 1 && HasY2Scale(scale))
    return Prepared(xy + ", Y2=" + Number(doc, kAxisY2, y * doc.YPoly2 + doc.YPoly1), -2);
  if (scale != kTripartiteScale) return Prepared(xy, -2);
  // The two extra tripartite values are derived from x and y, a quotient and a product: with both
  // conversions 1, x = 10 and y = 2 give 0.2 and 20. Both use the Y number format.
  const std::string v1 = Number(doc, kAxisY, y * doc.Settled.UnitConversion1 / x);
  const std::string v2 = Number(doc, kAxisY, x * doc.Settled.UnitConversion2 * y);
  return Prepared(
      xy + ", " + v1 + " " + Label(doc.Settled.UnitLabel1) + ", " + v2 + " " + Label(doc.Settled.UnitLabel2), -2);
}

}  // namespace kv_mouse
