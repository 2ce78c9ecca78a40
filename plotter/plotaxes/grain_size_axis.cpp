/*
 * Draws the grain-size scale around a plot: sieve labels and short ticks at its top edge, a boxed
 * header above them, and a two-row band of soil classes below. One short-lived object carries the
 * option bits, the plot's edges and the current text row, and its Draw runs the parts from the
 * sieves to the band. That order matters: Header moves the text row up, the British unit row steps
 * back down from there, and both it and the band use the font that Header selects. Openings are
 * held in millimetres and converted to the axis's unit.
 */
#include "plotaxes/grain_size_axis.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "axes/rounding.h"
#include "axes/scale_transforms.h"
#include "documents/document_table.h"
#include "drawing/dash_lines.h"
#include "drawing/formatted_text.h"
#include "plotaxes/axis_output.h"

inline namespace kv_plotaxes {

namespace {

// Bit 0 turns on hand-picked labels; bits 1 to 27 of the same word then pick sieves by their
// 1-based number, so the other options start at bit 28. A longer sieve table would run into them.
constexpr uint32_t kChosenLabels = 1;
constexpr uint32_t kBoldLines = 0x10000000;
constexpr uint32_t kUddenWentworth = 0x20000000;
constexpr uint32_t kBritish = 0x40000000;
constexpr uint32_t kIncreasing = 0x80000000;

// The opening is in millimetres. The label can hold markup for kv_DrawFormattedText, so its drawn
// width has to be measured through that function and not from its characters.
struct Sieve {
  float size;
  const char *label;
};

// Coarse to fine. An entry's place is also its bit in the options, so inserting or reordering
// entries would change which sieves a document's choice shows.
constexpr Sieve kUS[27] = {{152.4f, "6\""},
                           {101.6f, "4\""},
                           {76.2f, "3\""},
                           {50.8f, "2\""},
                           {38.1f, "1{\\u1}/{\\d2}\""},
                           {25.4f, "1\""},
                           {19.05f, "{\\u3}/{\\d4}\""},
                           {12.7f, "{\\u1}/{\\d2}\""},
                           {9.525f, "{\\u3}/{\\d8}\""},
                           {6.35f, "#3"},
                           {4.75f, "#4"},
                           {3.35f, "#6"},
                           {2.38f, "#8"},
                           {2, "#10"},
                           {1.68f, "#12"},
                           {1.18f, "#16"},
                           {0.85f, "#20"},
                           {0.6f, "#30"},
                           {0.425f, "#40"},
                           {0.3f, "#50"},
                           {0.25f, "#60"},
                           {0.212f, "#70"},
                           {0.15f, "#100"},
                           {0.106f, "#140"},
                           {0.075f, "#200"},
                           {0.053f, "#270"},
                           {0.037f, "#400"}};
// Sizes below 1 mm are labelled in microns: 0.85 mm reads 850. The places map to option bits as in
// kUS.
constexpr Sieve kBritishSieves[27] = {
    {125, "125"},    {75, "75"},      {63, "63"},    {50, "50"},     {37.5f, "37.5"}, {28, "28"},
    {20, "20"},      {14, "14"},      {10, "10"},    {8, "8"},       {6.3f, "6.3"},   {5, "5"},
    {3.35f, "3.35"}, {2.36f, "2.36"}, {2, "2"},      {1.7f, "1.7"},  {1.18f, "1.18"}, {0.85f, "850"},
    {0.6f, "600"},   {0.425f, "425"}, {0.3f, "300"}, {0.25f, "250"}, {0.212f, "212"}, {0.15f, "150"},
    {0.125f, "125"}, {0.075f, "75"},  {0.063f, "63"}};
constexpr Sieve kFurther[14] = {{4, "#5"},        {2.8f, "#7"},     {1.4f, "#14"},    {1, "#18"},       {0.71f, "#25"},
                                {0.5f, "#35"},    {0.355f, "#45"},  {0.18f, "#80"},   {0.125f, "#120"}, {0.09f, "#170"},
                                {0.063f, "#230"}, {0.045f, "#325"}, {0.032f, "#450"}, {0.025f, "#500"}};
// 1-based places in kUS: 76.2, 19.05, 4.75, 2, 0.425 and 0.075 mm, the same divisions that
// ClassBand uses when the Udden-Wentworth option is off.
constexpr int kBoundarySieves[6] = {3, 7, 11, 14, 19, 25};
// Class limits in millimetres, coarse to fine. The 15 limits make 14 intervals: interval k takes
// row k of kUddenNames, and the last has no row because ClassBand names it Clay itself.
constexpr double kUdden[15] = {4096,  256,    64,    4,      2,      1,      0.5,    0.25,
                               0.125, 0.0625, 0.031, 0.0156, 0.0078, 0.0039, 0.00006};
// Forms of a name from longest to shortest, closed by a null where there are fewer than three; the
// search in ClassBand depends on both.
constexpr const char *kUddenNames[13][3] = {
    {"Boulder", "B", nullptr},         {"Cobble", "C", nullptr}, {"Pebble", "P", nullptr}, {"Granule", "Gran.", "G"},
    {"Very Coarse", "V Coarse", "VC"}, {"Coarse", "C", nullptr}, {"Medium", "M", nullptr}, {"Fine", "F", nullptr},
    {"Very Fine", "V Fine", "VF"},     {"Coarse", "C", nullptr}, {"Medium", "M", nullptr}, {"Fine", "F", nullptr},
    {"Very Fine", "V Fine", "VF"}};

bool IsBoundarySieve(int i) {
  return std::find(std::begin(kBoundarySieves), std::end(kBoundarySieves), i) != std::end(kBoundarySieves);
}

class GrainAxis {
 public:
  GrainAxis(DrawContext &context, const AxisOutput &axes)
      : context_(context), dc_(context.target), refDc_(context.reference), doc_(context.doc), axes_(axes) {
    const PlotDocument &doc = context.doc;
    flags_ = static_cast<uint32_t>(doc.GrainSizeOpts);
    int units = doc.PolarAngleUnit;
    // Millimetres in one unit of the axis: with 25.4, a sieve of 76.2 mm is plotted at 3.
    unit_ = units == 1 ? 25.4 : units == 127 ? doc.Settled.UnitConversion1 : 1;
    const double *r = doc.Drawn.PlotRect;
    // Device y grows downward here: y0_ is the plot's bottom edge and y1_ its top, so rows above
    // the plot subtract from y1_.
    x0_ = r[0], y0_ = r[1], x1_ = r[2], y1_ = r[3];
    h_ = doc.Drawn.FontLineHeight[1];
    w1_ = doc.Drawn.LinePixelWidths[2] / 2;
  }
  void Draw();

 private:
  int X(double mm) const { return kv_DataToPlotX(doc_, mm / unit_); }
  bool InRange(int x) const { return x0_ <= x && x <= x1_; }
  // Goes through the same font, alignment and text routine as Label, so the overlap test in Sieves
  // works with the label's size as it is set.
  SIZE Measure(const char *text) const {
    SIZE size{0, 0};
    kv_DrawFormattedText(context_, refDc_, refDc_, text, kv_HandleFrom<HFONT>(doc_.Drawn.FontHandle[1]),
                         static_cast<COLORREF>(doc_.FontColor[1]), 0, 0, 6, 8, size, 0, 0);
    return size;
  }
  void Label(const char *text, int x) {
    SIZE size{0, 0};
    kv_DrawFormattedText(context_, dc_, refDc_, text, kv_HandleFrom<HFONT>(doc_.Drawn.FontHandle[1]),
                         static_cast<COLORREF>(doc_.FontColor[1]), x, yTop_, 6, 8, size, 1, 0);
  }
  // Runs from just inside the top edge half a line height down into the plot. A grid pen changes
  // the pen and the dash, not the length.
  void Tick(int x) {
    if (axes_.grid != nullptr) {
      SelectObject(dc_, axes_.grid);
      kv_SelectDashMask(context_, doc_.MajorGridLineType);
    } else {
      SelectObject(dc_, axes_.tick);
      kv_SelectDashMask(context_, 1);
    }
    kv_PatternMoveTo(context_, dc_, x, yA_);
    kv_PatternLineTo(context_, dc_, x, yA_ + h_ / 2);
  }
  // Crosses the whole height of the plot. If the wide pen could not be created, the pen already
  // selected draws the line.
  void Bold(int x) {
    if (bold_ != nullptr) SelectObject(dc_, bold_);
    kv_SelectDashMask(context_, 5);
    kv_PatternMoveTo(context_, dc_, x, yA_);
    kv_PatternLineTo(context_, dc_, x, kv_TruncInt(y0_ - w1_));
  }
  void Text(const char *text, int x, int y) {
    SetTextAlign(dc_, TA_CENTER | TA_BOTTOM);
    ExtTextOutA(dc_, x, y, 0, nullptr, text, static_cast<UINT>(std::strlen(text)), nullptr);
  }
  // A heading centred on its span from a to b: where it is wider than the span less a Numbers character, set in the
  // Numbers font made smaller to that width, so that the headings of neighbouring spans stand apart.
  void Heading(const char *text, int a, int b) {
    // A span of 160 less a character of 10 leaves 150; a text 200 wide then gets a scale of 0.75,
    // and a font height of -40 becomes -30. With no room at all the text keeps its full size.
    const int room = std::abs(b - a) - doc_.Drawn.FontCharWidth[1], width = Width(text);
    HFONT numbers = kv_HandleFrom<HFONT>(doc_.Drawn.FontHandle[1]), smaller = nullptr;
    LOGFONTA lf{};
    if (room > 0 && width > room && GetObjectA(numbers, sizeof lf, &lf) != 0) {
      const double scale = static_cast<double>(room) / width;
      // The sign is kept because GDI reads it as the choice between character and cell height, and
      // the size stops at one unit because a height of 0 asks GDI for its default.
      lf.lfHeight = lf.lfHeight < 0 ? std::min(-1L, std::lround(lf.lfHeight * scale))
                                    : std::max(1L, std::lround(lf.lfHeight * scale));
      lf.lfWidth = std::lround(lf.lfWidth * scale);
      smaller = CreateFontIndirectA(&lf);
    }
    if (smaller != nullptr) SelectObject(dc_, smaller);
    Text(text, (a + b) / 2, yTop_);
    if (smaller == nullptr) return;
    // The small font must be out of the context before it is deleted, and later texts count on the
    // Numbers font being back.
    SelectObject(dc_, numbers);
    DeleteObject(smaller);
  }
  // Measures with the font currently selected in the reference context, so Header has to select
  // the Numbers font there first. A failed measurement gives 0.
  int Width(const char *text) const {
    SIZE size{0, 0};
    GetTextExtentPoint32A(refDc_, text, static_cast<int>(std::strlen(text)), &size);
    return size.cx;
  }
  // Draws with the pen already selected and leaves the current position at the second point, from
  // which Header goes on with LineTo.
  void Segment(int xa, int ya, int xb, int yb) {
    MoveToEx(dc_, xa, ya, nullptr);
    LineTo(dc_, xb, yb);
  }
  void Sieves();
  void Header();
  void UnitRow();
  void ClassBand();

  DrawContext &context_;
  HDC dc_, refDc_;
  const PlotDocument &doc_;
  const AxisOutput &axes_;
  uint32_t flags_ = 0;
  double unit_ = 1, x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
  int h_ = 0, w1_ = 0, yTop_ = 0, yA_ = 0;
  HPEN bold_ = nullptr;
};

void GrainAxis::Sieves() {
  bool british = (flags_ & kBritish) != 0, chosen = (flags_ & kChosenLabels) != 0;
  const Sieve *series = british ? kBritishSieves : kUS;
  int lastA = -1, lastB = -1;
  auto interval = [&](const char *text, int x, int &a, int &b) {
    SIZE size = Measure(text);
    a = x - (size.cx / 2 + 1), b = x + (size.cx / 2 + 1);
  };
  for (int i = 1; i <= 27; ++i) {
    int x = X(series[i - 1].size);
    if (!InRange(x)) continue;
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    int a, b;
    interval(series[i - 1].label, x, a, b);
    // Picked sieves are drawn even where they touch. Otherwise a label that meets the last one
    // drawn is dropped together with its tick: after one at 100 to 120, one at 115 to 135 goes.
    // Comparing both ends works for axes running either way, and a negative lastA means there is
    // nothing to meet yet.
    bool draw = chosen ? (flags_ & (1u << i)) != 0 : !(a <= lastB && b >= lastA && lastA >= 0);
    if (!draw) continue;
    Label(series[i - 1].label, x);
    lastA = a, lastB = b;
    if (!((flags_ & kBoldLines) != 0 && IsBoundarySieve(i))) Tick(x);
  }
  if (!british && chosen) {
    uint32_t other = static_cast<uint32_t>(doc_.GrainSizeOther);
    // Here bit i - 1 picks entry i, while in the main tables bit i does. These labels are not
    // tested for overlap.
    for (int i = 1; i <= 14; ++i) {
      int x = X(kFurther[i - 1].size);
      if (!InRange(x) || (other & (1u << (i - 1))) == 0) continue;
      Label(kFurther[i - 1].label, x);
      Tick(x);
    }
  }
  // The Udden-Wentworth layout has other limits, whose bold lines ClassBand draws.
  if ((flags_ & kBoldLines) != 0 && (flags_ & kUddenWentworth) == 0)
    for (int i : kBoundarySieves) {
      int x = X(kUS[i - 1].size);
      if (InRange(x)) Bold(x);
    }
  if (chosen && doc_.GrainSizeOptsEx != 0)
    for (int k = 1; k <= 4; ++k) {
      // Bits 0 to 3 belong to UserGrainSizes 1 to 4.
      if ((doc_.GrainSizeOptsEx & (1 << (k - 1))) == 0) continue;
      const UserGrainSize &user = doc_.UserGrainSizes[k];
      int x = X(user.Size);
      if (!InRange(x)) continue;
      // The length is bounded because the description may fill its field without a terminator.
      // Trailing blanks are cut since they would push the centred name to the left.
      std::string name(user.Description, strnlen(user.Description, sizeof user.Description));
      while (!name.empty() && name.back() == ' ') name.pop_back();
      Label(name.c_str(), x);
      Tick(x);
    }
}

void GrainAxis::Header() {
  HFONT numbers = kv_HandleFrom<HFONT>(doc_.Drawn.FontHandle[1]);
  // Text draws in the target and Width measures in the reference context, so both need this font;
  // UnitRow and ClassBand rely on the selection too.
  SelectObject(dc_, numbers);
  if (refDc_ != dc_) SelectObject(refDc_, numbers);
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  bool british = (flags_ & kBritish) != 0, increasing = (flags_ & kIncreasing) != 0;
  // Steps up over the row of sieve labels; the British header steps up once more to leave a row
  // for UnitRow.
  yTop_ -= h_;
  if (british) yTop_ -= h_;
  // The float value is the one in the sieve tables, so the divide between the two headings is
  // worked out from the same number as the 0.075 mm tick.
  int x75 = X(static_cast<double>(0.075f));
  int x0 = kv_TruncInt(x0_), x1 = kv_TruncInt(x1_);
  const char *series = british ? "British Standard Sieve Sizes" : "U.S. Standard Sieve Sizes";
  // Sizes fall from left to right unless kIncreasing is set, so the sieve part begins at the left
  // end here and at the right end in the next case. It stops at 0.075 mm or at the axis's far end,
  // whichever comes first.
  if (!increasing && x75 > x0_) Heading(series, x0, std::min(x75, x1));
  if (increasing && x75 < x1_) Heading(series, x1, std::max(x75, x0));
  int a = 0, b = 0;
  bool hydrometer = false;
  if (!increasing && x75 < x1_) a = x1, b = std::min(x75, x1), hydrometer = true;
  if (increasing && x75 > x0_) a = x0, b = std::max(x75, x0), hydrometer = true;
  if (hydrometer) {
    bool fits = Width("Hydrometer Analysis") < std::abs(b - a);
    Heading(fits ? "Hydrometer Analysis" : "Hyd. Anal.", a, b);
  }
  int rows = british ? 1 : 0;
  // The box is open towards the plot and 2.25 line heights tall, or 3.25 with the unit row: 45 or
  // 65 for a line height of 20.
  int yA2 = kv_TruncInt(y1_ - w1_), yB2 = kv_TruncInt(y1_ - w1_ - h_ * (rows + 2.25));
  Segment(x0, yA2, x0, yB2);
  LineTo(dc_, x1, yB2);
  LineTo(dc_, x1, yA2);
  // The divider comes down from the box's top and stops above the sieve labels and the unit row,
  // which run across both parts.
  if (x0_ < x75 && x75 < x1_) Segment(x75, yB2, x75, yA2 - (rows + 1) * h_);
}

void GrainAxis::UnitRow() {
  bool increasing = (flags_ & kIncreasing) != 0;
  yTop_ += h_;
  int yMid = yTop_ - h_ / 2;
  int x1mm = X(1);
  int x0 = kv_TruncInt(x0_), x1 = kv_TruncInt(x1_), w = doc_.Drawn.FontCharWidth[1];
  auto span = [&](const char *text, int a) {
    // The line breaks around the centred word: from 100 to the 1 mm position at 500, with a word
    // 80 wide and a character of 10, it is drawn from 100 to 250 and from 350 to 500.
    int c = (a + x1mm) / 2, W = Width(text);
    Text(text, c, yTop_);
    int toward = a < x1mm ? 1 : -1;  // from a toward the 1 mm position
    Segment(a, yMid, c - toward * (W / 2 + w), yMid);
    Segment(c + toward * (W / 2 + w), yMid, x1mm, yMid);
  };
  if (!increasing ? x1mm > x0_ : x1mm < x1_) span("millimeters", increasing ? x1 : x0);
  if (!increasing ? x1mm < x1_ : x1mm > x0_) span("microns", increasing ? x0 : x1);
  if (x0_ < x1mm && x1mm < x1_) Segment(x1mm, yTop_, x1mm, yTop_ - h_);
}

void GrainAxis::ClassBand() {
  int x0i = kv_TruncInt(x0_), x1i = kv_TruncInt(x1_);
  // Sizes beyond the axis land on its nearer end, so a class wholly outside it shrinks to zero
  // width, which the comparisons below use to leave out its name.
  auto at = [&](double mm) { return std::clamp(X(mm), std::min(x0i, x1i), std::max(x0i, x1i)); };
  int top = kv_TruncInt(y0_ + 1.5 * h_ + doc_.Drawn.FontLineHeight[4]), bottom = top + 2 * h_, middle = top + h_;
  bool udden = (flags_ & kUddenWentworth) != 0;
  int L = udden ? at(kUdden[0]) : at(500), R = udden ? at(kUdden[14]) : at(0.001);
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  Segment(L, top, R, top);
  Segment(L, bottom, R, bottom);
  Segment(L, top, L, bottom);
  Segment(R, top, R, bottom);
  auto name = [&](const char *text, int a, int b, int y) {
    if (a != b) Text(text, a + (b - a) / 2, y);
  };
  if (udden) {
    int P[16];
    for (int k = 1; k <= 15; ++k) P[k] = at(kUdden[k - 1]);
    if ((flags_ & kBoldLines) != 0) {
      // Limits 1 and 15 are the band's own ends. A limit clamped to an end of the axis would put a
      // bold line on the plot's frame.
      for (int k = 2; k <= 14; ++k)
        if (P[k] != x0i && P[k] != x1i) Bold(P[k]);
      // Bold leaves the wide pen selected, and the band's own lines are thin.
      SelectObject(dc_, GetStockObject(BLACK_PEN));
    }
    // Clay has no subdivisions, so the middle line stops at its limit and its name is set half a
    // line lower, centred over both rows.
    if (P[1] != P[14]) Segment(P[1], middle, P[14], middle);
    // Full-height lines at 2, 0.0625 and 0.0039 mm part gravel, sand, silt and clay; the remaining
    // limits divide the lower row.
    for (int k : {5, 10, 14}) Segment(P[k], top, P[k], bottom);
    for (int k : {2, 3, 4, 6, 7, 8, 9, 11, 12, 13})
      if (P[k] != L && P[k] != R) Segment(P[k], middle, P[k], bottom);
    name("Clay", P[14], P[15], middle + h_ / 2);
    name("Gravel", P[1], P[5], middle);
    name("Sand", P[5], P[10], middle);
    name("Silt", P[10], P[14], middle);
    for (int k = 1; k <= 13; ++k) {
      int a = P[k], b = P[k + 1], length = std::abs(b - a);
      if (a == b) continue;
      const char *const *forms = kUddenNames[k - 1];
      const char *chosen = forms[0];
      for (int f = 0; f < 3 && forms[f] != nullptr; ++f) {
        chosen = forms[f];
        int width = Width(forms[f]);
        bool medium = std::strcmp(forms[f], "Medium") == 0 || std::strcmp(forms[f], "Fine") == 0;
        // Takes the first form narrower than the column; Medium and Fine may also fill it exactly.
        // With widths of 70, 50 and 18 for the forms of Very Coarse, a column of 40 gets VC and
        // one of 15 stays blank, because the last form tried is checked again before drawing.
        if (width < length || (medium && width == length)) break;
      }
      if (Width(chosen) <= length) Text(chosen, (a + b) / 2, bottom);
    }
    return;
  }
  int Q500 = at(500), Q76 = at(76.2), Q19 = at(19.05), Q4 = at(4.75), Q2 = at(2), Q04 = at(0.425), Q0075 = at(0.075),
      Q0001 = at(0.001);
  bool increasing = (flags_ & kIncreasing) != 0;
  int x200 = X(200);
  // Where 200 mm lies past the coarse end of the axis, Qc equals Q76, and the zero width makes
  // name() skip Cobbles.
  int Qc = (increasing ? x200 > x1i : x200 < x0i) ? Q76 : Q500;
  if (Q76 != Q0075) Segment(Q76, middle, Q0075, middle);
  Segment(Q76, top, Q76, bottom);
  if (Q4 != Q76) Segment(Q4, top, Q4, bottom);
  if (Q0075 != Q4) Segment(Q0075, top, Q0075, bottom);
  if (Q19 != Q76) Segment(Q19, middle, Q19, bottom);
  if (Q2 != Q4) Segment(Q2, middle, Q2, bottom);
  if (Q04 != Q2) Segment(Q04, middle, Q04, bottom);
  name("Cobbles", Qc, Q76, middle + h_ / 2);
  name("Silt or Clay", Q0075, Q0001, middle + h_ / 2);
  name("Gravel", Q76, Q4, middle);
  name("Sand", Q4, Q0075, middle);
  // A column too narrow for even the name's first letter (cut by the axis's end) is left unnamed.
  auto sub = [&](const char *text, int a, int b) {
    const std::string shown = Width(text) <= std::abs(b - a) ? text : std::string(1, text[0]);
    if (Width(shown.c_str()) <= std::abs(b - a)) Text(shown.c_str(), a + (b - a) / 2, bottom);
  };
  sub("Coarse", Q76, Q19);
  sub("Fine", Q19, Q4);
  sub("Coarse", Q4, Q2);
  sub("Medium", Q2, Q04);
  sub("Fine", Q04, Q0075);
}

void GrainAxis::Draw() {
  // Made before Sieves, since both Sieves and ClassBand may draw bold lines.
  if ((flags_ & kBoldLines) != 0) bold_ = CreatePen(PS_SOLID, 2 * doc_.Drawn.LinePixelWidths[3], RGB(0, 0, 0));
  yTop_ = kv_TruncInt(y1_);
  yA_ = kv_TruncInt(y1_ + w1_);
  Sieves();
  Header();
  if ((flags_ & kBritish) != 0) UnitRow();
  ClassBand();
  if (bold_ != nullptr) {
    // GDI does not delete a pen that is still selected into a context.
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    DeleteObject(bold_);
  }
}

}  // namespace

void kv_DrawGrainSizeAxis(DrawContext &context, const AxisOutput &axes) { GrainAxis(context, axes).Draw(); }

}  // namespace kv_plotaxes
