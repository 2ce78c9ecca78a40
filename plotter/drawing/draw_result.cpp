#include "drawing/draw_result.h"

inline namespace kv_drawing {

DrawResult::DrawResult(PlotDocument &r)
    : PlotRect(r.PlotRect), PlotArea(r.PlotArea), PlotAreaScale(r.PlotAreaScale), LayoutRect(r.LayoutRect),
      LegendHitRects(r.LegendHitRects), LegendBox(r.LegendBox), NumLegendEntries(r.NumLegendEntries),
      AxisHitRects(r.AxisHitRects), AxisLabelHitRects(r.AxisLabelHitRects), TickLabelRectCount(r.TickLabelRectCount),
      TickLabelRects(r.TickLabelRects), TextRectCount(r.TextRectCount), TextRects(r.TextRects),
      ColorKeyRect(r.ColorKeyRect), ColorKeyEntryCount(r.ColorKeyEntryCount), LinkCount(r.LinkCount),
      LinkTargets(r.LinkTargets), TitleHeight(r.TitleHeight), TitleSpacing(r.TitleSpacing),
      AxisTitleHeight(r.AxisTitleHeight), TickLabelHeight(r.TickLabelHeight), LegendRowHeight(r.LegendRowHeight),
      ExtentXLow(r.ExtentXLow), ExtentXHigh(r.ExtentXHigh), ExtentYLow(r.ExtentYLow), ExtentYHigh(r.ExtentYHigh),
      ExtentZLow(r.ExtentZLow), ExtentZHigh(r.ExtentZHigh), YDataLow(r.YDataLow), YDataHigh(r.YDataHigh),
      NumTicks(r.NumTicks), TickInterval(r.TickInterval), ContourLow(r.ContourLow), ContourHigh(r.ContourHigh),
      FontHandle(r.FontHandle), FontCharWidth(r.FontCharWidth), FontLineHeight(r.FontLineHeight),
      FontScale(r.FontScale), SizeScale(r.SizeScale), DataUnitScale(r.DataUnitScale),
      LinePixelWidths(r.LinePixelWidths), ContourPaletteHandle(r.ContourPaletteHandle), PlotBitmap(r.PlotBitmap),
      LastViewMetrics(r.LastViewMetrics), DisplayView3DMapping(r.DisplayView3DMapping),
      DrawnView3DMapping(r.DrawnView3DMapping), PreservedScale(r.PreservedScale) {}

}  // namespace kv_drawing
