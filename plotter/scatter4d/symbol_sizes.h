// The symbols of a 3D scatter page: their codes, and their sizes in device units in the plot and in its legend.
#ifndef KORVEX_SCATTER4D_SYMBOL_SIZES_H
#define KORVEX_SCATTER4D_SYMBOL_SIZES_H

#include "pageparts/page3d.h"

inline namespace kv_scatter4d {

// Data set s's symbol code: its own, or the filled circle (288) where it has none.
int kv_ScatterSymbol(const PlotDocument &doc, int s);

// Data set s's symbols among the nodes: automatic (a fortieth of the plot height), in data units along Z, or in
// thousandths of an inch; even, and at least 1.
int kv_ScatterSymbolSize(const Page3D &page, int s);

// Data set s's symbol in the legend: automatic, three quarters of the legend row less 2 with data units, or in
// thousandths of an inch.
int kv_ScatterLegendSymbolSize(const Page3D &page, int s);

}  // namespace kv_scatter4d

#endif
