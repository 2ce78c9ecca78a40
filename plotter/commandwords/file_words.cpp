#include "commandwords/file_words.h"

#include <array>
#include <string>

#include <winport.h>

#include "commands/command_text.h"
#include "commandwords/plugin_choice.h"
#include "commandwords/word_arguments.h"
#include "dde/dde_server.h"
#include "dde/document_caption.h"
#include "dde/hidden_plots.h"
#include "documents/curve_visibility.h"
#include "documents/data_blocks.h"
#include "commands/active_document.h"
#include "documents/document_table.h"
#include "documents/new_document.h"
#include "plugins/plugin_table.h"
#include "preferences/preference_values.h"
#include "support/document_refresh.h"
#include "support/frame_windows.h"
#include "support/frame_link.h"

inline namespace kv_commandwords {

namespace {

constexpr int kWindowWordDocument = 0;  // a document window's word that holds its document number

// The kinds of new document, by the number FileNew and FileNewEx take.
enum class NewKind { kXY, kOneD, kScattered, kScatteredXYZV };

NewKind KindOfNumber(int number) {
  return number == 1   ? NewKind::kOneD
         : number == 3 ? NewKind::kScattered
         : number == 4 ? NewKind::kScatteredXYZV
                       : NewKind::kXY;
}

// The first steps of a new document: the pending redraw of the command's document, then the document to fill,
// given the new-document defaults. 0 when no document slot can be had.
int OpenNewDocument(CommandRun &run) {
  if (run.changed) {
    kv_RefreshDocument(run.slot->Document);
    run.changed = false;
  }
  const int n = kv_GetOrCreateActiveDocument(g_DefaultCurveCapacity, g_DefaultCurvePoints) & 0xFFFF;
  if (kv_Document(n) == nullptr) return 0;
  kv_InitNewDocument(n, 0);
  return n;
}

// Makes the new document n of that kind; false when a scattered document's point array cannot be had.
bool MakeKind(int n, NewKind kind) {
  PlotDocument &doc = *kv_Document(n);
  switch (kind) {
    case NewKind::kXY:
      if (doc.DataProcessMode != 0) kv_ResetCurveVisibility(doc);
      return true;
    case NewKind::kOneD: doc.DocumentKind = kKindOneD; return true;
    case NewKind::kScattered:
    case NewKind::kScatteredXYZV: {
      doc.CurveCapacity = doc.CurvePoints = 0;
      int result = 0;
      kv_AllocCurveArrays(n, result);
      doc.NumNodes = doc.NumTriangles = 0;
      kv_AllocPointArray(n, 1, result);
      if (result != 0) return false;
      doc.DocumentKind = kind == NewKind::kScattered ? kKindScattered : kKindXYZV;
      doc.GridColor = RGB(192, 192, 192);
      return true;
    }
  }
  return false;
}

CommandOutcome FileNew(CommandRun &run, const CommandWord &word) {
  const int n = OpenNewDocument(run);
  if (n == 0) return CommandOutcome::kFailed;
  run.slot->Document = n;
  run.slot->Curve = 1;
  // The word's fixed number stands before its "]": "filenew(3)]".
  const char number = word.prefix[word.prefix_length - 3];
  if (!MakeKind(n, KindOfNumber(number >= '0' && number <= '9' ? number - '0' : 0))) return CommandOutcome::kFailed;
  return kv_EndBareWord(run, word);
}

// FileNewEx("caption",kind,activate): a new document named by the caption, brought in front only when activate is
// not 0.
CommandOutcome FileNewEx(CommandRun &run, const CommandWord &word) {
  const int n = OpenNewDocument(run);
  if (n == 0) return CommandOutcome::kFailed;
  const int32_t first = kv_AfterPrefix(run, word);
  int32_t quote = first;
  while (quote < run.end && g_CommandText[quote] != '"') ++quote;
  if (quote >= run.end || quote == first) return CommandOutcome::kFailed;
  PlotDocument &doc = *kv_Document(n);
  kv_StoreText(doc.FileTitle, sizeof doc.FileTitle, kv_CommandSpan(first, quote));
  const std::string caption = doc.FileTitle;
  doc.NumCurves = 1;
  kv_SetDocumentCaption(n, caption.c_str());
  doc.NumCurves = 0;
  // The numbers follow the closing quote and its comma.
  const int32_t list = quote + 2;
  int32_t close = -1;
  for (int32_t i = list; i + 1 < run.end && close < 0; ++i)
    if (g_CommandText[i] == ')' && g_CommandText[i + 1] == ']') close = i;
  std::array<int32_t, 2> values{};
  if (close <= list || !kv_ReadRequiredIntegers(g_CommandText + list, static_cast<size_t>(close - list), values))
    return CommandOutcome::kFailed;
  if (!MakeKind(n, KindOfNumber(values[0]))) return CommandOutcome::kFailed;
  if (values[1] != 0) {
    run.slot->Document = n;
    run.slot->Curve = 1;
  }
  kv_ActivateCommandDocument(run);
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

// The active document window after a close; when none is active while document windows are left (none of them
// shown), the first of them is activated.
HWND ActiveOrRemainingWindow() {
  if (g_MdiClient == nullptr) return nullptr;
  if (HWND active = reinterpret_cast<HWND>(SendMessageA(g_MdiClient, WM_MDIGETACTIVE, 0, 0))) return active;
  for (int n = 1; n <= kMaxDocuments; ++n)
    if (IsWindow(g_DocumentWindows[n])) {
      SendMessageA(g_MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(g_DocumentWindows[n]), 0);
      return reinterpret_cast<HWND>(SendMessageA(g_MdiClient, WM_MDIGETACTIVE, 0, 0));
    }
  return nullptr;
}

// FileClose(): closes the command's document window without a save prompt; the conversation goes on with the
// document that is active afterwards, and fails when no document window is left.
CommandOutcome FileClose(CommandRun &run, const CommandWord &word) {
  kv_CloseWithoutPrompt(run.slot->Document);
  run.changed = false;
  HWND active = ActiveOrRemainingWindow();
  const int n = active != nullptr ? static_cast<int>(GetWindowLongA(active, kWindowWordDocument)) : 0;
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) {
    run.slot->Document = 0;
    return CommandOutcome::kFailed;
  }
  run.slot->Document = n;
  g_ActiveDocument = n;
  if (doc->NumCurves == 0) kv_InitNewDocument(n, 0);
  return kv_EndBareWord(run, word);
}

// FileExit(): the program shuts down; the run ends there as a success. Asked on a conversation while other clients
// are in conversations with the program, it closes the conversation's document and the program ends once the last
// of them has ended.
CommandOutcome FileExit(CommandRun &run, const CommandWord &) {
  if (kv_DdeEndProgramWhenAlone(run.slot->Conversation))
    kv_SendToFrame(WM_CLOSE);
  else
    kv_CloseWithoutPrompt(run.slot->Document);
  run.changed = false;
  run.position = run.end;
  return CommandOutcome::kDone;
}

CommandOutcome SetFileName(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  int32_t first = kv_AfterPrefix(run, word);
  while (first < run.end && g_CommandText[first] == ' ') ++first;
  std::string name;
  int32_t quote = 0;
  if (doc == nullptr || g_CommandText[first] != '"' || !kv_QuotedText(run, first + 1, name, quote))
    return CommandOutcome::kFailed;
  kv_StoreText(doc->FileName, sizeof doc->FileName, name);
  kv_EndCommand(run, quote + 1);
  return CommandOutcome::kDone;
}

// FileType(type) or FileType("description"): the file type of the conversation's later saves. A description names
// an import plug-in, which is only kept as the preference.
CommandOutcome FileType(CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0, close = 0;
  if (!kv_ListToParen(run, word, first, length, close)) return CommandOutcome::kFailed;
  if (g_CommandText[first] == '"' && length > 2) {
    // The last character before the ")" stands for the closing quote.
    const int plugin =
        kv_ChoosePlugin(run, kImportPlugins, kv_CommandSpan(first + 1, close - 1),
                        {"FileType", "No file import plugins detected.", "No file import plugins with description"});
    if (plugin == 0) return CommandOutcome::kFailed;
    g_Preferences.LastFileType = kPluginFileType;
    g_Preferences.LastFileImportPlugin = plugin;
  } else if (!kv_ReadList(g_CommandText + first, static_cast<size_t>(length), {g_Preferences.LastFileType})) {
    return CommandOutcome::kFailed;
  }
  run.slot->FileType = g_Preferences.LastFileType;
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

// FileArrays(curves,points): new sizes of the document's X and Y arrays, keeping its values.
CommandOutcome FileArrays(CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0, close = 0;
  std::array<int32_t, 2> size{};
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ListToParen(run, word, first, length, close) ||
      !kv_ReadRequiredIntegers(g_CommandText + first, static_cast<size_t>(length), size))
    return CommandOutcome::kFailed;
  int status = 0;
  if (doc->NumCurves > 0)
    kv_GrowDocumentArrays(run.slot->Document, size[0], size[1], status);
  else
    kv_AllocateCurves(run.slot->Document, size[0], size[1], status);
  if (status < 0) kv_SendToFrame(WM_CLOSE);
  if (status <= 0) return CommandOutcome::kFailed;
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

}  // namespace

void kv_InstallFileWords() {
  kv_SetCommandHandler("FileArrays", FileArrays);
  kv_SetCommandHandler("FileClose", FileClose);
  kv_SetCommandHandler("FileExit", FileExit);
  for (const char *name : {"FileNew", "FileNew(1)", "FileNew(3)", "FileNew(4)"}) kv_SetCommandHandler(name, FileNew);
  kv_SetCommandHandler("FileNewEx", FileNewEx);
  kv_SetCommandHandler("FileType", FileType);
  kv_SetCommandHandler("SetFileName", SetFileName);
}

}  // namespace kv_commandwords
