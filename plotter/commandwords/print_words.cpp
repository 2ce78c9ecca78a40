#include "commandwords/print_words.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <winport.h>

#include "commands/argument_readers.h"
#include "commands/command_text.h"
#include "commands/conversation_slots.h"
#include "commandwords/word_arguments.h"
#include "documents/program_settings.h"
#include "preferences/preference_values.h"
#include "printing/print_state.h"
#include "support/command_ids.h"
#include "support/command_mode.h"
#include "support/path_tokens.h"
#include "support/frame_link.h"

inline namespace kv_commandwords {

namespace {

// The argument list of the word read one value at a time.
class ValueCursor {
 public:
  bool Open(const CommandRun &run, const CommandWord &word) { return Open(run, kv_AfterPrefix(run, word)); }
  // The list from index `from` of the command text up to the next ")]".
  bool Open(const CommandRun &run, int32_t from) {
    int32_t first = 0, length = 0;
    if (!kv_ArgumentList(run, static_cast<size_t>(from - run.position), first, length, close_)) return false;
    kv_CopyArgumentText(g_CommandText + first, static_cast<size_t>(length), work_);
    length_ = static_cast<int32_t>(std::strlen(work_));
    return true;
  }
  bool UsedUp() const { return position_ > length_; }
  int32_t Int(int32_t &value) {
    int32_t status = 0;
    kv_ReadIntArgument(work_, sizeof work_, position_, value, status);
    return status;
  }
  int32_t Real(double &value) {
    int32_t status = 0;
    kv_ReadRealArgument(work_, sizeof work_, position_, value, status);
    return status;
  }
  int32_t close() const { return close_; }

 private:
  char work_[kArgumentWorkSize] = "";
  int32_t length_ = 0;
  int32_t position_ = 1;
  int32_t close_ = -1;
};

// The orientation and paper of a page set-up word put into the printer settings the dialogs share, when there are
// any: a paper size code, or (code 0) a paper of width x length inches.
void SetPrinterPaper(int32_t paper, double width, double length) {
  PrintState &print = kv_PrintState();
  auto *mode = print.PrinterDevMode != nullptr ? static_cast<DEVMODEA *>(GlobalLock(print.PrinterDevMode)) : nullptr;
  if (mode == nullptr) return;
  mode->dmOrientation = static_cast<short>(g_PrintOrientation);
  if (paper != 0) {
    mode->dmPaperSize = static_cast<short>(paper);
    mode->dmPaperLength = mode->dmPaperWidth = 0;
    mode->dmFields |= DM_PAPERSIZE;
  } else if (width != 0 && length != 0) {
    mode->dmPaperSize = 0;
    mode->dmPaperWidth = static_cast<short>(std::lround(width * 254));
    mode->dmPaperLength = static_cast<short>(std::lround(length * 254));
    mode->dmFields &= ~static_cast<DWORD>(DM_PAPERSIZE | 0x80000000u);
    mode->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
  }
  GlobalUnlock(print.PrinterDevMode);
}

// FilePageSetup(top,bottom,left,right,orientation[,paper[,width,length]]): the document's print margins, which
// printing then uses, the print orientation and the printer's paper.
CommandOutcome FilePageSetup(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ValueCursor values;
  if (doc == nullptr || !values.Open(run, word)) return CommandOutcome::kFailed;
  // Margins[1..4] hold left, top, right, bottom; the command gives top, bottom, left, right.
  bool used_up = false;
  for (int slot : {2, 4, 1, 3}) {
    if (values.Real(doc->Margins[slot]) < 0) return CommandOutcome::kFailed;
    if ((used_up = values.UsedUp())) break;
  }
  if (!used_up) {
    if (values.Int(g_PrintOrientation) < 0) return CommandOutcome::kFailed;
    g_PrintOrientation = kv_PrintOrientation(g_PrintOrientation);
    int32_t paper = 1;
    double width = 0, length = 0;
    if (!values.UsedUp() && values.Int(paper) <= 0) {
      paper = 0;
    } else if (paper == 0 && values.Real(width) >= 0) {
      values.Real(length);
    }
    SetPrinterPaper(paper, width, length);
  }
  doc->UseMargins = 1;
  kv_EndCommand(run, values.close());
  return CommandOutcome::kDone;
}

// SetPrintBorder(borders,color,width): the lines of multiple-plot prints; an empty value keeps its setting.
CommandOutcome SetPrintBorder(CommandRun &run, const CommandWord &word) {
  ValueCursor values;
  if (!values.Open(run, word)) return CommandOutcome::kFailed;
  for (int32_t *setting :
       {&g_Preferences.PrintBorders, &g_Preferences.PrintBorderColor, &g_Preferences.PrintBorderWidth}) {
    if (values.UsedUp()) break;
    if (values.Int(*setting) < 0) return CommandOutcome::kFailed;
  }
  kv_EndCommand(run, values.close());
  return CommandOutcome::kDone;
}

// SetOutputWindow(window,left,top,right,bottom): the document paints its plot into that rectangle of another
// window; fails, keeping the values, when the handle names no window (so 0 switches the painting off and fails).
CommandOutcome SetOutputWindow(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  int32_t close = 0;
  if (doc == nullptr) return CommandOutcome::kFailed;
  auto window = static_cast<int32_t>(doc->OutputWindow);
  if (!kv_ReadArgumentList(
          run, word, {window, doc->OutputRect.left, doc->OutputRect.top, doc->OutputRect.right, doc->OutputRect.bottom},
          close))
    return CommandOutcome::kFailed;
  doc->OutputWindow = static_cast<uint32_t>(window);
  if (!IsWindow(kv_HandleFrom<HWND>(doc->OutputWindow))) return CommandOutcome::kFailed;
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

// The Print menu command for the command's document, sent so that the print is over when the word ends. False when
// a print failed (it has said why); the client is then told why.
bool SendPrint(CommandRun &run) {
  // A print served while this one's pages are drawn names its own output file.
  const bool named = kv_PrintState().PrintOutputFile[0] != '\0';
  kv_ActivateCommandDocument(run);
  kv_RunFrameCommand(IDM_PRINT);
  if (kv_PrintState().PrintFailed == 0) return true;
  // A file that could not be written, named or the printer's own, is told as a save's is; for a reason that has no
  // word of its own, the client is given what the job said, which names the file.
  const DWORD error = kv_PrintState().PrintError;
  const bool file = named || error == ERROR_DISK_FULL || error == ERROR_PATH_NOT_FOUND || error == ERROR_ACCESS_DENIED;
  run.reason = file ? kv_WriteFailureReason(error) : 0;
  if ((run.reason == 0 || run.reason == kResultNotWritten) && !kv_PrintState().PrintFailure.empty()) {
    kv_KeepRefusal(*run.slot, kv_PrintState().PrintFailure.c_str());
    run.reason = kResultCommandSaid;
  }
  return false;
}

// The printer name between the word's quote and the next one; a name becomes the printer's name, none keeps the
// name. The index after the closing quote, or -1 when there is none.
int32_t ReadPrinterName(const CommandRun &run, int32_t first, bool &named) {
  int32_t quote = first;
  while (quote < run.end && g_CommandText[quote] != '"') ++quote;
  if (quote >= run.end) return -1;
  named = quote > first;
  if (named)
    kv_StoreText(kv_PrintState().PrinterName, sizeof kv_PrintState().PrinterName, kv_CommandSpan(first, quote));
  return quote + 1;
}

// The command mode the Print command reads as the printer to use: 1 the default one, -1 the named one; 2 and -2
// the same for several documents on one page.
int PrinterMode(bool named, bool several) { return (named ? -1 : 1) * (several ? 2 : 1); }

// FilePrint(), FilePrint(0): the command's document on the default printer, without a dialog.
CommandOutcome FilePrint(CommandRun &run, const CommandWord &word) {
  const CommandModeScope printer(PrinterMode(false, false));
  if (!SendPrint(run)) return CommandOutcome::kStopped;
  return kv_EndBareWord(run, word);
}

// FilePrint(1): the Print dialog, after the command text has ended.
CommandOutcome FilePrintDialog(CommandRun &run, const CommandWord &word) {
  kv_ActivateCommandDocument(run);
  kv_RunFrameCommand(IDM_PRINT, true);
  return kv_EndBareWord(run, word);
}

// FilePrint("printer"[,"file"]): the command's document on that printer (the default one when the name is empty),
// into the file when one is named.
CommandOutcome FilePrintNamed(CommandRun &run, const CommandWord &word) {
  PrintState &print = kv_PrintState();
  bool named = false;
  const int32_t after = ReadPrinterName(run, kv_AfterPrefix(run, word), named);
  if (after < 0) return CommandOutcome::kFailed;
  print.PrintOutputFile[0] = '\0';
  int32_t close = after;  // the ")" of ")]"
  if (after + 1 < run.end && g_CommandText[after] == ',' && g_CommandText[after + 1] == '"') {
    const int32_t end = kv_QuotedArgumentEnd(run, after + 1);
    if (end < 0) return CommandOutcome::kFailed;
    kv_StoreText(print.PrintOutputFile, sizeof print.PrintOutputFile,
                 kv_CommandSpan(after + 2, std::max(end, after + 2)));
    if (std::strstr(print.PrintOutputFile, "|KORVEX") != nullptr)
      kv_ExpandPathTokens(print.PrintOutputFile, sizeof print.PrintOutputFile);
    close = end + 1;
  }
  const bool printed = [&] {
    const CommandModeScope printer(PrinterMode(named, false));
    return SendPrint(run);
  }();
  print.PrintOutputFile[0] = '\0';
  if (!printed) return CommandOutcome::kStopped;
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

// FilePrintMultiple("printer",count,doc1,...,docN[,arrangement[,hspace[,vspace]]]): several documents on one page.
CommandOutcome FilePrintMultiple(CommandRun &run, const CommandWord &word) {
  PrintState &print = kv_PrintState();
  const int32_t first = kv_AfterPrefix(run, word);
  int32_t quote = first;
  while (quote + 1 < run.end && !(g_CommandText[quote] == '"' && g_CommandText[quote + 1] == ',')) ++quote;
  if (quote + 1 >= run.end) return CommandOutcome::kFailed;
  bool named = false;
  if (ReadPrinterName(run, first, named) != quote + 1) return CommandOutcome::kFailed;
  ValueCursor values;
  if (!values.Open(run, quote + 2) || values.Int(print.MultiPrintCount) < 0 || print.MultiPrintCount < 1)
    return CommandOutcome::kFailed;
  // The list holds 32 documents; a longer one cannot be printed.
  if (print.MultiPrintCount > kMaxPrintLayoutDocs) {
    print.MultiPrintCount = 1;
    return CommandOutcome::kFailed;
  }
  for (int i = 1; i <= print.MultiPrintCount; ++i)
    if (values.Int(g_MultiPrintDocs[i]) < 0) return CommandOutcome::kFailed;
  if (values.Int(g_PrintArrangement) >= 0 && values.Real(g_PrintSpacing) > 0 && values.Real(print.PrintVSpacing) <= 0)
    print.PrintVSpacing = g_PrintSpacing;
  g_PrintSpacing = kv_PrintSpacing(g_PrintSpacing);
  print.PrintVSpacing = kv_PrintSpacing(print.PrintVSpacing);
  const CommandModeScope printer(PrinterMode(named, true));
  if (!SendPrint(run)) return CommandOutcome::kStopped;
  kv_EndCommand(run, values.close());
  return CommandOutcome::kDone;
}

}  // namespace

void kv_InstallPrintWords() {
  kv_SetCommandHandler("FilePrint", FilePrint);
  kv_SetCommandHandler("FilePrint(0)", FilePrint);
  kv_SetCommandHandler("FilePrint(1)", FilePrintDialog);
  kv_SetCommandHandler("FilePrint(\"\")", FilePrintNamed);
  kv_SetCommandHandler("FilePrintMultiple", FilePrintMultiple);
  kv_SetCommandHandler("FilePageSetup", FilePageSetup);
  kv_SetCommandHandler("SetOutputWindow", SetOutputWindow);
  kv_SetCommandHandler("SetPrintBorder", SetPrintBorder);
}

}  // namespace kv_commandwords
