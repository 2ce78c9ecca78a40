/*
 * Asks for an X and shows the values of the active document's curves there. kv_Interpolate takes
 * the X from the user, has kv_InterpolationReport build the text, and shows that text or an
 * out-of-range message, an empty report being the sign that there is no value. A document with
 * data processing on gets one pair of points from curve 1 and applies its fraction to every curve,
 * while other documents have kv_CurveYAtX search each shown curve by itself.
 */
#include "statistics/interpolate.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "axes/number_format.h"
#include "commands/active_document.h"
#include "dialogkit/shared_dialogs.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "statistics/curve_value.h"
#include "support/program_setup.h"
#include "support/messages.h"
#include "support/text_utils.h"
#include "support/frame_link.h"

inline namespace kv_statistics {

namespace {

constexpr size_t kLabelRoom = 80;
constexpr size_t kReportRoom = 4096;
constexpr size_t kLegendHead = 32;
constexpr UINT kOutOfRange = 100;
constexpr UINT kFirstRecordName = 17;

std::string Trimmed(std::string t) {
  // For an all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
  // is erased.
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

// strnlen keeps the read inside a field that is full and has no terminator; an empty field counts
// as blank.
bool Blank(const char *text, size_t size) {
  const size_t n = strnlen(text, size);
  return std::all_of(text, text + n, [](char c) { return c == ' '; });
}

std::string UnitOf(const char *label) {
  std::string name, unit;
  kv_SplitAxisLabel(label, name, unit);
  return unit;
}

// "Y(legend)", its head cut at 32 characters unless a formatted-text group is still open there.
std::string LegendName(const char *legend, size_t size, int k) {
  const std::string t = Trimmed(std::string(legend, strnlen(legend, size)));
  if (t.empty()) return "Y" + std::to_string(k);
  if (t.size() <= kLegendHead) return "Y(" + t + ")";
  std::string head = t.substr(0, kLegendHead);
  int open = 0;
  for (char c : head) open += c == '{' ? 1 : (c == '}' ? -1 : 0);
  // With "{" at index 29 and its "}" at index 35, the head grows from 32 to 36 characters before
  // the dots are added.
  for (size_t i = kLegendHead; open > 0 && i < t.size(); ++i) {
    head += t[i];
    open += t[i] == '{' ? 1 : (t[i] == '}' ? -1 : 0);
  }
  return "Y(" + head + "...)";
}

// The names and units of curves 1..NumCurves (element 0 unused).
void NameCurves(const PlotDocument &d, std::vector<std::string> &names, std::vector<std::string> &units) {
  const char *y1 = d.YAxis[1], *y2 = d.YAxis[2];
  int onAxis[3] = {0, 0, 0}, elsewhere = 0;
  for (int k = 1; k <= d.NumCurves; ++k)
    if (d.CurveHidden[k] == 0) ++(d.AxisNum[k] == 1 || d.AxisNum[k] == 2 ? onAxis[d.AxisNum[k]] : elsewhere);
  // Axis labels serve as names while neither label has to stand for two shown curves: with
  // YAxisType 2, two shown curves on axis 1 make onAxis[1] 2 and send the naming to the legends.
  const bool byAxis = d.NumCurves == 1 || (d.YAxisType == 2 && onAxis[1] <= 1 && onAxis[2] <= 1 && elsewhere == 0);
  if (byAxis) {
    const char *labels[] = {nullptr, y1, y2};
    for (int k = 1; k <= std::min(d.NumCurves, 2); ++k) {
      // A blank label is caught before the split, which would return a blank name for it.
      if (Blank(labels[k], sizeof d.YAxis[k]))
        names[k] = "Y" + std::to_string(k);
      else
        kv_SplitAxisLabel(labels[k], names[k], units[k]);
    }
    return;
  }
  for (int k = 1; k <= d.NumCurves; ++k) {
    names[k] = LegendName(d.Legend[k], sizeof d.Legend[k], k);
    // Legends hold no unit, so it comes from the label of the curve's axis; with YAxisType 2 a
    // curve on neither axis 1 nor 2 keeps an empty unit.
    if (d.YAxisType != 2)
      units[k] = UnitOf(y1);
    else if (d.AxisNum[k] == 1 || d.AxisNum[k] == 2)
      units[k] = UnitOf(d.AxisNum[k] == 1 ? y1 : y2);
  }
}

std::string Number(const PlotDocument &d, double v, int axis) {
  char text[64];
  const int code = axis == 1 ? d.NumberFormatX : d.NumberFormatY;
  const int n = kv_FormatNumberFor(&d, text, v, 0, code, d.ThousandsSeparators[axis], d.decimalplaces[axis]);
  // The count is held at 0 or above because a negative one would become a huge size_t.
  return std::string(text, static_cast<size_t>(std::max(n, 0)));
}

// Appends the line, blank runs squeezed and CR LF after its last non-blank character, when it fits.
void AddLine(std::string &report, const std::string &line) {
  // The squeeze works in place on a terminated buffer, hence the copy with its own terminator.
  std::vector<char> text(line.begin(), line.end());
  text.push_back('\0');
  kv_SqueezeBlanks(text.data(), text.size());
  std::string squeezed = Trimmed(text.data());
  // The 2 is for CR LF, and the strict comparison leaves a place for the terminator within 4096. A
  // line that does not fit is dropped, yet a shorter one after it can still go in.
  if (report.size() + squeezed.size() + 2 < kReportRoom) report += squeezed + "\r\n";
}

}  // namespace

void kv_SplitAxisLabel(const char *label, std::string &name, std::string &unit) {
  const std::string t(label, strnlen(label, kLabelRoom));
  if (t.find_first_not_of(' ') == std::string::npos) {
    name = unit = " ";
    return;
  }
  const size_t comma = t.find(','), paren = t.find('(');
  // The comma decides the name first, while the parenthesis decides the unit first: "Load, N
  // (peak)" gives "Load" and " peak". A separator at position 0 does not end the name, as nothing
  // would be left of it, so "(ms)" gives "(ms)" and " ms".
  if (comma != std::string::npos && comma > 0)
    name = t.substr(0, comma);
  else if (paren != std::string::npos && paren > 0)
    name = t.substr(0, paren);
  else
    name = Trimmed(t);
  const size_t start = paren != std::string::npos ? paren + 1 : (comma != std::string::npos ? comma + 1 : t.npos);
  if (start == t.npos) {
    unit = " ";
    return;
  }
  const size_t close = t.find(')', start);
  // Without a closing parenthesis the unit runs to the end of the label, less its trailing blanks.
  unit = " " + (close != t.npos ? t.substr(start, close - start) : Trimmed(t.substr(start)));
}

std::string kv_InterpolationReport(double x) {
  const PlotDocument *doc = kv_Document(g_ActiveDocument);
  if (doc == nullptr || doc->NumCurves < 1) return {};
  const PlotDocument &d = *doc;
  const int curves = std::min(d.NumCurves, kMaxCurves);
  std::string report;
  if (Blank(d.XAxis, sizeof d.XAxis)) {
    AddLine(report, "At X = " + Number(d, x, 1));
  } else {
    std::string name, unit;
    kv_SplitAxisLabel(d.XAxis, name, unit);
    AddLine(report, "At " + name + " = " + Number(d, x, 1) + " " + unit);
  }
  bool found = false;
  if (d.DataProcessMode >= 1 && d.DataProcessParam2 >= 1) {
    int p = 0;
    kv_FindPointIndex(d, 1, d.NumPoints[1], x, p);
    // The interpolation reads points p and p + 1, so p must lie below the last point.
    if (p < 1 || p >= d.NumPoints[1]) return {};
    const double x0 = kv_X(d, p, 1), x1 = kv_X(d, p + 1, 1);
    // Testing the ends first returns their stored values without rounding and avoids 0 / 0 when
    // both points lie at x. With x0 = 2, x1 = 4 and x = 3, f is 0.5, and Y values 10 and 20 give
    // 15.
    const double f = x == x0 ? 0 : (x == x1 ? 1 : (x - x0) / (x1 - x0));
    for (int k = 1; k <= curves; ++k) {
      char name[32];
      // Names lie in groups of four string ids: DataProcessParam2 = 2 and curve 3 give 17 + 4 + 2
      // = 23.
      if (LoadStringA(kv_Setup().Instance, kFirstRecordName + 4 * (d.DataProcessParam2 - 1) + (k - 1), name,
                      sizeof name) <= 0)
        std::strcpy(name, "Unknown Data");
      // The index found on curve 1 is used for every curve here, which relies on their points
      // sharing its X values.
      const double y0 = kv_Y(d, p, k), y1 = kv_Y(d, p + 1, k);
      AddLine(report, std::string(name) + " = " + Number(d, y0 + f * (y1 - y0), 2));
    }
    return report;
  }
  std::vector<std::string> names(static_cast<size_t>(curves) + 1), units(static_cast<size_t>(curves) + 1);
  NameCurves(d, names, units);
  for (int k = 1; k <= curves; ++k) {
    if (d.CurveHidden[k] != 0) continue;
    int32_t code = 0, start = 1;
    const double y = kv_CurveYAtX(d, code, k, x, start);
    // A curve that does not reach x is left out without ending the report for the others.
    if (code != 0) continue;
    found = true;
    AddLine(report, names[k] + " = " + Number(d, y, 2) + " " + units[k]);
  }
  // The "At X" line is already in the report, so its size cannot tell whether a curve had a value.
  return found ? report : std::string();
}

void kv_Interpolate(HWND owner) {
  const PlotDocument *doc = kv_Document(g_ActiveDocument);
  if (doc == nullptr) return;
  EditRealArgs x{"Interpolate\\&X value:", doc->DataXMin, doc->DataXMin, doc->DataXMax};
  if (kv_EditReal(owner, x) == 0) return;
  HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  const std::string report = kv_InterpolationReport(x.Value);
  SetCursor(previous != nullptr ? previous : LoadCursorA(nullptr, IDC_ARROW));
  if (report.empty()) {
    kv_ShowStringMessage(owner, kOutOfRange);
    return;
  }
  ReadOnlyTextArgs args{};
  // The caption is padded with blanks and gets no terminator: 13 letters go over the blanks.
  std::memset(args.Caption, ' ', sizeof args.Caption);
  std::memcpy(args.Caption, "Interpolation", 13);
  // The length counts the terminator; Text points into report, which must stay unchanged while
  // args is in use.
  args.Length = static_cast<int32_t>(report.size()) + 1;
  args.Text = report.c_str();
  args.Document = g_ActiveDocument;
  kv_ShowReadOnlyText(kv_ActiveOwner(), args);
}

}  // namespace kv_statistics
