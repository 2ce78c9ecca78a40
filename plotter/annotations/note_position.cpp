/*
 * Works out the stored position of a note from places on the output, the reverse of what layout
 * does. A new note gets a plot corner away from the legend, while a moved note window has its
 * anchor point turned back into plot fractions or data values. Both rely on the geometry recorded
 * in the document by its drawing. When a conversion fails, the affected position is left as it
 * was.
 */
#include "annotations/note_position.h"

#include <algorithm>
#include <utility>

#include "axes/polar_transforms.h"
#include "axes/scale_transforms.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "view3d/projection.h"
#include "documents/scale_type_names.h"

inline namespace kv_annotations {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

// A plot fraction of v between low and high, or steps of unit beyond them; false when a divisor is 0.
bool Fraction(double v, double low, double high, int unit, double &f) {
  if (v < low || v > high) {
    if (unit == 0) return false;
    // With low 100, high 300 and unit 10, 80 gives -2 and 330 gives 4, matching the steps layout
    // takes beyond the edges.
    f = v < low ? (v - low) / unit : (v - high) / unit + 1;
    return true;
  }
  if (high == low) return false;
  f = (v - low) / (high - low);
  return true;
}

// The area two rectangles share.
double Shared(const RECT &a, const RECT &b) {
  // Rectangles that lie apart give a negative width or height. Both must be tested, since two
  // negatives would multiply to a positive area.
  const double w = std::min(a.right, b.right) - std::max(a.left, b.left),
               h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

// The default is the top-left corner with a top-left anchor, kept when the legend box is empty or
// bit 4 of its flags is set.
void kv_PlaceNewNote(const PlotDocument &doc, NoteRecord &note) {
  note.PosX = note.PosY = 0;
  note.Anchor = 0;
  const RECT &legend = doc.Drawn.LegendBox;
  if ((doc.LegendFlags & 4) != 0 || legend.right <= legend.left || legend.bottom <= legend.top) return;
  const double *r = doc.Drawn.PlotRect;
  const LONG left = static_cast<LONG>(r[kX0]), right = static_cast<LONG>(r[kX1]), top = static_cast<LONG>(r[kY1]),
             bottom = static_cast<LONG>(r[kY0]), midX = (left + right) / 2, midY = (top + bottom) / 2;
  struct Corner {
    RECT quarter;
    double x, y;
    int32_t anchor;
  };
  // Each anchor matches its corner so that the note extends into the plot: at x 1, bit 2 puts the
  // note's right edge on the plot's right edge.
  const Corner corners[] = {{{left, top, midX, midY}, 0, 0, 0},
                            {{midX, top, right, midY}, 1, 0, 2},
                            {{left, midY, midX, bottom}, 0, 1, 8},
                            {{midX, midY, right, bottom}, 1, 1, 2 | 8}};
  double least = -1;
  for (const Corner &c : corners) {
    const double covered = Shared(c.quarter, legend);
    // The starting -1 lets the first quarter in, and ties keep the earlier one. A legend wholly in
    // the top-left quarter therefore sends the note to the top right.
    if (least >= 0 && covered >= least) continue;
    least = covered;
    note.PosX = c.x, note.PosY = c.y;
    note.Anchor = c.anchor;
  }
}

void kv_PositionNoteWindow(int n, NoteRecord &note, const RECT &moved) {
  const PlotDocument *doc = kv_ReadDocument(n);
  if (doc == nullptr) return;
  const int w = moved.right - moved.left, h = moved.bottom - moved.top;
  double px = moved.left, py = moved.top;
  // Layout shifts the box back from the anchor point by these amounts, so adding them recovers
  // that point: a centred window at left 40, 100 wide, is anchored at 90.
  if ((note.Anchor & 3) == 1) px += w / 2;
  if ((note.Anchor & 3) == 2) px += w;
  if ((note.Anchor & 12) == 4) py += h / 2;
  if ((note.Anchor & 12) == 8) py += h;
  const double *r = doc->Drawn.PlotRect;
  if ((note.Flags & kNoteDataSpace) == 0) {
    // Both fractions must succeed before either is stored, so a failure can't leave a half-moved
    // note.
    double fx = note.PosX, fy = note.PosY;
    if (Fraction(px, r[kX0], r[kX1], doc->Drawn.FontCharWidth[kFontNumbers], fx) &&
        Fraction(py, r[kY1], r[kY0], doc->Drawn.FontLineHeight[kFontNumbers], fy))
      note.PosX = fx, note.PosY = fy;
  } else if (kv_ValuesPerPoint(*doc) >= 3 && doc->Settled.View3D != 0) {
    double x = note.PosX, y = note.PosY, z = note.PosZ;  // the record is packed: work on aligned copies
    if (!kv_DeviceToData(kv_StoredProjection(*doc), px, py, x, y, z)) {
      winport_log("The 3D view of the document stored no projection: the note stays where it was");
      return;
    }
    note.PosX = x, note.PosY = y, note.PosZ = z;
  } else {
    const bool swapped = doc->Drawn.AxesSwapped != 0;
    double x = 0, y = 0;
    if (doc->ScaleType == kPolarScale) {
      kv_PlotToPolar(n, px, py, x, y);
    } else if (doc->ScaleType == kTriangleScale) {
      kv_PlotToTriangle(n, px, py, x, y);
    } else {
      // With swapped axes, data x runs along the device's vertical, so the two coordinates trade
      // places.
      x = kv_PlotToDataX(n, swapped ? py : px);
      y = kv_PlotToDataY(n, 1, swapped ? px : py);
    }
    // A window edge at a negative device coordinate leaves the matching data value unchanged; with
    // swapped axes the top edge decides for x and the left edge for y.
    if ((swapped ? moved.top : moved.left) >= 0) note.PosX = x;
    if ((swapped ? moved.left : moved.top) >= 0) note.PosY = y;
  }
}

}  // namespace kv_annotations
