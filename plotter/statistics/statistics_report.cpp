/*
 * Builds statistics reports as text and shows them in a dialog or copies them to a buffer. The
 * entry points describe the wanted points as Bounds plus a heading and hand both to Build, which
 * completes the shared options word, checks that the document's kind has such a report and picks
 * the builder for it. Each builder collects parallel lists of values and positions, has the
 * numbers computed from them and appends the lines whose option bits are set. The dialog path
 * repeats the build as long as the dialog asks for it, so changed options take effect.
 */
#include "statistics/statistics_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "axes/number_format.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "preferences/preference_values.h"
#include "dialogkit/shared_dialogs.h"
#include "statistics/peaks_dialog.h"
#include "statistics/section_statistics.h"
#include "support/program_setup.h"
#include "support/text_utils.h"
#include "documents/scale_type_names.h"

inline namespace kv_statistics {

namespace {

constexpr const char *kEnd = "\r\n";
constexpr const char *kOverflow = "**Overflow**";
// Its square is about 1E308, the limit of the guarded sums, so a factor below it can be squared
// without becoming infinite.
constexpr double kSquareLimit = 1.0000000000000003E154;
// Goes through float so that it equals a node that was stored in single precision as this value; a
// double literal would differ slightly.
const double kBlankNode = static_cast<double>(-1.0E37f);
constexpr int kPerCurve = 1024;

// The points a report covers: all, those whose X lies in [x1, x2], or those inside the box x1..x2, y1..y2.
struct Bounds {
  enum { kAll, kRange, kBox } kind = kAll;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  bool Whole() const { return kind == kAll; }
  // Both ends count as inside. The comparisons are negated so that a NaN coordinate falls outside
  // a range or a box, while kAll accepts it. x1 must not exceed x2, nor y1 exceed y2, or nothing
  // is held.
  bool Holds(double x, double y) const {
    if (kind == kAll) return true;
    if (!(x >= x1 && x <= x2)) return false;
    return kind == kRange || (y >= y1 && y <= y2);
  }
};

// The bits of the options word, one for each report line. kRange here is the "Max - Min" line; the
// range of Bounds has the same name and needs its qualifier outside that struct.
enum Line {
  kMinimum = 1,
  kMaximum = 2,
  kRange = 4,
  kMean = 8,
  kDeviation = 16,
  kError = 32,
  kMedian = 64,
  kSkewness = 128,
  kKurtosis = 256,
  kCount = 512
};

// How the values of one axis are written.
struct AxisFormat {
  // Borrowed: the document has to outlive the format.
  const PlotDocument *doc;
  int code, separators, decimals;
};

// The slot picks the separator and decimals settings: 1 for X, 2 for Y, 3 for Z.
AxisFormat Axis(const PlotDocument &doc, int slot, int code) {
  return {&doc, kv_ReadoutFormatCode(code), doc.ThousandsSeparators[slot], doc.decimalplaces[slot]};
}

// The length is clamped to the buffer, so a count outside 0 to 63 can neither read past text nor
// turn into a huge size.
std::string Number(const AxisFormat &f, double value, double step) {
  char text[64];
  const int n = kv_FormatNumberFor(f.doc, text, value, step, f.code, f.separators, f.decimals);
  return std::string(text, static_cast<size_t>(std::clamp(n, 0, 63)));
}

// Appends one line when its bit is set. Formats may use fewer than four texts, as surplus
// arguments are ignored. The texts are made before the call, so a caller must have valid values
// even for a line that is switched off. A line is cut at 511 characters.
void Add(std::string &out, int options, int bit, const char *format, const std::string &a, const std::string &b = "",
         const std::string &c = "", const std::string &d = "") {
  if (!(options & bit)) return;
  char line[512];
  std::snprintf(line, sizeof line, format, a.c_str(), b.c_str(), c.c_str(), d.c_str());
  out += line;
  out += kEnd;
}

// The legend of curve k up to its NUL, else without trailing blanks.
std::string LegendText(const PlotDocument &doc, int k) {
  return std::string(doc.Legend[k], static_cast<size_t>(kv_TextLength(doc.Legend[k])));
}

// The mean, deviation and moments lines shared by every kind; z formats the values.
void CommonLines(std::string &out, int options, const SectionStatistics &s, const AxisFormat &z, double step) {
  Add(out, options, kMean, "Mean = %s", s.meanOverflow ? kOverflow : Number(z, s.mean, step));
  Add(out, options, kDeviation, "Standard deviation = %s",
      s.deviationOverflow ? kOverflow : Number(z, s.deviation, step));
}

// none: what the two lines say when the moments were not computed.
void MomentLines(std::string &out, int options, const SectionStatistics &s, const AxisFormat &z, double step,
                 const std::string &none) {
  Add(out, options, kSkewness, "Skewness = %s", s.moments ? Number(z, s.skewness, step) : none);
  Add(out, options, kKurtosis, "Kurtosis = %s", s.moments ? Number(z, s.kurtosis, step) : none);
}

// The standard error of estimate of the straight line through the points, X measured from c0; false when it
// overflows. magnitude: the sums of Y and XY are held to their limits by magnitude, not only when positive.
bool StandardError(const std::vector<double> &x, const std::vector<double> &y, double c0, bool magnitude,
                   double &error) {
  // Accumulates the five sums of a least-squares fit. Shifting X by c0 does not change the
  // distances from the fitted line but keeps the squares small when X lies far from zero.
  const double n = static_cast<double>(x.size());
  GuardedSum sx, sy, sxx, syy, sxy;
  bool overflow = false;
  for (size_t i = 0; i < x.size() && !overflow; ++i) {
    const double u = x[i] - c0, v = y[i];
    sx.Add(u);
    sy.Add(v);
    // Has to come before the products, which could otherwise become infinite before a guarded sum
    // sees them.
    if (std::fabs(u) >= kSquareLimit || std::fabs(v) >= kSquareLimit) {
      overflow = true;
      break;
    }
    sxx.Add(u * u);
    sxy.Add(u * v);
    syy.Add(v * v);
    overflow = sx.overflow || sy.overflow || sxx.overflow || sxy.overflow || syy.overflow;
  }
  error = 0;
  if (overflow) return false;
  // A line passes exactly through two points, and the divisor n - 2 below would be 0.
  if (x.size() <= 2) return true;
  const double spread = n * sxx.sum - sx.sum * sx.sum, d = n * sxy.sum - sx.sum * sy.sum;
  const double sySize = magnitude ? std::fabs(sy.sum) : sy.sum, sxySize = magnitude ? std::fabs(sxy.sum) : sxy.sum;
  // Tests the sums before they are multiplied by n or squared below. A spread of 0 means that all
  // X are equal, so no slope exists and the division by it must not be reached.
  if (syy.sum > 1.0E308 / n || sySize > 1.0E154 || sxySize > 1.0E308 / n || spread == 0 || std::fabs(d) > kSquareLimit)
    return false;
  // For the points (-1,0), (0,2), (1,1) with c0 = 0 the spread is 6 and d is 3, so se2 = ((15 - 9)
  // - 9/6) / (3 * 1) = 1.5 and the error is about 1.22.
  const double se2 = ((n * syy.sum - sy.sum * sy.sum) - d * d / spread) / (n * (n - 2));
  // Rounding can leave a tiny negative value when the points lie on a line; that counts as 0.
  error = se2 > 0 ? std::sqrt(se2) : 0;
  return true;
}

// Processed data takes its name from the string table and ignores the legend; other curves use the
// legend, or the fallback format with the curve number when the legend is empty.
std::string CurveHeading(const PlotDocument &doc, int k, const char *fallback, bool processing) {
  if (processing) {
    char name[32] = "";
    // Each processing type has four consecutive strings: curve 2 with parameter 3 loads 16 + 2 + 4
    // * 2 = 26.
    if (LoadStringA(kv_Setup().Instance, static_cast<UINT>(16 + k + 4 * (doc.DataProcessParam2 - 1)), name,
                    sizeof name) <= 0)
      std::strcpy(name, "Unknown Data");
    return std::string(name) + kEnd;
  }
  const std::string legend = LegendText(doc, k);
  if (!legend.empty()) return legend + kEnd;
  char text[32];
  std::snprintf(text, sizeof text, fallback, k);
  return std::string(text) + kEnd;
}

// The X step of the XY read-outs: a tenth for dates closer than a day apart.
double XStep(const PlotDocument &doc) {
  // The first two points of curve 1 decide for all curves: half a day apart gives 0.1, two days
  // apart gives 0.
  return doc.NumberFormatX == kFormatDate && doc.NumPoints[1] > 1 && kv_X(doc, 2, 1) - kv_X(doc, 1, 1) < 1 ? 0.1 : 0;
}

// Writes one section for each shown curve that has points. x and y keep the points that pass the
// cutoff and the bounds, index for index, so the position of an extreme in y also finds its X.
void XYReport(const PlotDocument &doc, int options, const Bounds &bounds, std::string &out) {
  const AxisFormat fx = Axis(doc, 1, doc.NumberFormatX);
  const double xStep = XStep(doc);
  const double yStep = doc.NumberFormatY == kFormatDate ? 0.1 : 0;
  const bool processing = doc.DataProcessMode > 0 && doc.DataProcessParam2 > 0;
  const char *xName = processing ? "T" : doc.ScaleType == kPolarScale ? "angle" : "X";
  const bool whole = bounds.Whole();
  const int curves = std::clamp(doc.NumCurves, 0, kMaxCurves);
  for (int k = 1; k <= curves; ++k) {
    // The stored count is held to the room of a curve, so the loop cannot read beyond its points.
    const int stored = std::min(doc.NumPoints[k], doc.CurvePoints);
    if (stored < 1 || doc.CurveHidden[k] != 0) continue;
    std::vector<double> x, y, all;
    for (int i = 1; i <= stored; ++i) {
      const double u = kv_X(doc, i, k), v = kv_Y(doc, i, k);
      // Stands before the cutoff test on purpose of order: the median of a whole report covers
      // every stored point, the other statistics only those that pass the cutoff.
      if (whole) all.push_back(v);
      if (doc.YCutoff != 0 && !(v >= doc.YCutoffMin && v <= doc.YCutoffMax)) continue;
      if (!bounds.Holds(u, v)) continue;
      x.push_back(u);
      y.push_back(v);
    }
    // A curve that the cutoff empties is left out of a whole report, while a range report still
    // names it and says that it is out of range.
    if (y.empty() && whole) continue;
    std::string section = CurveHeading(doc, k, "Curve %d", processing);
    if (y.empty()) {
      section += "Out of range";
      section += kEnd;
    } else {
      // With bounds, the median covers the same points as the rest. It needs this copy because the
      // list gets sorted, which would break the pairing of y with x.
      if (!whole) all = y;
      const bool one = whole && stored == 1;
      const SectionStatistics s = kv_SectionStatistics(y, all);
      double error = 0;
      // A single point skips the fit and keeps error 0, however large its value is. Otherwise X is
      // measured from the middle between the first and the last stored point.
      const bool errorOk = one || StandardError(x, y, (kv_X(doc, 1, k) + kv_X(doc, stored, k)) / 2, !whole, error);
      // Curves that hold bubble values are written with format code 0 instead of the Y axis's
      // number format.
      const AxisFormat fy = Axis(doc, 2, doc.HoldsBubbleValues[k] != 0 ? 0 : doc.NumberFormatY);
      Add(section, options, kMinimum, "Minimum = %s at %s = %s", Number(fy, s.minimum, yStep), xName,
          Number(fx, x[s.minimumAt], xStep));
      Add(section, options, kMaximum, "Maximum = %s at %s = %s", Number(fy, s.maximum, yStep), xName,
          Number(fx, x[s.maximumAt], xStep));
      Add(section, options, kRange, "Max - Min = %s", Number(fy, s.maximum - s.minimum, yStep));
      CommonLines(section, options, s, fy, yStep);
      Add(section, options, kError, "Standard error = %s", errorOk ? Number(fy, error, yStep) : kOverflow);
      Add(section, options, kMedian, "Median = %s", Number(fy, s.median, 0));
      MomentLines(section, options, s, fy, yStep, whole ? (one ? "0" : kOverflow) : Number(fy, 0, yStep));
      // A whole report counts the stored points, including those the cutoff dropped; a bounded one
      // counts the points used.
      Add(section, options, kCount, "Number of points = %s", std::to_string(whole ? stored : y.size()));
    }
    out += section;
    if (k < curves) out += kEnd;
  }
}

// Nodes or points: their values, X and Y, and the section lines of the 3D kinds.
struct Points {
  // Entry i of all three lists belongs to the same point, so none may be sorted or filtered alone.
  std::vector<double> value, x, y;
};

// label names the value in the extreme lines; labelRange puts it in the range line too (scattered points).
void PointLines(const PlotDocument &doc, int options, const Points &p, std::vector<double> &median, int count,
                const char *label, bool labelRange, std::string &out) {
  const AxisFormat fx = Axis(doc, 1, doc.NumberFormatX), fy = Axis(doc, 2, doc.NumberFormatY);
  const AxisFormat fz = Axis(doc, 3, doc.NumberFormatZ);
  const SectionStatistics s = kv_SectionStatistics(p.value, median);
  // A whole report can arrive here without values, for instance from a grid of blank nodes. The
  // index of an extreme is then 0 in empty lists, so the positions are written as "0" instead of
  // being read.
  const bool any = !p.value.empty();
  const std::string minX = any ? Number(fx, p.x[s.minimumAt], 1) : "0",
                    minY = any ? Number(fy, p.y[s.minimumAt], 0) : "0";
  const std::string maxX = any ? Number(fx, p.x[s.maximumAt], 0) : "0",
                    maxY = any ? Number(fy, p.y[s.maximumAt], 0) : "0";
  char minimum[48], maximum[48], range[32];
  // Formats in two stages: the label is filled in now, and each %%s becomes the %s that Add fills
  // later. The label must therefore contain no percent sign.
  std::snprintf(minimum, sizeof minimum, "Minimum %s = %%s at X = %%s, Y = %%s", label);
  std::snprintf(maximum, sizeof maximum, "Maximum %s = %%s at X = %%s, Y = %%s", label);
  std::snprintf(range, sizeof range, labelRange ? "Max - Min %s = %%s" : "Max - Min = %%s", label);
  Add(out, options, kMinimum, minimum, Number(fz, s.minimum, 0), minX, minY);
  Add(out, options, kMaximum, maximum, Number(fz, s.maximum, 0), maxX, maxY);
  Add(out, options, kRange, range, Number(fz, s.maximum - s.minimum, 0));
  CommonLines(out, options, s, fz, 0);
  Add(out, options, kMedian, "Median = %s", Number(fz, s.median, 0));
  MomentLines(out, options, s, fz, 0, kOverflow);
  Add(out, options, kCount, "Number of points = %s", std::to_string(count));
}

void GridReport(const PlotDocument &doc, int options, const Bounds &bounds, std::string &out) {
  // GridNx and GridNy count intervals, so there is one node more each way: GridNx = 4 over X 0 to
  // 10 gives 5 nodes, 2.5 apart.
  const int nx = doc.GridNx + 1, ny = doc.GridNy + 1;
  if (doc.GridData == nullptr || nx < 1 || ny < 1) return;
  const double dx = nx > 1 ? (doc.GridXMax - doc.GridXMin) / (nx - 1) : 0;
  const double dy = ny > 1 ? (doc.GridYMax - doc.GridYMin) / (ny - 1) : 0;
  Points p;
  for (int i = 1; i <= nx; ++i)
    for (int j = 1; j <= ny; ++j) {
      // X runs fastest in storage, though the loop goes through Y first. Of equal extremes the
      // report therefore names the one with the lowest X, then the lowest Y.
      const double z = doc.GridData[static_cast<size_t>(j - 1) * nx + (i - 1)];
      const double x = doc.GridXMin + (i - 1) * dx, y = doc.GridYMin + (j - 1) * dy;
      // Skips blank nodes, and NaN through the negated comparison.
      if (!(z > kBlankNode) || !bounds.Holds(x, y)) continue;
      p.value.push_back(z);
      p.x.push_back(x);
      p.y.push_back(y);
    }
  if (p.value.empty() && !bounds.Whole()) return;
  std::vector<double> median = p.value;
  // A whole report counts blank nodes too; a box counts only the nodes that gave a value.
  PointLines(doc, options, p, median, bounds.Whole() ? nx * ny : static_cast<int>(p.value.size()), "Z", false, out);
}

// Reads count rows from row number first on. X and Y are the first two columns and the value is
// the last: column 2 at width 3, column 3 at width 4.
Points PointRows(const PlotDocument &doc, int first, int count, int width, const Bounds &bounds = {}) {
  Points p;
  for (int i = 0; i < count; ++i) {
    const double *row = doc.PointData + static_cast<size_t>(first + i) * width;
    if (!bounds.Holds(row[0], row[1])) continue;
    p.x.push_back(row[0]);
    p.y.push_back(row[1]);
    p.value.push_back(row[width - 1]);
  }
  return p;
}

void ScatteredReport(const PlotDocument &doc, int options, const Bounds &bounds, std::string &out) {
  const int width = kv_ValuesPerNode(doc.DocumentKind);
  if (doc.PointData == nullptr) return;
  const Points p = PointRows(doc, 0, std::max(doc.NumNodes, 0), width, bounds);
  // Leaving the report untouched is how Build learns that the box was empty.
  if (p.value.empty() && !bounds.Whole()) return;
  std::vector<double> median = p.value;
  PointLines(doc, options, p, median, bounds.Whole() ? doc.NumNodes : static_cast<int>(p.value.size()),
             width == 4 ? "A" : "Z", true, out);
}

void DataSetReport(const PlotDocument &doc, int options, std::string &out) {
  const int width = kv_ValuesPerNode(doc.DocumentKind);
  if (doc.PointData == nullptr) return;
  const int sets = std::clamp(doc.NumCurves, 0, kMaxCurves);
  for (int k = 1; k <= sets; ++k) {
    const int n = std::clamp(doc.NumPoints[k], 0, doc.NumNodes);
    // Every set occupies NumNodes rows, used or not: with 100 nodes, set 3 starts at row 200.
    const Points p = PointRows(doc, (k - 1) * doc.NumNodes, n, width);
    std::vector<double> median = p.value;
    out += CurveHeading(doc, k, "Data set %d", false);
    PointLines(doc, options, p, median, doc.NumPoints[k], "Z", false, out);
    if (k < sets) out += kEnd;
  }
}

}  // namespace

namespace {

// Whether a document of the kind has a report of what bounds covers: a range on XY plots, a box on the flat
// gridded and scattered kinds.
bool Covers(int kind, const Bounds &bounds) {
  if (kind == kKindXY) return bounds.kind != Bounds::kBox;
  if (kv_KindTraits(kind).contourMap) return bounds.kind != Bounds::kRange;
  return kv_KindTraits(kind).dataSets && bounds.Whole();
}

// The report of what bounds covers, after the heading; false for a kind without such a report.
bool Build(int document, const Bounds &bounds, const std::string &heading, std::string &report) {
  // Cleared first, so every failure leaves an empty report and no earlier text.
  report.clear();
  const PlotDocument *doc = kv_Document(document);
  if (doc == nullptr) return false;
  // A reference: the bits completed below stay in the preferences, even when Covers then refuses
  // the report.
  int32_t &options = g_Preferences.PeakOptions;
  const int kind = doc->DocumentKind;
  // 63 selects the first six lines, minimum through standard error.
  if (options == 0) options = 63;
  // Maps have no standard error line, so 32 alone would select nothing; it becomes 63 here, and 64
  // becomes 95.
  if (kv_KindTraits(kind).contourMap && (options & 31) == 0) options |= 31;
  if (!Covers(kind, bounds)) return false;
  report = heading;
  switch (kind) {
    case kKindXY: XYReport(*doc, options, bounds, report); break;
    case kKindGrid: GridReport(*doc, options, bounds, report); break;
    case kKindScattered:
    case kKindXYZV: ScatteredReport(*doc, options, bounds, report); break;
    default: DataSetReport(*doc, options, report);
  }
  // An unchanged length means that the builder added no line. The message then replaces the
  // heading as well.
  if (bounds.kind == Bounds::kBox && report.size() == heading.size()) report = "No points within box!";
  // The report keeps to the room its Part gives it: a kilobyte a curve (one for a box), the NUL included.
  const int sections = bounds.kind == Bounds::kBox ? 1 : std::max(doc->NumCurves, 1);
  // Three curves give 3 * 1024 - 1 = 3071 characters; anything longer is cut, even within a line.
  const size_t room = static_cast<size_t>(sections) * kPerCurve - 1;
  if (report.size() > room) report.resize(room);
  return true;
}

std::string Heading(const char *format, const std::string &a, const std::string &b, const std::string &c = "",
                    const std::string &d = "") {
  char line[512];
  std::snprintf(line, sizeof line, format, a.c_str(), b.c_str(), c.c_str(), d.c_str());
  return std::string(line) + kEnd + kEnd;
}

}  // namespace

bool kv_StatisticsReport(int document, std::string &report) { return Build(document, Bounds{}, "", report); }

bool kv_RangeStatisticsReport(int document, double lo, double hi, std::string &report) {
  const PlotDocument *doc = kv_Document(document);
  if (doc == nullptr) return false;
  const AxisFormat fx = Axis(*doc, 1, doc->NumberFormatX);
  const std::string heading =
      Heading("Peaks between x=%s and %s", Number(fx, lo, XStep(*doc)), Number(fx, hi, XStep(*doc)));
  Bounds range;
  range.kind = Bounds::kRange;
  // The heading keeps the order given, but Holds needs the lower limit first.
  range.x1 = std::min(lo, hi);
  range.x2 = std::max(lo, hi);
  return Build(document, range, heading, report);
}

bool kv_BoxStatisticsReport(int document, double x1, double y1, double x2, double y2, std::string &report) {
  const PlotDocument *doc = kv_Document(document);
  if (doc == nullptr) return false;
  const AxisFormat fx = Axis(*doc, 1, doc->NumberFormatX), fy = Axis(*doc, 2, doc->NumberFormatY);
  const std::string heading = Heading("Peaks from X,Y=(%s,%s) to (%s,%s)", Number(fx, x1, 0), Number(fy, y1, 0),
                                      Number(fx, x2, 0), Number(fy, y2, 0));
  Bounds box;
  box.kind = Bounds::kBox;
  // Any two opposite corners will do: (5,1) and (2,4) become X 2 to 5 and Y 1 to 4.
  box.x1 = std::min(x1, x2);
  box.x2 = std::max(x1, x2);
  box.y1 = std::min(y1, y2);
  box.y2 = std::max(y1, y2);
  return Build(document, box, heading, report);
}

void kv_ShowPeaksReport(HWND owner, int document, const std::function<bool(std::string &)> &build) {
  // Apply ends the dialog with 2: the report is built again with the lines chosen and shown in the same place.
  g_PeaksDialogRect = {0, 0, 0, 0};
  std::string report;
  // Starts as if Apply had been pressed, so the first report takes the same path as later ones. A
  // failed build ends the loop without a dialog.
  INT_PTR result = 2;
  while (result == 2 && build(report)) {
    ReadOnlyTextArgs args{};
    // The caption is padded with blanks rather than ended by a NUL.
    std::memset(args.Caption, ' ', sizeof args.Caption);
    std::memcpy(args.Caption, "Peaks", 5);
    args.Length = static_cast<int32_t>(report.size()) + 1;
    // Points into report, which must stay unchanged while the dialog is open; the next build runs
    // only after DialogBoxParamA has returned.
    args.Text = report.c_str();
    args.Document = document;
    result = DialogBoxParamA(kv_Setup().Instance, "PEAKS", owner, kv_PeaksDlgProc, reinterpret_cast<LPARAM>(&args));
  }
}

void kv_ComputeStatistics(HWND owner, int document, int mode, char *text, size_t capacity) {
  std::string report;
  if (mode != 1) {
    // The report is built before the buffer is checked, so the options are completed even without
    // one. When the build fails, text keeps its contents.
    if (!kv_StatisticsReport(document, report) || text == nullptr || capacity == 0) return;
    std::memcpy(text, report.c_str(), std::min(report.size() + 1, capacity));
    return;
  }
  kv_ShowPeaksReport(owner, document, [document](std::string &r) { return kv_StatisticsReport(document, r); });
}

}  // namespace kv_statistics
