// Which tick labels an axis keeps, decided alike on every output: places and widths along the axis in inches of the
// page. A place is its value's unrounded fraction of the axis times the axis's length; a width is its measure in
// device units brought to the Numbers font's size: on a page of fixed size the record's size in points, at the page's
// own scale (the fixed size where the axis fills it, whatever the output magnifies or shrinks it to); else the size
// on the device to a tenth of a point. Labels count as meeting when they come within a point of each other, so labels
// that just touch are left out alike on every output; only a gap that falls within a device unit of that point is
// still decided by the device's rounding of widths.
#ifndef KORVEX_PLOTAXES_LABEL_ROOM_H
#define KORVEX_PLOTAXES_LABEL_ROOM_H

#include <vector>

#include "axes/scale_transforms.h"
#include "drawing/draw_context.h"
#include "plotaxes/axis_geometry.h"

inline namespace kv_plotaxes {

// A stretch along an axis in inches from its start.
struct LabelReach {
  double lo, hi;
};

class LabelRoom {
 public:
  // The X axis or the first Y axis of the context's document.
  LabelRoom(const DrawContext &context, bool vertical);

  // The place of v in inches from the axis's start; NaN where the axis cannot show v.
  double Place(double v) const;
  // The place of a fraction of the axis, in inches from its start.
  double AtFraction(double fraction) const { return fraction * length_; }
  // A length in device units of the label font, in inches.
  double Inches(int units) const { return units * inchesPerUnit_; }
  // The stretch a label `units` wide centred on v takes, with half of `gap` units more on each side: two labels so
  // padded that do not meet stand at least `gap` apart.
  LabelReach Around(double v, int units, int gap) const;

 private:
  AxisTransform transform_;
  double length_ = 0;         // the plot's length along the axis
  double inchesPerUnit_ = 0;  // a device unit of a measured label
};

// Whether two stretches come within a point of each other.
bool kv_ReachesMeet(const LabelReach &a, const LabelReach &b);

// kv_LabelThinning decided in inches of the page: count ticks evenly spread over `stretch` inches, each label taking
// `labelUnits` device units of the label font with its gap; two labels meet as kv_ReachesMeet has it.
LabelThinning kv_LabelThinningAlong(const LabelRoom &room, int count, int labelUnits, double stretch);

// The labels kept so far along one side of an axis, in order of placing.
class KeptLabels {
 public:
  // Whether the stretch meets none of the kept ones.
  bool Clear(const LabelReach &reach) const;
  void Keep(const LabelReach &reach) { kept_.push_back(reach); }

 private:
  std::vector<LabelReach> kept_;
};

}  // namespace kv_plotaxes

#endif
