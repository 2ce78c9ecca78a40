#include "plotaxes/label_room.h"

#include <algorithm>
#include <cmath>

#include "drawing/document_fonts.h"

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

}  // namespace

LabelRoom::LabelRoom(const DrawContext &context, bool vertical)
    : transform_(vertical ? kv_YAxisTransform(context.doc, 1) : kv_XAxisTransform(context.doc)) {
  const DeviceMetrics &metrics = context.device.metrics;
  const int resolution = vertical ? metrics.PixelsPerInchY : metrics.PixelsPerInchX;
  const double unitsPerInch = resolution > 0 ? resolution : context.device.PixelsPerMil() * 1000;
  const double fixed = vertical ? context.layout.plotHeight : context.layout.plotWidth;
  if (!(unitsPerInch > 0)) {  // a device of no size: its own units
    length_ = std::abs(transform_.span), inchesPerUnit_ = 1;
    return;
  }
  const double measured = std::abs(transform_.span) / unitsPerInch;
  const double fontUnitsPerInch = metrics.PixelsPerInchY > 0 ? metrics.PixelsPerInchY : unitsPerInch;
  const double shrink = context.layout.scale;
  if (!context.layout.fixed || !(fixed > 0) || !(shrink > 0)) {
    // A page of the output's size: the label font's size to a tenth of a point.
    const double points = DevicePoints(context.doc, fontUnitsPerInch);
    length_ = measured;
    inchesPerUnit_ = FontRounding(context.doc, fontUnitsPerInch, std::round(points * 10) / 10) / unitsPerInch;
    return;
  }
  // A page of fixed size decides in its own inches, whatever the output's magnification, the shrink that fits the
  // page in the output's room and the rounding of its fonts: the axis at its length over the page's scale, and the
  // labels at the record's font size. The fixed size stands for the axis where the axis fills it up to the device's
  // rounding; an axis the plot's shape shortens (a map's equal scale) keeps its own length.
  const double page = measured / shrink, wanted = fixed / context.device.HiDpiFactor();
  constexpr double kRounding = 0.02;
  length_ = std::abs(page - wanted) <= kRounding * wanted ? wanted : page;
  inchesPerUnit_ =
      FontRounding(context.doc, fontUnitsPerInch, kv_FontSlotPoints(context.doc, kFontNumbers)) / unitsPerInch;
}

double LabelRoom::Place(double v) const { return kv_AxisFraction(transform_, v) * length_; }

LabelReach LabelRoom::Around(double v, int units, int gap) const {
  const double centre = Place(v), half = (Inches(units) + Inches(gap)) / 2;
  return {centre - half, centre + half};
}

bool kv_ReachesMeet(const LabelReach &a, const LabelReach &b) {
  return a.lo < b.hi + kLabelReachSlack && b.lo < a.hi + kLabelReachSlack;
}

LabelThinning kv_LabelThinningAlong(const LabelRoom &room, int count, int labelUnits, double stretch) {
  LabelThinning thin{count > 1 ? count - 1 : 0, count, false};
  if (count < 2) return thin;
  const double pitch = std::abs(stretch) / (count - 1), label = room.Inches(labelUnits);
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
