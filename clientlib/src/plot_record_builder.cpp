/*
 * Works out how many x and y values each data format takes and describes them as byte runs or
 * interleaved columns over the caller's own arrays, without copying a value. ContiguousValues and
 * PointerValues both start from ElementCounts, so a format has one size rule whichever way its
 * arrays come. PlotValues holds only pointers, so those arrays must stay alive until the poke's
 * data handle is filled. HeaderSize and CommandText give the extent of the parts before and after
 * the values.
 */
#include "plot_record_builder.h"

#include <cstring>

namespace {

constexpr char kHidePrefix[] = "[KORVEXLIB_HIDE]";
// A poke's size is a 32-bit count: values stay below this many bytes, leaving room for header and commands.
constexpr uint64_t kMaxValueBytes = 0xF0000000u;

int CurvesOf(int32_t version) { return version == 2 ? 20 : 100; }

// Sum over curves of NP[i]; -1 when one is negative.
int64_t SumPoints(const KorvexPlotHeader *header) {
  int64_t sum = 0;
  for (int i = 1; i <= header->NumCurves; ++i) {
    if (CurvePoints(header, i) < 0) return -1;
    sum += CurvePoints(header, i);
  }
  return sum;
}

// Counts in elements of x and y for the format; false for an unknown format.
bool ElementCounts(const KorvexPlotHeader *h, int64_t &x, int64_t &y, bool *bad_counts) {
  *bad_counts = h->NumCurves < 0 || h->NumCurves > CurvesOf(h->Version) || h->MaxCurves < 0 || h->MaxPoints < 0;
  // SumPoints reads NP up to NumCurves, so the count is held to the version's curves (20 for
  // version 2) before any NP is read.
  if (*bad_counts) return false;
  const int64_t sum = SumPoints(h);
  const int64_t np1 = CurvePoints(h, 1);
  const int64_t curves = h->NumCurves, max_points = h->MaxPoints, max_curves = h->MaxCurves;
  switch (h->DataFormat) {
    case 0: x = sum, y = sum; break;
    case 1: x = 2, y = curves * np1; break;
    case 2: x = np1, y = curves * np1; break;
    // A grid has one more node than cells each way: MaxPoints 2 and MaxCurves 3 give 3 * 4 = 12
    // values. The 64-bit operands keep the product from overflowing.
    case 3: x = 4, y = (max_points + 1) * (max_curves + 1); break;
    case 4: x = 0, y = max_points * 3; break;
    case 6: x = 0, y = sum; break;
    case 7: x = 0, y = sum * 3; break;
    case 8: x = 0, y = max_points * 4; break;
    case 9: x = 0, y = sum * 4; break;
    // *bad_counts is still false here, which lets the caller report a bad data type instead of bad
    // counts.
    default: return false;
  }
  *bad_counts = sum < 0 || np1 < 0 || static_cast<uint64_t>(x + y) >= kMaxValueBytes / 8;
  return !*bad_counts;
}

}  // namespace

uint32_t HeaderSize(int32_t version) {
  switch (version) {
    case 2: return sizeof(KorvexPlotHeader2);
    case 3: return sizeof(KorvexPlotHeader3);
    case 4: return sizeof(KorvexPlotHeader);
    default: return 0;
  }
}

int32_t CurvePoints(const KorvexPlotHeader *header, int i) { return header->NP[i - 1]; }

bool ContiguousValues(const KorvexPlotHeader *header, const void *x, const void *y, uint32_t element,
                      PlotValues &values, bool *bad_counts) {
  int64_t nx = 0, ny = 0;
  if (!ElementCounts(header, nx, ny, bad_counts)) return false;
  // No run is made for zero elements, so x may be null in formats that take no x values.
  if (nx > 0) values.runs.push_back({x, static_cast<uint64_t>(nx) * element});
  if (ny > 0) values.runs.push_back({y, static_cast<uint64_t>(ny) * element});
  values.bytes = static_cast<uint64_t>(nx + ny) * element;
  return true;
}

bool PointerValues(KorvexPlotHeader *header, double **x, double **y, PlotValues &values, bool *bad_counts) {
  int64_t nx = 0, ny = 0;
  if (!ElementCounts(header, nx, ny, bad_counts)) return false;
  values.bytes = static_cast<uint64_t>(nx + ny) * sizeof(double);
  const int curves = header->NumCurves;
  auto run = [&](const double *data, int64_t count) {
    if (count > 0) values.runs.push_back({data, static_cast<uint64_t>(count) * sizeof(double)});
  };
  auto points = [&](int i) { return static_cast<int64_t>(CurvePoints(header, i)); };
  switch (header->DataFormat) {
    case 0:
      for (int i = 0; i < curves; ++i) run(x[i], points(i + 1));
      for (int i = 0; i < curves; ++i) run(y[i], points(i + 1));
      break;
    case 1:
    case 2:
      run(x[0], header->DataFormat == 1 ? 2 : points(1));
      for (int i = 0; i < curves; ++i) run(y[i], points(1));
      break;
    case 3:
      run(x[0], 4);
      run(y[0], ny);
      break;
    case 6:
      for (int i = 0; i < curves; ++i) run(y[i], points(i + 1));
      break;
    case 4:
    case 8: {
      // A count above MaxPoints is cut to the records the poke's size holds.
      if (header->NP[0] == 0) header->NP[0] = header->MaxPoints;
      const int width = header->DataFormat == 4 ? 3 : 4;
      // With NP 50 and MaxPoints 20, 20 records are read. A smaller NP leaves values.bytes at
      // MaxPoints records, and the command text is placed by that size.
      const int64_t count = header->NP[0] < header->MaxPoints ? header->NP[0] : header->MaxPoints;
      values.interleaved.push_back({{y, y + width}, static_cast<uint64_t>(count)});
      break;
    }
    default: {  // 7 and 9
      const int width = header->DataFormat == 7 ? 3 : 4;
      // Each curve owns the next width pointers of y: in format 7 the second curve reads y[3] to
      // y[5].
      for (int i = 0; i < curves; ++i)
        values.interleaved.push_back({{y + width * i, y + width * (i + 1)}, static_cast<uint64_t>(points(i + 1))});
    }
  }
  return true;
}

std::string CommandText(const char *commands, bool hidden, int32_t *length) {
  const bool has_commands = commands != nullptr && commands[0] != '\0';
  size_t l = 0;
  std::string text;
  if (hidden) {
    l += sizeof kHidePrefix;
    text = kHidePrefix;
  }
  if (has_commands) {
    l += std::strlen(commands) + 1;
    text += commands;
  }
  if (hidden || has_commands) text.push_back('\0');
  // Both parts count their own NUL, but the joined text has one. Hidden with "abc" gives 17 + 4 =
  // 21 against 20 bytes, so a second NUL fills the length.
  text.resize(l, '\0');
  *length = static_cast<int32_t>(l);
  return text;
}
