#include "text/note_chain.h"

#include <cstring>

#include "documents/document_table.h"
#include "support/frame_state.h"
#include "support/window_calls.h"

NoteRecord *kv_NoteAt(uint32_t handle) {
  if (handle == 0) return nullptr;
  HGLOBAL block = kv_HandleFrom<HGLOBAL>(handle);
  if (GlobalSize(block) < sizeof(NoteRecord)) return nullptr;
  return static_cast<NoteRecord *>(GlobalLock(block));
}

void kv_ForEachNote(const PlotDocument &doc, const std::function<void(NoteRecord &, uint32_t)> &visit) {
  int guard = doc.NumNotes;
  for (uint32_t handle = doc.FirstNote; handle != 0 && guard-- > 0;) {
    NoteRecord *note = kv_NoteAt(handle);
    if (note == nullptr) return;
    const uint32_t next = note->Next;
    visit(*note, handle);
    GlobalUnlock(kv_HandleFrom<HGLOBAL>(handle));
    handle = next;
  }
}

int kv_AddNote(int n, uint32_t &handle, int &count) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return 0;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(NoteRecord));
  if (block == nullptr) return 0;
  auto *note = static_cast<NoteRecord *>(GlobalLock(block));
  note->TabStops = 8;
  note->Background = -1;
  std::strcpy(note->ButtonText, "Note");
  uint32_t last = 0;
  kv_ForEachNote(*doc, [&last](NoteRecord &, uint32_t each) { last = each; });
  handle = kv_HandleId(block);
  if (NoteRecord *previous = kv_NoteAt(last)) {
    previous->Next = handle;
    note->Prev = last;
    GlobalUnlock(kv_HandleFrom<HGLOBAL>(last));
  } else {
    doc->FirstNote = handle;
  }
  count = ++doc->NumNotes;
  note->Number = count;
  HWND window = n >= 1 && n <= kMaxDocuments ? g_DocumentWindows[n] : nullptr;
  if (kv_WindowExists(window)) {
    HWND button = CreateWindowExA(0, "BUTTON", "Note", WS_CHILD | BS_PUSHBUTTON, 0, 0, 0, 0, window,
                                  reinterpret_cast<HMENU>(static_cast<intptr_t>(kNoteButtonId)), g_hInstance, nullptr);
    note->ButtonWindow = kv_HandleId(button);
  }
  GlobalUnlock(block);
  return count;
}

void kv_RemoveNote(PlotDocument &doc, uint32_t handle, bool destroy_windows) {
  NoteRecord *note = kv_NoteAt(handle);
  if (note == nullptr) return;
  if (destroy_windows) {
    kv_DestroyWindowIfAlive(kv_HandleFrom<HWND>(note->PopupWindow));
    kv_DestroyWindowIfAlive(kv_HandleFrom<HWND>(note->ButtonWindow));
  }
  const uint32_t prev = note->Prev, next = note->Next;
  if (NoteRecord *before = kv_NoteAt(prev)) {
    before->Next = next;
    GlobalUnlock(kv_HandleFrom<HGLOBAL>(prev));
  } else {
    doc.FirstNote = next;
  }
  for (uint32_t h = next; h != 0;) {
    NoteRecord *after = kv_NoteAt(h);
    if (after == nullptr) break;
    if (h == next) after->Prev = prev;
    --after->Number;
    const uint32_t following = after->Next;
    GlobalUnlock(kv_HandleFrom<HGLOBAL>(h));
    h = following;
  }
  --doc.NumNotes;
  HGLOBAL block = kv_HandleFrom<HGLOBAL>(handle);
  GlobalUnlock(block);
  GlobalFree(block);
}
