/*
 * Maps the document's stored colours through the output device. The initialisers go by position,
 * so they must keep the member order of StatColours.
 */
#include "onedplot/stat_colours.h"

inline namespace kv_onedplot {

StatColours kv_StatColours(DrawContext &context) {
  const PlotDocument &doc = context.doc;
  auto c = [&context](int32_t v) { return context.device.Colour(static_cast<COLORREF>(v)); };
  return StatColours{c(doc.BoxColor),  c(doc.BoxBorderColor), c(doc.WhiskerColor),
                     c(doc.MeanColor), c(doc.OutlierColor),   c(doc.ExtremeColor),
                     c(doc.DotColor),  c(doc.CLColor),        c(doc.stat_grandmeancolor)};
}

}  // namespace kv_onedplot
