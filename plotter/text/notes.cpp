#include "text/notes.h"

#include "documents/document_table.h"
#include "support/window_calls.h"

void kv_DeleteAllNotes(int n) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  uint32_t note = doc->FirstNote;
  while (note != 0) {
    HGLOBAL block = kv_HandleFrom<HGLOBAL>(note);
    auto *record = static_cast<NoteRecord *>(GlobalLock(block));
    if (record == nullptr) break;
    uint32_t next = record->Next;
    kv_DestroyWindowIfAlive(kv_HandleFrom<HWND>(record->PopupWindow));
    kv_DestroyWindowIfAlive(kv_HandleFrom<HWND>(record->ButtonWindow));
    GlobalUnlock(block);
    GlobalFree(block);
    note = next;
  }
  doc->FirstNote = 0;
  doc->NumNotes = 0;
}
