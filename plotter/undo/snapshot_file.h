// The snapshot files of the undo and redo books.
#ifndef KORVEX_UNDO_SNAPSHOT_FILE_H
#define KORVEX_UNDO_SNAPSHOT_FILE_H

#include <string>

#include "undo/undo.h"

inline namespace kv_undo {

// "<folder>undoNNSS.bin" or "<folder>redoNNSS.bin" of document n and slot s.
std::string kv_SnapshotPath(int n, bool redo, int slot);

// Records a new entry in the book of document n and writes its file.
void kv_UndoWriteSnapshot(int n, bool redo, UndoBook &book, int kind, const char *name);
// Restores document n from the newest entry of the book, consumes the entry and deletes its file.
void kv_UndoRestoreSnapshot(int n, bool redo, UndoBook &book);

}  // namespace kv_undo

#endif
