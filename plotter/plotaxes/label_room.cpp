#include "plotaxes/label_room.h"

#include <algorithm>
#include <cmath>

#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"

inline namespace kv_plotaxes {

namespace {

constexpr double kPointsPerInch = 72.0;
// How far apart two stretches must stand to count as apart: a point, more than any output's rounding of a label's
// width or place, so that labels which just touch are left out alike everywhere.
constexpr double kLabelReachSlack = 1 / kPointsPerInch;

// The label font's size in points on the device (its handle's height at unitsPerInch); 0 when it cannot be read.
double DevicePoints(const PlotDocument &doc, double unitsPerInch) {
  HFONT font = kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[1]);
  LOGFONTA description{};
  if (font == nullptr || unitsPerInch <= 0 || GetObjectA(font, sizeof description, &description) == 0 ||
      description.lfHeight == 0)
    return 0;
  return std::abs(description.lfHeight) * kPointsPerInch / unitsPerInch;
}

// The factor from a width measured on the device to the same width at the size `points`: how much a device's whole
// units of font height, and a page's shrink, make its labels narrower or wider than that size does.
double FontRounding(const PlotDocument &doc, double unitsPerInch, double points) {
  const double device = DevicePoints(doc, unitsPerInch);
  return device > 0 && points > 0 ? points / device : 1.0;
}

// Device units an inch across the output (vertical: down it); 0 for a device of no size.
double UnitsPerInch(const DrawContext &context, bool vertical) {
  const DeviceMetrics &metrics = context.device.metrics;
  const int resolution = vertical ? metrics.PixelsPerInchY : metrics.PixelsPerInchX;
  return resolution > 0 ? resolution : context.device.PixelsPerMil() * 1000;
}

// Whether the drawing is of a page of fixed size, which decides in its own inches.
bool FixedPage(const DrawContext &context) {
  const DrawLayout &layout = context.layout;
  return layout.fixed && layout.plotWidth > 0 && layout.plotHeight > 0 && layout.scale > 0;
}

// The label font's size in points on the page: on a page of fixed size the record's, whatever the output's
// magnification, the shrink that fits the page in the output's room and the rounding of its fonts; else the size on
// the device to a tenth of a point.
double LabelPoints(const DrawContext &context) {
  if (FixedPage(context)) return kv_FontSlotPoints(context.doc, kFontNumbers);
  return std::round(DevicePoints(context.doc, UnitsPerInch(context, true)) * 10) / 10;
}

// A device unit of the label font in inches across (vertical: down) the output, at the label font's size on the page.
double DeviceFontInches(const DrawContext &context, bool vertical) {
  const double unitsPerInch = UnitsPerInch(context, vertical);
  if (!(unitsPerInch > 0)) return 1;  // a device of no size: its own units
  return FontRounding(context.doc, UnitsPerInch(context, true), LabelPoints(context)) / unitsPerInch;
}

// The em of the large copy of the label font in its DC's units: a glyph's width rounds there to a five-hundredth of
// the em, and a label of 60 characters stays within 16 bits.
constexpr int kLargeEm = 500;

}  // namespace

double kv_PageInches(const DrawContext &context, double units, bool vertical) {
  const double unitsPerInch = UnitsPerInch(context, vertical);
  if (!(unitsPerInch > 0)) return units;
  return units / unitsPerInch / (FixedPage(context) ? context.layout.scale : 1.0);
}

LabelInches::LabelInches(DrawContext &context) : context_(context), deviceInches_(DeviceFontInches(context, false)) {
  HFONT numbers = kv_HandleFrom<HFONT>(context.doc.Drawn.FontHandle[kFontNumbers]);
  LOGFONTA large{};
  if (numbers == nullptr || GetObjectA(numbers, sizeof large, &large) == 0 || large.lfHeight == 0) return;
  if (large.lfWidth != 0) large.lfWidth = std::lround(large.lfWidth * double{kLargeEm} / std::abs(large.lfHeight));
  large.lfHeight = -kLargeEm;
  large.lfEscapement = large.lfOrientation = 0;
  font_ = CreateFontIndirectA(&large);
  dc_ = CreateCompatibleDC(nullptr);
  if (font_ == nullptr || dc_ == nullptr || SelectObject(dc_, font_) == nullptr ||
      GetTextMetricsA(dc_, &metrics_) == 0) {
    winport_log(
        "No large copy of the Numbers font could be made: tick labels are thinned by their widths on the output");
    return;
  }
  largeInches_ = LabelPoints(context) / kPointsPerInch / kLargeEm;
}

