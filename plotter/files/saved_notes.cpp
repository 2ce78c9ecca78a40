#include "files/saved_notes.h"

#include <memory>

#include "documents/document_kinds.h"
#include "drawing/document_fonts.h"
#include "text/note_chain.h"
#include "xyplot/vector_key.h"

inline namespace kv_files {

namespace {

// The keys an XY document shows, measured on the screen.
std::vector<NoteRecord> KeyNotes(const PlotDocument &doc) {
  if (doc.DocumentKind != kKindXY || doc.NumCurves < 1) return {};
  // The fonts are made for the screen in a copy: the document keeps those of its last drawing.
  auto copy = std::make_unique<PlotDocument>();
  kv_CopyRecord(*copy, doc);
  HDC screen = CreateCompatibleDC(nullptr);
  DrawContext context(kv_ScreenRequest(screen), *copy);
  const RECT whole{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  kv_MakeFonts(context, screen, screen, whole);
  std::vector<NoteRecord> keys = kv_VectorKeyNotes(context);
  kv_DeleteDocumentFonts(context, screen, screen);
  DeleteDC(screen);
  return keys;
}

}  // namespace

std::vector<NoteRecord> kv_SavedNotes(const PlotDocument &doc) {
  std::vector<NoteRecord> keys = KeyNotes(doc), notes;
  std::vector<bool> placed(keys.size(), false);
  kv_ForEachNote(doc, [&](const NoteRecord &note, uint32_t) {
    size_t k = 0;
    while (k < keys.size() && (placed[k] || keys[k].CurveLink != note.CurveLink)) ++k;
    const bool key = kv_IsCurveKeyNote(doc, note) && k < keys.size();
    notes.push_back(key ? keys[k] : note);
    if (key) placed[k] = true;
  });
  for (size_t k = 0; k < keys.size(); ++k)
    if (!placed[k]) notes.push_back(keys[k]);
  return notes;
}

}  // namespace kv_files
