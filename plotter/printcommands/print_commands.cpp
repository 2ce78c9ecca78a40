#include "printcommands/print_commands.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "axes/length_units.h"
#include "commands/active_document.h"
#include "dialogkit/option_dialog.h"
#include "documents/curve_visibility.h"
#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "framebase/document_windows.h"
#include "printcommands/multiple_print_dialog.h"
#include "printcommands/print_dialog_ids.h"
#include "printcommands/print_progress.h"
#include "printing/page_setup_sample.h"
#include "printing/pdf_drivers.h"
#include "printing/print_job.h"
#include "printing/print_state.h"
#include "printing/printer_dcs.h"
#include "support/command_mode.h"
#include "framebase/frame_state.h"
#include "framebase/program_state.h"
#include "support/program_setup.h"
#include "support/help.h"
#include "support/io_messages.h"
#include "support/messages.h"
#include "support/status_bar.h"
#include "surface4d/widen_extents.h"
#include "support/help_contexts.h"

inline namespace kv_printcommands {

namespace {

constexpr int kLandscapeRadio = 1057;
constexpr DWORD kDriverWindowWait = 2000;  // milliseconds a driver gets to show its window
constexpr DWORD kDriverWindowStep = 200;
constexpr DWORD kPrintedFileShown = 5000;  // milliseconds the status bar keeps where a print went

// The printer set-up is handed to a dialog unlocked and kept locked again afterwards.
void UnlockSetup() {
  for (HGLOBAL block : {kv_PrintState().PrinterDevMode, kv_PrintState().PrinterDevNames})
    if (block != nullptr) GlobalUnlock(block);
}

void KeepSetup(HGLOBAL mode, HGLOBAL names) {
  PrintState &print = kv_PrintState();
  print.PrinterDevMode = mode;
  print.PrinterDevNames = names;
  for (HGLOBAL block : {print.PrinterDevMode, print.PrinterDevNames})
    if (block != nullptr) GlobalLock(block);
}

// Open document windows, a data-processing document with two views counting twice.
int PrintableEntries() {
  int n = 0;
  for (int k = 1; k <= kMaxDocuments; ++k)
    if (const PlotDocument *doc = kv_Document(k); doc != nullptr && g_DocumentWindows[k] != nullptr)
      n += doc->DataProcessMode != 0 && doc->DataProcessParam2 == 3 ? 2 : 1;
  return n;
}

UINT_PTR CALLBACK PrintDlgHook(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto table = reinterpret_cast<DWORD_PTR>(g_HelpIdTable);
  if (message == WM_INITDIALOG) {
    if (PrintableEntries() <= 1) EnableWindow(GetDlgItem(dialog, IDC_PRINT_MULTIPLE), FALSE);
    if (g_PrintLayoutCount < 1) g_PrintLayoutCount = 1;
    kv_PrintState().MultiPrintCount = 1;
    kv_SetHelpIds(dialog, {{IDC_PRINT_MULTIPLE, kMultipleHelpId}});
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wparam) == IDC_PRINT_MULTIPLE) {
    kv_MultiplePrintDialog(dialog);
    return TRUE;
  }
  if (message == WM_HELP) {
    const auto *help = reinterpret_cast<const HELPINFO *>(lparam);
    if (help == nullptr || help->iCtrlId != IDC_PRINT_MULTIPLE) return FALSE;
    kv_ShowHelp(static_cast<HWND>(help->hItemHandle), g_ContextHelpFile, kHelpWmHelp, table);
    return TRUE;
  }
  if (message == WM_CONTEXTMENU) {
    HWND control = reinterpret_cast<HWND>(wparam);
    if (GetDlgCtrlID(control) != IDC_PRINT_MULTIPLE) return FALSE;
    kv_ShowHelp(control, g_ContextHelpFile, kHelpContextMenu, table);
    return TRUE;
  }
  if (message != 0 && message == kv_Program().HelpRequestMessage) {  // the dialog's Help button
    SendMessageA(g_FrameWindow, message, wparam, lparam);
    return TRUE;
  }
  return FALSE;
}

UINT_PTR CALLBACK PrintSetupHook(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_COMMAND && LOWORD(wparam) == IDOK)
    g_PrintOrientation = IsDlgButtonChecked(dialog, kLandscapeRadio) == BST_CHECKED ? 2 : 1;
  return 0;
}

