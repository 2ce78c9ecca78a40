// The legend of an XY plot or bar chart laid out before it is drawn: which entries it has, its columns and rows,
// the widths of their texts, and the box at the document's legend position.
#ifndef KORVEX_XYPLOT_LEGEND_LAYOUT_H
#define KORVEX_XYPLOT_LEGEND_LAYOUT_H

#include <cstdint>

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_xyplot {

// Entry indices: 0 the heading, 1..100 curve k, 2i + 99 and 2i + 100 the two texts of fill region i, 300 + r
// reference line r.
constexpr int kLegendEntries = 401;
constexpr int LegendFillEntry(int region, int text) { return 2 * region + 98 + text; }  // text 1 or 2
constexpr int LegendRefLineEntry(int line) { return 300 + line; }

struct LegendLayout {
  int32_t Entries[kLegendEntries];       // 1 for each entry the legend has
  double ColumnHeight;                   // rows of the tallest column x the row height
  int32_t ColumnWidths[kLegendEntries];  // [1..400] widest text of each column
  double RowHeight;                      // a row's height: SymbolRowHeight
  double SymbolRowHeight;                // line span of the Legend font, or the largest sample symbol + 2
  int32_t HeadingWidth;                  // widest heading line; 0 without a heading
  int32_t ColumnCount;
  int32_t Rows;         // rows used in the last column
  int32_t SampleWidth;  // length of a line sample
  double TextScale;     // the Legend font's share its texts are set at: below 1 where they were wider than the plot
  RECT Box;
};

// The Legend font of the context's document at a share of its size, with its character width, line height and
// unrounded line span at that share; the font made for a share below 1 is deleted with it.
class LegendFont {
 public:
  LegendFont(const DrawContext &context, double scale);
  ~LegendFont();
  LegendFont(const LegendFont &) = delete;
  LegendFont &operator=(const LegendFont &) = delete;

  HFONT font() const { return made_ != nullptr ? made_ : own_; }
  int charWidth() const { return charWidth_; }
  int lineHeight() const { return lineHeight_; }
  double lineSpan() const { return lineSpan_; }

 private:
  const DrawContext &context_;
  HFONT own_, made_ = nullptr;
  int charWidth_, lineHeight_;
  double lineSpan_;
};

// The size of curve n's legend symbols on the context's device, for the layout and the samples alike: three quarters
// of the legend row less 2 with SymbolUnits and a size given, else the curve's own symbol size (kv_CurveSymbolSize);
// the legend's symbol rows grow to hold it.
int kv_LegendSymbolSize(DrawContext &context, int n);

// The most rows of a legend column: the document's MaxLegendRows, 10 when it gives none.
int kv_LegendRows(const PlotDocument &doc);

// The output point of the document's legend position: fractions of the plot rectangle, or outside 0..1
// numbers-font character widths and line heights beyond its near edge.
POINT kv_LegendPosToDevice(const PlotDocument &doc);

// Lays out the legend of the context's document for its target (measured in its reference with the document's
// Legend font) into layout with lines samples sampleWidth long; sets the result's NumLegendEntries (0: no legend,
// and the other results stay cleared). On a page of the output's size a legend wider than its room from its place to
// the output's side has its texts set smaller to it, as a title wider than the page is, down to six points.
void kv_LayoutLegend(DrawContext &context, int sampleWidth, LegendLayout &layout);

}  // namespace kv_xyplot

#endif
