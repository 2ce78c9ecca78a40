/*
 * Settles the extents of XYZ data with a fourth value as amplitude, for one block of points or for
 * separate data sets. Both functions walk the points first, then widen equal axes, settle the
 * levels, set the scale factor step and finish the extents. Only the point block can be refused.
 */
#include <cmath>

#include "documents/document_table.h"
#include "support/status_bar.h"
#include "surface4d/branches.h"
#include "surface4d/extent_data.h"
#include "surface4d/extent_rules.h"
#include "surface4d/point_helpers.h"
#include "surface4d/point_walks.h"
#include "support/messages.h"
#include "support/frame_link.h"

inline namespace kv_surface4d {

namespace {

void WidenEqualAxes(PlotDocument &doc) {
  kv_WidenEqual(doc.DataXMin, doc.DataXMax);
  kv_WidenEqual(doc.Settled.YDataLow[1], doc.Settled.YDataHigh[1]);
  kv_WidenEqual(doc.DataZMin, doc.DataZMax);
}

}  // namespace

void kv_XyzvPointExtents(PlotDocument &doc) {
  long long usable;
  const Box box = kv_WalkPointBlock(doc, 4, usable);
  // Without a usable point no box is stored, and the document is refused further down.
  if (usable > 0) {
    kv_StoreBoxEntry(doc, 0, box, 4);
    kv_StoreBoxEntry(doc, 1, box, 4);
  }
  WidenEqualAxes(doc);

  // Amplitudes without variation (or no usable point at all) cannot be coloured: the document is refused.
  if (usable == 0 || !(std::fabs(doc.DataMax - doc.DataMin) != 0)) {
    // Dropping the curves marks the refusal, and the early return skips levels and finishing.
    doc.NumCurves = 0;
    kv_ReportMessage(kv_ActiveOwner(), "There is no variation in amplitude. Cannot plot.", "4D Surface Plot");
    kv_ShowStatusString(0);
    return;
  }
  kv_SettleLevels(doc);
  kv_ScaleFactorStep(doc, doc.DataZMin, doc.DataZMax);
  kv_FinishExtents(doc);
}

void kv_XyzvSetExtents(PlotDocument &doc) {
  kv_WalkDataSets(doc, 4);
  WidenEqualAxes(doc);
  // Written as a negation so that a NaN end fails the test too. The -1 then forces default levels
  // below.
  if (!(doc.DataMax >= doc.DataMin)) doc.NumLevels = -1;
  if (doc.NumLevels < 1) {
    doc.CustomLevels = 0;
    kv_LevelsWhenMissing(doc, false);
  }
  kv_ScaleFactorStep(doc, doc.DataZMin, doc.DataZMax);
  kv_FinishExtents(doc);
}

}  // namespace kv_surface4d
