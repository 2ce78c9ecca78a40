/*
 * Matches an XY document's key notes to its vector settings in three steps. A walk over the chain
 * collects linked notes whose curve has lost its vectors and marks the curves that still have a
 * note. The collected notes are then deleted, and a last loop over the curve numbers adds a note
 * where a key shows and none is linked.
 */
#include "text/key_notes.h"

#include <algorithm>
#include <vector>

#include "documents/document_kinds.h"
#include "documents/document_table.h"
#include "text/note_chain.h"

inline namespace kv_text {

namespace {

constexpr int32_t kShowKey = 0x20;

// Curve numbers start at 1, so a link of 0 means no curve; the cap keeps an index within the
// arrays even when NumCurves is larger.
bool IsCurve(const PlotDocument &doc, int c) { return c >= 1 && c <= std::min(doc.NumCurves, kMaxCurves); }

}  // namespace

bool kv_HasVectors(const PlotDocument &doc, int c) {
  // IsCurve(doc, c) must come first, because it guards the index into Vectors.
  return IsCurve(doc, c) && IsCurve(doc, doc.Vectors[c].AngleCurve) && IsCurve(doc, doc.Vectors[c].MagnitudeCurve);
}

bool kv_ShowsVectorKey(const PlotDocument &doc, int c) {
  return (doc.VectorPlotOptions & kShowKey) != 0 && kv_HasVectors(doc, c) && doc.CurveHidden[c] == 0 &&
         doc.HoldsErrorValues[c] == 0 && doc.HoldsBubbleValues[c] == 0 && doc.HoldsVectorAngles[c] == 0 &&
         doc.HoldsVectorMagnitudes[c] == 0;
}

void kv_KeepVectorKeyNotes(int n) {
  PlotDocument *found = kv_Document(n);
  if (found == nullptr || found->DocumentKind != kKindXY) return;
  PlotDocument &doc = *found;
  // Deletion waits until the walk is over: the walk still holds the visited note locked and
  // unlocks it after the visit.
  std::vector<uint32_t> stale;
  // One slot more than kMaxCurves, so that curve numbers index it directly.
  std::vector<bool> linked(kMaxCurves + 1, false);
  kv_ForEachNote(doc, [&](const NoteRecord &note, uint32_t handle) {
    if (!IsCurve(doc, note.CurveLink)) return;
    if (!kv_HasVectors(doc, note.CurveLink))
      stale.push_back(handle);
    else
      linked[static_cast<size_t>(note.CurveLink)] = true;
  });
  for (uint32_t handle : stale) kv_DeleteNote(n, handle);
  for (int c = 1; c <= std::min(doc.NumCurves, kMaxCurves); ++c) {
    if (linked[static_cast<size_t>(c)] || !kv_ShowsVectorKey(doc, c)) continue;
    uint32_t handle = 0;
    int count = 0;
    if (kv_AddNote(n, handle, count) == 0) {
      winport_log("Document %d: no room for the colour key note of curve %d", n, c);
      continue;
    }
    if (NoteRecord *note = kv_NoteAt(handle)) {
      note->CurveLink = c;
      note->Flags |= kNoteHasText;
      // Gives back the lock that kv_NoteAt took.
      GlobalUnlock(kv_HandleFrom<HGLOBAL>(handle));
    }
  }
}

}  // namespace kv_text
