/*
 * Draws a whole one-dimensional plot: it first settles the value axis, layout, notes and legend
 * place, then paints from back to front. Axes and titles come before the group figures, which are
 * clipped to the plot together with the grand and reference lines. The clip is then widened for
 * the frame, labels, legend and notes. Upright and rotated plots share this sequence; a rotated
 * one exchanges the extents only while its value axis is drawn.
 */
#include "onedplot/stat_plot.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "annotations/note_drawing.h"
#include "annotations/note_layout.h"
#include "annotations/point_labels.h"
#include "drawing/antialias.h"
#include "drawing/document_fonts.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "onedplot/group_axis.h"
#include "onedplot/group_drawing.h"
#include "onedplot/group_statistics.h"
#include "onedplot/stat_colours.h"
#include "onedplot/stat_extents.h"
#include "onedplot/stat_layout.h"
#include "onedplot/stat_legend.h"
#include "onedplot/stat_legend_clearance.h"
#include "onedplot/stat_reference_lines.h"
#include "onedplot/value_axis.h"
#include "pictures/background_image.h"
#include "pictures/placed_pictures.h"
#include "plotaxes/linear_axes.h"
#include "plotaxes/log_axes.h"
#include "rendering/substitute_texts.h"
#include "support/device_coordinates.h"
#include "support/output_kind.h"
#include "xyplot/title_measures.h"
#include "xyplot/xy_frame.h"
#include "xyplot/xy_preparation.h"
#include "xyplot/xy_resources.h"
#include "xyplot/xy_titles.h"

inline namespace kv_onedplot {

namespace {

// Text is measured on the reference context and drawn on the target, so both must hold the same
// font whenever they differ.
void SelectFont(HDC target, HDC reference, const PlotDocument &doc, int slot) {
  HFONT font = kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[slot]);
  SelectObject(target, font);
  if (reference != target) SelectObject(reference, font);
}

// Written at the target's origin, not relative to the plot, in the text colour current at the
// call. The length leaves out the closing zero.
void ShowLogScaleOffMessage(HDC target, const PlotDocument &doc) {
  static const char kText[] = "Non-positive value; turning log scaling off";
  SelectObject(target, kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[kFontLegend]));
  SetTextAlign(target, TA_LEFT | TA_TOP);
  TextOutA(target, 0, 0, kText, static_cast<int>(sizeof kText - 1));
}

// The value axis along Y, or on a rotated plot along X with the value extents and the Y number format in the
// places of the X ones for the time of the drawing.
void DrawValueAxis(DrawContext &context, const AxisOutput &axes, const ValueAxis &axis) {
  const PlotDocument &doc = context.doc;
  DrawResult &result = context.result;
  const bool log = doc.Settled.stat_logscale != 0;
  // Groups are parted by one more boundary than there are groups: 3 groups have 0.5, 1.5, 2.5 and
  // 3.5, counted from 0.5 in steps of 1.
  const int groups = doc.NumCurves + 1;
  if (doc.stat_rotated == 0) {
    if (log) {
      // Both entries of each pair are equal, because the plot has a single value scale.
      const double a[2] = {axis.low, axis.low}, b[2] = {axis.high, axis.high}, step[2] = {1, 1};
      kv_DrawLogYAxis(context, axes, a, b, step);
    } else {
      const double start[2] = {axis.low, axis.low}, step[2] = {axis.interval, axis.interval};
      kv_DrawLinearYAxis(context, axes, start, step, axis.ticks, 0.5, 1.0, groups);
    }
    return;
  }
  // A copy, so that the exchanged number format does not reach later users of the caller's axes.
  AxisOutput valueAxes = axes;
  valueAxes.formatX = doc.NumberFormatY;
  // With values from 0 to 100 and 3 groups, X now holds 0 to 100 and Y holds 0.5 to 3.5. The same
  // swaps below undo this, so no return may be put between them: the group axis and the figures
  // need the extents as they were.
  std::swap(result.Settled.ExtentXLow, result.Settled.ExtentYLow[1]);
  std::swap(result.Settled.ExtentXHigh, result.Settled.ExtentYHigh[1]);
  if (log) {
    kv_DrawLogXAxis(context, valueAxes, axis.low, axis.high, 1.0);
  } else {
    const double start[2] = {0.5, 0.5}, step[2] = {1.0, 1.0};
    kv_DrawLinearXAxis(context, valueAxes, axis.low, axis.interval, axis.ticks, start, step, groups);
  }
  std::swap(result.Settled.ExtentXLow, result.Settled.ExtentYLow[1]);
  std::swap(result.Settled.ExtentXHigh, result.Settled.ExtentYHigh[1]);
}

