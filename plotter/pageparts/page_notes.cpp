/*
 * Passes a 3D page's notes to the general note layout and drawing code, together with the page's
 * projection; a page without notes does nothing.
 */
#include "pageparts/page_notes.h"

#include "annotations/note_drawing.h"
#include "annotations/note_layout.h"
#include "support/output_kind.h"

inline namespace kv_pageparts {

void kv_LayoutNotes3D(Page3D &page) {
  if (page.doc.NumNotes < 1) return;
  const View3DProjection view = page.projection();
  kv_LayoutNotes(NoteOutput{page.context, page.target, page.reference, &view});
}

void kv_DrawNotes3D(Page3D &page) {
  if (page.doc.NumNotes < 1) return;
  // Computed afresh from the page's present state; out holds its address, so it must outlive both
  // calls below.
  const View3DProjection view = page.projection();
  NoteOutput out{page.context, page.target, page.reference, &view};
  out.framePen = page.axisPen;
  SelectObject(page.target, GetStockObject(BLACK_PEN));
  kv_LayoutNotes(out);
  kv_DrawNotes(out);
}

}  // namespace kv_pageparts