LabelInches::~LabelInches() {
  if (dc_ != nullptr) {
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    DeleteDC(dc_);
  }
  if (font_ != nullptr) DeleteObject(font_);
}

TextInches LabelInches::Text(const char *text, SIZE measured) const {
  if (!(largeInches_ > 0)) return {measured.cx * deviceInches_, measured.cy * deviceInches_};
  SIZE size{0, 0};
  kv_DrawFormattedText(context_, dc_, dc_, text, font_, 0, 0, 0, kAlignStart, kAlignTop, size, 0, 0);
  return {size.cx * largeInches_, size.cy * largeInches_};
}

double LabelInches::CharWidth(int units) const {
  return largeInches_ > 0 ? metrics_.tmAveCharWidth * largeInches_ : units * deviceInches_;
}

double LabelInches::LineHeight(int units) const {
  return largeInches_ > 0 ? (metrics_.tmHeight + metrics_.tmExternalLeading) * largeInches_ : units * deviceInches_;
}

LabelRoom::LabelRoom(const DrawContext &context, bool vertical)
    : transform_(vertical ? kv_YAxisTransform(context.doc, 1) : kv_XAxisTransform(context.doc)) {
  const double span = std::abs(transform_.span);
  if (!(UnitsPerInch(context, vertical) > 0)) {  // a device of no size: its own units
    length_ = span, inchesPerUnit_ = 1;
    return;
  }
  inchesPerUnit_ = DeviceFontInches(context, vertical);
  const double page = kv_PageInches(context, span, vertical);
  if (!FixedPage(context)) {
    length_ = page;
    return;
  }
  // The fixed size stands for the axis where the axis fills it up to the device's rounding; an axis the plot's shape
  // shortens (a map's equal scale) keeps its own length.
  const double wanted =
      (vertical ? context.layout.plotHeight : context.layout.plotWidth) / context.device.HiDpiFactor();
  constexpr double kRounding = 0.02;
  length_ = std::abs(page - wanted) <= kRounding * wanted ? wanted : page;
}

double LabelRoom::Place(double v) const { return kv_AxisFraction(transform_, v) * length_; }

LabelReach LabelRoom::Span(double v, double inches) const {
  const double centre = Place(v);
  return {centre - inches / 2, centre + inches / 2};
}

bool kv_ReachesMeet(const LabelReach &a, const LabelReach &b) {
  return a.lo < b.hi + kLabelReachSlack && b.lo < a.hi + kLabelReachSlack;
}

LabelThinning kv_LabelThinningAlong(int count, double label, double stretch) {
  LabelThinning thin{count > 1 ? count - 1 : 0, count, false};
  if (count < 2) return thin;
  const double pitch = std::abs(stretch) / (count - 1);
  // Whether the labels of two ticks `apart` ticks from one another meet.
  const auto meet = [&](int apart) { return kv_ReachesMeet({0, label}, {apart * pitch, apart * pitch + label}); };
  for (int k = 0; k < count - 1; ++k)
    if (!meet(k + 1)) {
      thin.k = k;
      break;
    }
  const int after = (count - 1) % (thin.k + 1);  // ticks from the last labelled one to the last
  thin.lastReplaces = after != 0 && meet(after);
  return thin;
}

bool KeptLabels::Clear(const LabelReach &reach) const {
  return std::none_of(kept_.begin(), kept_.end(), [&](const LabelReach &k) { return kv_ReachesMeet(reach, k); });
}

}  // namespace kv_plotaxes
