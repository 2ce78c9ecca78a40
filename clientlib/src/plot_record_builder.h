// The plot record a plot call pokes: header, values in the order of the data format, command text.
#ifndef KORVEXLIB_PLOT_RECORD_BUILDER_H
#define KORVEXLIB_PLOT_RECORD_BUILDER_H

#include <cstdint>
#include <string>
#include <vector>

#include "korvexlib.h"

// One run of bytes of the values.
struct ValueRun {
  const void *data;
  uint64_t bytes;
};

// Where the values of a record come from: runs in poke order (contiguous arrays), or records interleaved from
// columns (pointer arrays, formats 4, 7, 8 and 9).
struct PlotValues {
  std::vector<ValueRun> runs;
  struct Interleaved {
    std::vector<const double *> columns;  // 3 or 4 columns of one curve or point set
    uint64_t records;
  };
  std::vector<Interleaved> interleaved;
  uint64_t bytes = 0;  // as the format's size rule counts them
};

// The header's size by its version; 0 for any other version.
uint32_t HeaderSize(int32_t version);
// The NP of curve i (1-based) of the header.
int32_t CurvePoints(const KorvexPlotHeader *header, int i);

// The values of contiguous arrays of element size 4 or 8. False for a format not among 0-4 and 6-9 (error -3).
// False with *bad_counts set when a count is negative, NumCurves exceeds the header's curves, or sizes overflow.
bool ContiguousValues(const KorvexPlotHeader *header, const void *x, const void *y, uint32_t element,
                      PlotValues &values, bool *bad_counts);
// The values of pointer arrays of doubles; may write MaxPoints into NP[1] for formats 4 and 8 (NP[1] 0).
bool PointerValues(KorvexPlotHeader *header, double **x, double **y, PlotValues &values, bool *bad_counts);
// The command text with the hide prefix before it when hidden; L is its length as CommandLength counts it.
std::string CommandText(const char *commands, bool hidden, int32_t *length);

#endif
