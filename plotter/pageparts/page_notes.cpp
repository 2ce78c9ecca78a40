#include "pageparts/page_notes.h"

#include "annotations/note_drawing.h"
#include "annotations/note_layout.h"
#include "plotaxes/axis_output.h"
#include "support/output_kind.h"

void kv_LayoutNotes3D(Page3D &page) {
  if (page.doc.NumNotes < 1) return;
  const View3DProjection view = page.projection();
  kv_LayoutNotes(NoteOutput{page.doc, page.target, page.reference, &view});
}

void kv_DrawNotes3D(Page3D &page) {
  if (page.doc.NumNotes < 1) return;
  const View3DProjection view = page.projection();
  const NoteOutput out{page.doc, page.target, page.reference, &view};
  SelectObject(page.target, GetStockObject(BLACK_PEN));
  const HPEN frame = g_FramePen;
  g_FramePen = page.axisPen;
  kv_LayoutNotes(out);
  kv_DrawNotes(out);
  g_FramePen = frame;
  if (page.context.device.Display()) kv_PlaceNoteButtons(page.doc);
}
