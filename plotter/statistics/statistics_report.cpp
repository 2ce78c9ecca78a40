#include "statistics/statistics_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "axes/number_format.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "preferences/preference_values.h"
#include "dialogkit/shared_dialogs.h"
#include "statistics/peaks_dialog.h"
#include "support/frame_state.h"
#include "statistics/section_statistics.h"
#include "support/frame_state.h"
#include "support/text_utils.h"

namespace {

constexpr const char *kEnd = "\r\n";
constexpr const char *kOverflow = "**Overflow**";
constexpr double kSquareLimit = 1.0000000000000003E154;
const double kBlankNode = static_cast<double>(-1.0E37f);
constexpr int kPerCurve = 1024;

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
  int code, separators, decimals;
};

AxisFormat Axis(const PlotDocument &doc, int slot, int code) {
  return {kv_ReadoutFormatCode(code), doc.ThousandsSeparators[slot], doc.decimalplaces[slot]};
}

std::string Number(const AxisFormat &f, double value, double step) {
  char text[64];
  const int n = kv_FormatNumber(text, value, step, f.code, f.separators, f.decimals);
  return std::string(text, static_cast<size_t>(std::clamp(n, 0, 63)));
}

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

void MomentLines(std::string &out, int options, const SectionStatistics &s, const AxisFormat &z, double step,
                 bool oneStoredPoint) {
  const std::string none = oneStoredPoint ? "0" : kOverflow;
  Add(out, options, kSkewness, "Skewness = %s", s.moments ? Number(z, s.skewness, step) : none);
  Add(out, options, kKurtosis, "Kurtosis = %s", s.moments ? Number(z, s.kurtosis, step) : none);
}

