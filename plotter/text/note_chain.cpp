/*
 * Keeps a document's notes as a doubly linked list of global memory blocks, addressed by 32-bit
 * handles. The document holds the first handle and the count, and the notes carry Next, Prev and a
 * running Number, which adding and removing keep in step with the chain. Records are reached
 * through kv_NoteAt, which locks the block, so a successful call needs a matching GlobalUnlock. A
 * note may also own a push button, which is subclassed with the frame's procedure and later sized
 * or shown from the record.
 */
#include "text/note_chain.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "documents/document_kinds.h"
#include "documents/document_table.h"
#include "support/program_setup.h"
#include "support/status_bar.h"
#include "support/window_calls.h"
#include "text/notes.h"

inline namespace kv_text {

WNDPROC g_NoteSubclassRoutine = nullptr;
WNDPROC g_NoteButtonProc = nullptr;
uint32_t g_MenuNote = 0;

namespace {

// Average character width and line height of the stock GUI font on the window's DC.
SIZE GuiFontCell(HWND window) {
  HDC dc = GetDC(window);
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  if (font == nullptr) font = GetStockObject(DEVICE_DEFAULT_FONT);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // The old font goes back in before the DC is released, so the stock font is not left selected.
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return SIZE{tm.tmAveCharWidth, tm.tmHeight + tm.tmExternalLeading};
}

void Subclass(HWND button) {
  if (g_NoteSubclassRoutine == nullptr) {
    winport_log("The note button has no menu or hover text: the frame's note button procedure is left out");
    return;
  }
  // The button's own procedure is saved before it is replaced, since the new one passes on to it
  // what it leaves. One global serves all buttons because they share the BUTTON class; subclassing
  // a button twice would store the new procedure as its own fallback.
  g_NoteButtonProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(button, GWLP_WNDPROC));
  SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_NoteSubclassRoutine));
}

HWND ButtonOf(const NoteRecord &note) {
  HWND button = kv_HandleFrom<HWND>(note.ButtonWindow);
  return kv_WindowExists(button) ? button : nullptr;
}

}  // namespace

NoteRecord *kv_NoteAt(uint32_t handle) {
  if (handle == 0) return nullptr;
  HGLOBAL block = kv_HandleFrom<HGLOBAL>(handle);
  // GlobalSize gives 0 for a handle it cannot resolve, so a dead handle and a block too small for
  // a record both end here.
  if (GlobalSize(block) < sizeof(NoteRecord)) return nullptr;
  return static_cast<NoteRecord *>(GlobalLock(block));
}

namespace {

// Visits each note of the chain with its handle, as Record (const or not), until the chain ends: the chain decides,
// not the count. A chain that comes back to a note it visited ends there.
template <typename Record>
void WalkNotes(const PlotDocument &doc, const std::function<void(Record &, uint32_t)> &visit) {
  std::unordered_set<uint32_t> visited;
  // insert reports false for a handle already in the set, which ends a circular chain before a
  // second visit.
  for (uint32_t handle = doc.FirstNote; handle != 0 && visited.insert(handle).second;) {
    Record *note = kv_NoteAt(handle);
    if (note == nullptr) return;
    // Next is taken before the visit, so a visitor that relinks its note does not redirect the
    // walk. The visitor must not free the note, which is unlocked afterwards.
    const uint32_t next = note->Next;
    visit(*note, handle);
    GlobalUnlock(kv_HandleFrom<HGLOBAL>(handle));
    handle = next;
  }
}

}  // namespace

void kv_ForEachNote(PlotDocument &doc, const std::function<void(NoteRecord &, uint32_t)> &visit) {
  WalkNotes<NoteRecord>(doc, visit);
}

void kv_ForEachNote(const PlotDocument &doc, const std::function<void(const NoteRecord &, uint32_t)> &visit) {
  WalkNotes<const NoteRecord>(doc, visit);
}

NoteRecord kv_NewNoteRecord() {
  NoteRecord note{};
  note.TabStops = 8;
  note.Background = -1;
  std::strcpy(note.ButtonText, "Note");
  return note;
}

bool kv_IsCurveKeyNote(const PlotDocument &doc, const NoteRecord &note) {
  return doc.DocumentKind == kKindXY && note.CurveLink >= 1 && note.CurveLink <= std::min(doc.NumCurves, kMaxCurves);
}

