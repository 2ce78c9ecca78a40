/*
 * Carries out note menu commands on the note whose handle waits in g_MenuNote. kv_NoteCommand
 * takes the handle and clears it, finds the document that owns the note, and then either opens the
 * dialog or lets Change save the undo state, edit the record and redraw. One menu therefore serves
 * one command.
 */
#include "menucommands/note_commands.h"

#include "commands/active_document.h"
#include "documents/document_table.h"
#include "notedialogs/note_dialog.h"
#include "support/document_refresh.h"
#include "support/menu_state.h"
#include "support/preferences.h"
#include "text/note_chain.h"
#include "undo/undo.h"

inline namespace kv_menucommands {

namespace {

// The document whose chain holds the note; 0 none.
int DocumentOfNote(uint32_t handle) {
  for (int n = 1; n <= kMaxDocuments; ++n) {
    const PlotDocument *doc = kv_Document(n);
    bool found = false;
    if (doc != nullptr)
      kv_ForEachNote(*doc, [&](const NoteRecord &, uint32_t each) { found = found || each == handle; });
    if (found) return n;
  }
  return 0;
}

constexpr int32_t kAnchorKeep = 0x70000000;  // bits 28-30, cleared by every anchor change

const char *ActionName(int id) {
  switch (id) {
    case kNoteFrame: return "Note frame";
    case kNoteOpaqueCommand: return "Note opacity";
    case kNoteButtonActivated: return "Note button";
    case kNoteHide: return "Hide note";
    case kNoteVerticalCommand: return "Note orientation";
    default: return "Note alignment";
  }
}

// Expects a document number and a handle that DocumentOfNote has just matched, since both are used
// without a null test. The record stays locked from kv_NoteAt to GlobalUnlock, so each case must
// leave by break.
void Change(int n, uint32_t handle, int id) {
  if (g_AllowUndo != 0) kv_UndoSaveState(n, kUndoNotes, ActionName(id));
  NoteRecord &note = *kv_NoteAt(handle);
  switch (id) {
    case kNoteFrame: note.Flags ^= kNoteFramed; break;
    case kNoteOpaqueCommand: note.Flags ^= kNoteOpaque; break;
    case kNoteButtonActivated:
      note.Flags ^= kNoteButton;
      // The mask tests two bits at once: the button shows only with kNoteButton set and
      // kNoteHidden clear.
      kv_ShowNoteButton(note, (note.Flags & (kNoteButton | kNoteHidden)) == kNoteButton);
      break;
    case kNoteHide:
      note.Flags ^= kNoteHidden;
      if ((note.Flags & kNoteHidden) != 0) kv_ShowNoteButton(note, false);
      break;
    case kNoteVerticalCommand: note.Flags ^= kNoteVertical; break;
    default:
      // Bits 0-1 hold the horizontal choice and bits 2-3 the vertical one, and each is replaced
      // without touching the other: 4396 stores 1, 4399 stores 4 * 1 = 4, and both together give
      // 5.
      if (id < kNoteAnchorTop)
        note.Anchor = (note.Anchor & ~(3 | kAnchorKeep)) | (id - kNoteAnchorLeft);
      else
        note.Anchor = (note.Anchor & ~(12 | kAnchorKeep)) | 4 * (id - kNoteAnchorTop);
      break;
  }
  GlobalUnlock(kv_HandleFrom<HGLOBAL>(handle));
  kv_Document(n)->Changed = 1;
  if (g_AllowUndo != 0) kv_UpdateMenus();
  kv_RefreshDocument(n);
}

}  // namespace

bool kv_NoteCommand(HWND frame, int id) {
  const bool toggle = id >= kNoteFrame && id <= kLastNoteCommand && id != kNoteButtonId;
  if (id != kNoteEdit && id != kNoteFont && !toggle) return false;
  const uint32_t handle = g_MenuNote;
  g_MenuNote = 0;
  if (id == kNoteFont) return false;
  // The handle is looked up in the present chains before it is locked, so a note that left its
  // chain after the menu opened gives 0.
  const int n = handle != 0 ? DocumentOfNote(handle) : 0;
  if (id == kNoteEdit) {
    const NoteRecord *note = n != 0 ? kv_NoteAt(handle) : nullptr;
    // Copied out while the record is locked, so the lock is not held while the dialog is opened.
    const int number = note != nullptr ? note->Number : 0;
    if (note != nullptr) GlobalUnlock(kv_HandleFrom<HGLOBAL>(handle));
    if (n != 0) g_ActiveDocument = n;
    kv_OpenNoteDialog(g_ActiveDocument, frame, number);
    return true;
  }
  if (handle == 0) return true;
  if (n == 0) {
    winport_log("Note command %d: the note of the menu is gone", id);
    return true;
  }
  Change(n, handle, id);
  return true;
}

}  // namespace kv_menucommands