// The standard error of estimate of the straight line through the points, X measured from c0; empty when it
// overflows.
bool StandardError(const std::vector<double> &x, const std::vector<double> &y, double c0, double &error) {
  const double n = static_cast<double>(x.size());
  GuardedSum sx, sy, sxx, syy, sxy;
  bool overflow = false;
  for (size_t i = 0; i < x.size() && !overflow; ++i) {
    const double u = x[i] - c0, v = y[i];
    sx.Add(u);
    sy.Add(v);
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
  if (x.size() <= 2) return true;
  const double spread = n * sxx.sum - sx.sum * sx.sum, d = n * sxy.sum - sx.sum * sy.sum;
  if (syy.sum > 1.0E308 / n || sy.sum > 1.0E154 || sxy.sum > 1.0E308 / n || spread == 0 || std::fabs(d) > kSquareLimit)
    return false;
  const double se2 = ((n * syy.sum - sy.sum * sy.sum) - d * d / spread) / (n * (n - 2));
  error = se2 > 0 ? std::sqrt(se2) : 0;
  return true;
}

std::string CurveHeading(const PlotDocument &doc, int k, const char *fallback, bool processing) {
  if (processing) {
    char name[32] = "";
    if (LoadStringA(g_hInstance, static_cast<UINT>(16 + k + 4 * (doc.DataProcessParam2 - 1)), name, sizeof name) <= 0)
      std::strcpy(name, "Unknown Data");
    return std::string(name) + kEnd;
  }
  const std::string legend = LegendText(doc, k);
  if (!legend.empty()) return legend + kEnd;
  char text[32];
  std::snprintf(text, sizeof text, fallback, k);
  return std::string(text) + kEnd;
}

void XYReport(const PlotDocument &doc, int options, std::string &out) {
  const AxisFormat fx = Axis(doc, 1, doc.NumberFormatX);
  const double xStep =
      doc.NumberFormatX == kFormatDate && doc.NumPoints[1] > 1 && kv_X(doc, 2, 1) - kv_X(doc, 1, 1) < 1 ? 0.1 : 0;
  const double yStep = doc.NumberFormatY == kFormatDate ? 0.1 : 0;
  const bool processing = doc.DataProcessMode > 0 && doc.DataProcessParam2 > 0;
  const char *xName = processing ? "T" : doc.ScaleType == 8 ? "angle" : "X";
  const int curves = std::clamp(doc.NumCurves, 0, kMaxCurves);
  for (int k = 1; k <= curves; ++k) {
    const int stored = std::min(doc.NumPoints[k], doc.CurvePoints);
    if (stored < 1 || doc.CurveHidden[k] != 0) continue;
    std::vector<double> x, y, all;
    for (int i = 1; i <= stored; ++i) {
      const double v = kv_Y(doc, i, k);
      all.push_back(v);
      if (doc.YCutoff != 0 && !(v >= doc.YCutoffMin && v <= doc.YCutoffMax)) continue;
      x.push_back(kv_X(doc, i, k));
      y.push_back(v);
    }
    if (y.empty()) continue;
    const bool one = stored == 1;
    SectionStatistics s = kv_SectionStatistics(y, all);
    if (one) s.deviation = 0;
    double error = 0;
    const bool errorOk = one || StandardError(x, y, (kv_X(doc, 1, k) + kv_X(doc, stored, k)) / 2, error);
    const AxisFormat fy = Axis(doc, 2, doc.HoldsBubbleValues[k] != 0 ? 0 : doc.NumberFormatY);
    std::string section = CurveHeading(doc, k, "Curve %d", processing);
    Add(section, options, kMinimum, "Minimum = %s at %s = %s", Number(fy, s.minimum, yStep), xName,
        Number(fx, x[s.minimumAt], xStep));
    Add(section, options, kMaximum, "Maximum = %s at %s = %s", Number(fy, s.maximum, yStep), xName,
        Number(fx, x[s.maximumAt], xStep));
    Add(section, options, kRange, "Max - Min = %s", Number(fy, s.maximum - s.minimum, yStep));
    CommonLines(section, options, s, fy, yStep);
    Add(section, options, kError, "Standard error = %s", errorOk ? Number(fy, error, yStep) : kOverflow);
    Add(section, options, kMedian, "Median = %s", Number(fy, s.median, 0));
    MomentLines(section, options, s, fy, yStep, one);
    Add(section, options, kCount, "Number of points = %s", std::to_string(stored));
    out += section;
    if (k < curves) out += kEnd;
  }
}

// Nodes or points: their values, X and Y, and the section lines of the 3D kinds.
struct Points {
  std::vector<double> value, x, y;
};

// label names the value in the extreme lines; labelRange puts it in the range line too (scattered points).
void PointLines(const PlotDocument &doc, int options, const Points &p, std::vector<double> &median, int count,
                const char *label, bool labelRange, std::string &out) {
  const AxisFormat fx = Axis(doc, 1, doc.NumberFormatX), fy = Axis(doc, 2, doc.NumberFormatY);
  const AxisFormat fz = Axis(doc, 3, doc.NumberFormatZ);
  const SectionStatistics s = kv_SectionStatistics(p.value, median);
  const bool any = !p.value.empty();
  const std::string minX = any ? Number(fx, p.x[s.minimumAt], 1) : "0",
                    minY = any ? Number(fy, p.y[s.minimumAt], 0) : "0";
  const std::string maxX = any ? Number(fx, p.x[s.maximumAt], 0) : "0",
                    maxY = any ? Number(fy, p.y[s.maximumAt], 0) : "0";
  char minimum[48], maximum[48], range[32];
  std::snprintf(minimum, sizeof minimum, "Minimum %s = %%s at X = %%s, Y = %%s", label);
  std::snprintf(maximum, sizeof maximum, "Maximum %s = %%s at X = %%s, Y = %%s", label);
  std::snprintf(range, sizeof range, labelRange ? "Max - Min %s = %%s" : "Max - Min = %%s", label);
  Add(out, options, kMinimum, minimum, Number(fz, s.minimum, 0), minX, minY);
  Add(out, options, kMaximum, maximum, Number(fz, s.maximum, 0), maxX, maxY);
  Add(out, options, kRange, range, Number(fz, s.maximum - s.minimum, 0));
  CommonLines(out, options, s, fz, 0);
  Add(out, options, kMedian, "Median = %s", Number(fz, s.median, 0));
  MomentLines(out, options, s, fz, 0, false);
  Add(out, options, kCount, "Number of points = %s", std::to_string(count));
}

void GridReport(const PlotDocument &doc, int options, std::string &out) {
  const int nx = doc.GridNx + 1, ny = doc.GridNy + 1;
  if (doc.GridData == nullptr || nx < 1 || ny < 1) return;
  const double dx = nx > 1 ? (doc.GridXMax - doc.GridXMin) / (nx - 1) : 0;
  const double dy = ny > 1 ? (doc.GridYMax - doc.GridYMin) / (ny - 1) : 0;
  Points p;
  for (int i = 1; i <= nx; ++i)
    for (int j = 1; j <= ny; ++j) {
      const double z = doc.GridData[static_cast<size_t>(j - 1) * nx + (i - 1)];
      if (!(z > kBlankNode)) continue;
      p.value.push_back(z);
      p.x.push_back(doc.GridXMin + (i - 1) * dx);
      p.y.push_back(doc.GridYMin + (j - 1) * dy);
    }
  std::vector<double> median = p.value;
  PointLines(doc, options, p, median, nx * ny, "Z", false, out);
}

Points PointRows(const PlotDocument &doc, int first, int count, int width) {
  Points p;
  for (int i = 0; i < count; ++i) {
    const double *row = doc.PointData + static_cast<size_t>(first + i) * width;
    p.x.push_back(row[0]);
    p.y.push_back(row[1]);
    p.value.push_back(row[width - 1]);
  }
  return p;
}

void ScatteredReport(const PlotDocument &doc, int options, std::string &out) {
  const int width = doc.DocumentKind == kKindXYZV ? 4 : 3;
  if (doc.PointData == nullptr) return;
  const Points p = PointRows(doc, 0, std::max(doc.NumNodes, 0), width);
  std::vector<double> median = p.value;
  PointLines(doc, options, p, median, doc.NumNodes, width == 4 ? "A" : "Z", true, out);
}

void DataSetReport(const PlotDocument &doc, int options, std::string &out) {
  const int width = doc.DocumentKind == kKindXYZVSets ? 4 : 3;
  if (doc.PointData == nullptr) return;
  const int sets = std::clamp(doc.NumCurves, 0, kMaxCurves);
  for (int k = 1; k <= sets; ++k) {
    const int n = std::clamp(doc.NumPoints[k], 0, doc.NumNodes);
    const Points p = PointRows(doc, (k - 1) * doc.NumNodes, n, width);
    std::vector<double> median = p.value;
    out += CurveHeading(doc, k, "Data set %d", false);
    PointLines(doc, options, p, median, doc.NumPoints[k], "Z", false, out);
    if (k < sets) out += kEnd;
  }
}

}  // namespace

