#include "files/settings_notes.h"

#include <cstring>

#include "documents/document_table.h"
#include "support/text_utils.h"
#include "support/window_calls.h"
#include "text/note_chain.h"

inline namespace kv_files {

namespace {

std::vector<uint32_t> ChainHandles(const PlotDocument &doc) {
  std::vector<uint32_t> handles;
  kv_ForEachNote(doc, [&handles](const NoteRecord &, uint32_t handle) { handles.push_back(handle); });
  return handles;
}

// For each note A in chain order and each note B after it, while the document has more than one note: when
// merge(A, B) says so, B is unlinked and freed (its windows destroyed when destroy_windows is set).
void RemoveLaterNotes(PlotDocument &doc, bool destroy_windows, bool (*merge)(NoteRecord &a, NoteRecord &b)) {
  const std::vector<uint32_t> handles = ChainHandles(doc);
  std::vector<bool> removed(handles.size(), false);
  for (size_t i = 0; i < handles.size() && doc.NumNotes > 1; ++i) {
    for (size_t j = i + 1; !removed[i] && j < handles.size() && doc.NumNotes > 1; ++j) {
      if (removed[j]) continue;
      NoteRecord *a = kv_NoteAt(handles[i]);
      NoteRecord *b = kv_NoteAt(handles[j]);
      const bool remove = a != nullptr && b != nullptr && merge(*a, *b);
      GlobalUnlock(kv_HandleFrom<HGLOBAL>(handles[i]));
      GlobalUnlock(kv_HandleFrom<HGLOBAL>(handles[j]));
      if (!remove) continue;
      kv_RemoveNote(doc, handles[j], destroy_windows);
      removed[j] = true;
    }
  }
}

// Pass 1: a later note equal to an earlier one.
bool Duplicate(NoteRecord &a, NoteRecord &b) {
  if (a.PosX != b.PosX || a.PosY != b.PosY || a.PosZ != b.PosZ || a.Flags != b.Flags || a.Anchor != b.Anchor ||
      a.TabStops != b.TabStops || a.ArrowX != b.ArrowX || a.ArrowY != b.ArrowY || a.ArrowZ != b.ArrowZ ||
      a.Background != b.Background)
    return false;
  const int length = kv_TextLength(a.Text);
  return length > 0 && length == kv_TextLength(b.Text) && std::memcmp(a.Text, b.Text, length) == 0;
}

// Pass 2: a later automatic note of the same curve gives the earlier one its content and windows.
bool NewerNoteOfCurve(NoteRecord &a, NoteRecord &b) {
  if (a.CurveLink < 1 || a.CurveLink > kMaxCurves || a.CurveLink != b.CurveLink) return false;
  kv_DestroyWindowIfAlive(kv_HandleFrom<HWND>(a.PopupWindow));
  kv_DestroyWindowIfAlive(kv_HandleFrom<HWND>(a.ButtonWindow));
  const uint32_t prev = a.Prev, next = a.Next;
  const int32_t number = a.Number;
  uint8_t reserved[sizeof a.Reserved];
  std::memcpy(reserved, a.Reserved, sizeof reserved);
  a = b;
  a.Prev = prev;
  a.Next = next;
  a.Number = number;
  std::memcpy(a.Reserved, reserved, sizeof reserved);
  b.PopupWindow = b.ButtonWindow = 0;
  return true;
}

}  // namespace

void kv_AddSettingsNotes(int n, const std::vector<NoteRecord> &notes) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  for (const NoteRecord &read : notes) {
    uint32_t handle = 0;
    int count = 0;
    if (kv_AddNote(n, handle, count) == 0) break;
    NoteRecord *note = kv_NoteAt(handle);
    const uint32_t prev = note->Prev, next = note->Next, button = note->ButtonWindow;
    const int32_t number = note->Number;
    *note = read;
    note->Prev = prev;
    note->Next = next;
    note->Number = number;
    note->ButtonWindow = button;
    if ((note->Flags & kNoteButton) != 0 && (note->Flags & kNoteHidden) == 0)
      ShowWindow(kv_HandleFrom<HWND>(button), SW_SHOW);
    GlobalUnlock(kv_HandleFrom<HGLOBAL>(handle));
  }
  RemoveLaterNotes(*doc, true, Duplicate);
  RemoveLaterNotes(*doc, false, NewerNoteOfCurve);
}

}  // namespace kv_files
