// libFuzzer target: poked added-point records of any bytes, in single or double precision, taken twice into a
// document of the kind the first byte picks (XY curves, groups, scattered nodes or data sets, empty or holding a
// few values), with a visible frame and document window so that appended XY segments are drawn.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <winport.h>

#include "dde/added_points.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "support/frame_windows.h"
#include "support/frame_link.h"

namespace {

constexpr int32_t kKinds[] = {kKindXY, kKindOneD, kKindScattered, kKindXYZSets, kKindXYZV, kKindXYZVSets};

HWND Window(const char *name) {
  return CreateWindowExA(0, "AddedPointsFuzz", name, WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr, nullptr,
                         nullptr);
}

void SetUpOnce() {
  winport_set_log_fd(-1);
  winport_run_headless();
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "AddedPointsFuzz";
  RegisterClassA(&wc);
  g_DefaultCurveCapacity = 2;
  g_DefaultCurvePoints = 4;
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  static HWND frame = Window("frame");
  kv_ConnectFrame(&frame, nullptr);
}

// Document 1 of the kind, empty or holding two curves, groups or sets of three values a point (nodes: three).
void MakeDocument(uint8_t control) {
  kv_OpenDocumentSlot(kSlotCloseAlways, 1);
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  std::memset(g_DocTable[1], 0, sizeof(PlotDocument));
  PlotDocument &doc = *g_DocTable[1];
  g_DocumentWindows[1] = g_DocumentWindows[1] != nullptr ? g_DocumentWindows[1] : Window("document");
  doc.DocumentKind = kKinds[control % 6];
  doc.ScaleType = 1;
  doc.LastCurveShown = 100;
  doc.LineType[1] = doc.LineType[2] = 1;
  doc.ManualScaleFlags = (control >> 3) & 1;
  doc.Settled.ExtentXHigh = doc.Settled.ExtentYHigh[1] = 10;
  doc.YCutoff = (control >> 5) & 1;
  doc.YCutoffMax = 5;
  const bool filled = ((control >> 4) & 1) != 0;
  int result = 0;
  if (doc.DocumentKind == kKindXY || doc.DocumentKind == kKindOneD) {
    kv_AllocateCurves(1, 2, 4, result);
    if (!filled || result != 1) return;
    doc.NumCurves = 2;
    for (int k = 1; k <= 2; ++k) {
      doc.NumPoints[k] = 3;
      for (int i = 1; i <= 3; ++i) kv_X(doc, i, k) = i, kv_Y(doc, i, k) = k + i;
    }
    return;
  }
  if (!filled) return;
  const bool sets = doc.DocumentKind == kKindXYZSets || doc.DocumentKind == kKindXYZVSets;
  doc.NumNodes = 3;
  doc.NumCurves = sets ? 2 : 1;
  doc.NumPoints[1] = 3;
  doc.NumPoints[2] = 2;
  kv_AllocPointArray(1, doc.NumCurves, result);
  if (result != 0 || doc.PointData == nullptr) {
    doc.NumCurves = doc.NumNodes = 0;
    return;
  }
  const int values = kv_ValuesPerNode(doc.DocumentKind) * 3 * doc.NumCurves;
  for (int i = 0; i < values; ++i) doc.PointData[i] = i % 7;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool ready = (SetUpOnce(), true);
  (void)ready;
  if (size == 0) return 0;
  const uint8_t control = data[0];
  MakeDocument(control);
  const int precision = (control >> 6) & 1;
  for (int round = 0; round < 2; ++round) {
    const uint16_t result = kv_TakeAddedPoints(data + 1, size - 1, precision);
    if ((result & 0xFF00) != 0 && result != 0x8000) __builtin_trap();  // a refusal may tell its reason in the low byte
    const PlotDocument &doc = *g_DocTable[1];
    if (doc.NumCurves < 0 || doc.NumCurves > 100) __builtin_trap();
  }
  return 0;
}
