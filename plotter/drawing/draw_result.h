// What a drawing derives and leaves in the record it draws: the measured layout (plot rectangle, hit boxes of the
// parts, the key's box), the extents and tick runs it works out, the fonts and pens made for the device, and the
// mapping of the 3D box. The drawing reads the record as `const PlotDocument &` and writes only through its result;
// the painter hands every drawing the result of the record it draws (the document window's record, or the copy made
// for every other output) and keeps it there for the mouse, the dialogs and the next drawing.
#ifndef KORVEX_DRAWING_DRAW_RESULT_H
#define KORVEX_DRAWING_DRAW_RESULT_H

#include "documents/plot_document.h"

inline namespace kv_drawing {

struct DrawResult {
  explicit DrawResult(PlotDocument &record);
  DrawResult(const DrawResult &) = delete;
  DrawResult &operator=(const DrawResult &) = delete;

  // The measured layout of the last drawing.
  double (&PlotRect)[4];
  RECT &PlotArea;
  double &PlotAreaScale;
  RECT (&LayoutRect)[16];
  RECT (&LegendHitRects)[101];
  RECT &LegendBox;
  int32_t &NumLegendEntries;
  RECT (&AxisHitRects)[4];
  RECT (&AxisLabelHitRects)[101];
  int32_t (&TickLabelRectCount)[5];
  RECT (&TickLabelRects)[5][kMaxTickLabelRects + 1];
  int32_t &TextRectCount;
  RECT (&TextRects)[kMaxTickLabelRects + 1];
  RECT &ColorKeyRect;
  int32_t &ColorKeyEntryCount;
  int32_t &LinkCount;
  LinkTarget (&LinkTargets)[kMaxLinkTargets + 1];
  int32_t &TitleHeight;
  int32_t &TitleSpacing;
  int32_t &AxisTitleHeight;
  int32_t &TickLabelHeight;
  int32_t &LegendRowHeight;

  // The extents and tick runs the drawing works out from the data and the scale settings.
  double &ExtentXLow, &ExtentXHigh;
  double (&ExtentYLow)[9], (&ExtentYHigh)[9];
  double &ExtentZLow, &ExtentZHigh;
  double (&YDataLow)[9], (&YDataHigh)[9];
  int32_t (&NumTicks)[4];
  int32_t &KeepTickStep;  // cleared by the layout that kept the extents
  double (&TickInterval)[4];
  double &ContourLow, &ContourHigh;

  // What the drawing made for its device.
  uint32_t (&FontHandle)[9];
  int32_t (&FontCharWidth)[9];
  int32_t (&FontLineHeight)[9];
  double &FontScale;
  double &SizeScale;
  double &DataUnitScale;
  int32_t (&LinePixelWidths)[104];
  uint32_t &ContourPaletteHandle;
  uint32_t &PlotBitmap;
  KORVEX_METRICS &LastViewMetrics;

  // The mapping of the 3D box of the last drawing.
  View3DMapping &DisplayView3DMapping;
  View3DMapping &DrawnView3DMapping;
  double &PreservedScale;

  // The placed pictures: the screen rectangle each was drawn in on the display, for the mouse.
  PlacedImage (&PlacedImages)[kMaxPlacedImages + 1];

  // The 3D view switch a page of data sets in 3D turns on, for the mouse, the menus and the notes, which take a
  // document made by a data exchange as 3D only after it was drawn.
  int32_t &View3D;

  // A 3D page's view: its plot metrics, and the projected box of a preserved scale (the scale and the bounds).
  KORVEX_METRICS &Metrics;
  double (&SavedViewFit)[5];

  // A one-dimensional plot's value axis: log scaling switched off where the values in use are not all positive, the
  // dot graph's bins and group widths, and whether its values run along X (its X axis drawn vertically).
  int32_t &stat_logscale;
  double &DotBinWidth;
  double &DataMinimum;
  int32_t &DotBinning;
  int32_t &GroupWidth;
  int32_t &GroupOffset;
  int32_t &AxesSwapped;

  // The point labels' records: a drawing keeps each label's box and the node its anchor settles on there.
  RecordPointer<PointLabel> &LabelData;

  // The tripartite grid's constants and line labels, settled from its unit set.
  double &UnitConversion1, &UnitConversion2;
  char (&UnitLabel1)[16], (&UnitLabel2)[16];
};

// Stores the tick interval and count a drawing settled for axis a (1 X, 2 Y, 3 Z) in the result, for the dialogs and
// the next drawing, except the user's own setting (the interval under TickMethod 2, the count under 1), which stays
// as the user gave it whatever the drawing fell back to.
void kv_StoreTicks(const PlotDocument &doc, DrawResult &result, int a, double interval, int32_t count);

}  // namespace kv_drawing

#endif