// The Print dialog's printer DC, or 0 after the dialog was cancelled or failed (its error shown).
HDC AskPrinter(HWND frame, bool &defaultPrinter) {
  PrintState &print = kv_PrintState();
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = frame;
  UnlockSetup();
  pd.hDevMode = print.PrinterDevMode;
  pd.hDevNames = print.PrinterDevNames;
  pd.Flags = static_cast<DWORD>(print.PrintToFile) | PD_SHOWHELP | PD_NOSELECTION | PD_NOPAGENUMS | PD_RETURNDC |
             PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK | PD_ENABLEPRINTTEMPLATE;
  pd.nCopies = 1;
  pd.hInstance = kv_Setup().Instance;
  pd.lpfnPrintHook = PrintDlgHook;
  pd.lpfnSetupHook = PrintSetupHook;
  pd.lpPrintTemplateName = "MYPRINT32";
  const BOOL chosen = [&] {
    const HelpContextScope help(kPrintHelpContext);
    return PrintDlgA(&pd);
  }();
  KeepSetup(pd.hDevMode, pd.hDevNames);
  defaultPrinter = false;
  if (const auto *names = print.PrinterDevNames != nullptr
                              ? static_cast<const DEVNAMES *>(GlobalLock(print.PrinterDevNames))
                              : nullptr) {
    defaultPrinter = (names->wDefault & DN_DEFAULTPRN) != 0;
    GlobalUnlock(print.PrinterDevNames);
  }
  if (!chosen || pd.nCopies < 1) {
    kv_ShowCommDlgError(frame);
    if (pd.hDC != nullptr) DeleteDC(pd.hDC);
    return nullptr;
  }
  print.PrintToFile = static_cast<int32_t>(pd.Flags & PD_PRINTTOFILE);
  kv_ReadDevNames(print.PrinterDevNames);
  return pd.hDC;
}

// The printer DC of the command mode or the dialog; 0 when there is none (reported).
HDC ChoosePrinter(HWND frame, int mode, bool &defaultPrinter) {
  defaultPrinter = mode > 0;
  if (mode == 0) return AskPrinter(frame, defaultPrinter);
  HDC dc = mode > 0 ? GetPrinterDC() : kv_GetNamedPrinterDC(kv_PrintState().PrinterName);
  if (dc != nullptr && mode != 2 && mode != -2) kv_PrintState().MultiPrintCount = 1;
  return dc;
}

// What a job reads of the print state, copied as it begins: a print served while its pages are drawn names a printer
// and an output file of its own.
struct JobTarget {
  std::string file;  // the output file a print word named; empty for none
  OutputRoute route = OutputRoute::DocInfo;
};

// The document information: the output file goes where the printer's driver takes it.
DOCINFOA DocumentInfo(const PlotDocument &doc, std::string &name, const JobTarget &target) {
  DOCINFOA info{};
  info.cbSize = sizeof info;
  name = doc.FileTitle;
  if (!target.file.empty()) {
    switch (target.route) {
      case OutputRoute::Distiller: kv_SetDistillerOutput(); break;
      case OutputRoute::DocumentName: name = "<pdf995:" + target.file + ">"; break;
      case OutputRoute::PdfCamp: kv_SetPdfCampOutput(1); break;
      case OutputRoute::DocuPrinter: kv_SetDocuPrinterOutput(1); break;
      case OutputRoute::DocInfo: info.lpszOutput = target.file.c_str(); break;
    }
  }
  info.lpszDocName = name.c_str();
  return info;
}

