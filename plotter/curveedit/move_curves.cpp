/*
 * Appends picked curves of one document to another and, for a move, erases them from the source.
 * kv_MoveCurves checks the kinds, the picked numbers and the room before it writes curve data.
 * Then each curve gets its values, its travelling settings, its references to other curves and its
 * point labels in turn. Erasing comes after all copying, since it renumbers the source.
 */
#include "curveedit/move_curves.h"

#include <algorithm>
#include <cstring>

#include "curveedit/curve_fields.h"
#include "curveedit/erase_curves.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "support/command_mode.h"
#include "support/document_refresh.h"
#include "support/menu_state.h"
#include "support/messages.h"
#include "support/preferences.h"
#include "undo/undo.h"
#include "support/frame_link.h"

inline namespace kv_curveedit {

namespace {

constexpr const char *kCaption = "Korvex";

// Returns 0 so that a caller can show the message and leave with the refused result in one
// statement.
int Refuse(const char *text) {
  kv_ReportMessage(kv_ActiveOwner(), text, kCaption, MB_ICONEXCLAMATION);
  return 0;
}

// The new number in the destination of source curve r, 0 when r is not among the curves copied.
int32_t NewNumber(const PickedCurveList &picked, int first, int32_t r) {
  // With 3 curves in the destination and curves 4 and 7 picked, 7 is second in the list and
  // becomes 5, while a reference to curve 2 gives 0.
  for (int t = 1; t <= picked.Count; ++t)
    if (picked.Curves[t] == r) return first + t;
  return 0;
}

// Curve m of the destination came from the source: its references to other curves follow them, and those left
// behind are dropped (error bars that took their amounts from them are switched off).
void SettleReferences(PlotDocument &d, int m, const PickedCurveList &picked, int first) {
  // Runs after the settings are copied, because only then do the entries of curve m hold the
  // source's numbers.
  for (int dir = 0; dir < 2; ++dir)
    for (int side = 1; side <= 2; ++side) {
      int32_t &source = d.ErrorBarSourceCurves[dir][side][m];
      if (source == 0) continue;
      source = NewNumber(picked, first, source);
      // One missing side is enough to switch off the bars of that direction, even when the other
      // side's curve came along.
      if (source == 0 && d.ErrorBarMethod[dir][m] == 3) d.ErrorBarType[dir][m] = 0;
    }
  d.Bubbles[m].AmplitudeCurve = NewNumber(picked, first, d.Bubbles[m].AmplitudeCurve);
  d.Vectors[m].AngleCurve = NewNumber(picked, first, d.Vectors[m].AngleCurve);
  d.Vectors[m].MagnitudeCurve = NewNumber(picked, first, d.Vectors[m].MagnitudeCurve);
  // The source may have more Y axes than the destination; a curve on an axis that does not exist
  // here goes to the main one.
  if (d.AxisNum[m] < 1 || d.AxisNum[m] > std::max(d.NumYAxes, 1)) d.AxisNum[m] = 1;
}

void CopyPointLabels(int dn, const PlotDocument &s, int u, int m) {
  PlotDocument &d = *kv_Document(dn);
  if (s.LabelData == nullptr) return;
  for (int i = 0; i < std::clamp(s.NumPointLabels, 0, s.PointLabelCapacity); ++i) {
    if (s.LabelData[i].Curve != u) continue;
    // The capacity is tested again after growing, since growing may fail. Labels copied up to then
    // stay, and the curve itself is still moved.
    if (d.LabelData == nullptr || d.NumPointLabels >= d.PointLabelCapacity) kv_GrowPointLabels(dn);
    if (d.LabelData == nullptr || d.NumPointLabels >= d.PointLabelCapacity) {
      winport_log("Point labels of curve %d are not copied: no memory for more labels", u);
      return;
    }
    d.LabelData[d.NumPointLabels] = s.LabelData[i];
    d.LabelData[d.NumPointLabels++].Curve = m;
  }
}

// The axis titles, scale, number formats, ticks, plot size and extents of X and Y axes 1..4.
void CopyDocumentSettings(PlotDocument &d, const PlotDocument &s) {
  // All X axis titles are taken, but only the main one of the Y axes.
  std::memcpy(d.XAxis, s.XAxis, sizeof d.XAxis);
  std::memcpy(d.YAxis[1], s.YAxis[1], sizeof d.YAxis[1]);
  d.ScaleType = s.ScaleType;
  d.PolarAngleUnit = s.PolarAngleUnit;
  d.NumberFormatX = s.NumberFormatX;
  d.NumberFormatY = s.NumberFormatY;
  d.NumberFormatZ = s.NumberFormatZ;
  d.NumberFormatY2 = s.NumberFormatY2;
  std::copy_n(s.ThousandsSeparators, 5, d.ThousandsSeparators);
  std::copy_n(s.decimalplaces, 5, d.decimalplaces);
  d.HexSize = s.HexSize;
  d.HexPrefix = s.HexPrefix;
  d.SplitDateTime = s.SplitDateTime;
  d.NSEW = s.NSEW;
  d.ManualScaleFlags = s.ManualScaleFlags;
  d.InvertAxis = s.InvertAxis;
  d.TickMethod = s.TickMethod;
  for (int axis = 1; axis <= 2; ++axis) {
    d.Settled.NumTicks[axis] = s.Settled.NumTicks[axis];
    d.Settled.TickInterval[axis] = s.Settled.TickInterval[axis];
  }
  d.UserSize = s.UserSize;
  d.PlotWidth = s.PlotWidth;
  d.PlotHeight = s.PlotHeight;
  d.Settled.ExtentXLow = s.Settled.ExtentXLow, d.Settled.ExtentXHigh = s.Settled.ExtentXHigh;
  d.ManualXLow = s.ManualXLow, d.ManualXHigh = s.ManualXHigh;
  d.WorkingXLow = s.WorkingXLow, d.WorkingXHigh = s.WorkingXHigh;
  for (int k = 1; k <= 4; ++k) {
    d.Settled.ExtentYLow[k] = s.Settled.ExtentYLow[k], d.Settled.ExtentYHigh[k] = s.Settled.ExtentYHigh[k];
    d.ManualYLow[k] = s.ManualYLow[k], d.ManualYHigh[k] = s.ManualYHigh[k];
    d.WorkingYLow[k] = s.WorkingYLow[k], d.WorkingYHigh[k] = s.WorkingYHigh[k];
  }
}

// The curves of the source erased as the Erase command erases them in command mode, without a snapshot of its own.
void EraseMoved(int sn) {
  // The snapshot carries the name of the move and is taken here, while the source still has all
  // its curves.
  if (g_AllowUndo != 0) kv_UndoSaveState(sn, kUndoDataChange, "Move curves");
  {
    const CommandModeScope unattended(1);
    // Undo is switched off for the call so that erasing adds no second step named "Erase", and the
    // user's setting is put back afterwards.
    const int allow = g_AllowUndo;
    g_AllowUndo = 0;
    kv_EraseCurves(sn, kv_ActiveOwner());
    g_AllowUndo = allow;
  }
  // Erasing the last curve marks the document as unmodified, but a source that has lost curves to
  // a move counts as changed.
  kv_Document(sn)->Changed = 1;
  kv_UpdateMenus();
  kv_RefreshDocument(sn);
}

}  // namespace

int kv_MoveCurves(int sn, int dn, int move) {
  PlotDocument *s = kv_Document(sn);
  PlotDocument *d = kv_Document(dn);
  if (s == nullptr || d == nullptr) {
    winport_log("Curves cannot be moved from document %d to document %d: no such document", sn, dn);
    return 0;
  }
  // Remembered now because the count is raised further down, and the choice of allocation and of
  // copying the document settings both depend on it.
  const bool was_empty = d->NumCurves <= 0;
  if (!was_empty && d->DocumentKind != s->DocumentKind) return Refuse("Data types do not match in kv_MoveCurves.");
  if (!kv_HoldsCurves(s->DocumentKind)) {
    winport_log("Curves of a document of kind %d are not moved: only XY and one-dimensional curves move",
                s->DocumentKind);
    return 0;
  }
  // A copy of the list: erasing the moved curves renumbers the source's own.
  const PickedCurveList picked = s->PickedCurves;
  const int first = std::max(d->NumCurves, 0);
  int points = 0;
  // The whole list is checked before anything is written, so a bad number stops the call with both
  // documents as they were. The same pass finds the longest curve, which sets the room needed per
  // curve.
  for (int t = 1; t <= picked.Count; ++t) {
    const int u = picked.Curves[t];
    if (u < 1 || u > std::min(s->NumCurves, kMaxCurves)) {
      winport_log("Curve %d of document %d cannot be moved: it has %d curves", u, sn, s->NumCurves);
      return 0;
    }
    points = std::max(points, s->NumPoints[u]);
  }
  const int curves = first + picked.Count;
  if (picked.Count < 0 || curves > kMaxCurves) return Refuse("Array allocation failure in kv_MoveCurves.");
  // Either dimension can be short. A destination with 3 curves and room for 4 of 100 points that
  // receives 2 curves of up to 250 points asks for 5 curves of 250.
  if (d->CurveCapacity < curves || d->CurvePoints < points) {
    int status = 0;
    // The request never falls below the present points per curve, so adding short curves cannot
    // cut the room of the long ones.
    points = std::max(points, d->CurvePoints);
    if (was_empty)
      kv_AllocateCurves(dn, curves, points, status);
    else
      kv_GrowDocumentArrays(dn, curves, points, status);
    // Arrays lost in the attempt leave the destination empty; the program keeps running.
    if (status < 0) d->NumCurves = 0;
    if (status <= 0) return Refuse("Array allocation failure in kv_MoveCurves.");
  }
  for (int t = 1; t <= picked.Count; ++t) {
    const int u = picked.Curves[t], m = first + t;
    // The stored count is limited to what the source's arrays hold, which bounds both copies
    // below.
    const int count = std::clamp(s->NumPoints[u], 0, s->CurvePoints);
    if (s->XData != nullptr && d->XData != nullptr) std::copy_n(&kv_X(*s, 1, u), count, &kv_X(*d, 1, m));
    std::copy_n(&kv_Y(*s, 1, u), count, &kv_Y(*d, 1, m));
    kv_CopyCurveFields(*d, m, *s, u, false);
    SettleReferences(*d, m, picked, first);
    CopyPointLabels(dn, *s, u, m);
  }
  d->NumCurves = curves;
  // Matters for a destination that was empty; otherwise the kinds were found equal above.
  d->DocumentKind = s->DocumentKind;
  d->ExtentsState = 0;
  if (move != 0) EraseMoved(sn);
  d->Changed = 1;
  if (was_empty) CopyDocumentSettings(*d, *s);
  kv_RefreshDocument(dn);
  return 1;
}

}  // namespace kv_curveedit
