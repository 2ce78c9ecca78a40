/*
 * Turns one use of a text variable into the text that replaces it. valueText passes the call to
 * compute, which takes a stored statistic, searches the points or builds a finished text. The
 * result travels as a Value: a number is then formatted in the number format of the axis it
 * belongs to, while a text, such as an error mark or a count, goes out unchanged. The document is
 * only read, and curves, points and slots count from 1, with curve 0 standing for all curves in
 * the searches and the point count.
 */
#include "text/variable_values.h"

#include "axes/number_format.h"
#include "documents/data_blocks.h"
#include "support/number_utils.h"

#include <winport.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

inline namespace kv_text {

namespace kv_vars {

// Indexed by Name, so the order here must match the enum; entry 0 is a filler because the enum
// starts at 1.
const char *const kVariableNames[kVariableCount + 1] = {
    "",       "$XMIN",   "$XMAX",  "$YMIN",      "$YMAX",   "$ZMIN",  "$ZMAX",  "$XRANGE",  "$YRANGE",    "$ZRANGE",
    "$NPTS",  "$YFIRST", "$YLAST", "$MEAN",      "$STDEV",  "$NTRI",  "$NEDGE", "$TRITIME", "$FILETITLE", "$AREA",
    "$RMS",   "$SUMX",   "$SUMY",  "$SCREENRES", "$LENGTH", "$XYMIN", "$XYMAX", "$X",       "$Y",         "$NC",
    "$VZMIN", "$VZMAX",  "$VZAVG", "$VXMIN",     "$VXMAX",  "$VYMIN", "$VYMAX",
};

namespace {

// Just below the largest finite double (about 1.7977e308), so a statistic that ran into that limit
// or to infinity is caught by guarded.
constexpr double kOverflowMark = 1.7699999999999997e308;
// The slot values also index ThousandsSeparators and decimalplaces, so they can't be renumbered
// freely.
constexpr int kSlotNone = 0, kSlotX = 1, kSlotY = 2, kSlotZ = 3;

bool isThreeDimensional(const PlotDocument &doc) { return kv_ValuesPerPoint(doc) == 3; }

// Chooses the axis whose number format a value follows. The name alone can mislead: $XYMIN and
// $XYMAX are positions on X and so take the X slot, while mean, deviation and area follow Z in
// documents that hold Z values and Y elsewhere.
int slotOf(const PlotDocument &doc, int name) {
  switch (name) {
    case kXMin:
    case kXMax:
    case kXRange:
    case kSumX:
    case kXYMin:
    case kXYMax:
    case kX:
    case kVXMin:
    case kVXMax: return kSlotX;
    case kYMin:
    case kYMax:
    case kYRange:
    case kYFirst:
    case kYLast:
    case kRms:
    case kSumY:
    case kY:
    case kVYMin:
    case kVYMax: return kSlotY;
    case kZMin:
    case kZMax:
    case kZRange:
    case kVZMin:
    case kVZMax:
    case kVZAvg: return kSlotZ;
    case kMean:
    case kStdev:
    case kArea: return kv_HoldsZValues(doc.DocumentKind) ? kSlotZ : kSlotY;
    default: return kSlotNone;
  }
}

int formatCode(const PlotDocument &doc, int slot) {
  return slot == kSlotX ? doc.NumberFormatX : slot == kSlotY ? doc.NumberFormatY : doc.NumberFormatZ;
}

// Expression form ignores the format, separators and decimal places of the axis and asks for
// sixteen digits with a point as decimal symbol, so the result doesn't depend on how the axis is
// set up. The slot must be 1 to 3 for the other form.
std::string formatNumber(const PlotDocument &doc, int slot, double value, bool expression, bool splitDateTime) {
  char text[512];
  int length;
  if (expression) {
    const NumberSource source{.doc = &doc, .pointDecimal = true};
    length = kv_FormatNumberFor(source, text, sizeof text, value, 0.0, kFormatSixteenDigits, 0, -1);
  } else {
    length = kv_FormatNumberFor(NumberSource{&doc, splitDateTime}, text, sizeof text, value, 0.0, formatCode(doc, slot),
                                doc.ThousandsSeparators[slot], doc.decimalplaces[slot]);
  }
  // The reported length is brought into 0..511 first: a negative one gives an empty text, and a
  // large one can't make the string read past the buffer.
  std::string out(text, static_cast<size_t>(std::clamp(length, 0, static_cast<int>(sizeof text) - 1)));
  size_t first = out.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : out.substr(first);
}

std::string formatInteger(long long value) { return std::to_string(value); }

// A number written with %g and the user's decimal symbol, then the unit word.
std::string unitText(double value, const char *unit) {
  char text[64];
  // %g keeps six significant digits, so 0.25 stays 0.25 but 1234567 becomes 1.23457e+06.
  std::snprintf(text, sizeof text, "%g", value);
  kv_LocalizeDecimal(text, sizeof text);
  return std::string(text) + unit;
}

// Whether points 1..count of curve k lie inside the X and Y blocks.
bool curveReadable(const PlotDocument &doc, int k, bool needX) {
  // The order of the tests matters: k is checked against the bounds before NumPoints[k] is read.
  // Callers that use Y values alone pass needX as false, so a missing X block doesn't stop them.
  return k >= 1 && k <= doc.NumCurves && k <= doc.CurveCapacity && doc.YData != nullptr &&
         (!needX || doc.XData != nullptr) && doc.NumPoints[k] >= 0 && doc.NumPoints[k] <= doc.CurvePoints;
}

// The Y values of the points of curve k (every readable curve when k is 0) whose X lies in [x1, x2].
template <typename Visit>
void visitPointsInRange(const PlotDocument &doc, int k, double x1, double x2, Visit visit) {
  int first = k == 0 ? 1 : k, last = k == 0 ? std::min(doc.NumCurves, 100) : k;
  for (int c = first; c <= last; ++c) {
    // An unreadable curve is passed over, so a search across all curves still covers the others.
    if (!curveReadable(doc, c, true)) continue;
    for (int i = 1; i <= doc.NumPoints[c]; ++i) {
      double x = kv_X(doc, i, c);
      // Both limits belong to the range. Limits given in reverse order match no point.
      if (x >= x1 && x <= x2) visit(kv_Y(doc, i, c));
    }
  }
}

// The Z values of the nodes inside [x1, x2] x [y1, y2] of a grid, scattered or data-set document.
template <typename Visit>
void visitNodesInRange(const PlotDocument &doc, int k, const double *a, Visit visit) {
  // The four numbers are two corners, x1, y1, x2, y2, not two ranges: 0, 10, 5, 20 covers X from 0
  // to 5 and Y from 10 to 20.
  auto inside = [&](double x, double y) { return x >= a[0] && x <= a[2] && y >= a[1] && y <= a[3]; };
  if (doc.DocumentKind == kKindGrid) {
    // GridNx and GridNy count intervals and are divisors below, so zero has to be turned away
    // here.
    if (doc.GridData == nullptr || doc.GridNx < 1 || doc.GridNy < 1) return;
    // One more node than intervals in each row. With GridNx 4, node i = 2, j = 3 is at index 2 * 5
    // + 1 = 11.
    long long columns = doc.GridNx + 1LL;
    for (int j = 1; j <= doc.GridNy + 1; ++j)
      for (int i = 1; i <= doc.GridNx + 1; ++i) {
        // Node positions aren't stored but spaced evenly: from 0 to 10 with 4 intervals, i = 3
        // lies at 2 * 10 / 4 = 5.
        double x = doc.GridXMin + (i - 1) * (doc.GridXMax - doc.GridXMin) / doc.GridNx;
        double y = doc.GridYMin + (j - 1) * (doc.GridYMax - doc.GridYMin) / doc.GridNy;
        if (inside(x, y)) visit(doc.GridData[(j - 1) * columns + (i - 1)]);
      }
  } else if (doc.DocumentKind == kKindScattered) {
    if (doc.PointData == nullptr) return;
    for (int v = 0; v < doc.NumNodes; ++v) {
      const double *p = doc.PointData + 3LL * v;
      if (inside(p[0], p[1])) visit(p[2]);
    }
  } else if (doc.PointData != nullptr) {
    // A set number above NumCurves makes last smaller than first, so nothing is visited.
    int first = k == 0 ? 1 : k, last = k == 0 ? std::min(doc.NumCurves, 100) : std::min(k, doc.NumCurves);
    for (int set = first; set <= last; ++set)
      for (int v = 0; v < std::min(doc.NumPoints[set], doc.NumNodes); ++v) {
        // Each set takes up NumNodes triples of x, y, z even when it uses fewer. With NumNodes
        // 100, set 2 starts at double 3 * 100 = 300.
        const double *p = doc.PointData + 3LL * ((set - 1LL) * doc.NumNodes + v);
        if (inside(p[0], p[1])) visit(p[2]);
      }
  }
}

// When number is empty, text is final and skips the number formatting.
struct Value {
  std::optional<double> number;
  std::string text;
};

Value number(double v) { return {v, {}}; }
Value text(std::string t) { return {std::nullopt, std::move(t)}; }

Value extremum(bool found, double v) { return found ? number(v) : text("!none found"); }

// "$YMIN"/"$YMAX" (sign 1 / -1) with a search over the X range on XY documents.
Value searchY(const PlotDocument &doc, const VariableCall &c, double stored, int sign) {
  // Without a list, or outside XY documents, the stored extreme is used and any list is ignored.
  if (doc.DocumentKind != kKindXY || c.count == 0) return number(stored);
  if (c.count != 2) return text("!syntax error");
  bool found = false;
  double best = 0;
  visitPointsInRange(doc, c.k, c.args[0], c.args[1], [&](double y) {
    // One comparison serves both searches. For the maximum sign is -1, so a y of 3 replaces a best
    // of 2 because -3 < -2. The found flag lets the first value in, whatever it is, so the initial
    // 0 never competes.
    if (!found || sign * y < sign * best) best = y;
    found = true;
  });
  return extremum(found, best);
}

Value searchZ(const PlotDocument &doc, const VariableCall &c, double stored, int sign) {
  // Only documents with three values per point are searched; for these the list must hold all four
  // corner numbers.
  if (!isThreeDimensional(doc) || c.count == 0) return number(stored);
  if (c.count != 4) return text("!syntax error");
  bool found = false;
  double best = 0;
  visitNodesInRange(doc, c.k, c.args, [&](double z) {
    if (!found || sign * z < sign * best) best = z;
    found = true;
  });
  return extremum(found, best);
}

Value mean(const PlotDocument &doc, const VariableCall &c) {
  // With Z values there is one mean, kept at index 1; the curve and the list play no part.
  if (kv_HoldsZValues(doc.DocumentKind)) return number(doc.CurveMean[1]);
  if (c.count == 0) return number(doc.CurveMean[c.k]);
  if (c.count != 2) return text("!syntax error");
  double sum = 0;
  int n = 0;
  if (doc.DocumentKind == kKindOneD) {
    // One-dimensional documents keep their values in the Y block only: the range applies to the values.
    if (curveReadable(doc, c.k, false))
      for (int i = 1; i <= doc.NumPoints[c.k]; ++i) {
        double v = kv_Y(doc, i, c.k);
        if (v >= c.args[0] && v <= c.args[1]) sum += v, ++n;
      }
  } else {
    visitPointsInRange(doc, c.k, c.args[0], c.args[1], [&](double y) { sum += y, ++n; });
  }
  // No value in the range gives the text mark, which also avoids a division by zero.
  return n > 0 ? number(sum / n) : text("!none found");
}

Value area(const PlotDocument &doc, const VariableCall &c) {
  if (c.count == 0 || doc.DocumentKind != kKindXY) return number(doc.CurveArea[c.k]);
  if (c.count != 2) return text("!syntax error");
  double sum = 0;
  if (curveReadable(doc, c.k, true))
    for (int j = 2; j <= doc.NumPoints[c.k]; ++j) {
      double xa = kv_X(doc, j - 1, c.k), xb = kv_X(doc, j, c.k);
      // An interval counts only when both its ends lie in the range; none is cut at a limit. For
      // points (0,0), (1,2), (2,4) and the range 0 to 1.5, only the first trapezoid is added: 0.5
      // * 1 * (2 + 0) = 1.
      if (xa >= c.args[0] && xa <= c.args[1] && xb >= c.args[0] && xb <= c.args[1])
        sum += 0.5 * (xb - xa) * (kv_Y(doc, j, c.k) + kv_Y(doc, j - 1, c.k));
    }
  return number(sum);
}

// Ranges on date and time axes carry their unit: days, or hours of a time of day.
std::string rangeText(const PlotDocument &doc, const VariableCall &c, int slot, double d) {
  int code = formatCode(doc, slot);
  // Times kept in days are turned into hours, so a difference of 0.25 reads "6 hours". Times kept
  // in hours and dates need no change.
  double units = code == kFormatTimeDays ? 24 * d : d;
  bool dated = code == kFormatDate || code == kFormatDateTime;
  bool timed = code == kFormatTimeHours || code == kFormatTimeDays;
  if (!dated && !timed) return formatNumber(doc, slot, d, c.expression, c.splitDateTime);
  // A formula needs a bare number, so the unit word is dropped but the conversion to hours stays.
  if (c.expression) return formatNumber(doc, slot, units, true, false);
  return unitText(units, dated ? " days" : " hours");
}

Value pointValue(const PlotDocument &doc, const VariableCall &c, bool x) {
  bool present = c.k <= doc.NumCurves && curveReadable(doc, c.k, x) && c.p <= doc.NumPoints[c.k];
  // A point that doesn't exist gives a plain "0" as text, untouched by the number format of the
  // axis.
  if (!present) return text("0");
  return number(x ? kv_X(doc, c.p, c.k) : kv_Y(doc, c.p, c.k));
}

Value endPoint(const PlotDocument &doc, const VariableCall &c, bool last) {
  // The point count is tested after curveReadable has accepted the curve, and an empty curve has
  // no first or last point.
  if (doc.DocumentKind != kKindXY || !curveReadable(doc, c.k, false) || doc.NumPoints[c.k] < 1)
    return text("!undefined");
  return number(kv_Y(doc, last ? doc.NumPoints[c.k] : 1, c.k));
}

Value guarded(double v) { return v >= kOverflowMark ? text("!Overflow") : number(v); }

long long pointCount(const PlotDocument &doc, int k) {
  // Nodes, not intervals: a grid of 4 by 3 intervals has 5 * 4 = 20. The product is formed in long
  // long so that large grids don't overflow int.
  if (doc.DocumentKind == kKindGrid) return (doc.GridNx + 1LL) * (doc.GridNy + 1LL);
  if (doc.DocumentKind == kKindScattered) return doc.NumNodes;
  if (k != 0) return doc.NumPoints[k];
  long long total = 0;
  for (int c = 1; c <= std::min(doc.NumCurves, 100); ++c) total += doc.NumPoints[c];
  return total;
}

int screenResolution() {
  // The screen's device context is borrowed and must be handed back with ReleaseDC once the dots
  // per inch are read.
  HDC screen = GetDC(nullptr);
  int resolution = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return resolution;
}

// k indexes the statistics arrays without a check here, 0 included, so it must already be in range
// when the call arrives.
Value compute(const PlotDocument &doc, const VariableCall &c) {
  int k = c.k;
  switch (c.name) {
    case kXMin: return number(doc.CurveXMin[k]);
    case kXMax: return number(doc.CurveXMax[k]);
    case kYMin: return searchY(doc, c, doc.CurveYMin[k], 1);
    case kYMax: return searchY(doc, c, doc.CurveYMax[k], -1);
    case kZMin: return searchZ(doc, c, doc.CurveZMin[k], 1);
    case kZMax: return searchZ(doc, c, doc.CurveZMax[k], -1);
    // Ranges come back as finished text because they may carry a unit word; valueText must not
    // format them again.
    case kXRange: return text(rangeText(doc, c, kSlotX, doc.CurveXMax[k] - doc.CurveXMin[k]));
    case kYRange: return text(rangeText(doc, c, kSlotY, doc.CurveYMax[k] - doc.CurveYMin[k]));
    case kZRange: return text(rangeText(doc, c, kSlotZ, doc.CurveZMax[k] - doc.CurveZMin[k]));
    case kNPts: return text(formatInteger(pointCount(doc, k)));
    case kYFirst: return endPoint(doc, c, false);
    case kYLast: return endPoint(doc, c, true);
    case kMean: return mean(doc, c);
    case kStdev: return guarded(doc.CurveStdDev[k]);
    case kNTri: return text(formatInteger(doc.NumTriangles));
    case kNEdge:
      // A grid's boundary follows from its intervals: 4 by 3 gives 2 * 4 + 2 * 3 = 14 edges. Other
      // documents use the stored count.
      return text(
          formatInteger(doc.DocumentKind == kKindGrid ? 2LL * doc.GridNx + 2LL * doc.GridNy : doc.NumHullSegments));
    case kTriTime: return text(formatInteger(doc.TriangulationTime));
    // The title may fill its field without a NUL, so the length is limited to the field.
    case kFileTitle: return text(std::string(doc.FileTitle, strnlen(doc.FileTitle, sizeof doc.FileTitle)));
    case kArea: return area(doc, c);
    case kRms: return guarded(doc.CurveRms[k]);
    case kSumX: return guarded(doc.CurveSumX[k]);
    case kSumY: return guarded(doc.CurveSumY[k]);
    case kScreenRes: return text(formatInteger(screenResolution()));
    case kLength: {
      char out[64];
      // A length belongs to no single axis, so it is written here with 12 significant digits
      // instead of an axis format.
      kv_FormatReal(doc.CurveLength[k], 12, out, sizeof out);
      return text(out);
    }
    case kXYMin: return number(doc.CurveXAtYMin[k]);
    case kXYMax: return number(doc.CurveXAtYMax[k]);
    case kX: return pointValue(doc, c, true);
    case kY: return pointValue(doc, c, false);
    case kNC: return text(formatInteger(k));
    case kVZMin: return number(doc.Drawn.ZStatMin);
    case kVZMax: return number(doc.Drawn.ZStatMax);
    case kVZAvg: return number(doc.Drawn.ZStatMean);
    case kVXMin: return number(doc.Drawn.XStatMin);
    case kVXMax: return number(doc.Drawn.XStatMax);
    case kVYMin: return number(doc.Drawn.YStatMin);
    default: return number(doc.Drawn.YStatMax);
  }
}

}  // namespace

std::string valueText(const PlotDocument &doc, const VariableCall &call) {
  Value v = compute(doc, call);
  if (!v.number) return v.text;
  int slot = slotOf(doc, call.name);
  // A number whose name has no axis slot would take the Y format, since formatNumber needs a slot
  // from 1 to 3.
  return formatNumber(doc, slot == kSlotNone ? kSlotY : slot, *v.number, call.expression, call.splitDateTime);
}

}  // namespace kv_vars

}  // namespace kv_text