// After the job: the drivers that keep their settings get them back.
void RestoreDriver(const JobTarget &target) {
  if (target.file.empty()) return;
  if (target.route == OutputRoute::PdfCamp) kv_SetPdfCampOutput(0);
  if (target.route != OutputRoute::DocuPrinter) return;
  for (DWORD waited = 0; waited < kDriverWindowWait; waited += kDriverWindowStep) {
    if (FindWindowA(nullptr, "Neevia docuPrinter") != nullptr) {
      winport_log("Printing: the driver's process cannot be waited for; its settings are put back at once");
      break;
    }
    Sleep(kDriverWindowStep);
  }
  kv_SetDocuPrinterOutput(0);
}

// A job that went to a file says where, in the status bar, for a few seconds before read-outs take it over.
void ReportFile(HDC dc) {
  char path[MAX_PATH + 64];
  if (winport_printed_file(dc, path, sizeof path) <= 0) return;
  kv_ShowStatusMessage(("Printed to " + std::string(path)).c_str());
  kv_StatusBar().StatusHoldUntil = GetTickCount() + kPrintedFileShown;
}

// Says what went wrong; what it said, kept for the command that asked for the print.
std::string ReportOutcome(HWND frame, const PrintOutcome &outcome, bool cancelled, const JobTarget &target) {
  char text[512];
  // Declining to name the file of a print to a file cancels the job as the progress dialog's Cancel does.
  const bool declined = outcome.stage == 1 && outcome.error == ERROR_CANCELLED;
  if (outcome.closing)
    std::snprintf(text, sizeof text, "Print aborted: the program is closing.");
  else if (cancelled || declined)
    std::snprintf(text, sizeof text, "Print job aborted by user");
  else if (outcome.stage == 1 && !outcome.file.empty())
    std::snprintf(text, sizeof text, "Print aborted: %s could not be written: %s.", outcome.file.c_str(),
                  kv_FileErrorText(outcome.error).c_str());
  else if (outcome.stage == 1)
    std::snprintf(text, sizeof text, "StartDoc failed, error code=%d: %s.", static_cast<int>(outcome.error),
                  kv_FileErrorText(outcome.error).c_str());
  else if (outcome.stage == 2)
    std::snprintf(text, sizeof text, "StartPage failed, error code=%d.", static_cast<int>(outcome.error));
  else if (outcome.stage != 0 && !target.file.empty())
    std::snprintf(text, sizeof text, "Print aborted: %s could not be written: %s.", target.file.c_str(),
                  kv_FileErrorText(outcome.error).c_str());
  else if (outcome.stage != 0 && !outcome.file.empty())
    std::snprintf(text, sizeof text, "Print aborted: %s could not be written: %s.", outcome.file.c_str(),
                  kv_FileErrorText(outcome.error).c_str());
  else if (outcome.stage != 0)
    std::snprintf(text, sizeof text, "Print aborted: the printer did not take the job (%s).",
                  kv_FileErrorText(outcome.error).c_str());
  else
    text[0] = '\0';
  if (text[0] != '\0') kv_ReportMessage(frame, text, g_AppTitle, MB_ICONINFORMATION);
  // A page printed without the drawing that failed on it says why.
  if (!outcome.failure.empty()) kv_ReportMessage(frame, outcome.failure.c_str());
  return text;
}

}  // namespace

