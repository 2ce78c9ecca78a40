/*
 * Holds the table of documents 1 to 32 and opens, closes and clears them. The table must be reset
 * through kv_OpenDocumentSlot before other use, because that points slot 1 at the static record
 * from which new records are copied. Opening chooses a slot, makes its record, gets its X and Y
 * blocks, and sets up the document if the slot was not in use. Closing runs the registered hooks
 * and frees what the record owns. kv_Document is the way to a record by number, and gives a
 * thread's own copies where it reads such a set.
 */
#include "documents/document_table.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "documents/data_blocks.h"
#include "documents/document_copies.h"
#include "documents/document_hooks.h"
#include "documents/drawn_boxes.h"
#include "documents/new_document.h"
#include "documents/plot_bitmap.h"
#include "support/command_mode.h"
#include "support/help.h"
#include "support/messages.h"
#include "support/window_calls.h"
#include "support/frame_link.h"
#include "support/help_contexts.h"
#include "documents/document_reads.h"

inline namespace kv_documents {

// Indexed by document number; element 0 stays unused. A null entry in 2..32 means that the slot is
// free.
PlotDocument *g_DocTable[kMaxDocuments + 1] = {};
// Handles of the memory blocks behind the records of 2..32. Document 1 has none, since its record
// is static.
uint32_t g_DocRecordHandles[kMaxDocuments + 1] = {};
HWND g_DocumentWindows[kMaxDocuments + 1] = {};

HWND kv_DocumentWindow(int n) { return n >= 1 && n <= kMaxDocuments ? g_DocumentWindows[n] : nullptr; }
int g_DefaultCurveCapacity = 100;
int g_DefaultCurvePoints = 1024;
DocumentHooks g_DocumentHooks;

namespace {

// The record of document 1. It is never freed, only emptied, and serves as the template for
// MakeRecord.
PlotDocument document1;

void Blank(char *text, size_t length) { std::memset(text, ' ', length); }

// First character NUL, the rest blank.
void EmptyText(char *text, size_t length) {
  Blank(text, length);
  text[0] = '\0';
}

// Runs a registered part of a document's release; one that is not registered is logged as left out.
template <class Hook, class Argument>
void RunReleasePart(Hook hook, Argument &&argument, const char *what) {
  if (hook != nullptr)
    hook(argument);
  else
    winport_log("Document release: no %s registered; left out", what);
}

bool SlotFree(int n) { return g_DocTable[n] == nullptr; }

// Returns the slot to open, or 0 when none is left. Document 1 always has a record, so kSlotFree
// judges it by its window instead. The other request also takes documents without curves, and
// tries document 1 first.
int ChooseSlot(int op) {
  if (op == kSlotFree) {
    if (!kv_WindowExists(g_DocumentWindows[1])) return 1;
    for (int n = 2; n <= kMaxDocuments; ++n)
      if (SlotFree(n)) return n;
    return 0;
  }
  if (g_DocTable[1]->NumCurves == 0) return 1;
  for (int n = 2; n <= kMaxDocuments; ++n)
    if (SlotFree(n) || g_DocTable[n]->NumCurves == 0) return n;
  return 0;
}

// For slots 2..32 only. Clearing the table entry is what makes the slot count as free again, and
// pointers to the record are invalid from here on.
void FreeRecordBlock(int n) {
  HGLOBAL block = kv_HandleFrom<HGLOBAL>(g_DocRecordHandles[n]);
  if (block != nullptr) {
    GlobalUnlock(block);
    GlobalFree(block);
  }
  g_DocRecordHandles[n] = 0;
  g_DocTable[n] = nullptr;
}

// A record block for slot n (2..32) made from document 1; false when it cannot be allocated.
bool MakeRecord(int n) {
  HGLOBAL block = kv_HandleFrom<HGLOBAL>(g_DocRecordHandles[n]);
  // An empty document that is taken again already has its block, and returning here keeps its
  // settings from being overwritten by the template.
  if (block != nullptr && GlobalSize(block) > 0) return true;
  // The block stays locked until FreeRecordBlock, because the table keeps the plain pointer and a
  // movable block may shift once unlocked.
  block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(PlotDocument));
  void *record = block != nullptr ? GlobalLock(block) : nullptr;
  if (record == nullptr) {
    if (block != nullptr) GlobalFree(block);
    g_DocTable[n] = nullptr;
    g_DocRecordHandles[n] = 0;
    return false;
  }
  g_DocTable[n] = static_cast<PlotDocument *>(record);
  g_DocRecordHandles[n] = kv_HandleId(block);
  kv_InitDocumentRecord(*g_DocTable[1], *g_DocTable[n]);
  return true;
}

// Widened before multiplying: 100 curves of 50,000,000 points are 5,000,000,000 values, more than
// 32 bits can hold.
long long ValuesAsked(const PlotDocument &doc) { return static_cast<long long>(doc.CurveCapacity) * doc.CurvePoints; }

// Runs NEWWINDOW after the arrays of document n could not be allocated. True when the user chose smaller sizes
// to try; false after Cancel, and after an OK that keeps sizes as large as those that failed, which could only
// fail again (so an OK given without a person, headless, cannot repeat the dialog for ever).
bool AskSmallerSizes(int n) {
  // Taken before the dialog, which may change the sizes in the record.
  long long failed = ValuesAsked(*g_DocTable[n]);
  if (g_CommandMode != 0) return false;  // nobody to ask while commands run for a client
  // The lambda limits the help scope to the dialog, so the message further down is shown outside
  // it.
  const int answer = [n] {
    const HelpContextScope help(kNewWindowHelpContext);
    return kv_NewWindowDialog(n);
  }();
  if (answer <= 0) return false;
  // Only the product counts. After 100 x 1024 = 102400 failed, 50 x 1024 = 51200 is tried, but 200
  // x 512 = 102400 is not.
  if (ValuesAsked(*g_DocTable[n]) < failed) return true;
  char message[4096];
  std::snprintf(message, sizeof message,
                "No new document: its arrays of %d curves with %d points each could not be allocated, and no "
                "smaller sizes were entered.",
                g_DocTable[n]->CurveCapacity, g_DocTable[n]->CurvePoints);
  kv_ReportMessage(kv_ActiveOwner(), message);
  return false;
}

// Returns the document number, 0 when there is no slot or no record, or -1 when the X and Y blocks
// could not be had.
int OpenDocument(int op) {
  int n = ChooseSlot(op);
  // Must be worked out before MakeRecord, which fills the table entry that SlotFree looks at.
  if (n == 0) return 0;
  // An empty document that is taken again keeps its settings; only a slot without a document is set up anew.
  const bool fresh = n == 1 ? !kv_WindowExists(g_DocumentWindows[1]) : SlotFree(n);
  // Document 1 needs no record made, but its sizes go back to the defaults here. An empty document
  // in 2..32 that is taken again keeps its own.
  if (n == 1) {
    PlotDocument *doc = g_DocTable[1];
    doc->CurveCapacity = g_DefaultCurveCapacity;
    doc->CurvePoints = g_DefaultCurvePoints;
    doc->Settled.PlotBitmap = 0;
  } else if (!MakeRecord(n)) {
    return 0;
  }
  int result = 0;
  // Each further try asks for fewer values than the one that failed, so the loop ends.
  kv_AllocCurveArrays(n, result);
  while (result != 0 && AskSmallerSizes(n)) kv_AllocCurveArrays(n, result);
  if (result != 0) {
    if (n >= 2) FreeRecordBlock(n);
    return -1;
  }
  if (fresh) kv_InitNewDocument(n, 0);
  return n;
}

// Clears both pointer and handle, so releasing the same block again does nothing.
void ReleaseBlock(void *&pointer, uint32_t &handle) {
  HGLOBAL block = kv_HandleFrom<HGLOBAL>(handle);
  if (block != nullptr) {
    GlobalUnlock(block);
    GlobalFree(block);
  }
  pointer = nullptr;
  handle = 0;
}

// A typed pointer cannot bind to void *&, so a local goes to ReleaseBlock and the record's own
// pointer is cleared here.
template <class T>
void Release(RecordPointer<T> &pointer, uint32_t &handle) {
  void *p = pointer;
  ReleaseBlock(p, handle);
  pointer = nullptr;
}

// Returns 1 when the document was released and 0 when nothing was done. Notes, plot bitmap and
// pictures go first, while the record is still in the table; the topics go last and get only the
// number.
int CloseDocument(int op, int n) {
  if (n < 1 || n > kMaxDocuments || g_DocTable[n] == nullptr) return 0;
  // kSlotClose refuses unless at least two document windows exist; kSlotCloseAlways skips this
  // test.
  if (op == kSlotClose) {
    int windows = 0;
    for (int k = 1; k <= kMaxDocuments; ++k)
      if (kv_WindowExists(g_DocumentWindows[k])) ++windows;
    if (windows < 2) return 0;
  }
  RunReleasePart(g_DocumentHooks.DeleteNotes, n, "note release");
  kv_FreePlotBitmap(n);
  PlotDocument *doc = g_DocTable[n];
  RunReleasePart(g_DocumentHooks.DeletePictures, *doc, "picture release");
  if (doc->PopupWindow != 0) {
    kv_DestroyWindowIfAlive(kv_HandleFrom<HWND>(doc->PopupWindow));
    doc->PopupWindow = 0;
  }
  if (doc->XDataHandle != 0) Release(doc->XData, doc->XDataHandle);
  if (doc->YDataHandle != 0) Release(doc->YData, doc->YDataHandle);
  if (doc->GridDataHandle != 0) Release(doc->GridData, doc->GridDataHandle);
  if (doc->TriangleDataHandle != 0) Release(doc->TriangleData, doc->TriangleDataHandle);
  if (doc->HullDataHandle != 0) Release(doc->HullData, doc->HullDataHandle);
  if (doc->PointDataHandle != 0) Release(doc->PointData, doc->PointDataHandle);
  if (doc->BorderDataHandle != 0) Release(doc->BorderData, doc->BorderDataHandle);
  if (doc->Palette != 0) {
    HGDIOBJ palette = kv_HandleFrom<HGDIOBJ>(doc->Palette);
    UnrealizeObject(palette);
    DeleteObject(palette);
    doc->Palette = 0;
  }
  if (doc->LabelDataHandle != 0) Release(doc->LabelData, doc->LabelDataHandle);
  // Has to come before FreeRecordBlock, after which doc points to freed memory.
  kv_ReleaseDrawnBoxes(*doc);
  // Document 1 keeps its record. With no curves it can be chosen again by kSlotFreeOrEmpty.
  if (n == 1)
    doc->NumCurves = 0;
  else
    FreeRecordBlock(n);
  RunReleasePart(g_DocumentHooks.FreeTopics, n, "DDE topic release");
  return 1;
}

}  // namespace

