/*
 * Settles the rectangle an XY drawing takes up, once its plot rectangle and labels are known.
 * kv_FixXYContentBox either crops to the plot rectangle or has a ContentBox add up everything
 * around it, then lets the extents code move the figure inside or fix the final rectangle. The
 * plot rectangle is copied at the start, and at the end the legend and colour keys are shifted by
 * however far it has moved. Y positions grow downwards, so the top edge of the plot is kY1 and the
 * box grows by lowering left and top.
 */
#include "xyplot/xy_content_box.h"

#include <algorithm>
#include <cmath>

#include "annotations/note_layout.h"
#include "annotations/point_labels.h"
#include "drawing/document_fonts.h"
#include "pictures/placed_pictures.h"
#include "rendering/drawn_extents.h"
#include "support/device_coordinates.h"
#include "support/text_utils.h"
#include "xyplot/axis_text_labels.h"
#include "xyplot/title_measures.h"
#include "xyplot/xy_layout.h"
#include "documents/scale_type_names.h"

inline namespace kv_xyplot {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

// Widens box to cover r. An all-zero rectangle is not treated as empty and would pull the box to
// the origin, so callers pass only rectangles that are in use.
void TakeIn(RECT &box, const RECT &r) {
  box.left = std::min(box.left, r.left), box.top = std::min(box.top, r.top);
  box.right = std::max(box.right, r.right), box.bottom = std::max(box.bottom, r.bottom);
}

// The box of everything the drawing puts around the plot rectangle: tick labels, titles, legend, notes, point
// labels, custom axis labels and the pictures placed on the page.
class ContentBox {
 public:
  explicit ContentBox(XYDrawing &drawing)
      : drawing_(drawing), context_(drawing.context), d_(drawing.doc), texts_(drawing.context.texts) {}

  // Starts from the plot edges and adds margins and title lines side by side, then takes in the
  // separately placed items. The caption line and the custom labels come late because they build
  // on the box found so far.
  RECT Measure() {
    const double *r = d_.Drawn.PlotRect;
    const double x0 = r[kX0], y0 = r[kY0], x1 = r[kX1], y1 = r[kY1];
    const LayoutMargins &M = drawing_.margins;
    const int a = d_.Drawn.FontCharWidth[kFontNumbers], h1 = d_.Drawn.FontLineHeight[kFontNumbers];
    const int scale = d_.ScaleType;
    const bool swapped = d_.Drawn.AxesSwapped != 0;
    const char *bottomTitle = swapped ? texts_.YAxis[1] : texts_.XAxis;
    const int bottomSlot = swapped ? kFontYAxis : kFontXAxis;
    const char *topTitle = swapped ? texts_.YAxis[2] : texts_.X2Axis;
    const int topSlot = swapped ? kFontYAxis : kFontXAxis;
    const int sideSlot = swapped ? kFontXAxis : kFontYAxis;

    // With x0 = 100, character width 8 and a left margin of 30, this gives 62. A one-line upright
    // title of line height 16 then takes it to 62 - 12 - 16 = 34.
    int left = kv_TruncatedPlotCoordinate(x0 - a - M.left);
    if (scale != kPolarScale && scale != kTriangleScale) {
      const char *title = swapped ? texts_.XAxis : texts_.YAxis[1];
      if (!kv_TitleEmpty(title)) {
        // A horizontal title needs the width of its widest line, a turned one the height of its
        // lines; a title has one line more than it has breaks.
        if (d_.HorzYAxis != 0)
          left -= Widest(title, sideSlot) + Lh(sideSlot);
        else
          left = kv_TruncatedPlotCoordinate(left - 1.5 * a - (kv_TitleBreaks(title) + 1) * Lh(sideSlot));
      }
    }
    // The first bottom label may stick out further left than the side labels and title do.
    left = std::min(left, kv_ClampedPlotCoordinate(x0) - M.leftOverhang);

    int top = kv_TruncatedPlotCoordinate(y1 - h1);
    // Title 1 has its own font and titles 2 to 4 share another. Only heights are counted here;
    // Centred looks after the widths.
    for (int k = 1; k <= 4; ++k)
      if (!kv_TitleEmpty(texts_.Title[k]))
        top -= (kv_TitleBreaks(texts_.Title[k]) + 1) * Lh(k == 1 ? kFontTitle1 : kFontTitle2);
    if (d_.AxesAtZero != 0 && scale == kLinearScale && d_.GridType == 0)
      top = kv_TruncatedPlotCoordinate(top - 1.5 * h1);
    if (scale == kTriangleScale) {
      top -= kv_TruncatedPlotCoordinate(1.433 * h1);  // the room the titles leave above the triangle's top label
      if ((d_.TriangleOptions & 0x20) != 0) top -= M.top;
    }

    int right = kv_TruncatedPlotCoordinate(x1);
    // The side labels and the overhang of the last bottom label share the same room, so the larger
    // counts rather than the sum.
    const int m = std::max(M.right, M.rightOverhang);
    if (m > 0) right += a + m;
    right = std::max(right, kv_ClampedPlotCoordinate(x1) + M.rightOverhang);
    if (d_.GridType == 0) {
      // At least one and a half number lines stay free above and to the right: 24 units for a line
      // height of 16. Room already taken counts towards it.
      top = std::min(top, kv_ClampedPlotCoordinate(y1 - 1.5 * h1));
      right = std::max(right, kv_ClampedPlotCoordinate(x1 + 1.5 * h1));
    }
    // The second side axis comes from the Y settings, or from the X settings when the axes are
    // swapped, and its title changes with it.
    if ((d_.YAxisType != 0 && !swapped) || (d_.XAxisMode != 0 && swapped)) {
      const char *title = swapped ? texts_.X2Axis : texts_.YAxis[2];
      if (!kv_TitleEmpty(title))
        right +=
            d_.HorzYAxis != 0 ? Widest(title, sideSlot) + Lh(sideSlot) : a + (kv_TitleBreaks(title) + 1) * Lh(sideSlot);
    }

    int bottom = kv_TruncatedPlotCoordinate(h1 / 2 + y0 + M.bottom);
    if (!kv_TitleEmpty(bottomTitle)) bottom += (kv_TitleBreaks(bottomTitle) + 1) * Lh(kFontXAxis);
    if (d_.XAxisMode != 0 && !kv_TitleEmpty(topTitle)) top -= (kv_TitleBreaks(topTitle) + 1) * Lh(kFontXAxis);
    if (d_.XAxisMode != 0 || scale == kProbabilityLinearScale || scale == kProbabilityLogScale ||
        scale == kProbabilityProbabilityScale)
      top -= h1 / 2 + M.top;
    if (scale == kGrainSizeScale) {
      top -= (d_.GrainSizeOpts & 0x40000000) != 0 ? 3 * h1 : 2 * h1;
      bottom += 2 * h1 + 1;
    }
    RECT box{left, top, right, bottom};
    // Without entries the legend box is not in use and must not widen the result.
    if (d_.Drawn.NumLegendEntries > 0) TakeIn(box, drawing_.legend.Box);

    const int cx = kv_TruncatedPlotCoordinate((x0 + x1) * 0.5);
    Centred(box, cx, texts_.Title[1], kFontTitle1);
    for (int k = 2; k <= 4; ++k) Centred(box, cx, texts_.Title[k], kFontTitle2);
    Centred(box, cx, bottomTitle, bottomSlot);
    if (d_.XAxisMode != 0) Centred(box, cx, topTitle, topSlot);

    kv_AddNotesToExtents(context_, box);
    for (size_t k = 0; k < drawing_.keys.size(); ++k)
      if ((drawing_.keys[k].Flags & (kNoteButton | kNoteHidden)) == 0) TakeIn(box, drawing_.keyBoxes[k]);
    const NoteOutput notes(context_, context_.target, context_.reference);
    for (const RECT &label : kv_PointLabelBoxes(notes)) TakeIn(box, label);
    // Added to the bottom found so far, so the caption line lies below the notes and point labels.
    if (d_.Caption != 0 && kv_TextLength(d_.FileTitle) > 0) box.bottom += h1;
    if (scale == kTriangleScale && (d_.TriangleOptions & 0x10) != 0)
      box.bottom =
          std::max<LONG>(box.bottom, kv_ClampedPlotCoordinate(y0 + kv_ClampedPlotCoordinate(3.115 * Lh(kFontNote))));
    // The label code works on an array in the order left, top, right, bottom and changes it in
    // place, so the box is copied out and back.
    LabelSides sides{box.left, box.top, box.right, box.bottom};
    kv_PlaceXYLabels(context_, context_.rect, sides);
    box = RECT{sides[0], sides[1], sides[2], sides[3]};
    kv_AddPlacedPicturesToBox(context_, box);
    return box;
  }

 private:
  int Lh(int slot) const { return d_.Drawn.FontLineHeight[slot]; }
  int Widest(const char *title, int slot) const { return kv_TitleWidestLine(context_, title, slot); }

  // A title centred on cx widens the box to its whole width.
  void Centred(RECT &box, int cx, const char *title, int slot) const {
    if (kv_TitleEmpty(title)) return;
    const int w = kv_TitleWidth(context_, title, slot);
    // A title 200 wide centred on 300 covers 200 to 400; narrower ones leave the box as it is.
    box.left = std::min<LONG>(box.left, cx - w / 2);
    box.right = std::max<LONG>(box.right, cx + w / 2);
  }

  XYDrawing &drawing_;
  DrawContext &context_;
  const PlotDocument &d_;
  const DrawTexts &texts_;
};

// The curve labels measured again against the final plot rectangle with the final ticks.
void MeasureCurveLabelsAgain(XYDrawing &drawing) {
  // The margins come first because they depend on the ticks, and ContentBox::Measure reads them
  // afterwards. The empty callback means that no extra step is wanted here.
  kv_MeasureXYMargins(drawing);
  kv_MeasureCurveLabels(drawing, true, [] {});
}

// The legend and the colour keys move with the plot rectangle; key notes shown as buttons stay, as the record's do.
void MoveLegendAndKeys(XYDrawing &drawing, const double (&before)[4]) {
  // Horizontal movement is taken from the left edge and vertical from the top edge, with fractions
  // cut off: a move from 100 to 112.6 shifts by 12. Sizes do not change.
  const LONG dx = static_cast<LONG>(drawing.doc.Drawn.PlotRect[kX0] - before[kX0]);
  const LONG dy = static_cast<LONG>(drawing.doc.Drawn.PlotRect[kY1] - before[kY1]);
  RECT &b = drawing.legend.Box;
  b.left += dx, b.right += dx, b.top += dy, b.bottom += dy;
  for (size_t k = 0; k < drawing.keys.size(); ++k) {
    if ((drawing.keys[k].Flags & kNoteButton) != 0) continue;
    RECT &key = drawing.keyBoxes[k];
    key.left += dx, key.right += dx, key.top += dy, key.bottom += dy;
  }
}

}  // namespace

