/*
 * Finds the point label, note or legend line that holds a point. Each search stops at or keeps its
 * first hit and gives 0 for a miss, which is why labels and curves are numbered from 1.
 */
#include "menucommands/plot_hits.h"

#include <algorithm>

#include "text/note_chain.h"

inline namespace kv_menucommands {

bool kv_InRect(const RECT &r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

int kv_PointLabelAt(const PlotDocument &d, POINT p) {
  const int labels = d.LabelData != nullptr ? std::min(d.NumPointLabels, d.PointLabelCapacity) : 0;
  for (int i = 1; i <= labels; ++i)
    if (kv_InRect(kv_DrawnLabelBox(d, i - 1), p)) return i;
  return 0;
}

uint32_t kv_ShownNoteAt(const PlotDocument &d, POINT p, bool buttons) {
  // Of the bits in this mask only kNoteHasText may be set in the note; leaving kNoteButton out
  // lets button notes pass.
  const int32_t tested = kNoteHasText | kNoteHidden | (buttons ? 0 : kNoteButton);
  uint32_t found = 0;
  kv_ForEachNote(d, [&](const NoteRecord &note, uint32_t handle) {
    if (found == 0 && (note.Flags & tested) == kNoteHasText && kv_InRect(kv_DrawnNoteBox(d, handle), p)) found = handle;
  });
  return found;
}

int kv_LegendCurveAt(const PlotDocument &d, POINT p) {
  // A negative left edge marks a curve without a legend rectangle to test.
  for (int c = 1; c <= std::min(d.NumCurves, kMaxCurves); ++c)
    if (d.Drawn.LegendHitRects[c].left >= 0 && kv_InRect(d.Drawn.LegendHitRects[c], p)) return c;
  return 0;
}

}  // namespace kv_menucommands