PlotDocument *kv_Document(int n) {
  if (n < 1 || n > kMaxDocuments) return nullptr;
  // A thread that reads copies never falls back to the table: a document outside its set gives
  // nullptr, even when it is open.
  if (const DocumentCopies *copies = kv_ReadCopies()) return copies->Copy(n);
  return g_DocTable[n];
}

const PlotDocument *kv_ReadDocument(int n) { return kv_Document(n); }

// Compares addresses with the table, so a record held elsewhere, such as one in DocumentCopies,
// gives 0.
int kv_DocumentNumber(const PlotDocument &doc) {
  for (int n = 1; n <= kMaxDocuments; ++n)
    if (g_DocTable[n] == &doc) return n;
  return 0;
}

int kv_OpenDocumentSlot(int op, int n) {
  switch (op) {
    // Forgets the records of 2..32 without freeing them, so it suits only a table with no such
    // documents open.
    case kSlotResetTable:
      g_DocTable[1] = &document1;
      document1.NumCurves = 0;
      for (int k = 2; k <= kMaxDocuments; ++k) {
        g_DocTable[k] = nullptr;
        g_DocRecordHandles[k] = 0;
      }
      return 0;
    case kSlotFree:
    case kSlotFreeOrEmpty: return OpenDocument(op);
    case kSlotClose:
    case kSlotCloseAlways: return CloseDocument(op, n);
    default: return 0;
  }
}

