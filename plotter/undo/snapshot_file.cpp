/*
 * Saves parts of a document to snapshot files and puts them back, for undo and redo alike. An
 * UndoBook counts the snapshots, and its count modulo kUndoSlots picks the file, so a new snapshot
 * overwrites the oldest once the slots are used up. The bits in kind choose which sections a file
 * holds; these are raw memory without tags or version, so the write and read functions must agree
 * on order, sizes and conditions. A restore takes the newest slot, merges the sections into the
 * live document while keeping its own memory blocks and handles, then deletes the file and steps
 * the book back.
 */
#include "undo/snapshot_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "axes/date_text.h"
#include "axes/length_units.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "files/color_table.h"
#include "files/file_dialog_hook.h"
#include "files/settings_file.h"
#include "heldpictures/held_pictures.h"
#include "preferences/general_options.h"
#include "preferences/preference_values.h"
#include "support/command_mode.h"
#include "support/document_refresh.h"
#include "support/program_setup.h"
#include "support/menu_state.h"
#include "support/number_utils.h"
#include "support/preferences.h"
#include "text/note_chain.h"
#include "text/notes.h"
#include "support/messages.h"
#include "support/frame_link.h"
#include "files/picture_files.h"
#include "support/loop_hold.h"

inline namespace kv_undo {

namespace {

// The program-wide options kept with every record snapshot, in file order: the general options, then three more.
std::vector<int32_t *> OptionBlock() {
  // The pointers lead to the live options. WriteSections and ReadRecord both walk this list, so an
  // option added here enters both sides at the same place.
  const auto general = kv_GeneralOptions();
  std::vector<int32_t *> block(general.begin(), general.end());
  ProgramPreferences &p = g_Preferences;
  block.insert(block.end(), {&p.AntiAliasMaxPoints, &g_LengthUnit, &p.MaxHeaderLines});
  return block;
}

// Borrows the open file and does not close it. A short write clears ok_ for good, so callers can
// write a whole run of sections and ask once at the end.
class SnapshotWriter {
 public:
  explicit SnapshotWriter(std::FILE *file) : file_(file) {}
  void Bytes(const void *data, size_t size) {
    if (size > 0 && std::fwrite(data, 1, size, file_) != size) ok_ = false;
  }
  void Int(int32_t value) { Bytes(&value, sizeof value); }
  bool ok() const { return ok_; }

 private:
  std::FILE *file_;
  bool ok_ = true;
};

// Counterpart of SnapshotWriter, with the same lasting failure flag: after one short read Bytes
// keeps returning false, even where a later read succeeds.
class SnapshotReader {
 public:
  explicit SnapshotReader(std::FILE *file) : file_(file) {}
  bool Bytes(void *data, size_t size) {
    if (size > 0 && std::fread(data, 1, size, file_) != size) ok_ = false;
    return ok_;
  }
  int32_t Int() {
    // Starts at 0 so that a read at the end of the file yields 0 and not a stray value; ok() tells
    // that apart from a stored 0.
    int32_t value = 0;
    Bytes(&value, sizeof value);
    return value;
  }
  bool ok() const { return ok_; }

 private:
  std::FILE *file_;
  bool ok_ = true;
};

int Stride(const PlotDocument &d) { return kv_ValuesPerNode(d.DocumentKind); }

// No counts are written with the blocks. ReadData takes them from the document, so at restore time
// the document must hold the counts it had here, which the record section supplies when it is
// included.
void WriteData(SnapshotWriter &w, const PlotDocument &d) {
  switch (d.DocumentKind) {
    case kKindGrid:
      // The grid counts are intervals, so there is one more node each way: 10 by 5 gives 11 * 6 =
      // 66 doubles, 528 bytes.
      if (d.GridData != nullptr && d.GridNx > 0) w.Bytes(d.GridData, sizeof(double) * (d.GridNx + 1) * (d.GridNy + 1));
      return;
    case kKindScattered:
    case kKindXYZV:
      if (d.PointData != nullptr && d.NumNodes > 0) w.Bytes(d.PointData, sizeof(double) * Stride(d) * d.NumNodes);
      if (d.TriangleData != nullptr && d.NumTriangles > 0) {
        w.Bytes(d.TriangleData, sizeof(MeshTriangle) * d.NumTriangles);
        // Hull segments go out only together with triangles; ReadData nests its tests the same
        // way.
        if (d.HullData != nullptr && d.NumHullSegments > 0)
          w.Bytes(d.HullData, sizeof(HullSegment) * d.NumHullSegments);
      }
      if (d.BorderData != nullptr && d.NumBorderPoints > 0)
        w.Bytes(d.BorderData, sizeof(double) * 2 * d.NumBorderPoints);
      return;
    case kKindXYZSets:
    case kKindXYZVSets:
      if (d.PointData != nullptr && d.NumNodes > 0 && d.NumCurves > 0)
        w.Bytes(d.PointData, sizeof(double) * Stride(d) * d.NumNodes * d.NumCurves);
      return;
    default:
      if (d.XData == nullptr || d.CurvePoints <= 0 || d.CurveCapacity <= 0) return;
      // Curves count from 1, and only the points in use are stored: 30 points in a curve with room
      // for 100 take 240 bytes for X and then 240 for Y.
      for (int k = 1; k <= std::min(d.NumCurves, d.CurveCapacity); ++k) {
        const int points = std::min(d.NumPoints[k], d.CurvePoints);
        if (points <= 0) continue;
        w.Bytes(&kv_X(d, 1, k), sizeof(double) * points);
        w.Bytes(&kv_Y(d, 1, k), sizeof(double) * points);
      }
  }
}

// Allocates each block from the counts in d before filling it; n and d must be the same document.
// The allocators' result is not looked at: a pointer that is still null skips the read of its
// block.
bool ReadData(SnapshotReader &r, int n, PlotDocument &d) {
  int result = 0;
  switch (d.DocumentKind) {
    case kKindGrid:
      kv_AllocGridArray(n, result);
      return d.GridNx <= 0 || d.GridData == nullptr ||
             r.Bytes(d.GridData, sizeof(double) * (d.GridNx + 1) * (d.GridNy + 1));
    case kKindScattered:
    case kKindXYZV:
      kv_AllocPointArray(n, 1, result);
      if (d.NumNodes > 0 && d.PointData != nullptr) r.Bytes(d.PointData, sizeof(double) * Stride(d) * d.NumNodes);
      if (d.NumTriangles > 0) {
        kv_AllocTriangleArrays(n, result);
        if (d.TriangleData != nullptr) r.Bytes(d.TriangleData, sizeof(MeshTriangle) * d.NumTriangles);
        if (d.NumHullSegments > 0 && d.HullData != nullptr)
          r.Bytes(d.HullData, sizeof(HullSegment) * d.NumHullSegments);
      }
      if (d.NumBorderPoints > 0) {
        kv_AllocBorderArray(n, result);
        if (d.BorderData != nullptr) r.Bytes(d.BorderData, sizeof(double) * 2 * d.NumBorderPoints);
      }
      return r.ok();
    case kKindXYZSets:
    case kKindXYZVSets:
      kv_AllocPointArray(n, d.NumCurves, result);
      return d.NumNodes <= 0 || d.NumCurves <= 0 || d.PointData == nullptr ||
             r.Bytes(d.PointData, sizeof(double) * Stride(d) * d.NumNodes * d.NumCurves);
    default:
      kv_AllocCurveArrays(n, result);
      if (d.XData == nullptr || d.CurvePoints <= 0 || d.CurveCapacity <= 0) return true;
      for (int k = 1; k <= std::min(d.NumCurves, d.CurveCapacity); ++k) {
        // The same limit as in WriteData; a different one would shift every curve after this.
        const int points = std::min(d.NumPoints[k], d.CurvePoints);
        if (points <= 0) continue;
        r.Bytes(&kv_X(d, 1, k), sizeof(double) * points);
        r.Bytes(&kv_Y(d, 1, k), sizeof(double) * points);
      }
      return r.ok();
  }
}

// The record goes first because it carries the counts and the document kind that ReadData needs
// later in the same file.
void WriteSections(SnapshotWriter &w, int kind, PlotDocument &d) {
  FileListState &file_list = kv_FileList();
  if (kind & kUndoRecord) {
    for (int32_t *option : OptionBlock()) w.Int(*option);
    // The cast keeps a character above 127 from being stored as a negative number.
    w.Int(static_cast<unsigned char>(g_DecimalSymbol[0]));
    for (int32_t value : {file_list.FileListView, file_list.FileListSortBy, file_list.FileListSortDescending})
      w.Int(value);
    // The whole structure goes out as it lies in memory, pointers and handles included, so a file
    // fits only a program with the same layout. ReadRecord replaces the pointers and handles.
    w.Bytes(&d, sizeof d);
  }
  if (kind & kUndoNotes) {
    // ReadNotes reads exactly this many records, so NumNotes must match the notes that
    // kv_ForEachNote visits.
    w.Int(d.NumNotes);
    kv_ForEachNote(d, [&w](const NoteRecord &note, uint32_t) { w.Bytes(&note, sizeof note); });
  }
  if (kind & kUndoLabels) {
    // Without a block both numbers are written as 0, which makes ReadLabels leave the document
    // without labels.
    const int labels = d.LabelData != nullptr ? std::min(d.NumPointLabels, d.PointLabelCapacity) : 0;
    w.Int(labels);
    w.Int(d.LabelData != nullptr ? d.PointLabelCapacity : 0);
    if (labels > 0) w.Bytes(d.LabelData, sizeof(PointLabel) * labels);
  }
  if (kind & kUndoData) WriteData(w, d);
  if (kind & kUndoColors) {
    for (int32_t value : {d.bkColor, d.bkPlotColor, d.GridColor, d.AxisColor}) w.Int(value);
    // Element 0 is skipped since curves count from 1. All kMaxCurves entries are stored however
    // many curves there are, so the section has a fixed size.
    w.Bytes(d.CurveColor + 1, sizeof(int32_t) * kMaxCurves);
  }
}

// Overwrites the document with the stored record, then takes back from a copy of the live one
// whatever belongs to memory and windows that exist now.
void ReadRecord(SnapshotReader &r, PlotDocument &d, int kind) {
  FileListState &file_list = kv_FileList();
  // Has to come before the record is overwritten, because the picture handles are kept in it.
  kv_DeleteDocumentPictures(d);
  for (int32_t *option : OptionBlock()) *option = r.Int();
  g_DecimalSymbol[0] = static_cast<char>(r.Int());
  g_DecimalSymbol[1] = '\0';
  for (int32_t *value : {&file_list.FileListView, &file_list.FileListSortBy, &file_list.FileListSortDescending})
    *value = r.Int();
  PlotDocument live = d;
  if (!r.Bytes(&d, sizeof d)) {
    // A short read may have filled part of the structure, so the copy puts it back whole.
    d = live;
    return;
  }
  // The stored addresses and handles date from when the snapshot was written, and the blocks may
  // have been freed or moved since. The live ones are kept; the data and label readers replace
  // them if their sections follow.
  d.XData = live.XData, d.YData = live.YData, d.GridData = live.GridData, d.PointData = live.PointData;
  d.TriangleData = live.TriangleData, d.HullData = live.HullData, d.BorderData = live.BorderData;
  d.LabelData = live.LabelData;
  d.XDataHandle = live.XDataHandle, d.YDataHandle = live.YDataHandle, d.GridDataHandle = live.GridDataHandle;
  d.PointDataHandle = live.PointDataHandle, d.TriangleDataHandle = live.TriangleDataHandle;
  d.HullDataHandle = live.HullDataHandle, d.BorderDataHandle = live.BorderDataHandle;
  // The note chain stays the live one here; ReadNotes rebuilds it when the snapshot has notes.
  d.LabelDataHandle = live.LabelDataHandle, d.FirstNote = live.FirstNote, d.NumNotes = live.NumNotes;
  d.Palette = live.Palette, d.Settled.PlotBitmap = live.Settled.PlotBitmap;
  // Sizes that describe the live blocks stay with them unless the snapshot brings the blocks too.
  if ((kind & kUndoLabels) == 0) d.NumPointLabels = live.NumPointLabels, d.PointLabelCapacity = live.PointLabelCapacity;
  // A record saved with 500 nodes but restored over a live block of 200 would otherwise send later
  // loops past the block's end.
  if ((kind & kUndoData) == 0) {
    d.CurveCapacity = live.CurveCapacity, d.CurvePoints = live.CurvePoints, d.NumCurves = live.NumCurves;
    std::memcpy(d.NumPoints, live.NumPoints, sizeof d.NumPoints);
    d.GridNx = live.GridNx, d.GridNy = live.GridNy, d.NumNodes = live.NumNodes, d.NumTriangles = live.NumTriangles;
    d.NumHullSegments = live.NumHullSegments, d.NumBorderPoints = live.NumBorderPoints;
    d.DocumentKind = live.DocumentKind;
  }
  // The stored picture handles are stale. Zero means no picture until LoadPictures has run.
  d.Background.ImageHandle = 0;
  for (int i = 1; i <= kMaxPlacedImages; ++i) d.Settled.PlacedImages[i].ImageHandle = 0;
}

// The record's pictures come back by their paths. Loading one runs the message loop, which may paint the document:
// it is loaded once every section has been read, so a paint meanwhile draws a whole document (without pictures).
void LoadPictures(PlotDocument &d) {
  // The length is bounded by the field, so a path that fills it without a terminator is still read
  // correctly.
  const std::string background(d.Background.ImagePath, strnlen(d.Background.ImagePath, sizeof d.Background.ImagePath));
  if (!background.empty()) kv_GetDIB_(kv_ActiveOwner(), d.Background.ImageHandle, background.c_str());
  // Slots past the count are not the document's pictures: nothing draws or frees them.
  for (int i = 1; i <= std::min(d.NumPlacedImages, kMaxPlacedImages); ++i) {
    PlacedImage &image = d.Settled.PlacedImages[i];
    image.ImageHandle = image.ImagePath[0] != '\0' ? kv_LoadPlacedPicture(kv_ActiveOwner(), image) : 0;
  }
}

// Replaces all notes of the document. Each stored record is poured into a newly added note, which
// supplies its own links, number and button window.
void ReadNotes(SnapshotReader &r, int n) {
  const int count = r.Int();
  kv_DeleteAllNotes(n);
  for (int i = 0; i < count && r.ok(); ++i) {
    NoteRecord stored{};
    if (!r.Bytes(&stored, sizeof stored)) return;
    uint32_t handle = 0;
    int notes = 0;
    // The record has already been read, so skipping a note that cannot be added leaves the file at
    // the start of the next one.
    if (kv_AddNote(n, handle, notes) == 0) continue;
    NoteRecord *note = kv_NoteAt(handle);
    // Saved before the assignment below: the stored links and button handle belong to notes that
    // were just deleted, and using them would break the new chain.
    const uint32_t prev = note->Prev, next = note->Next, button = note->ButtonWindow;
    const int32_t number = note->Number;
    *note = stored;
    note->Prev = prev, note->Next = next, note->ButtonWindow = button, note->Number = number;
    note->PopupWindow = 0;
    // The button follows the stored flags, which may differ from what kv_AddNote set up.
    if ((note->Flags & kNoteHasText) != 0)
      ShowWindow(kv_HandleFrom<HWND>(button), (note->Flags & kNoteButton) != 0 ? SW_SHOW : SW_HIDE);
    // Comes after the last use of note, since the pointer to a moveable block must not be used
    // once it is unlocked.
    GlobalUnlock(kv_HandleFrom<HGLOBAL>(handle));
  }
}

// false when the label block cannot be had: the sections after it are not read.
bool ReadLabels(SnapshotReader &r, PlotDocument &d) {
  // The two are initialised from left to right, matching the order in which WriteSections puts
  // them.
  const int count = r.Int(), capacity = r.Int();
  if (d.LabelDataHandle != 0) {
    HGLOBAL block = kv_HandleFrom<HGLOBAL>(d.LabelDataHandle);
    GlobalUnlock(block);
    GlobalFree(block);
  }
  // Cleared before the new block is requested, so each early return below leaves an empty but
  // consistent label table.
  d.LabelData = nullptr;
  d.LabelDataHandle = 0;
  d.NumPointLabels = d.PointLabelCapacity = 0;
  if (capacity <= 0) return r.ok();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(PointLabel) * static_cast<size_t>(capacity));
  if (block == nullptr) return false;
  d.LabelDataHandle = kv_HandleId(block);
  d.LabelData = static_cast<PointLabel *>(GlobalLock(block));
  d.PointLabelCapacity = capacity;
  // The block is sized by capacity, so a count beyond it is refused and the table stays empty.
  if (count > 0 && count <= capacity) {
    d.NumPointLabels = count;
    r.Bytes(d.LabelData, sizeof(PointLabel) * count);
  }
  return r.ok();
}

void ReadColors(SnapshotReader &r, PlotDocument &d) {
  for (int32_t *value : {&d.bkColor, &d.bkPlotColor, &d.GridColor, &d.AxisColor}) *value = r.Int();
  // ReadRecord keeps the live palette, which still has the previous colors, so it is rebuilt from
  // the restored ones. After a short read it is left as it is.
  if (r.Bytes(d.CurveColor + 1, sizeof(int32_t) * kMaxCurves)) kv_RebuildPalette(d);
}

// Frees the newest slot and notices when a wrapped ring has run out. With 10 slots and a count of
// 13, ten snapshots exist; after ten restores the count is 3, but slot 2 was the first one used up
// and is already 0, so the count drops to 0.
void Consume(UndoBook &book, int slot) {
  book.Kinds[slot] = 0;
  --book.Count;
  if (book.Count > 0 && book.Kinds[(book.Count - 1) % kUndoSlots] == 0) book.Count = 0;
}

}  // namespace

