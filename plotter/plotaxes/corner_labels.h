// Tick labels that meet at a corner of a triangle plot: the two labels of the sides that end there, drawn turned
// along their sides, kept from overprinting each other.
#ifndef KORVEX_PLOTAXES_CORNER_LABELS_H
#define KORVEX_PLOTAXES_CORNER_LABELS_H

#include <winport.h>

inline namespace kv_plotaxes {

// A label as it is drawn: its anchor, its size along and across its baseline, its font's turn in tenths of a degree
// counter-clockwise and its alignment flags (horizontal 0 left, 2 right, 6 centred; vertical 0 top, 8 bottom).
struct TurnedLabel {
  POINT anchor;
  SIZE size;
  int turn, hAlign, vAlign;
};

// Whether the two labels' turned boxes come closer than `gap` device units.
bool kv_LabelsCrowd(const TurnedLabel &a, const TurnedLabel &b, int gap);

// Moves `movable` away from `fixed` along the direction (dx, dy), one unit at a time, until the two no longer crowd
// or it has gone `reach` units.
void kv_MoveLabelClear(const TurnedLabel &fixed, TurnedLabel &movable, POINT direction, int gap, int reach);

}  // namespace kv_plotaxes

#endif
