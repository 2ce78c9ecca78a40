/*
 * Computes the extents of a document and then gives width to those whose low and high are equal,
 * since a zero-length axis cannot be scaled. X, the first Y axis and, with independent axes, the
 * second Y axis are handled in turn; the scale decides whether an axis is widened by decades, by
 * half its value or to a fixed range. The results overwrite the computed extents in the document.
 */
#include "surface4d/widen_extents.h"

#include <cmath>

#include "documents/document_table.h"
#include "surface4d/data_extents.h"
#include "documents/scale_type_names.h"

inline namespace kv_surface4d {

namespace {

constexpr double kProbabilityLow = 0.009999999776482582;  // 0.01 in single precision
constexpr double kProbabilityHigh = 99.98999786376953;    // 99.99 in single precision

void Logarithmic(double v, double &low, double &high) {
  // The high end is derived from the new low end, so a value of 5 gives 0.5..50 and zero or a
  // negative value gives 0.1..10.
  low = v <= 0 ? 0.1 : v / 10;
  high = low * 100;
}

void Linear(double v, double &low, double &high) {
  // Half of zero is zero and would leave the extent equal, hence the fixed -1..1. For other values
  // the absolute half keeps low below high: -4 gives -6..-2.
  if (v == 0) {
    low = -1;
    high = 1;
  } else {
    low = v - std::fabs(v * 0.5);
    high = v + std::fabs(v * 0.5);
  }
}

}  // namespace

void kv_WidenEqualExtents(int document) {
  PlotDocument *doc = kv_Document(document);
  if (document == 0 || doc == nullptr) return;
  kv_Compute3DDataRanges(g_DocumentWindows[document], *doc);
  // The document is looked up again because it may have been closed during the computation; the
  // old pointer must not be used then. Without curves there is nothing to widen, and ExtentsState
  // stays as it is.
  if (kv_Document(document) != doc || doc->NumCurves == 0) return;

  const int scale = doc->ScaleType;
  bool widened = false;
  if (doc->DataXMax == doc->DataXMin) {
    double v = doc->DataXMin;
    if (scale == kLogLinearScale || scale == kLogLogScale || scale == kTripartiteScale || scale == kGrainSizeScale ||
        scale == kLogProbabilityScale || scale == kHydraulicScale) {
      Logarithmic(v, doc->DataXMin, doc->DataXMax);
    } else if (scale == kProbabilityLinearScale || scale == kProbabilityLogScale ||
               scale == kProbabilityProbabilityScale) {
      doc->DataXMin = kProbabilityLow;
      doc->DataXMax = kProbabilityHigh;
    } else {
      Linear(v, doc->DataXMin, doc->DataXMax);
    }
    widened = true;
  }
  if (doc->Settled.YDataHigh[1] == doc->Settled.YDataLow[1]) {
    double v = doc->Settled.YDataLow[1];
    if (scale == kLinearLogScale || scale == kLogLogScale || scale == kTripartiteScale ||
        scale == kProbabilityLogScale) {
      Logarithmic(v, doc->Settled.YDataLow[1], doc->Settled.YDataHigh[1]);
    } else if (scale == kLinearProbabilityScale || scale == kLogProbabilityScale ||
               scale == kProbabilityProbabilityScale) {
      doc->Settled.YDataLow[1] = kProbabilityLow;
      doc->Settled.YDataHigh[1] = kProbabilityHigh;
    } else if (scale == kGrainSizeScale) {
      // On this scale only X is logarithmic; Y gets the full 0..100 whatever its value was.
      doc->Settled.YDataLow[1] = 0;
      doc->Settled.YDataHigh[1] = 100;
    } else {
      Linear(v, doc->Settled.YDataLow[1], doc->Settled.YDataHigh[1]);
    }
    widened = true;
  }
  // A second axis that no curve uses can arrive as 0..0 and is widened like one with constant
  // data, to -1..1 on a linear scale.
  if (doc->YAxisType == 2 && doc->Settled.YDataHigh[2] == doc->Settled.YDataLow[2]) {
    double v = doc->Settled.YDataLow[2];
    if (scale == kLinearLogScale || scale == kLogLogScale || scale == kTripartiteScale) {
      Logarithmic(v, doc->Settled.YDataLow[2],
                  doc->Settled.YDataHigh[2]);  // a non-positive value gets 0.1..10 as on axis 1
    } else if (scale == kLinearProbabilityScale || scale == kLogProbabilityScale ||
               scale == kProbabilityProbabilityScale) {
      doc->Settled.YDataLow[2] = kProbabilityLow;
      doc->Settled.YDataHigh[2] = kProbabilityHigh;
    } else {
      Linear(v, doc->Settled.YDataLow[2], doc->Settled.YDataHigh[2]);
    }
    widened = true;
  }
  // One widened axis is enough for -1. When none was widened, a state other than 0 is left alone.
  if (widened)
    doc->ExtentsState = -1;
  else if (doc->ExtentsState == 0)
    doc->ExtentsState = 1;
}

}  // namespace kv_surface4d