// Document 3, slot 7 gives undo0307.bin or redo0307.bin. Nothing is put between folder and name,
// so UndoFolder must end with a separator.
std::string kv_SnapshotPath(int n, bool redo, int slot) {
  char path[512];
  std::snprintf(path, sizeof path, "%s%s%02d%02d.bin", kv_Setup().UndoFolder, redo ? "redo" : "undo", n, slot);
  return path;
}

void kv_UndoWriteSnapshot(int n, bool redo, UndoBook &book, int kind, const char *name) {
  PlotDocument *doc = kv_Document(n);
  if (g_CommandMode != 0 || doc == nullptr) return;
  // A settings file has its own format and cannot share a snapshot with other sections, so a mixed
  // request is ignored. This and the test above come before the book is touched.
  if ((kind & kUndoSettingsFile) != 0 && kind != kUndoSettingsFile) return;
  // With 10 slots and a count of 12 this takes slot 2 and leaves the count at 13; the snapshot
  // that was in slot 2 is given up.
  const int slot = book.Count++ % kUndoSlots;
  std::memset(book.ActionNames[slot], ' ', sizeof book.ActionNames[slot]);
  // One byte is held back for the terminator, so a long name is cut to fit.
  const size_t length = std::min(std::strlen(name), sizeof book.ActionNames[slot] - 1);
  std::memcpy(book.ActionNames[slot], name, length);
  book.ActionNames[slot][length] = '\0';
  book.Kinds[slot] = kind;
  // The call fails when the folder already exists, which does no harm, so its result is not
  // examined.
  mkdir(kv_Setup().UndoFolder, 0700);
  const std::string path = kv_SnapshotPath(n, redo, slot);
  if (kind == kUndoSettingsFile) {
    kv_SaveSettingsFile(n, path.c_str());
    return;
  }
  std::FILE *file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  SnapshotWriter writer(file);
  WriteSections(writer, kind, *doc);
  // fclose stands first so that the file is closed in either case. Buffered bytes may reach the
  // disk only then, so its result counts as part of the writing.
  const bool written = std::fclose(file) == 0 && writer.ok();
  if (!written) std::remove(path.c_str());  // a part-written snapshot is not kept; its restore reports it
}

