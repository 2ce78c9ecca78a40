#include "annotations/note_layout.h"

#include <algorithm>
#include <cmath>

#include "annotations/data_places.h"
#include "annotations/note_lines.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "drawing/text_placement.h"
#include "support/device_coordinates.h"
#include "support/output_kind.h"
#include "text/note_chain.h"

inline namespace kv_annotations {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };
// The single-precision bounds of a plot fraction that still counts as inside the plot rectangle.
const double kInsideLow = static_cast<double>(-0.00001f), kInsideHigh = static_cast<double>(1.00001f);

// A plot-space coordinate: fractions of low..high inside, steps of unit beyond either edge.
int32_t PlotSpace(double f, double low, double high, int unit) {
  const double rl = std::round(low), rh = std::round(high);
  if (f < kInsideLow) return kv_TruncatedPlotCoordinate(rl + f * unit);
  if (f > kInsideHigh) return kv_TruncatedPlotCoordinate(rh + (f - 1) * unit);
  return kv_TruncatedPlotCoordinate(rl + f * (high - low));
}

// Moves the box so that the anchor point lies where the note's anchor bits say, for a box of w x h.
void ApplyAnchor(const NoteRecord &note, RECT &box, int w, int h) {
  const int dx = (note.Anchor & 3) == 1 ? w / 2 : (note.Anchor & 3) == 2 ? w : 0;
  const int dy = (note.Anchor & 12) == 4 ? h / 2 : (note.Anchor & 12) == 8 ? h : 0;
  box.left -= dx, box.right -= dx;
  box.top -= dy, box.bottom -= dy;
}

}  // namespace

POINT kv_NotePositionToDevice(const PlotDocument &doc, const NoteRecord &note, const View3DProjection *view) {
  if ((note.Flags & kNoteDataSpace) == 0) {
    const double *r = doc.Drawn.PlotRect;
    return POINT{PlotSpace(note.PosX, r[kX0], r[kX1], doc.Drawn.FontCharWidth[kFontNumbers]),
                 PlotSpace(note.PosY, r[kY1], r[kY0], doc.Drawn.FontLineHeight[kFontNumbers])};
  }
  return kv_DataToDevice(doc, view, note.PosX, note.PosY, note.PosZ);
}

HFONT kv_NoteFont(const PlotDocument &doc, const NoteRecord &note, bool &owned) {
  HFONT font = kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[kFontNote]);
  owned = false;
  if ((note.Flags & kNoteVertical) == 0) return font;
  LOGFONTA lf{};
  if (GetObjectA(font, sizeof lf, &lf) == 0) return font;
  lf.lfEscapement = lf.lfOrientation = 900;
  HFONT turned = CreateFontIndirectA(&lf);
  if (turned == nullptr) return font;
  owned = true;
  return turned;
}

RECT kv_LayoutNote(const NoteOutput &out, const NoteRecord &note) {
  const PlotDocument &doc = out.doc;
  if ((note.Flags & kNoteHasText) == 0) {
    const auto x = static_cast<int32_t>(doc.Drawn.PlotRect[kX0]), y = static_cast<int32_t>(doc.Drawn.PlotRect[kY1]);
    return RECT{x, y, x, y};
  }
  const POINT at = kv_NotePositionToDevice(doc, note, out.view);
  RECT box{at.x, at.y, at.x, at.y};
  if ((note.Flags & kNoteButton) != 0) {
    RECT client{};
    GetClientRect(kv_HandleFrom<HWND>(note.ButtonWindow), &client);
    box.right = box.left + client.right;
    box.bottom = box.top + client.bottom;
    if (note.Anchor != 0) ApplyAnchor(note, box, client.right + 1, client.bottom + 1);
    return box;
  }
  const int cw7 = doc.Drawn.FontCharWidth[kFontNote], lh7 = doc.Drawn.FontLineHeight[kFontNote];
  const bool vertical = (note.Flags & kNoteVertical) != 0;
  POINT pen{box.left + cw7, box.top + lh7 / 2};
  box.right = pen.x, box.bottom = pen.y;
  SetTextAlign(out.target, TA_LEFT | TA_TOP);
  if (out.reference != out.target) SetTextAlign(out.reference, TA_LEFT | TA_TOP);
  kv_NoteLines(out, note, pen, POINT{0, 0}, kAlignStart, 0, [&](POINT p, SIZE s) {
    if (vertical)
      box.bottom = std::max<LONG>(box.bottom, p.y + s.cx + cw7);
    else
      box.right = std::max<LONG>(box.right, p.x + s.cx + cw7);
  });
  if (out.context.device.kind == kOutputEnhMetafile) box.right += cw7;
  if (vertical)
    box.right = pen.x + lh7 / 2;
  else
    box.bottom = pen.y + lh7 / 2;
  if (note.Anchor != 0) ApplyAnchor(note, box, box.right - box.left, box.bottom - box.top);
  // A note placed about the plot whose place would put words past the output's side stands as near it as keeps them
  // on the output; one placed at data values stays by them.
  if ((note.Flags & kNoteDataSpace) == 0) kv_KeepTextOnOutput(out.context, box);
  return box;
}

void kv_LayoutNotes(const NoteOutput &out) {
  DrawnBoxes *boxes = out.context.result.Boxes;
  kv_ForEachNote(out.doc, [&out, boxes](const NoteRecord &note, uint32_t handle) {
    const RECT box = kv_LayoutNote(out, note);
    if (boxes != nullptr) boxes->Notes[handle] = box;
  });
}

}  // namespace kv_annotations