// Copies the whole template and then resets single fields, so whatever is not named below is
// inherited from it. A new field that holds a handle or a block therefore needs its own reset
// here. The two records must be different ones, as memcpy does not allow overlap.
void kv_InitDocumentRecord(const PlotDocument &templ, PlotDocument &record) {
  std::memcpy(&record, &templ, sizeof(PlotDocument));
  // Handles of the template's windows, bitmaps, palette and pictures are its own; the new record starts
  // without any, so that releasing one document never releases another's objects.
  record.PopupWindow = 0;
  record.PointLabelPopupWindow = 0;
  record.OutputWindow = 0;
  record.Palette = 0;
  record.Drawn.ContourPaletteHandle = 0;
  record.Background.ImageHandle = 0;
  for (PlacedImage &image : record.Settled.PlacedImages) image.ImageHandle = 0;
  for (uint32_t &font : record.Drawn.FontHandle) font = 0;

  // Values of a new record.
  record.NumShifts = 0;
  record.CalibrationValue = 0.0;
  for (int i = 1; i <= 4; ++i) {
    record.DataProcessCoefA[i] = 0.0;
    record.DataProcessCoefB[i] = 0.0;
    record.DataProcessCoefC[i] = 0.0;
  }
  std::memset(record.AxisTextLabels, 0, sizeof record.AxisTextLabels);
  std::memset(record.Drawn.LayoutRect, 0, sizeof record.Drawn.LayoutRect);
  // FirstCurve 0 marks a region as not in use. Element 0 of the array is skipped, since regions
  // count from 1.
  for (int r = 1; r <= kMaxFillRegions; ++r) {
    FillRegion &fill = record.FillRegions[r];
    fill.FirstCurve = 0;
    fill.SecondCurve = 0;
    fill.BrushStyle = 0;
    fill.HatchStyle = 0;
    fill.FillColor = 0;
    std::memset(fill.FillPattern, 0, sizeof fill.FillPattern);
  }
  record.ContourMethod = 1;
  record.NumLevels = -1;
  record.ShowLegend = 1;
  record.ContourGrid = 2;
  record.ContourColorScheme = 0;
  EmptyText(record.FileName, sizeof record.FileName);
  EmptyText(record.FileTitle, sizeof record.FileTitle);
  for (int k = 1; k <= kMaxCurves; ++k) {
    record.EvenXSpacing[k] = -1;
    record.XSorted[k] = -1;
    record.NumPoints[k] = 0;
    record.AxisNum[k] = 1;
  }
  record.DocumentKind = kKindXY;
  record.EditFlag = 0;
  record.Changed = 0;
  record.Zoomed = 0;
  record.Settled.KeepTickStep = 0;
  record.Settled.PlotBitmap = 0;
  // Only the sizes wanted: the blocks do not exist until OpenDocument calls kv_AllocCurveArrays.
  record.CurveCapacity = g_DefaultCurveCapacity;
  record.CurvePoints = g_DefaultCurvePoints;
  // The copied pointers and handles still name the template's blocks. Left in place, closing this
  // document would free the data of document 1.
  record.XData = record.YData = record.GridData = record.PointData = record.BorderData = nullptr;
  record.TriangleData = nullptr;
  record.HullData = nullptr;
  record.LabelData = nullptr;
  record.XDataHandle = record.YDataHandle = record.GridDataHandle = record.PointDataHandle = 0;
  record.TriangleDataHandle = record.HullDataHandle = record.BorderDataHandle = record.LabelDataHandle = 0;
  record.NumCurves = 0;
  record.FirstCurveShown = 0;
  record.LastCurveShown = 0;
  record.NumPointLabels = 0;
  record.PointLabelCapacity = 0;
  record.ExtentsState = 0;
  record.YCutoff = 0;
  record.DataXMin = record.DataXMax = record.DataZMin = record.DataZMax = 0.0;
  record.YCutoffMin = record.YCutoffMax = 0.0;
  record.Drawn.LegendRowHeight = 0;
  record.Settled.ExtentXLow = record.Settled.ExtentXHigh = 0.0;
  for (int a = 1; a <= kMaxYAxes; ++a) {
    record.Settled.YDataLow[a] = record.Settled.YDataHigh[a] = 0.0;
    record.Settled.ExtentYLow[a] = record.Settled.ExtentYHigh[a] = 0.0;
    record.WorkingYLow[a] = record.WorkingYHigh[a] = 0.0;
  }
  record.ManualZLow = record.ManualZHigh = 0.0;
  record.WorkingXLow = record.WorkingXHigh = 0.0;
  for (double &v : record.Drawn.PlotRect) v = 0.0;
  record.ZoomState = 0;
  std::memset(&record.Zooms, 0, sizeof record.Zooms);
  record.FirstNote = 0;
  record.NumFillRegions = 0;
}