// The note of a dot graph on how stacked points are grouped, ending at the plot's right edge, on the Legend line the
// layout keeps for it right below the bottom title's lines (where they would stand when there is none), so that it
// keeps to its plot whatever the output's size and never overprints the title.
void GroupingNote(DrawContext &context, const LayoutMargins &margins) {
  const PlotDocument &doc = context.doc;
  HDC target = context.target;
  const char *text = kv_GroupingNoteText(doc);
  // The title below the plot belongs to the value axis when rotated, to the group axis otherwise.
  // One break in it makes two lines; an empty title takes none.
  const char *title = doc.stat_rotated != 0 ? context.texts.YAxis[1] : context.texts.XAxis;
  const int titleLines = kv_TitleEmpty(title) ? 0 : kv_TitleBreaks(title) + 1;
  const int lh1 = doc.Drawn.FontLineHeight[kFontNumbers];
  // This is the lower edge of the note, as TA_BOTTOM requires. With number lines of 10, a plot
  // bottom of 400, a margin of 20, one title line of 14 and a Legend line of 12 it is 5 + 400 + 20
  // + 14 + 12 = 451.
  const int bottom = kv_TruncatedPlotCoordinate(0.5 * lh1 + doc.Drawn.PlotRect[kBottom] + margins.bottom) +
                     titleLines * doc.Drawn.FontLineHeight[kFontXAxis] + doc.Drawn.FontLineHeight[kFontLegend];
  SelectObject(target, kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[kFontLegend]));
  SetTextColor(target, static_cast<COLORREF>(doc.FontColor[kFontLegend]));
  SetTextAlign(target, TA_RIGHT | TA_BOTTOM);
  TextOutA(target, kv_TruncatedPlotCoordinate(doc.Drawn.PlotRect[kRight]), bottom, text,
           static_cast<int>(std::strlen(text)));
  SetTextAlign(target, TA_LEFT | TA_TOP);
}

}  // namespace

