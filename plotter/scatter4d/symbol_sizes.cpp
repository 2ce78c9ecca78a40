#include "scatter4d/symbol_sizes.h"

#include "documents/symbol_units.h"
#include "drawing/document_fonts.h"
#include "xyplot/xy_curve_symbols.h"

inline namespace kv_scatter4d {

namespace {

// The XY plot's automatic size, capped by the output's reach.
int AutomaticSize(const Page3D &page) { return kv_MarkerSize(page, kv_AutomaticSymbolSize(page.context)); }

// A size in thousandths of an inch at the page scale; 0 on a device without a size. Every size is capped by the
// output's reach (kv_MarkerSize).
int MilsSize(const Page3D &page, double mils) {
  return kv_MarkerSize(page, page.context.device.Mils(mils, page.context.layout.scale));
}

}  // namespace

int kv_ScatterSymbol(const PlotDocument &doc, int s) {
  constexpr int kDefaultSymbol = 288;
  return doc.SymbolType[s] != 0 ? doc.SymbolType[s] : kDefaultSymbol;
}

int kv_ScatterSymbolSize(const Page3D &page, int s) {
  const PlotDocument &d = page.doc;
  const double given = kv_ReadSymbolSize(d, s);
  int size = 0;
  if (given == 0)
    size = AutomaticSize(page);
  else if (kv_SymbolSizesInYUnits(d))
    size = kv_MarkerSize(page, given * d.Drawn.DataUnitScale);
  else
    size = MilsSize(page, given);
  if (size > 0 && size % 2 == 1) ++size;
  return size == 0 ? 1 : size;
}

int kv_ScatterLegendSymbolSize(const Page3D &page, int s) {
  const PlotDocument &d = page.doc;
  const double given = kv_ReadSymbolSize(d, s);
  if (given == 0) return AutomaticSize(page);
  if (kv_SymbolSizesInYUnits(d)) return 3 * d.Drawn.FontLineHeight[kFontLegend] / 4 - 2;
  return MilsSize(page, given);
}

}  // namespace kv_scatter4d