// Palette 0 means none, so a repeated call does nothing.
void kv_DeleteCurvePalette(PlotDocument &record) {
  if (record.Palette == 0) return;
  HGDIOBJ palette = kv_HandleFrom<HGDIOBJ>(record.Palette);
  UnrealizeObject(palette);
  DeleteObject(palette);
  record.Palette = 0;
}

// Empties a document but leaves it usable: its X and Y blocks with their sizes, palette, fonts,
// line and symbol styles and some legend settings survive. The other data blocks and the pictures
// are released first, because the memset below wipes their handles.
void kv_ClearDocument(PlotDocument &record) {
  Release(record.GridData, record.GridDataHandle);
  Release(record.TriangleData, record.TriangleDataHandle);
  Release(record.HullData, record.HullDataHandle);
  Release(record.PointData, record.PointDataHandle);
  Release(record.BorderData, record.BorderDataHandle);
  Release(record.LabelData, record.LabelDataHandle);
  RunReleasePart(g_DocumentHooks.DeletePictures, record, "picture release");

  // A full copy from which the surviving fields are put back one by one after the memset.
  const auto saved = std::make_unique<PlotDocument>(record);
  std::memset(&record, 0, sizeof(PlotDocument));
  PlotDocument &kept = *saved;
  record.XData = kept.XData;
  record.XDataHandle = kept.XDataHandle;
  record.YData = kept.YData;
  record.YDataHandle = kept.YDataHandle;
  // The sizes must stay with the blocks they describe: FitBlocks in document_request.cpp compares
  // them to decide whether the blocks can be used as they are.
  record.CurveCapacity = kept.CurveCapacity;
  record.CurvePoints = kept.CurvePoints;
  record.Palette = kept.Palette;
  record.LegendFlags = kept.LegendFlags;
  record.LegendLineLength = kept.LegendLineLength;
  record.MaxLegendRows = kept.MaxLegendRows;
  record.MajorGridLineWidth = kept.MajorGridLineWidth;
  // The fonts stay: document 1 is the template of every new one, and an emptied document drawn with zeroed fonts
  // would lose their weights (bold titles drawn plain) for the rest of the run.
  std::memcpy(record.FontSlot, kept.FontSlot, sizeof record.FontSlot);
  std::memcpy(record.FontColor, kept.FontColor, sizeof record.FontColor);
  for (int k = 1; k <= kMaxCurves; ++k) {
    record.LineType[k] = kept.LineType[k];
    record.SymbolType[k] = kept.SymbolType[k];
    record.LineWidth[k] = kept.LineWidth[k];
  }

  // These texts are filled with blanks to their full length, with no NUL, so the zeros left by the
  // memset will not do.
  Blank(record.Title1, sizeof record.Title1);
  Blank(record.Title2, sizeof record.Title2);
  Blank(record.Title3, sizeof record.Title3);
  Blank(record.XAxis, sizeof record.XAxis);
  Blank(record.X2Axis, sizeof record.X2Axis);
  for (int a = 1; a <= kMaxYAxes; ++a) Blank(record.YAxis[a], sizeof record.YAxis[a]);
  Blank(record.Lname, sizeof record.Lname);
  for (int k = 1; k <= kMaxCurves; ++k) {
    Blank(record.Legend[k], sizeof record.Legend[k]);
    Blank(record.CurveLabel[k], sizeof record.CurveLabel[k]);
    Blank(record.FillLabel[k][1], sizeof record.FillLabel[k][1]);
    Blank(record.FillLabel[k][2], sizeof record.FillLabel[k][2]);
    // From here the fields whose starting value is not zero, with the same values as in
    // kv_InitDocumentRecord. Y axes count from 1, so each curve goes to axis 1.
    record.AxisNum[k] = 1;
    record.EvenXSpacing[k] = -1;
    record.XSorted[k] = -1;
  }
  record.NumLevels = -1;
}

}  // namespace kv_documents
