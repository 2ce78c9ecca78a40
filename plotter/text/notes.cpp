/*
 * Empties a document's note chain from the front and holds the handle of the interpreter's current
 * note, which is cleared when that note goes.
 */
#include "text/notes.h"

#include "documents/document_table.h"
#include "support/window_calls.h"

inline namespace kv_text {

uint32_t g_CurrentNote = 0;

void kv_DeleteAllNotes(int n) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || doc->NumNotes < 1) return;
  uint32_t note = doc->FirstNote;
  while (note != 0) {
    HGLOBAL block = kv_HandleFrom<HGLOBAL>(note);
    auto *record = static_cast<NoteRecord *>(GlobalLock(block));
    if (record == nullptr) break;
    // Next is read while the block is locked; after GlobalFree the record can no longer be asked.
    uint32_t next = record->Next;
    kv_DestroyWindowIfAlive(kv_HandleFrom<HWND>(record->PopupWindow));
    kv_DestroyWindowIfAlive(kv_HandleFrom<HWND>(record->ButtonWindow));
    GlobalUnlock(block);
    GlobalFree(block);
    if (g_CurrentNote == note) g_CurrentNote = 0;
    note = next;
  }
  doc->FirstNote = 0;
  doc->NumNotes = 0;
}

}  // namespace kv_text