bool kv_StatisticsReport(int document, std::string &report) {
  report.clear();
  const PlotDocument *doc = kv_Document(document);
  if (doc == nullptr) return false;
  int32_t &options = g_Preferences.PeakOptions;
  const int kind = doc->DocumentKind;
  if (options == 0) options = 63;
  if ((kind == kKindGrid || kind == kKindScattered || kind == kKindXYZV) && (options & 31) == 0) options |= 31;
  const int active = g_ActiveDocument;
  g_ActiveDocument = document;  // the number formats read the document's date and time formats
  bool known = true;
  switch (kind) {
    case kKindXY: XYReport(*doc, options, report); break;
    case kKindGrid: GridReport(*doc, options, report); break;
    case kKindScattered:
    case kKindXYZV: ScatteredReport(*doc, options, report); break;
    case kKindXYZSets:
    case kKindXYZVSets: DataSetReport(*doc, options, report); break;
    default: known = false;
  }
  g_ActiveDocument = active;
  // The report keeps to the room its Part gives it: a kilobyte a curve, the NUL included.
  const size_t room = static_cast<size_t>(std::max(doc->NumCurves, 1)) * kPerCurve - 1;
  if (report.size() > room) report.resize(room);
  return known;
}

void kv_ComputeStatistics(HWND owner, int document, int mode, char *text, size_t capacity) {
  std::string report;
  if (mode != 1) {
    if (!kv_StatisticsReport(document, report) || text == nullptr || capacity == 0) return;
    std::memcpy(text, report.c_str(), std::min(report.size() + 1, capacity));
    return;
  }
  // Apply ends the dialog with 2: the report is built again with the lines chosen and shown in the same place.
  g_PeaksDialogRect = {0, 0, 0, 0};
  INT_PTR result = 2;
  while (result == 2 && kv_StatisticsReport(document, report)) {
    ReadOnlyTextArgs args{};
    std::memset(args.Caption, ' ', sizeof args.Caption);
    std::memcpy(args.Caption, "Peaks", 5);
    args.Length = static_cast<int32_t>(report.size()) + 1;
    args.Text = report.c_str();
    args.Document = document;
    result = DialogBoxParamA(g_hInstance, "PEAKS", owner, kv_PeaksDlgProc, reinterpret_cast<LPARAM>(&args));
  }
}