// Returns false, with a logged message and nothing drawn, only when the document has no group;
// every other path ends in true.
bool kv_DrawStatPlot(DrawContext &context) {
  const PlotDocument &doc = context.doc;
  DrawResult &result = context.result;
  if (doc.NumCurves < 1) {
    char text[80];
    std::snprintf(text, sizeof text, "Document %d has no group to draw", context.document);
    kv_LoggedDrawFailure(context, text);
    return false;
  }
  HDC target = context.target, reference = context.reference;
  kv_PrepareXYDrawing(context);
  const StatColours colours = kv_StatColours(context);
  bool logOff = false;
  const ValueAxis axis = kv_OneDValueAxis(doc, result, logOff);
  // Leaves half a unit outside the first and last group: 4 groups span 0.5 to 4.5.
  result.Settled.ExtentXLow = 0.5;
  result.Settled.ExtentXHigh = doc.NumCurves + 0.5;
  result.Settled.ExtentYLow[1] = axis.low;
  result.Settled.ExtentYHigh[1] = axis.high;
  result.Drawn.AxesSwapped = doc.stat_rotated != 0 ? 1 : 0;  // the axis titles follow the data

  AxisOutput axes;
  LayoutMargins margins{};
  // Must precede the legend's measuring, since a fixed plot size can make the fonts smaller and
  // the legend is sized from their widths and line spans.
  kv_LayoutStatPlot(context, axis, axes, margins);
  NoteOutput notes{context, target, reference};
  kv_LayoutNotes(notes);
  std::vector<GroupValues> groups = kv_ReadGroups(doc);
  // Worked out only when the grand line is shown; the legend row and the line test the same bit,
  // so the 0 is not displayed.
  const double grand = (doc.GrandMeanFlags & 1) ? kv_GrandValue(doc, groups) : 0;
  const std::vector<StatLegendRow> rows = kv_StatLegendRows(doc, grand);
  RECT legend{};
  const bool hasLegend = kv_LayoutStatLegend(context, rows, legend);
  // The legend is moved before the content box is fixed, so that the latter is given its final
  // place. Without a legend the box holds -1 throughout.
  if (hasLegend) kv_KeepStatLegendOffGroups(context, groups, legend);
  kv_FixStatContentBox(context, margins, legend);
  kv_MakeXYResources(context, axes);
  // The pen exists only once the resources are made, so it is handed to the notes after their
  // layout but before they are drawn.
  notes.framePen = axes.frame;
  PlotClipRegions regions = kv_SetUpXYClipping(context);
  if (doc.NumPlacedImages > 0) kv_DrawPlotImages(context, target, 1);
  kv_DrawBackgroundLayer(target, doc, false);

  SelectFont(target, reference, doc, kFontNumbers);
  kv_DrawDateAndCaption(context, context.rect);
  kv_DrawAxisTitles(context, margins);
  kv_DrawPlotTitles(context, margins);
  SelectFont(target, reference, doc, kFontNumbers);
  if (doc.bkPlotColor >= 0) kv_FillPlotBackground(context);
  kv_DrawPlotFrame(context, axes, false);
  // Smoothing is off for the axes only; the saved setting returns before the figures are drawn.
  const int32_t antiAlias = context.antiAlias;
  context.antiAlias = 0;
  if (doc.stat_rotated == 0) kv_DrawGroupAxisX(context, axes);
  DrawValueAxis(context, axes, axis);
  if (doc.stat_rotated != 0) kv_DrawGroupAxisY(context, axes);
  context.antiAlias = antiAlias;
  // Shown on a display only, so a printed or exported page does not carry the message.
  if (logOff && context.device.Display()) ShowLogScaleOffMessage(target, doc);

  kv_SelectClipRegion(target, regions.plot);
  SelectFont(target, reference, doc, kFontLegend);
  SetTextAlign(target, TA_LEFT | TA_TOP);
  // The legend sets its own colour here later, so the figures must be drawn before it.
  context.lines.symbolBackColour = kv_PlotBackColor(doc);
  if (doc.stat_plottype == 0)
    kv_DrawBoxPlots(context, regions, groups, colours);
  else
    kv_DrawDotGraphs(context, regions, groups, colours);
  if (doc.GroupInfo != 0) kv_DrawGroupSummaries(context, groups);
  if (doc.GrandMeanFlags & 1) kv_DrawGrandLine(context, grand, colours);
  kv_DrawStatReferenceLines(context);

  kv_SelectClipRegion(target, regions.device);
  kv_DrawPlotFrame(context, axes, true);
  if (doc.stat_plottype != 0) GroupingNote(context, margins);
  SelectFont(target, reference, doc, kFontNumbers);
  kv_DrawLabels(notes);
  // Notes go over the legend, as on XY plots.
  if (hasLegend) kv_DrawStatLegend(context, rows, legend, colours, axes.frame);
  kv_DrawNotes(notes);
  kv_DrawBackgroundLayer(target, doc, true);
  if (doc.NumPlacedImages > 0) kv_DrawPlotImages(context, target, 0);

  kv_EndXYDrawing(target, axes, regions);
  // Other outputs leave the stored box as it was; a display without a legend stores the -1 box.
  if (context.device.Display()) result.Drawn.LegendBox = legend;
  return true;
}

}  // namespace kv_onedplot
