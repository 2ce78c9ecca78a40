#include "printing/print_job.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <vector>

#include "documents/beside_loop_work.h"
#include "documents/curve_visibility.h"
#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "drawing/plot_symbols.h"
#include "painter/draw_to_dc.h"
#include "preferences/preference_values.h"
#include "printing/document_print.h"
#include "printing/print_layout.h"
#include "printing/print_state.h"
#include "support/loop_hold.h"

inline namespace kv_printing {

namespace {

std::atomic<int> g_JobsDrawing{0};  // jobs whose pages a thread of their own draws

void Fill(HDC dc, const RECT &rect, int32_t color) {
  if (color < 0) return;
  HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(color));
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void Draw(HDC dc, const PrintLine *lines, int n) {
  for (int k = 0; k < n; ++k) {
    MoveToEx(dc, lines[k].from.x, lines[k].from.y, nullptr);
    LineTo(dc, lines[k].to.x, lines[k].to.y);
  }
}

// What the page is drawn by, settled on the loop's thread before the job's own thread draws it.
struct PrintPlan {
  int document = 0;
  RECT page{};
  int count = 1;                               // entries on the page; 1 the document alone
  int32_t entries[kMaxPrintLayoutDocs + 1]{};  // [1..count] as g_MultiPrintDocs lists them
  PrintCells cells{};
  int borders = 0, borderWidth = 0;
  COLORREF borderColour = 0;

  // The documents the page shows, with the documents drawn over them.
  std::vector<int> Documents() const {
    std::vector<int> shown;
    if (count <= 1) shown.push_back(document);
    for (int i = 1; count > 1 && i <= count; ++i) shown.push_back(entries[i] % 256);
    for (size_t k = 0, drawn = shown.size(); k < drawn; ++k)
      if (const PlotDocument *doc = kv_Document(shown[k]); doc != nullptr && doc->OverlayDocument != 0)
        shown.push_back(doc->OverlayDocument);
    return shown;
  }
};

PrintPlan Plan(HDC dc, int n, const PlotDocument &doc, bool defaultPrinter) {
  PrintPlan plan;
  plan.document = n;
  const PrintDevice device = kv_PrintDeviceOf(dc, defaultPrinter);
  plan.page = kv_PrintableRect(device, doc.Margins, doc.UseMargins != 0);
  plan.count = std::clamp(kv_PrintState().MultiPrintCount, 1, kMaxPrintLayoutDocs);
  std::copy(std::begin(g_MultiPrintDocs), std::end(g_MultiPrintDocs), std::begin(plan.entries));
  plan.cells = kv_LayOutCells(plan.page, plan.count, g_PrintArrangement, static_cast<int>(device.dpiX * g_PrintSpacing),
                              static_cast<int>(device.dpiY * kv_PrintState().PrintVSpacing));
  plan.borders = g_Preferences.PrintBorders;
  plan.borderWidth =
      kv_MakeDrawRequest(0, dc, dc, plan.page, DrawPurpose::Picture).device.Length(g_Preferences.PrintBorderWidth);
  plan.borderColour = static_cast<COLORREF>(g_Preferences.PrintBorderColor);
  return plan;
}

// The document being drawn, told to the loop's thread.
struct Showing {
  std::atomic<int> document{0};
  DWORD loop = 0;  // the loop's thread, woken to tell; 0 none

  void Tell(int n) {
    document.store(n);
    if (loop != 0) PostThreadMessageA(loop, WM_NULL, 0, 0);
  }
};

// The entries of the print list in their cells, with the border lines.
void PrintSeveral(HDC dc, const PrintPlan &plan, Showing &showing, std::string &failure) {
  HPEN pen = nullptr;
  HGDIOBJ oldPen = nullptr;
  if (plan.borders != 0) {
    pen = CreatePen(PS_SOLID, plan.borderWidth, plan.borderColour);
    oldPen = SelectObject(dc, pen);
  }
  for (int i = 1; i <= plan.count; ++i) {
    const int n = plan.entries[i] % 256;
    const PlotDocument *doc = n >= 1 && n <= kMaxDocuments ? kv_Document(n) : nullptr;
    if (doc != nullptr && doc->NumCurves > 0) {
      const ShownCurveGroup shown = kv_RememberCurveGroup(n);
      kv_ShowCurveGroup(n, plan.entries[i] >= 256 ? 1 : 0);
      showing.Tell(n);
      std::string said;
      if (!kv_PrintDocumentInto(dc, n, kv_CellRect(plan.cells, i), &said))
        winport_log("Printing: document %d of the page was not drawn", n);
      if (failure.empty()) failure = said;
      kv_RestoreCurveGroup(shown);
    }
    PrintLine lines[2];
    if (pen != nullptr) Draw(dc, lines, kv_InnerLines(plan.cells, i, plan.borders, lines));
  }
  if (pen != nullptr) {
    PrintLine lines[4];
    Draw(dc, lines, kv_OuterLines(plan.page, plan.borders, lines));
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }
}

// Document n on the started page, over its background; the page is ended. The first reason a drawing failed is kept
// in failure.
void PrintPage(HDC dc, int n, const RECT &page, std::string &failure) {
  if (const PlotDocument *doc = kv_Document(n)) Fill(dc, page, doc->bkColor);
  std::string said;
  if (!kv_PrintDocumentInto(dc, n, page, &said)) winport_log("Printing: document %d was not drawn", n);
  if (failure.empty()) failure = said;
  EndPage(dc);
}

// Document n on the started page; a document in two curve groups shows its first group there and its second on
// a page of its own in the same job (a second job to a file would replace the first). The group shown before is
// put back. Stage 2 when the second page could not start (the job is then aborted).
PrintOutcome PrintDocumentPages(HDC dc, int n, const RECT &page) {
  const ShownCurveGroup shown = kv_RememberCurveGroup(n);
  kv_ShowCurveGroup(n, 0);
  PrintOutcome outcome;
  PrintPage(dc, n, page, outcome.failure);
  const PlotDocument *doc = kv_Document(n);
  if (doc != nullptr && kv_CurvesGrouped(*doc)) {
    if (StartPage(dc) > 0) {
      kv_ShowCurveGroup(n, 1);
      PrintPage(dc, n, page, outcome.failure);
    } else {
      outcome.stage = 2;
      outcome.error = GetLastError();
      AbortDoc(dc);
    }
  }
  kv_RestoreCurveGroup(shown);
  return outcome;
}

// The pages of the started job, and its end.
PrintOutcome PrintPages(HDC dc, const PrintPlan &plan, Showing &showing) {
  if (StartPage(dc) <= 0) {
    const DWORD error = GetLastError();
    AbortDoc(dc);
    return PrintOutcome{2, error, {}, {}};
  }
  PrintOutcome outcome;
  if (plan.count > 1) {
    PrintSeveral(dc, plan, showing, outcome.failure);
    EndPage(dc);
  } else {
    showing.Tell(plan.document);
    outcome = PrintDocumentPages(dc, plan.document, plan.page);
  }
  if (outcome.stage != 0) return outcome;
  if (EndDoc(dc) <= 0) {  // the pages never reached their file or printer
    outcome.stage = 3;
    outcome.error = GetLastError();
    char file[MAX_PATH + 64];
    if (winport_printed_file(dc, file, sizeof file) > 0) outcome.file = file;
  }
  return outcome;
}

}  // namespace

PrintDevice kv_PrintDeviceOf(HDC dc, bool defaultPrinter) {
  PrintDevice device;
  device.dpiX = GetDeviceCaps(dc, LOGPIXELSX);
  device.dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  device.width = GetDeviceCaps(dc, HORZRES);
  device.height = GetDeviceCaps(dc, VERTRES);
  if (defaultPrinter) {
    PAGESETUPDLGA setup{};
    setup.lStructSize = sizeof setup;
    setup.Flags = PSD_RETURNDEFAULT | PSD_INTHOUSANDTHSOFINCHES;
    if (PageSetupDlgA(&setup)) {
      device.minimum = setup.rtMinMargin;
      if (setup.hDevMode != nullptr) GlobalFree(setup.hDevMode);
      if (setup.hDevNames != nullptr) GlobalFree(setup.hDevNames);
    }
  } else {
    const LONG x = device.dpiX > 0 ? GetDeviceCaps(dc, PHYSICALOFFSETX) * 1000 / device.dpiX : 0;
    const LONG y = device.dpiY > 0 ? GetDeviceCaps(dc, PHYSICALOFFSETY) * 1000 / device.dpiY : 0;
    device.minimum = RECT{x, y, x, y};
  }
  return device;
}

PrintOutcome kv_PrintJob(HDC dc, int n, const DOCINFOA &info, bool defaultPrinter, const PrintWatch &watch) {
  // One job's pages at a time: a print asked for while another's pages are drawn waits for them, serving the loop.
  if (g_JobsDrawing.load() > 0 && kv_ThreadRunsLoop() &&
      !kv_ServeLoopUntil([] { return g_JobsDrawing.load() == 0; }, [] {})) {
    PrintOutcome outcome{1, ERROR_CANCELLED, {}, {}};
    outcome.closing = true;
    return outcome;
  }
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return PrintOutcome{1, ERROR_INVALID_PARAMETER, {}, {}};
  if (StartDocA(dc, &info) <= 0) {
    PrintOutcome outcome{1, GetLastError(), {}, {}};
    char file[MAX_PATH + 64];
    if (winport_printed_file(dc, file, sizeof file) > 0) outcome.file = file;
    return outcome;
  }
  SetAbortProc(dc, nullptr);
  const PrintPlan plan = Plan(dc, n, *doc, defaultPrinter);
  if (watch.begun) watch.begun();
  const bool loop = kv_ThreadRunsLoop();
  Showing showing;
  showing.loop = loop ? GetCurrentThreadId() : 0;
  PrintOutcome outcome;
  bool aborted = false;
  int told = 0;
  BesideLoopWork job;
  job.thread = "korvex print";
  job.work = [&](const DocumentCopies &) {
    if (watch.drawing) watch.drawing();
    outcome = PrintPages(dc, plan, showing);
    kv_FreeSymbolImageCache();
    g_JobsDrawing.fetch_sub(1);
  };
  job.stop = [&] {
    if (!aborted) AbortDoc(dc);
    aborted = true;
  };
  job.turn = [&] {
    if (const int now = showing.document.load(); now != told && watch.showing) watch.showing(told = now);
    if (watch.cancelled && watch.cancelled()) job.stop();
  };
  g_JobsDrawing.fetch_add(1);
  const bool closing = !kv_WorkBesideLoop(plan.Documents(), job);
  if (closing) outcome.closing = true;
  return outcome;
}

}  // namespace kv_printing
