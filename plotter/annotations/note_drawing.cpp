/*
 * Paints notes into boxes that an earlier layout pass stored in the drawing's result, looked up by
 * note handle. The chain walk hands each drawable note to the single-note routine, which paints
 * fill, frame, text and leader in that order, so the fill can't cover the words. Text goes through
 * the same line walker that layout measured with, this time in drawing mode. Pens and brushes made
 * here are deselected before they are deleted.
 */
#include "annotations/note_drawing.h"

#include <algorithm>
#include <cstdlib>

#include "annotations/data_places.h"
#include "annotations/note_lines.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/shapes.h"
#include "text/note_chain.h"

inline namespace kv_annotations {

namespace {

// The leader from the note's side to its arrow point, with an arrowhead when the first piece is long enough.
void DrawLeader(const NoteOutput &out, const NoteRecord &note, const RECT &box) {
  const PlotDocument &doc = out.doc;
  if (!kv_InAxisExtents(doc, out.view, note.ArrowX, note.ArrowY)) return;
  const POINT t = kv_DataToDevice(doc, out.view, note.ArrowX, note.ArrowY, note.ArrowZ);
  // An arrow point inside the box, or within one unit of its edge, gets no leader.
  if (t.x >= box.left - 1 && t.x <= box.right + 1 && t.y >= box.top - 1 && t.y <= box.bottom + 1) return;
  // A negative height gives -1, zero gives 150 mils, and a positive height is itself in mils.
  // Without a width of its own, a head is half as wide as it is high.
  const int hl = doc.NoteArrowHeadHeight < 0    ? -1
                 : doc.NoteArrowHeadHeight == 0 ? kv_MilsToDevice(out.context, 150)
                                                : kv_MilsToDevice(out.context, doc.NoteArrowHeadHeight);
  const int hw = hl <= 0                       ? 0
                 : doc.NoteArrowHeadWidth <= 0 ? hl / 2
                                               : kv_MilsToDevice(out.context, doc.NoteArrowHeadWidth);
  int width = 1;
  if (doc.NoteArrowLineWidth > 0) width = std::max(1, kv_MilsToDevice(out.context, doc.NoteArrowLineWidth));
  const COLORREF colour = static_cast<COLORREF>(doc.FontColor[kFontNote]);
  const POINT c{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  const int dx = c.x - t.x, dy = c.y - t.y, g = 2 * doc.Drawn.FontCharWidth[kFontNumbers];
  POINT e{}, k{};
  // The leader leaves from the side facing the arrow point along the longer of the two distances
  // between centre and point; a tie takes top or bottom. For a box 100..200 by 50..90 and a point
  // at (20, 60), dx is 130 and dy is 10, so e is (100, 70) and k lies g further left.
  if (std::abs(dx) > std::abs(dy)) {
    const int side = box.left > t.x ? box.left : box.right;
    e = {side, c.y};
    k = {box.left > t.x ? side - g : side + g, c.y};
  } else {
    const int side = box.top > t.y ? box.top : box.bottom;
    e = {c.x, side};
    k = {c.x, box.top > t.y ? side - g : side + g};
  }
  HPEN pen = CreatePen(PS_SOLID, width, colour);
  HBRUSH brush = CreateSolidBrush(colour);
  SelectObject(out.target, pen);
  // Squares of device distances can overflow 32 bits, hence long long.
  const long long kx = t.x - k.x, ky = t.y - k.y;
  // The head needs a first piece longer than hl + 1: with hl 10, the squared distance from t to k
  // must exceed 121. Otherwise plain lines are drawn.
  if (static_cast<long long>(hl + 1) * (hl + 1) < kx * kx + ky * ky) {
    SelectObject(out.target, brush);
    const POINT points[3] = {t, k, e};
    kv_DrawArrowPolyline(out.context, out.target, hl, hw, 3, points, colour, width);
  } else {
    MoveToEx(out.target, t.x, t.y, nullptr);
    LineTo(out.target, k.x, k.y);
    LineTo(out.target, e.x, e.y);
  }
  // Stock objects replace the pen and brush in both DCs first, because GDI can't properly delete
  // an object that is still selected.
  for (HDC dc : {out.target, out.reference}) {
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
  }
  DeleteObject(pen);
  DeleteObject(brush);
}

void DrawLines(const NoteOutput &out, const NoteRecord &note, const RECT &box) {
  const PlotDocument &doc = out.doc;
  const int cw7 = doc.Drawn.FontCharWidth[kFontNote], lh7 = doc.Drawn.FontLineHeight[kFontNote];
  const bool vertical = (note.Flags & kNoteVertical) != 0;
  const int x0 = box.left + cw7, y0 = box.top + lh7 / 2, xr = box.right - cw7;
  // Vertical text runs upward, so its lines start at the bottom of the box.
  POINT pen{x0, vertical ? box.bottom - lh7 / 2 : y0}, shift{0, 0};
  int mode = kAlignStart;
  const int align = (note.Flags >> 8) & 0xFF;
  if (align == 1 || align == 2) {
    mode = align == 1 ? kAlignMiddle : kAlignEnd;
    // In a box 0..120 wide with cw7 at 10, room is 100, so centred lines shift by 50 to x 60, the
    // middle. For vertical notes the shift goes into y, which kv_NoteLines subtracts, moving the
    // text up.
    const int room = vertical ? box.bottom - y0 - cw7 : xr - x0;
    (vertical ? shift.y : shift.x) = align == 1 ? room / 2 : room;
  }
  kv_NoteLines(out, note, pen, shift, mode, 1, [](POINT, SIZE) {});
}

}  // namespace

// Any negative value means unset, so black, which is 0, counts as a chosen colour.
COLORREF kv_AnnotationBackground(const PlotDocument &doc, int32_t own) {
  if (own >= 0) return static_cast<COLORREF>(own);
  if (doc.bkPlotColor >= 0) return static_cast<COLORREF>(doc.bkPlotColor);
  if (doc.bkColor >= 0) return static_cast<COLORREF>(doc.bkColor);
  return GetSysColor(COLOR_WINDOW);
}

void kv_DrawNote(const NoteOutput &out, const NoteRecord &note, const RECT &box) {
  if ((note.Flags & (kNoteButton | kNoteHidden)) != 0) return;
  if ((note.Flags & kNoteDataSpace) != 0 && !kv_InAxisExtents(out.doc, out.view, note.PosX, note.PosY)) return;
  HDC dc = out.target;
  if ((note.Flags & kNoteOpaque) != 0) {
    HBRUSH brush = CreateSolidBrush(kv_AnnotationBackground(out.doc, note.Background));
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, brush);
    // With a null pen, Rectangle fills one pixel less each way; the added 1 makes up for it.
    Rectangle(dc, box.left, box.top, box.right + 1, box.bottom + 1);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    DeleteObject(brush);
  }
  if ((note.Flags & kNoteFramed) != 0 && out.framePen != nullptr) {
    SelectObject(dc, out.framePen);
    kv_StrokeRectangle(out.context, dc, box.left, box.top, box.right, box.bottom);
    SelectObject(dc, GetStockObject(BLACK_PEN));
  }
  DrawLines(out, note, box);
  if ((note.Flags & kNoteArrow) != 0) DrawLeader(out, note, box);
}

void kv_DrawNotes(const NoteOutput &out) {
  const DrawnBoxes *boxes = out.context.result.Boxes;
  // Without a store of boxes there is no layout to draw from, so nothing is painted.
  if (boxes == nullptr) return;
  kv_ForEachNote(out.doc, [&out, boxes](const NoteRecord &note, uint32_t handle) {
    const auto laid = boxes->Notes.find(handle);
    if (laid != boxes->Notes.end() && (note.Flags & kNoteHasText) != 0 && !kv_IsCurveKeyNote(out.doc, note))
      kv_DrawNote(out, note, laid->second);
  });
}

}  // namespace kv_annotations
