#include "printing/print_job.h"

#include <cmath>

#include "documents/curve_visibility.h"
#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "painter/draw_to_dc.h"
#include "preferences/preference_values.h"
#include "printing/document_print.h"
#include "printing/print_layout.h"
#include "printing/print_state.h"

inline namespace kv_printing {

namespace {

constexpr int kProgressCaption = 96;  // static of the "Now printing" dialog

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

// The entries of the print list in their cells, with the border lines.
void PrintSeveral(HDC dc, const PrintDevice &device, const RECT &page, std::string &failure) {
  PrintState &print = kv_PrintState();
  const int borders = g_Preferences.PrintBorders;
  HPEN pen = nullptr;
  HGDIOBJ oldPen = nullptr;
  if (borders != 0) {
    const int width =
        kv_MakeDrawRequest(0, dc, dc, page, DrawPurpose::Picture).device.Length(g_Preferences.PrintBorderWidth);
    pen = CreatePen(PS_SOLID, width, static_cast<COLORREF>(g_Preferences.PrintBorderColor));
    oldPen = SelectObject(dc, pen);
  }
  const int count = std::min(print.MultiPrintCount, kMaxPrintLayoutDocs);
  const PrintCells cells =
      kv_LayOutCells(page, count, g_PrintArrangement, static_cast<int>(device.dpiX * g_PrintSpacing),
                     static_cast<int>(device.dpiY * print.PrintVSpacing));
  for (int i = 1; i <= count; ++i) {
    const int n = g_MultiPrintDocs[i] % 256;
    const PlotDocument *doc = n >= 1 && n <= kMaxDocuments ? kv_Document(n) : nullptr;
    if (doc != nullptr && doc->NumCurves > 0) {
      const ShownCurveGroup shown = kv_RememberCurveGroup(n);
      kv_ShowCurveGroup(n, g_MultiPrintDocs[i] >= 256 ? 1 : 0);
      if (i > 1 && print.PrintingDlg != nullptr) SetDlgItemTextA(print.PrintingDlg, kProgressCaption, doc->FileTitle);
      std::string said;
      if (!kv_PrintDocumentInto(dc, n, kv_CellRect(cells, i), &said))
        winport_log("Printing: document %d of the page was not drawn", n);
      if (failure.empty()) failure = said;
      kv_RestoreCurveGroup(shown);
    }
    PrintLine lines[2];
    if (pen != nullptr) Draw(dc, lines, kv_InnerLines(cells, i, borders, lines));
  }
  if (pen != nullptr) {
    PrintLine lines[4];
    Draw(dc, lines, kv_OuterLines(page, borders, lines));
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
  if (doc != nullptr && kv_CurvesGrouped(*doc) && kv_PrintState().PrintAbort == 0) {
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

PrintOutcome kv_PrintJob(HDC dc, int n, const DOCINFOA &info, bool defaultPrinter) {
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return PrintOutcome{1, ERROR_INVALID_PARAMETER, {}, {}};
  if (StartDocA(dc, &info) <= 0) return PrintOutcome{1, GetLastError(), {}, {}};
  if (StartPage(dc) <= 0) {
    const DWORD error = GetLastError();
    AbortDoc(dc);
    return PrintOutcome{2, error, {}, {}};
  }
  const PrintDevice device = kv_PrintDeviceOf(dc, defaultPrinter);
  const RECT page = kv_PrintableRect(device, doc->Margins, doc->UseMargins != 0);
  PrintOutcome outcome;
  if (kv_PrintState().MultiPrintCount > 1) {
    PrintSeveral(dc, device, page, outcome.failure);
    EndPage(dc);
  } else {
    outcome = PrintDocumentPages(dc, n, page);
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

}  // namespace kv_printing