void kv_PrintCommand(HWND frame) {
  PrintState &print = kv_PrintState();
  g_ActiveDocument = kv_GetActiveDocument();
  const int n = g_ActiveDocument;
  PlotDocument *doc = kv_Document(n);
  print.PrintFailed = 0;
  print.PrintError = 0;
  print.PrintFailure.clear();
  if (doc == nullptr) return;
  kv_SetVisibleCurveRange(n);
  kv_WidenEqualExtents(n);
  if (doc->NumCurves < 1) return;
  const int mode = g_CommandMode;
  bool defaultPrinter = false;
  HDC dc = ChoosePrinter(frame, mode, defaultPrinter);
  if (dc == nullptr) {
    print.PrintFailed = 1;
    print.PrintError = GetLastError();
    return;
  }
  const JobTarget target{print.PrintOutputFile, kv_OutputRoute(print.PrinterName)};
  PrintOutcome outcome;
  bool cancelled = false;
  {
    const CommandModeScope printing(0);
    // A print served while another waits for its pages has its own dialog and cancel; the other's are put back.
    const HWND outerDialog = print.PrintingDlg;
    const int32_t outerAbort = print.PrintAbort;
    kv_EnableFrame(0);
    print.PrintAbort = 0;
    std::string name;
    const DOCINFOA info = DocumentInfo(*doc, name, target);
    const int first = print.MultiPrintCount > 1 ? g_MultiPrintDocs[1] % 256 : n;
    const PlotDocument *shown = kv_Document(first);
    kv_OpenPrintingDialog(frame, (shown != nullptr ? shown : doc)->FileTitle);
    PrintWatch watch;
    watch.begun = [] { kv_ShowPrintingDialog(); };
    watch.showing = [](int document) { kv_ShowPrintedDocument(document); };
    watch.cancelled = [] { return kv_PrintState().PrintAbort != 0; };
    outcome = kv_PrintJob(dc, n, info, defaultPrinter, watch);
    if (print.PrintAbort == 0) {
      kv_EnableFrame(1);
      if (print.PrintingDlg != nullptr) DestroyWindow(print.PrintingDlg);
      print.PrintingDlg = nullptr;
    }
    if (outcome.stage == 0) ReportFile(dc);
    DeleteDC(dc);
    cancelled = print.PrintAbort != 0;
    print.PrintFailed = outcome.stage != 0 || cancelled ? 1 : 0;
    print.PrintError = outcome.error;
    print.PrintingDlg = outerDialog;
    print.PrintAbort = outerAbort;
  }
  // What went wrong is told as the print was asked for: to the error log for a command or for nobody.
  print.PrintFailure = ReportOutcome(frame, outcome, cancelled, target);
  RestoreDriver(target);
}

void kv_PageSetupCommand(HWND frame) {
  PrintState &print = kv_PrintState();
  g_ActiveDocument = kv_GetActiveDocument();
  PlotDocument *doc = kv_Document(g_ActiveDocument);
  if (doc == nullptr) return;
  const bool metric = g_LengthUnit > 1;
  const double scale = metric ? 2540 : 1000;
  PAGESETUPDLGA psd{};
  psd.lStructSize = sizeof psd;
  psd.hwndOwner = frame;
  UnlockSetup();
  psd.hDevMode = print.PrinterDevMode;
  psd.hDevNames = print.PrinterDevNames;
  psd.Flags = PSD_ENABLEPAGEPAINTHOOK | (metric ? PSD_INHUNDREDTHSOFMILLIMETERS : PSD_INTHOUSANDTHSOFINCHES) |
              (doc->UseMargins != 0 ? PSD_MARGINS : 0);
  auto units = [&](double inches) { return static_cast<LONG>(std::lround(inches * scale)); };
  psd.rtMargin = RECT{units(doc->Margins[1]), units(doc->Margins[2]), units(doc->Margins[3]), units(doc->Margins[4])};
  psd.hInstance = kv_Setup().Instance;
  psd.lpfnPagePaintHook = kv_PageSetupPaintHook;
  const BOOL chosen = [&] {
    const HelpContextScope help(kPageSetupHelpContext);
    return PageSetupDlgA(&psd);
  }();
  KeepSetup(psd.hDevMode, psd.hDevNames);
  if (const auto *mode =
          print.PrinterDevMode != nullptr ? static_cast<const DEVMODEA *>(GlobalLock(print.PrinterDevMode)) : nullptr) {
    g_PrintOrientation = mode->dmOrientation;
    GlobalUnlock(print.PrinterDevMode);
  }
  if (!chosen) {
    kv_ShowCommDlgError(frame);
    return;
  }
  const RECT &m = psd.rtMargin;
  doc->Margins[1] = m.left / scale;
  doc->Margins[2] = m.top / scale;
  doc->Margins[3] = m.right / scale;
  doc->Margins[4] = m.bottom / scale;
  doc->UseMargins = 1;
}

}  // namespace kv_printcommands
