/*
 * Erases curves by closing the gap they leave and repairing what refers to curves by number.
 * kv_EraseCurves gets the list of curves, takes one undo snapshot and hands each curve to
 * kv_EraseOneCurve, lowering the numbers still waiting in the list as it goes. kv_EraseOneCurve
 * first removes what depends on the curve while the old numbers still hold, then shifts the later
 * slots down, clears the last one and settles the axes. kv_RefreshAfterCurveEdit ends both ways of
 * erasing, with one curve or with several.
 */
#include "curveedit/erase_curves.h"

#include <algorithm>
#include <cstring>

#include "curveedit/curve_slots.h"
#include "dde/document_caption.h"
#include "dialogs/curve_picker.h"
#include "documents/document_table.h"
#include "documents/plot_bitmap.h"
#include "support/command_mode.h"
#include "support/menu_state.h"
#include "support/preferences.h"
#include "text/notes.h"
#include "undo/undo.h"

inline namespace kv_curveedit {

namespace {

template <size_t N>
void Blank(char (&text)[N]) {
  // Fills the whole array and leaves no NUL, so these texts are blank-padded fields and not C
  // strings.
  std::memset(text, ' ', N);
}

// Nothing but blanks before the first NUL.
template <size_t N>
bool IsBlank(const char (&text)[N]) {
  // An empty text counts as blank, and an array without a NUL is checked over its full length.
  return std::all_of(text, std::find(text, text + N, '\0'), [](char c) { return c == ' '; });
}

// Error bars of other curves that take their amounts from the curve are switched off.
void DropErrorBarsFrom(PlotDocument &doc, int curve, int count) {
  // Method 3 reads its amounts from two source curves, one per side. Losing either one switches
  // off the bars of that whole direction.
  for (int dir = 0; dir < 2; ++dir)
    for (int i = 1; i <= count; ++i)
      if (doc.ErrorBarType[dir][i] != 0 && doc.ErrorBarMethod[dir][i] == 3 &&
          (doc.ErrorBarSourceCurves[dir][1][i] == curve || doc.ErrorBarSourceCurves[dir][2][i] == curve))
        doc.ErrorBarType[dir][i] = 0;
}

// Fills bounded by the curve go; the curve numbers behind it move down by one.
void EraseFills(PlotDocument &doc, int curve) {
  int &count = doc.NumFillRegions;
  count = std::clamp(count, 0, kMaxFillRegions);
  // After a removal f stays put, because the next region has just moved into its place and has yet
  // to be checked. With 3 regions and region 2 removed, region 3 moves to 2, entry 3 is cleared
  // and the count becomes 2.
  for (int f = 1; f <= count;) {
    if (doc.FillRegions[f].FirstCurve != curve && doc.FillRegions[f].SecondCurve != curve) {
      ++f;
      continue;
    }
    for (int g = f; g < count; ++g) {
      doc.FillRegions[g] = doc.FillRegions[g + 1];
      std::memcpy(doc.FillLabel[g], doc.FillLabel[g + 1], sizeof doc.FillLabel[g]);
    }
    doc.FillRegions[count].FirstCurve = doc.FillRegions[count].SecondCurve = 0;
    Blank(doc.FillLabel[count][1]);
    Blank(doc.FillLabel[count][2]);
    --count;
  }
  // When curve 3 is erased, a fill between curves 2 and 5 becomes one between 2 and 4. Equality
  // cannot occur here, since fills bounded by the erased curve are already gone.
  for (int f = 1; f <= count; ++f)
    for (int32_t *bound : {&doc.FillRegions[f].FirstCurve, &doc.FillRegions[f].SecondCurve})
      if (*bound > curve) --*bound;
}

void ErasePointLabels(PlotDocument &doc, int curve) {
  if (doc.LabelData == nullptr) return;
  int &count = doc.NumPointLabels;
  count = std::clamp(count, 0, doc.PointLabelCapacity);
  // The remaining labels keep their order and their old curve numbers; kv_CopyCurveSlot renumbers
  // them as each slot moves. Labels of the erased curve must be gone by then, or they would pass
  // to the curve that takes its number.
  PointLabel *end = std::remove_if(doc.LabelData.get(), doc.LabelData + count,
                                   [curve](const PointLabel &label) { return label.Curve == curve; });
  count = static_cast<int>(end - doc.LabelData);
}

// The open-high-low-close group that curve m opens is dissolved.
void DissolveGroup(PlotDocument &doc, int m) {
  doc.OHLCRole[m] = 0;
  for (int32_t *member : {&doc.OHLCGroup[m].HighCurve, &doc.OHLCGroup[m].LowCurve, &doc.OHLCGroup[m].CloseCurve}) {
    // A member of 0 means none, and the range check also keeps a stray number from indexing
    // outside the role array.
    if (*member >= 1 && *member <= kMaxCurves) doc.OHLCRole[*member] = 0;
    *member = 0;
  }
}

void EraseFromGroup(PlotDocument &doc, int curve) {
  // Role 1 marks the curve that opens a group, so the group is found under its own number. Role 2
  // marks a member, whose group has to be searched for.
  if (doc.OHLCRole[curve] == 1) {
    DissolveGroup(doc, curve);
  } else if (doc.OHLCRole[curve] == 2) {
    for (int m = 1; m <= doc.NumCurves; ++m) {
      const OhlcSettings &g = doc.OHLCGroup[m];
      if (g.HighCurve == curve || g.LowCurve == curve || g.CloseCurve == curve) {
        DissolveGroup(doc, m);
        return;
      }
    }
  }
}

bool AllOnMainAxis(const PlotDocument &doc, int from, int to) {
  for (int c = from; c <= to; ++c)
    if (doc.AxisNum[c] != 1) return false;
  return true;
}

void SettleAxes(PlotDocument &doc, bool main_axis_gone) {
  if (doc.YAxisType != 2) return;
  // Curve 1 is taken to be on the main axis, so only curves from 2 on can keep a second axis
  // alive.
  if (doc.NumCurves < 2 || AllOnMainAxis(doc, 2, doc.NumCurves)) doc.NumYAxes = 1, doc.YAxisType = 0;
  if (main_axis_gone) {
    // A blank second title is not copied, so the main axis then keeps the title it had.
    if (!IsBlank(doc.YAxis[2])) std::memcpy(doc.YAxis[1], doc.YAxis[2], sizeof doc.YAxis[1]);
    doc.NumYAxes = 1;
    doc.YAxisType = 0;
  }
  if (doc.NumYAxes <= 1) std::fill(doc.AxisNum + 2, doc.AxisNum + kMaxCurves + 1, 1);
}

}  // namespace

void kv_EraseOneCurve(int n, int curve) {
  PlotDocument *found = kv_Document(n);
  if (found == nullptr) return;
  PlotDocument &doc = *found;
  const int count = std::min(doc.NumCurves, kMaxCurves);
  if (curve < 1 || curve > count) return;
  doc.NumPoints[curve] = 0;
  doc.ErrorBarType[0][curve] = doc.ErrorBarType[1][curve] = 0;
  doc.CurveHidden[curve] = 0;
  if (doc.HoldsErrorValues[curve] != 0) DropErrorBarsFrom(doc, curve, count);
  EraseFills(doc, curve);
  ErasePointLabels(doc, curve);
  // The last curve on the main axis of an independent second axis goes: that axis takes the main axis's place.
  const bool main_axis_gone = doc.YAxisType == 2 && count > 1 && curve == 1 &&
                              std::none_of(doc.AxisNum + 2, doc.AxisNum + count + 1, [](int a) { return a == 1; });
  // Going upwards, each slot is read before it is overwritten. Erasing curve 2 of 4 copies 3 to 2
  // and then 4 to 3, which leaves slot 4 as a leftover to clear below.
  for (int j = curve; j < count; ++j) kv_CopyCurveSlot(doc, j + 1, j);
  doc.NumPoints[count] = 0;
  Blank(doc.Legend[count]);
  Blank(doc.CurveLabel[count]);
  doc.EvenXSpacing[count] = doc.XSorted[count] = -1;
  doc.AxisNum[count] = 1;
  doc.HideLegendEntry[count] = 0;
  // Lowered before SettleAxes, which looks only at the curves that remain.
  doc.NumCurves = count - 1;
  SettleAxes(doc, main_axis_gone);
  EraseFromGroup(doc, curve);
}

void kv_EraseCurves(int n, HWND owner) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || doc->NumCurves < 1) return;
  // With one curve there is nothing to pick or shift, so a count of zero is enough; the refresh
  // then resets the emptied document.
  if (doc->NumCurves == 1) {
    if (g_AllowUndo != 0) kv_UndoSaveState(n, kUndoDataChange, "Erase");
    doc->NumCurves = 0;
    kv_RefreshAfterCurveEdit(n);
    return;
  }
  if (g_CommandMode == 0) {
    const char *prompt = doc->DocumentKind == kKindOneD      ? "Erase which group(s)?"
                         : doc->DocumentKind == kKindXYZSets ? "Erase which data set(s)?"
                                                             : "Erase which curve(s)?";
    kv_PickCurves(owner, n, prompt);
  }
  PickedCurveList &picked = doc->PickedCurves;
  const int count = std::min(picked.Count, kMaxCurves);
  if (count <= 0) return;
  // Taken once, before the first change, so one undo brings back all the curves of the list.
  if (g_AllowUndo != 0) kv_UndoSaveState(n, kUndoDataChange, "Erase");
  for (int i = 1; i <= count; ++i) {
    const int k = picked.Curves[i];
    if (k <= 0) continue;
    kv_EraseOneCurve(n, k);
    // The list holds the numbers from before the erasing. For curves 2 and 5, erasing 2 turns the
    // 5 into a 4, which is where that curve now lies.
    for (int j = i + 1; j <= count; ++j)
      if (picked.Curves[j] > k) --picked.Curves[j];
  }
  doc->AxisNum[1] = 1;
  kv_RefreshAfterCurveEdit(n);
}

void kv_RefreshAfterCurveEdit(int n) {
  PlotDocument *doc = kv_Document(n);
  kv_UpdateMenus();
  if (doc == nullptr) return;
  // The extents may have come from a curve that is gone, and the cached picture still shows it, so
  // both are dropped before the window is redrawn.
  doc->ExtentsState = 0;
  kv_FreePlotBitmap(n);
  if (doc->NumCurves < 1) {
    doc->Changed = 0;
    kv_SetDocumentCaption(n, "");
    kv_DeleteAllNotes(n);
    kv_DeleteCurvePalette(*doc);
  } else {
    doc->Changed = 1;
  }
  if (g_DocumentWindows[n] != nullptr) InvalidateRect(g_DocumentWindows[n], nullptr, TRUE);
}

}  // namespace kv_curveedit
