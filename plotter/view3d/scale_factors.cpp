/*
 * Chooses the axis scale factors that give a 3D box its proportions. The x and y spans are
 * stretched to equal scaled length and z to half the x length, unless a factor is held fixed.
 * Spans come from the manual extents or the data ranges, and the results are written into the
 * document.
 */
#include "view3d/scale_factors.h"

#include <charconv>
#include <cmath>

#include "documents/document_table.h"

inline namespace kv_view3d {

namespace {

constexpr int kLogX = 0x100, kLogY = 0x200, kLogZ = 0x400;

// |high - low|, in decades on a logarithmic axis; a logarithmic axis with a bound of 0 or below turns linear.
double Span(PlotDocument &doc, int log_bit, double low, double high) {
  if ((doc.LogFlags3D & log_bit) != 0) {
    if (low > 0 && high > 0) return std::fabs(std::log10(high) - std::log10(low));
    // Cleared in the document itself, not just for this span.
    doc.LogFlags3D &= ~log_bit;
  }
  return std::fabs(high - low);
}

// Four significant digits, as "%.4g" prints them.
double FourDigits(double v) {
  char text[32];
  auto printed = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 4);
  double rounded = v;
  std::from_chars(text, printed.ptr, rounded);
  return rounded;
}

double SignOf(double factor) { return factor < 0 ? -1.0 : 1.0; }

bool Measurable(double span) { return span > 0 && std::isfinite(span); }

}  // namespace

void kv_Set3DScaleFactors(PlotDocument &doc, double x_low, double x_high, double y_low, double y_high, double z_low,
                          double z_high) {
  double dx = Span(doc, kLogX, x_low, x_high);
  double dy = Span(doc, kLogY, y_low, y_high);
  double dz = z_low == z_high ? 1.0 : Span(doc, kLogZ, z_low, z_high);
  // A flat or non-finite x or y span borrows the other's, or 1 if both are, so the ratios below
  // never divide by 0.
  if (!Measurable(dx) && !Measurable(dy)) {
    dx = dy = 1.0;
  } else if (!Measurable(dx)) {
    dx = dy;
  } else if (!Measurable(dy)) {
    dy = dx;
  }
  double sx = doc.ScaleFactorX, sy = doc.ScaleFactorY, sz = doc.ScaleFactorZ;
  // A fixed factor of 0 counts as unset and is worked out anew.
  bool keep_x = (doc.FixedScaleFactors & 1) != 0 && sx != 0;
  bool keep_y = (doc.FixedScaleFactors & 2) != 0 && sy != 0;
  bool keep_z = (doc.FixedScaleFactors & 4) != 0 && sz != 0;
  // The longer span gets factor 1 and the shorter is stretched to match: dx = 10, dy = 4 gives sy
  // = 2.5. SignOf keeps a mirrored axis mirrored.
  if (dx > dy) {
    if (!keep_x) sx = SignOf(sx);
    if (!keep_y) sy = SignOf(sy) * FourDigits(dx / dy);
  } else {
    if (!keep_x) sx = SignOf(sx) * FourDigits(dy / dx);
    if (!keep_y) sy = SignOf(sy);
  }
  // With sx = 1, dx = 10 and dz = 20 this is 0.25, a scaled height of 5 against 10.
  if (!keep_z) sz = Measurable(dz) ? SignOf(sz) * FourDigits(sx * 0.5 * dx / dz) : SignOf(sz);
  doc.ScaleFactorX = sx;
  doc.ScaleFactorY = sy;
  doc.ScaleFactorZ = sz;
  // The fixed flags serve one call and must be set again before the next.
  doc.FixedScaleFactors = 0;
}

void kv_Set3DScaleFactors(int document, double x_low, double x_high, double y_low, double y_high, double z_low,
                          double z_high) {
  if (PlotDocument *doc = kv_Document(document))
    kv_Set3DScaleFactors(*doc, x_low, x_high, y_low, y_high, z_low, z_high);
}

void kv_Update3DScaleFactors(PlotDocument &doc) {
  if (doc.ManualScaleFlags != 0)
    kv_Set3DScaleFactors(doc, doc.Settled.ExtentXLow, doc.Settled.ExtentXHigh, doc.Settled.ExtentYLow[1],
                         doc.Settled.ExtentYHigh[1], doc.Settled.ExtentZLow, doc.Settled.ExtentZHigh);
  else
    kv_Set3DScaleFactors(doc, doc.DataXMin, doc.DataXMax, doc.Settled.YDataLow[1], doc.Settled.YDataHigh[1],
                         doc.DataZMin, doc.DataZMax);
}

}  // namespace kv_view3d
