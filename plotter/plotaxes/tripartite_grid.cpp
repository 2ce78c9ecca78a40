/*
 * Draws logarithmic axes and lays two crossing families of diagonal lines over them, with value
 * and unit labels. Building a Tripartite settles the unit constants and line labels in the result
 * and derives the size of a decade from the plot rectangle. Usable must hold before lines or
 * labels are asked for, because both rest on logarithms and divisions. Lines are found from their
 * phase within a decade, while labels are placed in data coordinates where a line of one family
 * crosses a line of the other, then converted to plot positions. Listing the labels and drawing
 * them go through the same Labels method.
 */
#include "plotaxes/tripartite_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "axes/number_format.h"
#include "axes/rounding.h"
#include "axes/scale_transforms.h"
#include "drawing/antialias.h"
#include "drawing/dash_lines.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/line_switches.h"
#include "plotaxes/log_axes.h"
#include "plotaxes/tripartite_units.h"

inline namespace kv_plotaxes {

namespace {

constexpr double kPi = 3.141592653589793;
// The order matters: without intermediate lines just the first two are used, the whole decade and
// its half.
constexpr double kMantissas[9] = {1, 0.5, 0.2, 0.3, 0.4, 0.6, 0.7, 0.8, 0.9};

// The decade of a positive t: 350 gives 2 and 0.05 gives -2. Below 1 the truncation goes towards
// zero, hence the extra step down; an exact 0.1 also gives -2.
int E(double t) { return static_cast<int>(std::trunc(std::log10(t))) - (t < 1 ? 1 : 0); }

// How far m / c lies above a power of ten, as a part of a decade from 0 up to but not including 1.
// For m = 0.5 and c = 20, 0.025 is raised to 2.5 and gives 0.398.
double Phi(double m, double c) {
  double v = m / c;
  // Raising to at least 1 keeps the logarithm from being negative, which fmod would pass on. The
  // guard ends the loop for a value that never gets there, such as 0.
  for (int guard = 0; v < 1 && guard < 400; ++guard) v *= 10;
  return std::fmod(std::log10(v), 1.0);
}

// A label field of 16 characters gets a NUL after its last character when there is room.
void EndLabel(char (&field)[16]) {
  int n = 16;
  while (n > 0 && field[n - 1] == ' ') --n;
  // A blank field becomes an empty string. A NUL that SetField left counts as the last character
  // and stays the end; a field with all 16 characters in use gets no NUL.
  if (n == 0) {
    field[0] = '\0';
  } else if (n < 16 && field[n - 1] != '\0') {
    field[n] = '\0';
  }
}

// The text may have at most 15 characters, since its NUL is copied into the field too.
void SetField(char (&field)[16], const char *text) {
  std::memset(field, ' ', sizeof field);
  std::memcpy(field, text, std::strlen(text) + 1);
}

struct Segment {
  int x0, y0, x1, y1;
};

// Holds the geometry and constants of one grid. It keeps a reference to the document, which must
// outlive it, but copies the constants and labels out of the result when it is built.
class Tripartite {
 public:
  // Settles the unit set's constants and line labels in the result (the record drawn).
  Tripartite(const PlotDocument &doc, DrawResult &result, int xCount, int yCount)
      : doc_(doc), xCount_(std::max(xCount, 2)), yCount_(std::max(yCount, 2)) {
    int units = doc.PolarAngleUnit;
    // For the user's own set, the constants and labels already in the result are used as they
    // stand.
    if (units != kTripartiteUserUnits) {
      const TripartiteUnits &set = kv_TripartiteUnits(units);
      result.Settled.UnitConversion1 = set.a, result.Settled.UnitConversion2 = set.b;
      SetField(result.Settled.UnitLabel1, set.label45);
      SetField(result.Settled.UnitLabel2, set.label135);
    }
    A_ = result.Settled.UnitConversion1, B_ = result.Settled.UnitConversion2;
    EndLabel(result.Settled.UnitLabel1);
    EndLabel(result.Settled.UnitLabel2);
    // Ten characters go into zeroed arrays of eleven, so both labels stay terminated.
    std::memcpy(label45_, result.Settled.UnitLabel1, 10);
    std::memcpy(label135_, result.Settled.UnitLabel2, 10);
    intermediate_ = (doc.TripartiteOptions & 1) != 0;
    const double *r = doc.Drawn.PlotRect;
    x0_ = r[0], y0_ = r[1], x1_ = r[2], y1_ = r[3];
    // Counts are held to at least 2 so that these divisions have a divisor of 1 or more. Four
    // ticks across 300 units make a decade of 100.
    dx_ = (x1_ - x0_) / (xCount_ - 1);
    dy_ = std::fabs(y0_ - y1_) / (yCount_ - 1);
    code_ = doc.LogTicks == 0 && doc.NumberFormatY == 11 ? 31 : doc.NumberFormatY;
  }

  // Labels divide by the X extents and take roots and logarithms of products of these values, so
  // each must be above zero.
  bool Usable() const {
    return A_ > 0 && B_ > 0 && doc_.Settled.ExtentXLow > 0 && doc_.Settled.ExtentXHigh > 0 &&
           doc_.Settled.ExtentYHigh[1] > 0;
  }
  int Mantissas() const { return intermediate_ ? 9 : 2; }
  // The decades of both axes together, which is how many whole-decade lines of one family fit
  // between opposite corners: 4 and 3 ticks give 5.
  int Runs() const { return xCount_ + yCount_ - 2; }

  Segment Line(bool family45, int j, double m) const {
    // The distance in decades from the top corner where the family starts, left for 45 and right
    // for 135. It needs no axis extents because the axes are taken to begin and end on whole
    // decades. It is above 0 and at most Runs(), so both ends stay on the frame.
    double s = j - Phi(m, family45 ? A_ : B_);
    double sx, sy, ex, ey;
    if (family45) {
      sx = x0_, sy = y1_ + s * dy_;
      // A line that would start below the frame starts on the bottom edge instead. With decades of
      // 100, 3 across and 2 down, s = 2.7 starts 70 along the bottom and ends 270 along the top.
      if (sy > y0_) sx = x0_ + (s - (yCount_ - 1)) * dx_, sy = y0_;
      ex = x0_ + s * dx_, ey = y1_;
      if (ex > x1_) ex = x1_, ey = y1_ + (s - (xCount_ - 1)) * dy_;
    } else {
      sx = x1_, sy = y1_ + s * dy_;
      if (sy > y0_) sx = x1_ - (s - (yCount_ - 1)) * dx_, sy = y0_;
      ex = x1_ - s * dx_, ey = y1_;
      if (ex < x0_) ex = x0_, ey = y1_ + (s - (xCount_ - 1)) * dy_;
    }
    return {kv_TruncInt(sx), kv_TruncInt(sy), kv_TruncInt(ex), kv_TruncInt(ey)};
  }

  std::vector<Segment> Lines() const {
    std::vector<Segment> lines;
    for (bool family45 : {true, false})
      for (int j = 1; j <= Runs(); ++j)
        for (int i = 0; i < Mantissas(); ++i) lines.push_back(Line(family45, j, kMantissas[i]));
    return lines;
  }

  double Angle(bool family45) const {
    // The slope on the plot is 45 degrees only when X and Y decades are equally long, so it is
    // taken from a drawn line. The 135 family runs from right to left and so gives a negative
    // angle.
    Segment s = Line(family45, 1, 1);
    return std::atan(kv_SafeRatio(s.y0 - s.y1, s.x1 - s.x0));
  }

  std::vector<TripartiteLabel> Labels() const {
    std::vector<TripartiteLabel> labels;
    if (doc_.NumberFormatX == 12) return labels;
    double xmin = doc_.Settled.ExtentXLow, xmax = doc_.Settled.ExtentXHigh, ymax = doc_.Settled.ExtentYHigh[1];
    // Where A Y / X = 10^k meets B X Y = 10^G, multiplying the two gives Y = 10^((k + G) / 2) /
    // sqrt(A B). When one value is half a decade value, the divisor becomes sqrt(2 A B).
    double root = std::sqrt(A_ * B_), halfRoot = std::sqrt(2 * A_ * B_);
    const Thinning thin = ThinningByRoom();
    // 45-degree family.
    double theta = Angle(true);
    // K and G are the decades of Z1 and Z2 at the top left corner. S is the Z1 decade from which
    // the 135-degree family's labels start.
    int K = E(A_ * ymax / xmin), G = E(B_ * ymax * xmin), S = E(A_ * ymax / xmax) + 1;
    for (int j = 1; j <= Runs(); ++j) {
      int k = K - j + 1;
      // The first line, nearest the corner, gets no whole-decade label.
      if (j >= 2) {
        // With G fixed, each step moves the crossing half a decade right and half a decade down.
        // Once the right edge is reached, lowering G leads straight down; once the bottom is
        // reached, raising G leads along it. With A = B = 1, k = 1 and G = 2 the crossing is at X
        // = 3.16, Y = 31.6.
        if (j > 2 * (xCount_ - 1)) --G;
        if (j > 2 * (yCount_ - 1)) ++G;
        double y = std::pow(10.0, (k + G) / 2.0) / root;
        if (thin.Keeps(k)) Add(labels, std::pow(10.0, k), A_ * y / std::pow(10.0, k), y, theta, 45, false);
      }
      // The half label of decade S is left out.
      if (intermediate_ && thin.halves && k != S) {
        double v = 0.5 * std::pow(10.0, k);
        double y = std::pow(10.0, (k + G) / 2.0) / halfRoot;
        Add(labels, v, A_ * y / v, y, theta, 45, true);
      }
    }
    // 135-degree family.
    theta = Angle(false);
    // The roles swap here: K and k count decades of Z2 from the top right corner, and G is the Z1
    // line the labels stand on, hence X = A Y / 10^G.
    K = E(B_ * ymax * xmax), G = E(A_ * ymax / xmax) + 1;
    for (int j = 1; j <= Runs(); ++j) {
      int k = K - j + 1;
      if (j > 2 * (xCount_ - 1)) --G;
      if (j > 2 * (yCount_ - 1)) ++G;
      double y = std::pow(10.0, (k + G) / 2.0) / root;
      if (thin.Keeps(k)) Add(labels, std::pow(10.0, k), A_ * y / std::pow(10.0, G), y, theta, 135, true);
      if (intermediate_ && thin.halves) {
        double half = std::pow(10.0, (k + G) / 2.0) / halfRoot;
        Add(labels, 0.5 * std::pow(10.0, k), A_ * half / std::pow(10.0, G), half, theta, 135, true);
      }
    }
    // Needs the finished list, as it compares labels of one family with those of the other.
    HangBelowWhereShared(labels);
    return labels;
  }

  // Which lines of a family keep their labels: neighbouring lines of whole decades lie dx dy / hypot(dx, dy) apart
  // across, and a label needs its line's height of that room. Decades a multiple of `every` keep theirs; the lines
  // halfway between keep theirs only where half the room holds a label.
  struct Thinning {
    int every = 1;
    bool halves = true;
    bool Keeps(int decade) const { return decade % every == 0; }
  };
  Thinning ThinningByRoom() const {
    const double need = doc_.Drawn.FontLineHeight[1], diagonal = std::hypot(dx_, dy_);
    Thinning thin;
    // Without a usable size the defaults stand and every line keeps its label.
    if (!(diagonal > 0) || !(need > 0)) return thin;
    const double across = dx_ * dy_ / diagonal;
    if (!(across > 0)) return thin;
    // A line height of 20 with decades of 20 by 20 leaves 14.1 across, so every second decade is
    // kept. The upper limit keeps the conversion to int in range.
    thin.every = static_cast<int>(std::clamp(std::ceil(need / across), 1.0, 1e6));
    thin.halves = across / 2 >= need;
    return thin;
  }

  // A 135-degree label at the crossing a 45-degree label stands at would start on it: it hangs below its line.
  void HangBelowWhereShared(std::vector<TripartiteLabel> &labels) const {
    const int L = doc_.Drawn.FontLineHeight[1];
    const double theta = Angle(false);
    for (TripartiteLabel &label : labels) {
      if (label.family != 135) continue;
      const int ix = kv_DataToPlotX(doc_, label.x), iy = kv_DataToPlotY(doc_, 1, label.y);
      const bool shared = std::any_of(labels.begin(), labels.end(), [&](const TripartiteLabel &other) {
        // Positions are compared with a tolerance of one unit, since each crossing was calculated
        // and rounded separately.
        return other.family == 45 && std::abs(kv_DataToPlotX(doc_, other.x) - ix) <= 1 &&
               std::abs(kv_DataToPlotY(doc_, 1, other.y) - iy) <= 1;
      });
      if (!shared) continue;
      // Takes back the line height by which Add had raised the label, so that its top edge lies
      // along the line.
      label.ax = kv_TruncInt(label.ax + L * std::sin(theta));
      label.ay = kv_TruncInt(label.ay + L * std::cos(theta));
    }
  }

  void DrawLabels(DrawContext &context) const {
    HDC dc = context.target, refDc = context.reference;
    std::vector<TripartiteLabel> labels = Labels();
    if (labels.empty()) return;
    LOGFONTA description{};
    GetObjectA(kv_HandleFrom<HFONT>(doc_.Drawn.FontHandle[1]), sizeof description, &description);
    description.lfWidth = 0;
    // A negative height asks GDI for a character height rather than a cell height: a line height
    // of 37 gives 32.
    description.lfHeight = -(32 * doc_.Drawn.FontLineHeight[1] / 37);
    HFONT fonts[2] = {nullptr, nullptr};
    for (int f = 0; f < 2; ++f) {
      // GDI wants tenths of a degree, so an angle of 45 degrees becomes 450.
      int tenths = static_cast<int>(std::trunc(Angle(f == 0) * 1800 / kPi));
      description.lfEscapement = description.lfOrientation = tenths;
      fonts[f] = CreateFontIndirectA(&description);
    }
    HGDIOBJ previous = SelectObject(dc, fonts[0]);
    SetTextAlign(dc, 0);
    for (const TripartiteLabel &label : labels) {
      SIZE size{0, 0};
      kv_DrawFormattedText(context, dc, refDc, label.text, fonts[label.family == 45 ? 0 : 1],
                           static_cast<COLORREF>(doc_.FontColor[1]), label.ax, label.ay, 0, 0, size, 1, 0);
    }
    // Releases the label font before both fonts are deleted.
    SelectObject(dc, previous);
    for (HFONT font : fonts)
      if (font != nullptr) DeleteObject(font);
  }

 private:
  void Add(std::vector<TripartiteLabel> &labels, double v, double x, double y, double theta, int family,
           bool insideOnly) const {
    int ix = kv_DataToPlotX(doc_, x), iy = kv_DataToPlotY(doc_, 1, y);
    int h = doc_.Drawn.FontCharWidth[1] / 2, L = doc_.Drawn.FontLineHeight[1];
    // Moves the anchor half a character along the line and a line height off it, so the text
    // stands above. The signs follow from Y growing downwards: at angle 0 this is h to the right
    // and L up.
    int ax = kv_TruncInt(ix + h * std::cos(theta) - L * std::sin(theta));
    int ay = kv_TruncInt(iy - h * std::sin(theta) - L * std::cos(theta));
    // Tests the anchor alone, not the far end of the text.
    if (insideOnly && !(x0_ <= ax && ax <= x1_ && y1_ <= ay && ay <= y0_)) return;
    TripartiteLabel label{};
    char number[41];
    int n = kv_FormatNumberFor(kv_DrawnNumbers(doc_), number, sizeof number - 1, v, 0, code_,
                               doc_.ThousandsSeparators[2], doc_.decimalplaces[2]);
    number[std::clamp(n, 0, 40)] = '\0';
    const char *unit = family == 45 ? label45_ : label135_;
    std::string text = std::string(number) + " " + std::string(unit, strnlen(unit, 10));
    text.copy(label.text, sizeof label.text - 1);  // cut at 40 characters
    label.x = x, label.y = y, label.ax = ax, label.ay = ay, label.family = family;
    labels.push_back(label);
  }

  const PlotDocument &doc_;
  int xCount_, yCount_;
  double A_ = 0, B_ = 0;
  char label45_[11] = {}, label135_[11] = {};
  bool intermediate_ = false;
  double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0, dx_ = 0, dy_ = 0;
  int code_ = 0;
};

}  // namespace

std::vector<TripartiteLabel> kv_TripartiteLabels(const PlotDocument &doc, DrawResult &result, int xCount, int yCount) {
  // Building the grid settles the units in the result even if the list then comes back empty.
  Tripartite grid(doc, result, xCount, yCount);
  return grid.Usable() ? grid.Labels() : std::vector<TripartiteLabel>{};
}

void kv_DrawTripartiteGrid(DrawContext &context, const AxisOutput &axes, double xStep, const double (&yStep)[2],
                           int xCount, int yCount) {
  HDC dc = context.target;
  const PlotDocument &doc = context.doc;
  Tripartite grid(doc, context.result, xCount, yCount);
  {
    // Anti-aliasing is off for the axes alone; the block has to end before context.antiAlias is
    // read for the diagonals.
    const ScopedAntiAlias plain(context, false);
    kv_DrawLogXAxis(context, axes, doc.Settled.ExtentXLow, doc.Settled.ExtentXHigh, xStep);
    const double lows[2] = {doc.Settled.ExtentYLow[1], doc.Settled.ExtentYLow[2]};
    const double highs[2] = {doc.Settled.ExtentYHigh[1], doc.Settled.ExtentYHigh[2]};
    kv_DrawLogYAxis(context, axes, lows, highs, yStep);
  }
  // The axes stay drawn even when the constants or extents allow no diagonals.
  if (!grid.Usable()) return;
  int w = doc.Drawn.LinePixelWidths[3];
  context.lines.penWidth = w;
  context.lines.penColour = static_cast<COLORREF>(doc.GridColor);
  HPEN smooth = nullptr;
  HGDIOBJ replaced = nullptr;
  if (context.antiAlias) {
    smooth = CreatePen(PS_SOLID, std::max(1, w - 1), context.lines.penColour);
    replaced = SelectObject(dc, smooth);
    // A width of 2 is passed as -1 to tell it from 1, as both get a pen of width 1.
    context.lines.penWidth = context.lines.penWidth == 2 ? -1 : std::max(1, context.lines.penWidth - 1);
  } else if (axes.grid != nullptr) {
    SelectObject(dc, axes.grid);
  }
  kv_SelectDashMask(context, doc.MajorGridLineType);
  for (const Segment &s : grid.Lines()) {
    kv_PatternMoveTo(context, dc, s.x0, s.y0);
    kv_PatternLineTo(context, dc, s.x1, s.y1);
  }
  grid.DrawLabels(context);
  if (smooth != nullptr) {
    SelectObject(dc, replaced);
    DeleteObject(smooth);
  }
  SelectObject(dc, GetStockObject(BLACK_PEN));
}

}  // namespace kv_plotaxes
