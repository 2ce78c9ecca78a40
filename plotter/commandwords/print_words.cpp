#include "commandwords/print_words.h"

#include <cstring>

#include <winport.h>

#include "commands/argument_readers.h"
#include "commands/command_text.h"
#include "commandwords/word_arguments.h"
#include "documents/program_settings.h"
#include "preferences/preference_values.h"

namespace {

// The argument list of the word read one value at a time.
class ValueCursor {
 public:
  bool Open(const CommandRun &run, const CommandWord &word) {
    int32_t first = 0, length = 0;
    if (!kv_ArgumentList(run, word.prefix_length, first, length, close_)) return false;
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

// FilePageSetup(top,bottom,left,right,orientation[,paper[,width,length]]): the document's print margins, which
// printing then uses, and the print orientation. The paper values would go to the printer settings record, which
// the program does not keep, so they are not read.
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
    if (g_PrintOrientation != 2) g_PrintOrientation = 1;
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

}  // namespace

void kv_InstallPrintWords() {
  kv_SetCommandHandler("FilePageSetup", FilePageSetup);
  kv_SetCommandHandler("SetOutputWindow", SetOutputWindow);
  kv_SetCommandHandler("SetPrintBorder", SetPrintBorder);
}
