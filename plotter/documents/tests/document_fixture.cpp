/*
 * Puts a known document table around each test. SetUp installs recording hooks, sets the default
 * arrays to 10 curves of 16 points and leaves document 1 as an all-zero record. TearDown closes
 * the open documents while those hooks are still in place, and PlotLine gives document 1 a ready
 * curve.
 */
#include "document_fixture.h"

#include <algorithm>
#include <cstring>

#include "documents/data_blocks.h"
#include "documents/document_hooks.h"
#include "documents/document_table.h"
#include "documents/new_document.h"
// A binary of a folder above the commands starts each test with document 1 active.
#if __has_include("commands/active_document.h")
#include "commands/active_document.h"
#define KORVEX_TEST_ACTIVE_DOCUMENT 1
#endif

namespace {

// Derives from DocumentTest to reach its protected released_; the members are static so that they
// can serve as hooks without an object.
struct Recorder : DocumentTest {
  static void Record(const char *what, int n) { released_.push_back(what + std::to_string(n)); }
  static void Notes(int n) { Record("notes ", n); }
  static void Topics(int n) { Record("topics ", n); }
  static void Pictures(PlotDocument &doc) {
    // The hook gets the record, not its number, so a record already out of the table leaves no
    // entry.
    for (int n = 1; n <= kMaxDocuments; ++n)
      if (g_DocTable[n] == &doc) Record("pictures of ", n);
  }
};

}  // namespace

void DocumentTest::SetUp() {
  ProgramTest::SetUp();
  released_.clear();
  g_DocumentHooks = {Recorder::Notes, Recorder::Pictures, Recorder::Topics};
#ifdef KORVEX_TEST_ACTIVE_DOCUMENT
  g_ActiveDocument = 1;
#endif
  g_DefaultCurveCapacity = 10;
  g_DefaultCurvePoints = 16;
  g_NewDocumentPlotSize = {};
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  std::memset(g_DocTable[1], 0, sizeof(PlotDocument));
}

void DocumentTest::TearDown() {
  CloseAll();
  g_DocumentHooks = {};
  ProgramTest::TearDown();
}

void DocumentTest::CloseAll() {
  for (int n = 1; n <= kMaxDocuments; ++n)
    if (g_DocTable[n] != nullptr) kv_OpenDocumentSlot(kSlotCloseAlways, n);
}

bool DocumentTest::PlotLine(double x1, double y1, double x2, double y2) {
  int result = 0;
  kv_AllocateCurves(1, 1, 2, result);
  if (result == 0) return false;
  PlotDocument &d = *g_DocTable[1];
  kv_X(d, 1, 1) = x1, kv_Y(d, 1, 1) = y1;
  kv_X(d, 2, 1) = x2, kv_Y(d, 2, 1) = y2;
  d.ScaleType = 1;
  d.NumCurves = 1;
  d.FirstCurveShown = d.LastCurveShown = 1;
  d.NumPoints[1] = 2;
  // The larger end is taken because the line may fall: (0, 5) to (10, 1) gives 10 and 5.
  d.DataXMax = std::max(x1, x2);
  d.Settled.YDataHigh[1] = std::max(y1, y2);
  d.LineType[1] = 1;
  return true;
}
