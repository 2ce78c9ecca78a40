// Which tick labels an axis keeps, decided alike on every output: places and sizes along the axis in inches of the
// page. A place is its value's unrounded fraction of the axis times the axis's length; a label's size is taken at the
// Numbers font's size on the page: on a page of fixed size the record's size in points, at the page's own scale (the
// fixed size where the axis fills it, whatever the output magnifies or shrinks it to); else the size on the device to
// a tenth of a point. The logarithmic, Mercator and polar axes measure their texts on a large copy of the font
// (LabelInches); the others bring their device widths to that size (LabelRoom::Inches), where only a gap within a
// device unit of a point is still decided by the device's rounding. Labels count as meeting when they come within a
// point of each other, so labels that just touch are left out alike on every output.
#ifndef KORVEX_PLOTAXES_LABEL_ROOM_H
#define KORVEX_PLOTAXES_LABEL_ROOM_H

#include <vector>

#include <winport.h>

#include "axes/scale_transforms.h"
#include "drawing/draw_context.h"
#include "plotaxes/axis_geometry.h"

inline namespace kv_plotaxes {

// A stretch along an axis in inches from its start.
struct LabelReach {
  double lo, hi;
};

// A length of `units` device units across the output (vertical: down it) in inches of the page: over the page's
// scale on a page of fixed size, so that the output's magnification or shrink leaves it alike.
double kv_PageInches(const DrawContext &context, double units, bool vertical);

// A label text's width and height, set level, in inches of the page.
struct TextInches {
  double width, height;
};

// Label texts measured in inches of the page, alike on every output: set on a large copy of the Numbers font in a
// memory DC of its own and brought to the font's size on the page (LabelRoom's), so that no output's rounding of font
// heights and glyph widths decides which labels an axis keeps. Where there is no copy (the record has no Numbers font,
// or the copy could not be made, which is logged), the device's measures are brought to inches as LabelRoom::Inches.
class LabelInches {
 public:
  explicit LabelInches(DrawContext &context);
  ~LabelInches();
  LabelInches(const LabelInches &) = delete;
  LabelInches &operator=(const LabelInches &) = delete;

  // The text's size; `measured` is its size in device units on the output, taken where there is no copy.
  TextInches Text(const char *text, SIZE measured) const;
  // The font's average character width and its line height; `units` is that measure on the output.
  double CharWidth(int units) const;
  double LineHeight(int units) const;

 private:
  DrawContext &context_;
  double deviceInches_ = 0;  // a device unit of the label font, in inches
  double largeInches_ = 0;   // a unit of the large copy, in inches; 0 without one
  HDC dc_ = nullptr;
  HFONT font_ = nullptr;
  TEXTMETRICA metrics_{};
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
  LabelReach Around(double v, int units, int gap) const { return Span(v, Inches(units + gap)); }
  // The stretch `inches` long centred on v.
  LabelReach Span(double v, double inches) const;

 private:
  AxisTransform transform_;
  double length_ = 0;         // the plot's length along the axis
  double inchesPerUnit_ = 0;  // a device unit of a measured label
};

// Whether two stretches come within a point of each other.
bool kv_ReachesMeet(const LabelReach &a, const LabelReach &b);

// kv_LabelThinning decided in inches of the page: count ticks evenly spread over `stretch` inches, each label taking
// `label` inches with its gap; two labels meet as kv_ReachesMeet has it.
LabelThinning kv_LabelThinningAlong(int count, double label, double stretch);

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
