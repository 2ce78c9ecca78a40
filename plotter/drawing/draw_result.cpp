#include "drawing/draw_result.h"

inline namespace kv_drawing {

DrawResult::DrawResult(PlotDocument &r)
    : Drawn(r.Drawn),
      Boxes(kv_DrawnBoxes(r)),
      ExtentXLow(r.ExtentXLow),
      ExtentXHigh(r.ExtentXHigh),
      ExtentYLow(r.ExtentYLow),
      ExtentYHigh(r.ExtentYHigh),
      ExtentZLow(r.ExtentZLow),
      ExtentZHigh(r.ExtentZHigh),
      YDataLow(r.YDataLow),
      YDataHigh(r.YDataHigh),
      NumTicks(r.NumTicks),
      KeepTickStep(r.KeepTickStep),
      TickInterval(r.TickInterval),
      ContourLow(r.ContourLow),
      ContourHigh(r.ContourHigh),
      PlotBitmap(r.PlotBitmap),
      PreservedScale(r.PreservedScale),
      PlacedImages(r.PlacedImages),
      View3D(r.View3D),
      stat_logscale(r.stat_logscale),
      UnitConversion1(r.UnitConversion1),
      UnitConversion2(r.UnitConversion2),
      UnitLabel1(r.UnitLabel1),
      UnitLabel2(r.UnitLabel2) {}

void kv_StoreTicks(const PlotDocument &doc, DrawResult &result, int a, double interval, int32_t count) {
  if (doc.TickMethod != 2) result.TickInterval[a] = interval;
  if (doc.TickMethod != 1) result.NumTicks[a] = count;
}

}  // namespace kv_drawing
