// Comma- and tab-separated text: titles, headings and rows of the curves, or the points or grid nodes of
// three-dimensional documents.
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "axes/date_text.h"
#include "axes/number_format.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "files/atomic_text_file.h"
#include "files/data_exports.h"
#include "files/document_unit.h"
#include "files/export_curves.h"
#include "support/number_text.h"
#include "support/text_utils.h"

inline namespace kv_files {

namespace {

// Grid nodes at or below this value are holes and give no row. It is a float constant widened to
// double, and the test against it is strict, so a node holding exactly this value counts as
// missing.
constexpr double kMissingGridValue = static_cast<double>(-1.0e37f);

template <size_t N>
std::string Text(const char (&field)[N]) {
  // A negative length counts as empty text; std::string would take it as a huge size.
  return std::string(field, std::max(kv_TextLength(field), 0));
}

std::string Quoted(const std::string &text) { return "\"" + text + "\""; }

// "%.12G" of the value appended to the text; an exponent takes the program's three-digit form.
void AppendReal(std::string &out, double value) {
  // The longest result has 19 characters, as in -1.23456789012E-308, so nothing is truncated and
  // length can be used as it stands.
  char text[40];
  const int length = std::snprintf(text, sizeof text, "%.12G", value);
  // Only an exponent sends the value through kv_FormatC: 0.25 is appended directly, while 1e15
  // first prints as 1E+15 and is formatted again.
  if (std::memchr(text, 'E', static_cast<size_t>(length)) != nullptr)
    out += kv_FormatC("%.12G", value);
  else
    out.append(text, static_cast<size_t>(length));
}

std::string Real(double value) {
  std::string text;
  AppendReal(text, value);
  return text;
}

void AddLine(std::string &out, const std::string &line) { out += line + "\r\n"; }

// The headings joined by commas in both forms, then the values joined by the separator.
void ThreeDimensional(std::string &out, const PlotDocument &d, char sep) {
  AddLine(out, Quoted(Text(d.XAxis)) + "," + Quoted(Text(d.YAxis[1])) + "," + Quoted(Text(d.YAxis[2])));
  if (d.DocumentKind == kKindGrid) {
    if (d.GridData == nullptr || d.GridNx < 1 || d.GridNy < 1) return;
    // GridNx counts intervals, so a grid row holds GridNx + 1 nodes: with GridNx = 2, node i = 1,
    // j = 1 is at 1 * 3 + 1 = 4. The long long type keeps the index product from overflowing int.
    const long long columns = static_cast<long long>(d.GridNx) + 1;
    for (int i = 0; i <= d.GridNx; ++i)
      for (int j = 0; j <= d.GridNy; ++j) {
        const double z = d.GridData[j * columns + i];
        // Written as a negation so that a NaN is left out too.
        if (!(z > kMissingGridValue)) continue;
        const double x = d.GridXMin + i * (d.GridXMax - d.GridXMin) / d.GridNx;
        const double y = d.GridYMin + j * (d.GridYMax - d.GridYMin) / d.GridNy;
        AddLine(out, Real(x) + sep + Real(y) + sep + Real(z));
      }
    return;
  }
  if (d.PointData == nullptr || d.NumNodes <= 0) return;
  const int stride = kv_ValuesPerNode(d.DocumentKind);
  auto point = [&](long long index) {
    const double *p = d.PointData + index * stride;
    std::string line = Real(p[0]) + sep + Real(p[1]) + sep + Real(p[2]);
    if (stride == 4) line += sep + Real(p[3]);
    AddLine(out, line);
  };
  if (!kv_KindTraits(d.DocumentKind).dataSets) {
    for (int i = 0; i < d.NumNodes; ++i) point(i);
    return;
  }
  const int sets = std::min(d.NumCurves, kMaxCurves);
  for (int m = 1; m <= sets; ++m) {
    // Each set owns a block of NumNodes points, however few it uses. With NumNodes = 100 and
    // NumPoints[1] = 40, set 1 writes 40 rows and set 2 still starts at index 100.
    const int points = std::clamp(d.NumPoints[m], 0, d.NumNodes);
    for (int i = 0; i < points; ++i) point(static_cast<long long>(m - 1) * d.NumNodes + i);
    if (m < sets) AddLine(out, " ");
  }
}

// The decimals of seconds that curve 1's X values need, from their fractions and steps (0..6).
int SecondDecimals(const PlotDocument &d) {
  // Takes a part of a day as whole microseconds u and milliseconds m and finds the last decimal
  // that is not zero, finest first. A quarter second gives u = 250000 and m = 250, so the first
  // test to hold is m % 100 >= 10, which means 2 decimals. Whole seconds give -1.
  auto test = [](double f) {
    const long long u = std::llround(f * 86400000000.0), m = std::llround(f * 86400000.0);
    if (u % 10 >= 1) return 6;
    if (u % 100 >= 10) return 5;
    if (u % 1000 >= 100) return 4;
    if (m % 10 >= 1) return 3;
    if (m % 100 >= 10) return 2;
    if (m % 1000 >= 100) return 1;
    return -1;
  };
  int decimals = 0;
  const int points = kv_CurvePointCount(d, 1);
  // The bound i < points keeps point i + 1 readable for the step, so a curve with a single point
  // gives 0.
  for (int i = 1; i < 10 && i < points && decimals < 6; ++i) {
    if (int found = test(std::fmod(kv_X(d, i, 1), 1.0)); found >= 0) decimals = found;
    if (int found = test(std::fabs(kv_X(d, i + 1, 1) - kv_X(d, i, 1))); found >= 0) decimals = found;
  }
  return decimals;
}

// The X text of the rows: dates and times through the number formats, with the document's patterns set for the
// export and put back afterwards.
class XText {
 public:
  // The patterns are saved before the early return, because the destructor puts them back in
  // either case. For a format outside the list, code_ stays 0 and X is written as a plain number.
  XText(PlotDocument &d, int curves) : doc_(d) {
    std::memcpy(date_, d.DateFormat, sizeof date_);
    std::memcpy(time_, d.TimeFormat, sizeof time_);
    const int format = d.NumberFormatX;
    if (format != 5 && format != 6 && format != 13 && format != 19 && format != 20) return;
    std::snprintf(d.DateFormat, sizeof d.DateFormat, "%s", g_DayMonthYear != 0 ? "dd/MM/yyyy" : "MM/dd/yyyy");
    const int decimals = SecondDecimals(d);
    std::snprintf(d.TimeFormat, sizeof d.TimeFormat, "H:mm:ss%s%s", decimals > 0 ? "." : "",
                  std::string(decimals, '0').c_str());
    code_ = format == 20 ? 20 : (format == 5 || format == 19) ? 5 : 6;
    if (code_ == 6) {
      // Formats 6 and 13 both start as date only; one X with a time of day, such as 45000.5, in
      // any of the written curves switches the whole column to date and time.
      for (int m = 1; m <= curves; ++m)
        for (int i = 1; i <= kv_CurvePointCount(d, m); ++i)
          if (kv_X(d, i, m) != std::floor(kv_X(d, i, m))) code_ = 13;
    }
  }
  ~XText() {
    std::memcpy(doc_.DateFormat, date_, sizeof date_);
    std::memcpy(doc_.TimeFormat, time_, sizeof time_);
  }
  XText(const XText &) = delete;
  XText &operator=(const XText &) = delete;

  void Append(std::string &out, double x) const {
    if (code_ == 0) {
      AppendReal(out, x);
      return;
    }
    char text[128];
    const int length = kv_FormatNumberFor(&doc_, text, x, 0.0, code_, 0, -1);
    out.append(text, static_cast<size_t>(std::max(length, 0)));
  }
  std::string operator()(double x) const {
    std::string text;
    Append(text, x);
    return text;
  }

 private:
  PlotDocument &doc_;
  char date_[32], time_[32];
  int code_ = 0;
};

std::string XHeading(const PlotDocument &d) {
  if (kv_TextLength(d.XAxis) > 0) return Text(d.XAxis);
  if (d.TimestampedData != 0) return "Timestamp";
  switch (d.NumberFormatX) {
    case 6: return "Date";
    case 13: return "Date/Time";
    case 5:
    case 20: return "Time";
    default: return "";
  }
}

void AlarmRows(std::string &out, const PlotDocument &d, int first_alarm, char sep, const XText &x_text) {
  if (d.NumPointLabels <= 0 || d.PointLabelCapacity <= 0 || d.LabelData == nullptr) return;
  const int labels = std::min(d.NumPointLabels, d.PointLabelCapacity);
  for (int l = 0; l < labels; ++l) {
    const PointLabel &label = d.LabelData[l];
    if (label.Curve < first_alarm || label.Curve > std::min(d.NumCurves, kMaxCurves)) continue;
    if (label.Point < 1 || label.Point > kv_CurvePointCount(d, label.Curve)) continue;
    // Takes the whole field, NULs included, so the tests at fixed positions do not depend on where
    // the text ends. A matching label reads like ALARM3 STATE=TRUE\nPump off\n, where \n is a
    // backslash and the letter n; it gives alarm 3, state 1 and the message Pump off.
    const std::string text(label.Template, sizeof label.Template);
    if (text.compare(0, 5, "ALARM") != 0 || !std::isdigit(static_cast<unsigned char>(text[5])) ||
        text.compare(7, 6, "STATE=") != 0)
      continue;
    const int state = text.compare(13, 4, "TRUE") == 0 ? 1 : 0;
    const size_t open = text.find("\\n");
    // The message needs both marks; with one or none it is empty.
    const size_t close = open == std::string::npos ? open : text.find("\\n", open + 2);
    const std::string message = close == std::string::npos ? "" : text.substr(open + 2, close - open - 2);
    // The first_alarm separators step over the value columns of the curves before it. With
    // first_alarm = 3 there are two such curves, and three separators put the alarm number in the
    // fourth column, under its heading.
    AddLine(out, x_text(kv_X(d, label.Point, label.Curve)) + std::string(first_alarm, sep) +
                     kv_FormatC("%d,%d,", text[5] - '0', state) + Quoted(message));
  }
}

void Curves(StagedFile &file, PlotDocument &d, char sep, bool shared_x) {
  std::string &out = file.text();
  const int alarms = kv_FirstAlarmCurve(d);
  // Alarm curves get no value column. If the first one is curve 1, no data curve would be left, so
  // all curves are then written as ordinary ones.
  const int n = alarms > 1 ? alarms - 1 : std::min(d.NumCurves, kMaxCurves);
  // Ends each data row with three empty fields, so that it has as many columns as the heading.
  const std::string alarm_fields = alarms > 1 ? std::string(3, sep) : std::string();
  std::string heading = Quoted(XHeading(d)) + sep;
  if (n == 1) {
    heading += Quoted(kv_TextLength(d.YAxis[1]) > 0 ? Text(d.YAxis[1]) : Text(d.Legend[1]));
  } else {
    for (int m = 1; m <= n; ++m) heading += (m > 1 ? std::string(1, sep) : "") + Quoted(Text(d.Legend[m]));
  }
  if (alarms > 1) heading += std::string(1, sep) + "\"A.ALnum\"" + sep + "\"A.ALstate\"" + sep + "\"A.ALtext\"";
  AddLine(out, heading);
  // Must outlive the alarm rows below, which format their X with the same patterns; leaving the
  // function restores the document's own.
  const XText x_text(d, n);
  // Curve 1 supplies the X values and the number of rows here, so the other curves must have a Y
  // at each of its points.
  if (shared_x) {
    for (int i = 1; i <= kv_CurvePointCount(d, 1); ++i) {
      x_text.Append(out, kv_X(d, i, 1));
      for (int m = 1; m <= n; ++m) {
        out += sep;
        AppendReal(out, kv_Y(d, i, m));
      }
      out += alarm_fields;
      out += "\r\n";
      file.Spill();
    }
  } else {
    // Merges the curves by X. next[m] is the 1-based point curve m writes next, and slot 0 is
    // unused. X values 1, 2 in curve 1 and 2, 3 in curve 2 give three rows: only curve 1 at X = 1,
    // both at 2, only curve 2 at 3.
    std::vector<int> next(n + 1, 1);
    for (;;) {
      bool any = false;
      double xmin = 0;
      for (int m = 1; m <= n; ++m)
        if (next[m] <= kv_CurvePointCount(d, m) && (!any || kv_X(d, next[m], m) < xmin)) {
          xmin = kv_X(d, next[m], m);
          any = true;
        }
      if (!any) break;
      x_text.Append(out, xmin);
      for (int m = 1; m <= n; ++m) {
        out += sep;
        // The X values must be exactly equal to share a row. A curve advances by one point at
        // most, so an X it repeats gets a row for each repeat; a curve without a point here leaves
        // its field empty.
        if (next[m] <= kv_CurvePointCount(d, m) && kv_X(d, next[m], m) == xmin) AppendReal(out, kv_Y(d, next[m]++, m));
      }
      out += alarm_fields;
      out += "\r\n";
      file.Spill();
    }
  }
  if (alarms > 1) AlarmRows(out, d, alarms, sep, x_text);
}

}  // namespace

// Builds the text in a staged file, titles first, and reports success only if the final Commit
// succeeds. A document that does not exist gives the write failure status before any file is
// staged. Code 14 selects tabs, any other code commas. The document is not const because XText
// changes its date and time patterns during the export.
int kv_ExportDelimited(int n, int code, const char *file_name) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return kIoStatusWriteFailed;
  PlotDocument &d = *doc;
  const CurveLayout layout = kv_AnalyseCurveLayout(n);
  const char sep = code == 14 ? '\t' : ',';
  StagedFile file(file_name);
  std::string &out = file.text();
  for (const auto *title : {&d.Title1, &d.Title2, &d.Title3, &d.Title4})
    if (kv_TextLength(*title) > 0) AddLine(out, Quoted(Text(*title)));
  if (kv_HoldsZValues(d.DocumentKind))
    ThreeDimensional(out, d, sep);
  else
    Curves(file, d, sep, layout.SharedX != 0);
  return file.Commit() ? 0 : kIoStatusWriteFailed;
}

}  // namespace kv_files
