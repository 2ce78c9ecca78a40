#include "files/saved_key_notes.h"

#include <memory>

#include "documents/document_kinds.h"
#include "drawing/document_fonts.h"
#include "xyplot/vector_key.h"

inline namespace kv_files {

std::vector<NoteRecord> kv_SavedKeyNotes(const PlotDocument &doc) {
  if (doc.DocumentKind != kKindXY || doc.NumCurves < 1) return {};
  // The fonts are made for the screen in a copy: the document keeps those of its last drawing.
  auto copy = std::make_unique<PlotDocument>(doc);
  HDC screen = CreateCompatibleDC(nullptr);
  DrawContext context(kv_ScreenRequest(screen), *copy);
  const RECT whole{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  kv_MakeFonts(context, screen, screen, whole);
  std::vector<NoteRecord> keys = kv_VectorKeyNotes(context);
  kv_DeleteDocumentFonts(context, screen, screen);
  DeleteDC(screen);
  return keys;
}

}  // namespace kv_files
