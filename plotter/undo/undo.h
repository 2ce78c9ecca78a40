// Undo and redo: before a change, the parts of a document it touches are kept in a snapshot file; Undo puts the
// newest snapshot back and keeps the state it replaces for Redo. Each document has an undo book and a redo book,
// rings of 100 entries with the action names the Edit menu shows.
#ifndef KORVEX_UNDO_UNDO_H
#define KORVEX_UNDO_UNDO_H

#include <cstdint>
#include <string>

#include "documents/plot_document.h"

inline namespace kv_undo {

// UndoKind bits; kUndoSettingsFile stands alone.
enum UndoKind : int32_t {
  kUndoRecord = 1,
  kUndoData = 2,
  kUndoSettingsFile = 4,
  kUndoColors = 8,
  kUndoNotes = 32,
  kUndoLabels = 64,
  kUndoDataChange = 99,
};

constexpr int kUndoSlots = 100;

struct UndoBook {
  char ActionNames[kUndoSlots][64];  // NUL-terminated, blank-padded
  int32_t Kinds[kUndoSlots];         // 0: no entry
  int32_t Count;                     // entries taken since the book was emptied, less those consumed
};

// The undo and redo entries of every document.
struct UndoHistory {
  UndoBook UndoBooks[kMaxDocuments + 1];  // [1..32]
  UndoBook RedoBooks[kMaxDocuments + 1];
};
UndoHistory &kv_UndoHistory();

// Takes an undo snapshot of document n before a change and forgets its redo entries; nothing in command mode.
void kv_UndoSaveState(int n, int kind, const char *name);
// Undo and Redo of document n.
void kv_UndoStep(int n);
void kv_RedoStep(int n);
// Forgets the newest undo entry without restoring it.
void kv_UndoDropLast(int n);
// Forgets every redo entry of document n.
void kv_RedoDeleteAll(int n);
// Deletes every snapshot file of document n and empties both its books.
void kv_UndoPurgeFiles(int n);

// The Edit menu's texts for document n: "&Undo <name>\tCtrl+Z" (enabled) or "&Undo\tCtrl+Z" (greyed), and the same
// for Redo with Ctrl+Y. The frame's menu update calls them.
std::string kv_UndoMenuText(int n, bool &enabled);
std::string kv_RedoMenuText(int n, bool &enabled);

}  // namespace kv_undo

#endif