// Puts back the newest snapshot of the book. The sections have to be read in the order
// WriteSections wrote them.
void kv_UndoRestoreSnapshot(int n, bool redo, UndoBook &book) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || book.Count <= 0) return;
  // The count is one past the newest entry: 13 with 10 slots gives 12 % 10 = slot 2, the one
  // written last.
  const int slot = (book.Count - 1) % kUndoSlots;
  const int kind = book.Kinds[slot];
  const std::string path = kv_SnapshotPath(n, redo, slot);
  if (kind == kUndoSettingsFile) {
    kv_ReadSettingsFile(n, path.c_str());
  } else {
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
      char text[600];
      std::snprintf(text, sizeof text, "Error opening %s", path.c_str());
      kv_ReportMessage(kv_ActiveOwner(), text, "Undo");
      // The whole book is emptied, not just this entry, so no older snapshot is applied over the
      // step that could not be undone.
      book.Count = 0;
      return;
    }
    SnapshotReader reader(file);
    PlotDocument &d = *doc;
    if (kind & kUndoRecord) ReadRecord(reader, d, kind);
    if (kind & kUndoNotes) ReadNotes(reader, n);
    // A snapshot without labels counts as success. If the label block cannot be allocated, the
    // file still stands before the label records, and the data and colors would be read from the
    // wrong bytes.
    const bool labels = (kind & kUndoLabels) == 0 || ReadLabels(reader, d);
    if (labels && (kind & kUndoData)) ReadData(reader, n, d);
    if (labels && (kind & kUndoColors)) ReadColors(reader, d);
    std::fclose(file);
    if (kind & kUndoRecord) {
      // Stays alive to the end of this block, so it covers the message loop that runs inside
      // LoadPictures.
      const HeldDocument restored(n);
      LoadPictures(d);
    }
  }
  std::remove(path.c_str());
  Consume(book, slot);
  doc->ExtentsState = 0;
  kv_UpdateMenus();
  // A restore can change any curve, so all of them are flagged, up to the kMaxCurves limit.
  for (int k = 1; k <= std::min(doc->NumCurves, kMaxCurves); ++k) doc->AdviseCurveChanged[k] = 1;
  kv_RefreshDocument(n);
}

}  // namespace kv_undo