int kv_AddNote(int n, uint32_t &handle, int &count) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return 0;
  // On either early return nothing is linked, and handle and count keep the caller's values.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(NoteRecord));
  if (block == nullptr) return 0;
  auto *note = static_cast<NoteRecord *>(GlobalLock(block));
  *note = kv_NewNoteRecord();
  uint32_t last = 0;
  // Finds the tail while the new block is not yet linked. In an empty chain last stays 0,
  // kv_NoteAt(0) gives nullptr, and the new note becomes FirstNote.
  kv_ForEachNote(*doc, [&last](const NoteRecord &, uint32_t each) { last = each; });
  handle = kv_HandleId(block);
  if (NoteRecord *previous = kv_NoteAt(last)) {
    previous->Next = handle;
    note->Prev = last;
    GlobalUnlock(kv_HandleFrom<HGLOBAL>(last));
  } else {
    doc->FirstNote = handle;
  }
  count = ++doc->NumNotes;
  // Number is the position in the chain counted from 1: a note added to a chain of two gets 3.
  note->Number = count;
  // The range test comes before the index into g_DocumentWindows.
  HWND window = n >= 1 && n <= kMaxDocuments ? g_DocumentWindows[n] : nullptr;
  if (kv_WindowExists(window)) {
    const SIZE cell = GuiFontCell(window);
    // Without WS_VISIBLE the button starts hidden. A cell of 6 by 13 pixels gives a button of 48
    // by 22, as 13 * 7 / 4 is cut to 22.
    HWND button =
        CreateWindowExA(0, "BUTTON", "Note", WS_CHILD | BS_PUSHBUTTON, 0, 0, 8 * cell.cx, cell.cy * 7 / 4, window,
                        reinterpret_cast<HMENU>(static_cast<intptr_t>(kNoteButtonId)), kv_Setup().Instance, nullptr);
    if (button != nullptr && kv_StatusFont() != nullptr)
      SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(kv_StatusFont()), FALSE);
    if (button != nullptr) Subclass(button);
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
  // Both links are copied while the record is still there; the neighbours are joined through these
  // copies.
  const uint32_t prev = note->Prev, next = note->Next;
  if (NoteRecord *before = kv_NoteAt(prev)) {
    before->Next = next;
    GlobalUnlock(kv_HandleFrom<HGLOBAL>(prev));
  } else {
    doc.FirstNote = next;
  }
  // Walks to the end of the chain because all later notes move up one number, while only the
  // direct successor gets a new Prev. Removing note 2 of 4 turns 3 and 4 into 2 and 3, and the new
  // 2 points back to note 1.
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
  // The lock taken at the top is released before the block is freed.
  GlobalUnlock(block);
  GlobalFree(block);
}

void kv_DeleteNote(int n, uint32_t handle) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || handle == 0) return;
  kv_RemoveNote(*doc, handle, true);
  // Compares the handle's value only, as the record is already gone.
  if (g_CurrentNote == handle) g_CurrentNote = 0;
}

uint32_t kv_FindNote(int n, int k) {
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || k < 1 || doc->NumNotes < 1) return 0;
  uint32_t found = 0;
  int number = 0;
  kv_ForEachNote(*doc, [&](const NoteRecord &, uint32_t handle) {
    // Counts positions along the chain and does not read Number, so the result follows the links
    // alone.
    if (++number == k) found = handle;
  });
  return found;
}

void kv_SizeNoteButton(const NoteRecord &note) {
  HWND button = ButtonOf(note);
  if (button == nullptr) return;
  const SIZE cell = GuiFontCell(button);
  const void *nul = std::memchr(note.ButtonText, '\0', sizeof note.ButtonText);
  // n includes the NUL: "Note" gives 5 and a width of 8 average characters, the same as kv_AddNote
  // creates.
  const int n = nul != nullptr ? static_cast<int>(static_cast<const char *>(nul) - note.ButtonText) + 1 : 0;
  SetWindowPos(button, nullptr, 0, 0, cell.cx * (n + 3), cell.cy * 7 / 4, SWP_NOMOVE | SWP_NOZORDER);
  // One byte longer than ButtonText and zero-filled, so the caption is terminated even when the
  // text fills its whole array.
  char caption[sizeof note.ButtonText + 1] = {};
  std::memcpy(caption, note.ButtonText, sizeof note.ButtonText);
  SetWindowTextA(button, caption);
}

void kv_ShowNoteButton(const NoteRecord &note, bool show) {
  if (HWND button = ButtonOf(note)) ShowWindow(button, show ? SW_SHOW : SW_HIDE);
}

}  // namespace kv_text
