// Moving and copying curves from one document to the end of another.
#ifndef KORVEX_CURVEEDIT_MOVE_CURVES_H
#define KORVEX_CURVEEDIT_MOVE_CURVES_H

// Copies the curves in source's PickedCurves, with their values, settings and point labels, after the last curve
// of destination, growing its arrays as needed; a destination without curves also takes source's axis titles,
// scale, number formats, ticks, plot size and extents. With move non-zero the curves are then erased from source
// (undo snapshot "Move curves"). 1 done; 0 refused after a message, with nothing changed.
int kv_MoveCurves(int source, int destination, int move);

#endif
