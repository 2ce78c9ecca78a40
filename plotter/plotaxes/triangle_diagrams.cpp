/*
 * Draws one of four classification diagrams over a triangle plot: boundary lines, field names and
 * labels joined to their fields by arrows. Each diagram is a table of points in percent, which At
 * turns into plot positions, so the figures follow the size and direction of the triangle. A
 * Diagram object lives for one call and owns the pen and brush. Its methods share the current pen,
 * colour and width, so the order of steps matters: boundaries come before the first Leader, which
 * switches to a thin pen for good.
 */
#include "plotaxes/triangle_diagrams.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "axes/rounding.h"
#include "axes/scale_transforms.h"
#include "drawing/antialias.h"
#include "drawing/dash_lines.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "drawing/shapes.h"

inline namespace kv_plotaxes {

namespace {

constexpr double kPi = 3.141592653589793;

// A point of the triangle by two of its shares in percent; the third is 100 - p - q. So {0, 100}
// is the apex, {0, 0} and {100, 0} are the ends of the base, and a point with p + q = 100 lies on
// a side.
struct Pct {
  double p, q;
};

// Start and end are relative to the direction of the triangle, so Align swaps left and right when
// sigma_ is -1.
enum class Along { kStart, kEnd, kCentre };
enum class Place { kTop, kBaseline, kBottom };

class Diagram {
 public:
  // Option 2 mirrors the diagram: sigma_ = -1 turns round the horizontal offsets and alignments
  // that At does not cover. Lengths derive from the line height of the diagram font, so arrows and
  // text gaps grow with the text.
  Diagram(DrawContext &context, int32_t options)
      : context_(context),
        dc_(context.target),
        refDc_(context.reference),
        doc_(context.doc),
        smooth_(context.antiAlias),
        sigma_((options & 2) != 0 ? -1 : 1) {
    const PlotDocument &doc = context.doc;
    colour_ = static_cast<COLORREF>(doc.TriangleClassColor);
    H_ = doc.Drawn.FontLineHeight[7];
    half_ = H_ / 2;
    D_ = 3 * H_;
    w_ = doc.Drawn.FontCharWidth[1];
    width_ = doc.Drawn.LinePixelWidths[2];
    brush_ = CreateSolidBrush(colour_);
    Pen(width_);
  }
  // Stock objects are selected first because GDI can't delete a pen or brush that is still
  // selected in a context.
  ~Diagram() {
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    SelectObject(dc_, GetStockObject(NULL_BRUSH));
    if (pen_ != nullptr) DeleteObject(pen_);
    DeleteObject(brush_);
  }

  void Soil(bool groups);
  void Mafic();
  void Ultramafic();
  void Feldspar();

 private:
  POINT At(Pct v) const {
    int32_t x = 0, y = 0;
    // The factor 0.01 turns percent into shares, so 45 becomes 0.45.
    kv_TriangleUnitsToPlot(doc_, 0.01, v.p, v.q, x, y);
    return POINT{x, y};
  }
  // A solid diagram pen of the width; anti-aliased segments use one unit less.
  void Pen(int width) {
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    if (pen_ != nullptr) DeleteObject(pen_);
    pen_ = CreatePen(PS_SOLID, smooth_ ? std::max(1, width - 1) : width, colour_);
    SelectObject(dc_, pen_);
    // Width 3 gives 2 and width 1 stays 1, while width 2 passes the special value -1 to
    // kv_DrawAAThickLine.
    aaWidth_ = width == 2 ? -1 : std::max(1, width - 1);
    lineColour_ = colour_;
  }
  // Plain lines take the selected pen, but smooth ones take lineColour_ and aaWidth_. A change of
  // line style must therefore set both.
  void Segment(POINT a, POINT b) {
    if (smooth_) return kv_DrawAAThickLine(dc_, a.x, a.y, b.x, b.y, lineColour_, aaWidth_);
    MoveToEx(dc_, a.x, a.y, nullptr);
    LineTo(dc_, b.x, b.y);
  }
  void Polyline(std::initializer_list<Pct> points, bool closed = false) {
    std::vector<POINT> at;
    for (Pct v : points) at.push_back(At(v));
    for (size_t i = 1; i < at.size(); ++i) Segment(at[i - 1], at[i]);
    // With two points a closing segment would only retrace the line, so closing needs at least
    // three.
    if (closed && at.size() > 2) Segment(at.back(), at.front());
  }
  int Align(Along along) const {
    if (along == Along::kCentre) return 6;
    // For kStart with sigma_ -1 the comparison is true == false, so the text is right-aligned. The
    // codes 0, 2 and 6, like those for the vertical alignment in Text, are the values of GDI's TA_
    // constants.
    bool left = (along == Along::kStart) == (sigma_ > 0);
    return left ? 0 : 2;
  }
  void Text(const char *text, int x, int y, Along along, Place place, HFONT font = nullptr) {
    SIZE size{0, 0};
    int vAlign = place == Place::kTop ? 0 : place == Place::kBottom ? 8 : 24;
    kv_DrawFormattedText(context_, dc_, refDc_, text,
                         font != nullptr ? font : kv_HandleFrom<HFONT>(doc_.Drawn.FontHandle[7]), colour_, x, y,
                         Align(along), vAlign, size, 1, 0);
  }
  // A field name centred on a point, its top h-half above it.
  void Field(const char *text, Pct v) {
    POINT p = At(v);
    Text(text, p.x, p.y - half_, Along::kCentre, Place::kTop);
  }
  // Draws an arrow line between a field and its name, which stands at an offset of dx, dy in units
  // of D_. Only dx is mirrored. With D_ = 30, the offset 0.34, -0.94 puts the name about 10 units
  // to the side and 28 above.
  void Leader(const char *text, Pct field, double dx, double dy, bool truncate, Along along, Place place) {
    if (!leaders_) {
      // Set once, on the first leader, and kept: later segments are 1 wide until Pen is called
      // again. The brush is selected for the arrowheads.
      Pen(1);
      SelectObject(dc_, brush_);
      leaders_ = true;
    }
    POINT P = At(field);
    double qx = P.x + sigma_ * dx * D_, qy = P.y + dy * D_;
    POINT Q{truncate ? kv_TruncInt(qx) : static_cast<int>(qx), truncate ? kv_TruncInt(qy) : static_cast<int>(qy)};
    POINT points[2] = {P, Q};
    kv_DrawArrowPolyline(context_, dc_, half_, half_, 2, points, colour_, 1);
    // A one-line name is raised by half a line to centre it on Q. Two-line names pass kBaseline,
    // so that their first line stands on Q.y and the second hangs below.
    Text(text, Q.x, place == Place::kTop ? Q.y - half_ : Q.y, along, place);
  }

  DrawContext &context_;
  HDC dc_, refDc_;
  const PlotDocument &doc_;
  bool smooth_;  // anti-aliased segments
  int sigma_;
  COLORREF colour_ = 0, lineColour_ = 0;
  int H_ = 0, half_ = 0, D_ = 0, w_ = 0, width_ = 1, aaWidth_ = 1;
  HPEN pen_ = nullptr;
  HBRUSH brush_ = nullptr;
  bool leaders_ = false;
};

// Draws the soil texture classes. With groups on, the first three polylines keep the class colour,
// the remaining boundaries turn black and the group numerals are added. The points are shares, so
// {45, 55} ends on a side because 45 + 55 = 100.
void Diagram::Soil(bool groups) {
  Polyline({{0, 40}, {45, 40}, {45, 55}});
  Polyline({{50, 0}, {23, 27}, {45, 27}, {52, 20}, {80, 20}});
  Polyline({{70, 0}, {85, 15}});
  if (groups) {
    // The black pen serves plain lines, and the two members below do the same for smooth ones.
    // Text keeps colour_, so the names stay in the class colour.
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    lineColour_ = RGB(0, 0, 0);
    aaWidth_ = 1;
  }
  Polyline({{0, 12}, {8, 12}, {20, 0}});
  Polyline({{0, 27}, {23, 27}});
  Polyline({{20, 27}, {20, 40}, {0, 60}});
  Polyline({{45, 27}, {45, 40}});
  Polyline({{45, 35}, {65, 35}});
  Polyline({{43, 7}, {52, 7}, {52, 20}});
  Polyline({{85, 0}, {90, 10}});
  if (groups) {
    POINT ib = At({88, 6});
    Text("{\\2Ib}", ib.x, ib.y, Along::kCentre, Place::kTop);
    const struct {
      const char *text;
      Pct at;
    } numbers[] = {{"{\\2II}", {55, 13}}, {"{\\2III}", {16, 18}}, {"{\\2III}", {50, 33}}, {"{\\2IV}", {12, 76}}};
    for (const auto &n : numbers) {
      POINT p = At(n.at);
      Text(n.text, p.x, p.y - H_, Along::kCentre, Place::kTop);
    }
  }
  POINT clay = At({15, 70});
  Text("CLAY", clay.x, clay.y, Along::kCentre, Place::kTop);
  Field("SILTY CLAY", {6.7, 46.7});
  POINT sandy = At({51.7, 41.7});
  Text("SANDY", sandy.x, sandy.y, Along::kCentre, Place::kBaseline);
  Text("CLAY", sandy.x, sandy.y + H_, Along::kCentre, Place::kBaseline);
  Field("SILTY CLAY LOAM", {10, 33.5});
  Field("CLAY LOAM", {35, 33.5});
  Field("SANDY CLAY LOAM", {58.8, 27.5});
  Field("LOAM", {40.9, 18.1});
  Field("SILT LOAM", {18.9, 12});
  Field("SILT", {6.8, 6.2});
  Field("SANDY LOAM", {65, 10});
  POINT loamy = At({82.5, 4});
  Text("LOAMY", loamy.x, loamy.y - half_, Along::kCentre, Place::kBaseline);
  Text("SAND", loamy.x, loamy.y - half_ + H_, Along::kCentre, Place::kBaseline);
  Field("SAND", {91.7, 3.7});
}

void Diagram::Mafic() {
  Polyline({{0, 10}, {90, 10}});
  // The second leg keeps the third share at 5: 100 - 5 - 90 and 100 - 85 - 10.
  Polyline({{5, 10}, {5, 90}, {85, 10}});
  Polyline({{0, 90}, {10, 90}});
  POINT gabbro = At({27.5, 45});
  Text("olivine gabbro\\n(norite)", gabbro.x, gabbro.y, Along::kCentre, Place::kBaseline);
  POINT rocks = At({47.5, 5});
  Text("plagioclase-bearing ultramafic rocks", rocks.x, rocks.y, Along::kCentre, Place::kTop);
  Leader(" anorthosite ", {6, 94}, 1, 0, false, Along::kStart, Place::kTop);
  Leader(" troctolite ", {37, 63}, 0.34, -0.94, true, Along::kStart, Place::kTop);
  Leader(" gabbro \\n (norite) ", {0, 67}, -0.5, -0.866, true, Along::kEnd, Place::kBaseline);
}

void Diagram::Ultramafic() {
  // The closed triangle leaves a margin of 5 percent along each side, as every corner has all
  // three shares at 5 or more.
  Polyline({{5, 5}, {5, 90}, {90, 5}}, true);
  Polyline({{90, 0}, {90, 10}});
  Polyline({{0, 90}, {10, 90}});
  Polyline({{0, 40}, {60, 40}});
  Polyline({{10, 0}, {0, 10}});
  POINT lherzolite = At({17.5, 65}), websterite = At({37.5, 25}), plain = At({48.75, 2.5});
  Text("lherzolite", lherzolite.x, lherzolite.y, Along::kCentre, Place::kBaseline);
  Text("olivine websterite", websterite.x, websterite.y, Along::kCentre, Place::kBaseline);
  Text("websterite", plain.x, plain.y - half_, Along::kCentre, Place::kTop);
  Leader(" orthopyroxenite ", {5, 0}, 0.255, 0.705, true, Along::kStart, Place::kTop);
  Leader(" clinopyroxenite ", {95, 0}, -0.255, 0.705, true, Along::kEnd, Place::kTop);
  Leader(" olivine \\n clinopyroxenite ", {75, 25}, 1, 0, false, Along::kStart, Place::kBaseline);
  Leader(" wehrlite ", {34, 66}, 0.7, -0.7, true, Along::kStart, Place::kTop);
  Leader(" dunite ", {5, 95}, 1, 0, false, Along::kStart, Place::kTop);
  Leader(" harzburgite ", {0, 67}, -0.7, -0.7, true, Along::kEnd, Place::kTop);
  Leader(" olivine \\n orthopyroxenite ", {0, 25}, -0.7, -0.7, true, Along::kEnd, Place::kBaseline);
  // The divider between peridotites and pyroxenites at the level of R on the side.
  POINT R = At({60, 40});
  kv_SelectDashMask(context_, 3);
  // The divider leaves the triangle on the side where R lies and runs to that edge of the plot:
  // the right one, or the left one when mirrored.
  int edge = kv_TruncInt(sigma_ > 0 ? doc_.Drawn.PlotRect[2] : doc_.Drawn.PlotRect[0]);
  kv_PatternMoveTo(context_, dc_, R.x + 4 * sigma_ * w_, R.y);
  kv_PatternLineTo(context_, dc_, edge, R.y);
  kv_SelectDashMask(context_, 1);
  // The leaders above left a pen of width 1, so the wider one is set again for the two arrows.
  Pen(2);
  context_.lines.penWidth = 2;
  SelectObject(dc_, brush_);
  // The arrows stand 9 and 11 character widths outside R. With R.x = 400 and w_ = 8 that is 472
  // and 488, or 328 and 312 when mirrored. One spans D_ above the divider, the other D_ below it.
  int x9 = R.x + 9 * sigma_ * w_, x11 = R.x + 11 * sigma_ * w_;
  POINT down[2] = {{x9, R.y - D_}, {x9, R.y}}, up[2] = {{x11, R.y + D_}, {x11, R.y}};
  kv_DrawArrowPolyline(context_, dc_, half_, half_, 2, down, colour_, 2);
  kv_DrawArrowPolyline(context_, dc_, half_, half_, 2, up, colour_, 2);
  Text(" Peridotites ", x11, kv_TruncInt(R.y - 0.5 * D_) - half_, Along::kStart, Place::kTop);
  Text(" Pyroxenites ", x11, kv_TruncInt(R.y + 0.5 * D_) - half_, Along::kStart, Place::kTop);
}

void Diagram::Feldspar() {
  Polyline({{10, 90}, {10, 40}});
  POINT K = At({30, 30}), start = At({10, 40}), end = At({40, 10});
  // The radius is the height between the levels 30 and 10, or 20 percent of the triangle: 80 units
  // when it is 400 high. The arc thus meets the line at level 10 straight below K.
  int r = std::abs(end.y - K.y);
  if (!smooth_) {
    // GDI draws an arc counterclockwise by default, so the mirrored diagram must swap the ends to
    // get the short arc rather than the rest of the circle.
    POINT a = sigma_ > 0 ? start : end, b = sigma_ > 0 ? end : start;
    Arc(dc_, K.x - r, K.y - r, K.x + r, K.y + r, a.x, a.y, b.x, b.y);
  } else {
    POINT previous = start;
    for (int step = 0; step <= 23; ++step) {
      // The angles run from 155 to 155 + 5 * 23 = 270 degrees, straight below K, or from 25 to -90
      // when mirrored. The first segment joins the start point to the arc.
      double theta = (sigma_ > 0 ? 155 + 5 * step : 25 - 5 * step) * kPi / 180;
      // The sine is subtracted because y grows downwards on the plot.
      POINT next{K.x + kv_NearestInt(r * std::cos(theta)), K.y - kv_NearestInt(r * std::sin(theta))};
      Segment(previous, next);
      previous = next;
    }
  }
  Polyline({{40, 10}, {90, 10}});
  Polyline({{0, 90}, {10, 82}});
  Polyline({{0, 70}, {10, 63}});
  Polyline({{0, 50}, {10, 45}});
  Polyline({{0, 30}, {13.74, 25.7}});
  Polyline({{0, 10}, {10, 10}, {10, 0}});
  Polyline({{33.26, 11.17}, {36, 0}});
  // The alkali feldspar curve: dotted up to (10, 10), solid beyond.
  context_.lines.penWidth = width_;
  context_.lines.penColour = colour_;
  kv_SelectDashMask(context_, 3);
  POINT first = At({0, 0});
  kv_PatternMoveTo(context_, dc_, first.x, first.y);
  for (Pct v : {Pct{2.624, 2}, {5.054, 4}, {7.072, 6}, {8.689, 8}, {10, 10}}) {
    POINT p = At(v);
    kv_PatternLineTo(context_, dc_, p.x, p.y);
  }
  // Mask 1 is restored before the solid part, which starts again at {10, 10} so that the two parts
  // join.
  kv_SelectDashMask(context_, 1);
  Polyline({{10, 10},
            {11.09, 12},
            {11.97, 14},
            {12.66, 16},
            {13.16, 18},
            {13.49, 20},
            {13.68, 22},
            {13.77, 24},
            {13.79, 26},
            {13.79, 27.98}});
  const struct {
    const char *text;
    Pct at;
  } plagioclase[] = {
      {"  Bytownite  ", {0, 80}}, {"  Labradorite  ", {0, 60}}, {"  Andesine  ", {0, 40}}, {" Oligoclase  ", {0, 20}}};
  // Each name stands halfway between two boundaries on the side p = 0: 80 lies between 90 and 70.
  // kEnd makes the text run outwards from the triangle.
  for (const auto &name : plagioclase) {
    POINT p = At(name.at);
    Text(name.text, p.x, p.y - half_, Along::kEnd, Place::kTop);
  }
  Field("Anorthoclase", {22, 5});
  Field("Sanidine", {62, 5});
  // The corner names in a font half as large again.
  LOGFONTA description{};
  GetObjectA(kv_HandleFrom<HFONT>(doc_.Drawn.FontHandle[7]), sizeof description, &description);
  // A height of -16 becomes -24, keeping the sign that GDI gives a meaning to, and b is then 12. A
  // width of 0 stays 0, which leaves the choice to GDI.
  description.lfHeight = description.lfHeight * 3 / 2;
  description.lfWidth = description.lfWidth * 3 / 2;
  HFONT large = CreateFontIndirectA(&description);
  int b = std::abs(description.lfHeight / 2);
  POINT orthoclase = At({100, 0}), anorthite = At({0, 100}), albite = At({0, 0});
  // If the large font could not be made, Text falls back to the diagram font, so the corner names
  // still appear.
  Text("  Or ", orthoclase.x, orthoclase.y - b, Along::kStart, Place::kTop, large);
  Text("An", anorthite.x, anorthite.y - b, Along::kCentre, Place::kBottom, large);
  Text("  Ab  ", albite.x, albite.y - b, Along::kEnd, Place::kTop, large);
  // Another font must be selected before the large one can be deleted.
  SelectObject(dc_, kv_HandleFrom<HFONT>(doc_.Drawn.FontHandle[1]));
  if (large != nullptr) DeleteObject(large);
}

}  // namespace

// Draws at most one diagram, the first set among options 1, 8, 16 and 32, so 1 | 32 gives only the
// soil classes. Options 2 and 4 merely modify a diagram: alone they return before a pen or brush
// is made.
void kv_DrawTriangleDiagram(DrawContext &context, int32_t options) {
  if ((options & (1 | 8 | 16 | 32)) == 0) return;
  Diagram diagram(context, options);
  if ((options & 1) != 0) return diagram.Soil((options & 4) != 0);
  if ((options & 8) != 0) return diagram.Mafic();
  if ((options & 16) != 0) return diagram.Ultramafic();
  diagram.Feldspar();
}

}  // namespace kv_plotaxes