// Must run after the legend and key boxes are placed, since it shifts them in step with the plot
// rectangle. On return the number font is selected in the reference device.
void kv_FixXYContentBox(XYDrawing &drawing) {
  DrawContext &context = drawing.context;
  const PlotDocument &d = drawing.doc;
  double before[4];
  // Copied before anything below can move the plot rectangle; d refers to the live record and
  // would show just the new values.
  std::copy(std::begin(d.Drawn.PlotRect), std::end(d.Drawn.PlotRect), before);
  if (context.cropToPlot) {
    const double *r = d.Drawn.PlotRect;
    context.rect =
        kv_CropDrawnExtents(context, RECT{kv_TruncatedPlotCoordinate(r[kX0]), kv_TruncatedPlotCoordinate(r[kY1]),
                                          kv_TruncatedPlotCoordinate(r[kX1]), kv_TruncatedPlotCoordinate(r[kY0])});
  } else {
    const bool measure = kv_DrawnExtentsWork(context) == ExtentsWork::kMeasure;
    const bool keepInside = kv_KeepsFigureInside(context);
    // Done ahead of the early return, so the labels are measured again even when no box is wanted.
    // A triangle plot takes part only with a user-set size.
    if (d.ScaleType != kTriangleScale || d.UserSize != 0) MeasureCurveLabelsAgain(drawing);
    if (!measure && !keepInside) return;
    RECT box = ContentBox(drawing).Measure();
    // Moving comes before finishing, so the final rectangle is worked out from the box in its new
    // place.
    if (keepInside) kv_MoveExtentsInside(context, box);
    if (measure) context.rect = kv_FinishDrawnExtents(context, box, d.Drawn.FontCharWidth[kFontNumbers]);
  }
  MoveLegendAndKeys(drawing, before);
  SelectObject(context.reference, kv_HandleFrom<HFONT>(d.Drawn.FontHandle[kFontNumbers]));
}

}  // namespace kv_xyplot
