/*
 * Works out the box around all that a one-dimensional page draws, starting from the plot rectangle
 * already laid out. Measure adds the room of labels, titles, legend, notes and pictures outward
 * from that rectangle, so layout and fonts must be settled first. kv_FixStatContentBox then hands
 * the box to helpers that may move the drawing, and shifts the legend by as much as the plot
 * rectangle moved.
 */
#include "onedplot/stat_extents.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "drawing/document_fonts.h"
#include "onedplot/value_axis.h"
#include "pictures/placed_pictures.h"
#include "rendering/drawn_extents.h"
#include "support/device_coordinates.h"
#include "support/text_utils.h"
#include "xyplot/title_measures.h"

inline namespace kv_onedplot {

namespace {

void TakeIn(RECT &box, const RECT &r) {
  box.left = std::min(box.left, r.left), box.top = std::min(box.top, r.top);
  box.right = std::max(box.right, r.right), box.bottom = std::max(box.bottom, r.bottom);
}

int Lines(const char *text) { return kv_TitleEmpty(text) ? 0 : kv_TitleBreaks(text) + 1; }

RECT Measure(DrawContext &context, const LayoutMargins &M, const RECT &legend) {
  const PlotDocument &d = context.doc;
  const DrawTexts &texts = context.texts;
  const double *r = d.Drawn.PlotRect;
  const int a = d.Drawn.FontCharWidth[kFontNumbers], h1 = d.Drawn.FontLineHeight[kFontNumbers];
  const bool rotated = d.stat_rotated != 0;
  // Rotation exchanges the axes, so the two titles change sides with them.
  const char *leftTitle = rotated ? texts.XAxis : texts.YAxis[1];
  const char *bottomTitle = rotated ? texts.YAxis[1] : texts.XAxis;

  // Takes whichever reaches further left, the tick labels with their gap or the overhang.
  int left = std::min(kv_TruncatedPlotCoordinate(r[kLeft] - a - M.left),
                      kv_TruncatedPlotCoordinate(r[kLeft] - M.leftOverhang));
  if (!kv_TitleEmpty(leftTitle))
    left = d.HorzYAxis != 0
               ? left - kv_TitleWidestLine(context, leftTitle, kFontYAxis) - d.Drawn.FontLineHeight[kFontYAxis]
               : kv_TruncatedPlotCoordinate(left - 1.5 * a - Lines(leftTitle) * d.Drawn.FontLineHeight[kFontYAxis]);
  int top = kv_TruncatedPlotCoordinate(r[kTop] - h1) - Lines(texts.Title[1]) * d.Drawn.FontLineHeight[kFontTitle1];
  for (int k = 2; k <= 4; ++k) top -= Lines(texts.Title[k]) * d.Drawn.FontLineHeight[kFontTitle2];
  int right = kv_TruncatedPlotCoordinate(r[kRight]);
  // The gap of one character counts only when something stands to the right of the plot.
  if (M.right > 0) right += a + M.right;
  right = std::max(right, kv_TruncatedPlotCoordinate(r[kRight] + M.rightOverhang));
  // The bottom title stands below the room the tick labels or group names take.
  int bottom = kv_TruncatedPlotCoordinate(r[kBottom] + std::max(1.5 * h1, 0.5 * h1 + M.bottom)) +
               Lines(bottomTitle) * d.Drawn.FontLineHeight[kFontXAxis];
  RECT box{left, top, right, bottom};
  // A left of -1 marks a page without a legend; its rectangle must not widen the box.
  if (legend.right >= legend.left && legend.left != -1) TakeIn(box, legend);
  // Titles are centred on the plot, not on the page, so a long one can widen the box on both
  // sides.
  const int cx = kv_TruncatedPlotCoordinate((r[kLeft] + r[kRight]) / 2);
  const auto centred = [&](const char *title, int slot) {
    if (kv_TitleEmpty(title)) return;
    // Its half rounded up, as a centred odd width reaches, and a unit more for the rounding of its centre once the
    // drawing moves to the box's origin.
    const int w = kv_TitleWidth(context, title, slot);
    // A title 101 wide centred at 300 reaches from 248 to 352.
    box.left = std::min<LONG>(box.left, cx - (w + 1) / 2 - 1);
    box.right = std::max<LONG>(box.right, cx + (w + 1) / 2 + 1);
  };
  centred(texts.Title[1], kFontTitle1);
  for (int k = 2; k <= 4; ++k) centred(texts.Title[k], kFontTitle2);
  centred(bottomTitle, rotated ? kFontYAxis : kFontXAxis);
  kv_AddNotesToExtents(context, box);
  // This line and the note's line below add to the bottom as the notes left it, so they must come
  // after them.
  if (d.Caption != 0 && kv_TextLength(d.FileTitle) > 0) box.bottom += h1;
  if (d.stat_plottype == 1) {  // the note's line, its text reaching left from the plot's right edge
    box.bottom += d.Drawn.FontLineHeight[kFontLegend];
    const char *note = kv_GroupingNoteText(d);
    HGDIOBJ old = SelectObject(context.reference, kv_HandleFrom<HFONT>(d.Drawn.FontHandle[kFontLegend]));
    SIZE s{0, 0};
    GetTextExtentPoint32A(context.reference, note, static_cast<int>(std::strlen(note)), &s);
    // Puts the earlier font back, so later measuring on the shared reference DC is not affected.
    SelectObject(context.reference, old);
    // With the plot's right edge at 500, a note 180 wide starts at 320.
    box.left = std::min<LONG>(box.left, kv_TruncatedPlotCoordinate(r[kRight]) - s.cx);
  }
  kv_AddPlacedPicturesToBox(context, box);
  return box;
}

}  // namespace

// The trailing blank is part of the measured width and keeps the words off the plot's right edge.
const char *kv_GroupingNoteText(const PlotDocument &doc) {
  return doc.DotGrouping != 0 ? "Stacked points are histogrammed " : "Stacked points are duplicates ";
}

void kv_FixStatContentBox(DrawContext &context, const LayoutMargins &margins, RECT &legend) {
  const bool measure = kv_DrawnExtentsWork(context) == ExtentsWork::kMeasure;
  const bool keepInside = kv_KeepsFigureInside(context);
  if (!measure && !keepInside) return;
  const double *r = context.doc.Drawn.PlotRect;
  // Copies of the position before any move; r points at the live rectangle, so the difference
  // below is the shift.
  const double left = r[kLeft], top = r[kTop];
  RECT box = Measure(context, margins, legend);
  if (keepInside) kv_MoveExtentsInside(context, box);
  if (measure) context.rect = kv_FinishDrawnExtents(context, box, context.doc.Drawn.FontCharWidth[kFontNumbers]);
  const LONG dx = static_cast<LONG>(r[kLeft] - left), dy = static_cast<LONG>(r[kTop] - top);
  // The legend box is held by the caller rather than in the plot rectangle, so it has to be moved
  // here; the -1 mark must stay as it is.
  if (legend.left != -1) legend = RECT{legend.left + dx, legend.top + dy, legend.right + dx, legend.bottom + dy};
}

}  // namespace kv_onedplot
