#include "onedplot/stat_colours.h"

#include <initializer_list>

#include "drawing/line_state.h"
#include "rendering/drawing_settings.h"
#include "support/output_kind.h"

namespace {

constexpr COLORREF kPaletteRelative = 0x02000000;

}  // namespace

StatColours kv_StatColours(const PlotDocument &doc) {
  auto c = [](int32_t v) { return static_cast<COLORREF>(v); };
  StatColours s{0,
                g_GridDrawColor,
                c(doc.BoxColor),
                c(doc.BoxBorderColor),
                c(doc.WhiskerColor),
                c(doc.MeanColor),
                c(doc.OutlierColor),
                c(doc.ExtremeColor),
                c(doc.DotColor),
                c(doc.CLColor),
                c(doc.stat_grandmeancolor)};
  if (g_OutputKind == kOutputMetafile || g_OutputKind == kOutputEnhMetafile)
    for (COLORREF *k : {&s.black, &s.box, &s.boxBorder, &s.whisker, &s.mean, &s.outlier, &s.extreme, &s.dot,
                        &s.confidence, &s.grandMean})
      *k |= kPaletteRelative;
  return s;
}
