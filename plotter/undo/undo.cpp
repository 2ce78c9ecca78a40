/*
 * Steps a document back and forth by moving entries between its two rings, each entry being a slot
 * in a book plus a file on disk. Undo and redo mirror each other: the present state goes into the
 * opposite book first, then the newest entry is restored. The books live in one global table
 * indexed by document number, and the calls that take a number check it before touching the table.
 * A new change empties the redo book.
 */
#include "undo/undo.h"

#include <dirent.h>
#include <fnmatch.h>

#include <cstdio>
#include <cstring>

#include "support/command_mode.h"
#include "support/program_setup.h"
#include "support/menu_state.h"
#include "undo/snapshot_file.h"

inline namespace kv_undo {

namespace {

constinit UndoHistory g_UndoHistory{};

}  // namespace

UndoHistory &kv_UndoHistory() { return g_UndoHistory; }

namespace {

bool Valid(int n) { return n >= 1 && n <= kMaxDocuments; }

// Needs Count above 0. Count runs past the ring size: with 101 entries taken the newest is in slot
// 0, in place of the first.
int NewestSlot(const UndoBook &book) { return (book.Count - 1) % kUndoSlots; }

// The newest entry's name, without the padding.
std::string NewestName(const UndoBook &book) {
  const char *name = book.ActionNames[NewestSlot(book)];
  return std::string(name, strnlen(name, sizeof book.ActionNames[0]));
}

void Empty(UndoBook &book) { book = UndoBook{}; }

void DeleteAll(int n, bool redo, UndoBook &book) {
  while (book.Count > 0) {
    std::remove(kv_SnapshotPath(n, redo, NewestSlot(book)).c_str());
    --book.Count;
  }
}

// Deletes the folder's files of document n, "undoNN*.bin" and "redoNN*.bin" in any letter case, in one look.
void DeleteMatching(int n) {
  DIR *folder = opendir(kv_Setup().UndoFolder);
  if (folder == nullptr) return;
  char undo[32], redo[32];
  // The two-digit number keeps document 1 apart from 10: undo01*.bin does not match undo1000.bin.
  std::snprintf(undo, sizeof undo, "undo%02d*.bin", n);
  std::snprintf(redo, sizeof redo, "redo%02d*.bin", n);
  while (const dirent *entry = readdir(folder))
    if (fnmatch(undo, entry->d_name, FNM_CASEFOLD) == 0 || fnmatch(redo, entry->d_name, FNM_CASEFOLD) == 0)
      std::remove((std::string(kv_Setup().UndoFolder) + entry->d_name).c_str());
  closedir(folder);
}

std::string MenuText(const UndoBook &book, const char *item, const char *keys, bool &enabled) {
  enabled = book.Count > 0;
  return enabled ? std::string(item) + " " + NewestName(book) + "\t" + keys : std::string(item) + "\t" + keys;
}

}  // namespace

void kv_UndoSaveState(int n, int kind, const char *name) {
  if (g_CommandMode != 0 || !Valid(n)) return;
  kv_UndoWriteSnapshot(n, false, g_UndoHistory.UndoBooks[n], kind, name);
  DeleteAll(n, true, g_UndoHistory.RedoBooks[n]);
}

void kv_UndoStep(int n) {
  if (!Valid(n) || g_UndoHistory.UndoBooks[n].Count <= 0) return;
  const UndoBook &undo = g_UndoHistory.UndoBooks[n];
  // Must precede the restore, which overwrites the state saved here and consumes the entry that
  // supplies kind and name.
  kv_UndoWriteSnapshot(n, true, g_UndoHistory.RedoBooks[n], undo.Kinds[NewestSlot(undo)], NewestName(undo).c_str());
  kv_UndoRestoreSnapshot(n, false, g_UndoHistory.UndoBooks[n]);
}

void kv_RedoStep(int n) {
  if (!Valid(n) || g_UndoHistory.RedoBooks[n].Count <= 0) return;
  const UndoBook &redo = g_UndoHistory.RedoBooks[n];
  // Writes to the undo book directly, since kv_UndoSaveState would delete the redo entries still
  // to be stepped through.
  kv_UndoWriteSnapshot(n, false, g_UndoHistory.UndoBooks[n], redo.Kinds[NewestSlot(redo)], NewestName(redo).c_str());
  kv_UndoRestoreSnapshot(n, true, g_UndoHistory.RedoBooks[n]);
}

void kv_UndoDropLast(int n) {
  if (!Valid(n) || g_UndoHistory.UndoBooks[n].Count <= 0) return;
  UndoBook &book = g_UndoHistory.UndoBooks[n];
  const int slot = NewestSlot(book);
  std::remove(kv_SnapshotPath(n, false, slot).c_str());
  std::memset(book.ActionNames[slot], 0, sizeof book.ActionNames[slot]);
  book.Kinds[slot] = 0;
  --book.Count;
  // Count can outlast the ring's contents. After 101 saves and 100 drops it is 1, yet slot 0 was
  // cleared by the first drop, so a kind of 0 here means nothing is left.
  if (book.Count > 0 && book.Kinds[NewestSlot(book)] == 0) {
    std::memset(book.ActionNames[NewestSlot(book)], 0, sizeof book.ActionNames[0]);
    book.Count = 0;
  }
  kv_UpdateMenus();
}

void kv_RedoDeleteAll(int n) {
  if (Valid(n)) DeleteAll(n, true, g_UndoHistory.RedoBooks[n]);
}

void kv_UndoPurgeFiles(int n) {
  if (!Valid(n)) return;
  DeleteMatching(n);
  Empty(g_UndoHistory.UndoBooks[n]);
  Empty(g_UndoHistory.RedoBooks[n]);
}

std::string kv_UndoMenuText(int n, bool &enabled) {
  static const UndoBook kNone{};
  return MenuText(Valid(n) ? g_UndoHistory.UndoBooks[n] : kNone, "&Undo", "Ctrl+Z", enabled);
}

std::string kv_RedoMenuText(int n, bool &enabled) {
  static const UndoBook kNone{};
  return MenuText(Valid(n) ? g_UndoHistory.RedoBooks[n] : kNone, "&Redo", "Ctrl+Y", enabled);
}

}  // namespace kv_undo
