#include "commandwords/program_words.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <winport.h>

#include "commands/argument_readers.h"
#include "commands/command_text.h"
#include "commandwords/word_arguments.h"
#include "files/file_names.h"
#include "support/command_ids.h"
#include "support/command_mode.h"
#include "support/program_setup.h"
#include "support/help.h"
#include "support/path_tokens.h"
#include "support/preferences.h"
#include "undo/undo.h"
#include "support/frame_link.h"

inline namespace kv_commandwords {

namespace {

CommandOutcome About(CommandRun &run, const CommandWord &word) {
  kv_RunFrameCommand(IDM_ABOUT, true);
  return kv_EndBareWord(run, word);
}

CommandOutcome HelpContents(CommandRun &run, const CommandWord &word) {
  kv_RunFrameCommand(IDM_HELPCONTENTS, true);
  return kv_EndBareWord(run, word);
}

CommandOutcome HelpContext(CommandRun &run, const CommandWord &word) {
  int32_t n = 0, close = 0;
  if (!kv_ReadOneInteger(run, word, ListEnd::kParen, n, close)) return CommandOutcome::kFailed;
  kv_ShowHelp(kv_ActiveOwner(), kv_Setup().HelpFile, kHelpContext, static_cast<DWORD_PTR>(n));
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

CommandOutcome HelpSearch(CommandRun &run, const CommandWord &word) {
  std::string keyword;
  int32_t quote = 0;
  if (!kv_QuotedText(run, kv_AfterPrefix(run, word), keyword, quote)) return CommandOutcome::kFailed;
  kv_ShowHelp(kv_ActiveOwner(), kv_Setup().HelpFile, kHelpKey, reinterpret_cast<DWORD_PTR>(keyword.c_str()));
  kv_EndCommand(run, quote + 1);
  return CommandOutcome::kDone;
}

CommandOutcome ErrorMessages(CommandRun &run, const CommandWord &word) {
  int32_t n = 0, close = 0;
  if (!kv_ReadOneInteger(run, word, ListEnd::kParenBracket, n, close)) return CommandOutcome::kFailed;
  run.slot->ErrorMode = std::clamp(n, 0, 2);
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

// BringToTopAfterPlot(n): 0 leaves the frame window where it is after a plot; an empty list keeps the setting.
CommandOutcome BringToTopAfterPlot(CommandRun &run, const CommandWord &word) {
  int32_t list_first = 0, length = 0, end = 0;
  const bool listed = kv_ArgumentList(run, word.prefix_length, list_first, length, end);
  if (end < 0) return CommandOutcome::kFailed;
  int32_t value = g_NoBringToTop != 0 ? 0 : 1;
  if (listed) {
    char work[kArgumentWorkSize];
    kv_CopyArgumentText(g_CommandText + list_first, static_cast<size_t>(length), work);
    int32_t position = 1, status = 0;
    kv_ReadIntArgument(work, sizeof work, position, value, status);
    if (status < 0) return CommandOutcome::kFailed;
  }
  g_NoBringToTop = value == 0 ? 1 : 0;
  kv_EndCommand(run, end);
  return CommandOutcome::kDone;
}

// Makes the folder the conversation's folder and the program's current one. False, the conversation's folder kept,
// for a named folder that cannot be entered (an empty or blank one stands for the documents folder). A relative
// folder is kept as the whole path it names now: the current folder moves with every later file command.
bool SetFolder(DdeConversationSlot &slot, const std::string &folder) {
  std::string kept = folder;
  if (folder.find_first_not_of(' ') != std::string::npos) {
    if (!SetCurrentDirectoryA(folder.c_str())) return false;
    char current[1024] = "";
    const DWORD length = GetCurrentDirectoryA(sizeof current, current);
    if (folder[folder.find_first_not_of(' ')] != '/' && length > 0 && length < sizeof slot.Directory) kept = current;
  }
  std::memset(slot.Directory, ' ', sizeof slot.Directory);
  kv_StoreText(slot.Directory, sizeof slot.Directory, kept);
  return true;
}

// The folder made the conversation's, or the command refused with the reason when it cannot be.
CommandOutcome UseFolder(CommandRun &run, const std::string &folder) {
  if (SetFolder(*run.slot, folder)) return CommandOutcome::kDone;
  return kv_RefuseWrite(run, "Directory", kv_FolderRefusal(folder), kResultNoFolder);
}

// The path of Directory("path"): "{userdocs}" stands for the documents folder, the |KORVEX...| tokens for the
// program's folders.
std::string ExpandFolder(std::string path) {
  const size_t token = path.find("{userdocs}");
  if (token != std::string::npos) {
    std::string docs = kv_Setup().UserDocumentsFolder;
    if (!docs.empty()) docs.pop_back();
    const std::string after = path.substr(token + 10);
    path = path.substr(0, token) + docs + (after.size() >= 2 ? after : std::string());
  }
  if (path.find("|KORVEX") != std::string::npos) {
    char name[256];
    kv_StoreText(name, sizeof name, path);
    kv_ExpandPathTokens(name, sizeof name);
    path = name;
  }
  return path;
}

CommandOutcome Directory(CommandRun &run, const CommandWord &word) {
  const int32_t first = kv_AfterPrefix(run, word);
  if (g_CommandText[first] == '"') {
    std::string path;
    int32_t quote = 0;
    const bool quoted = kv_QuotedText(run, first + 1, path, quote);
    const CommandOutcome outcome = UseFolder(run, quoted ? ExpandFolder(path) : kv_Setup().UserDocumentsFolder);
    if (outcome != CommandOutcome::kDone) return outcome;
    if (quote < 0) {
      // Without its closing sequence the command ends inside the text, where the next command then fails.
      run.position = first + 1;
      return CommandOutcome::kDone;
    }
    kv_EndCommand(run, quote + 1);
    return CommandOutcome::kDone;
  }
  int32_t list_first = 0, length = 0, close = 0;
  const bool listed = kv_ArgumentList(run, word.prefix_length, list_first, length, close);
  if (close < 0) return CommandOutcome::kFailed;
  const int which = listed ? kv_LeadingNumber(kv_CommandSpan(list_first, close)) : 0;
  const CommandOutcome outcome = UseFolder(run, which == 1   ? g_DefaultPath
                                                : which == 2 ? kv_FileNames().SavePath
                                                             : kv_Setup().UserDocumentsFolder);
  if (outcome != CommandOutcome::kDone) return outcome;
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

// SaveUndo(): an undo snapshot of the document, which command mode otherwise leaves out.
CommandOutcome SaveUndo(CommandRun &run, const CommandWord &word) {
  const CommandModeScope snapshots(0);
  if (g_AllowUndo != 0) kv_UndoSaveState(run.slot->Document, 99, "Macro");
  return kv_EndBareWord(run, word);
}

}  // namespace

void kv_InstallProgramWords() {
  kv_SetCommandHandler("About", About);
  kv_SetCommandHandler("BringToTopAfterPlot", BringToTopAfterPlot);
  kv_SetCommandHandler("Directory", Directory);
  kv_SetCommandHandler("ErrorMessages", ErrorMessages);
  kv_SetCommandHandler("HelpContents", HelpContents);
  kv_SetCommandHandler("HelpContext", HelpContext);
  kv_SetCommandHandler("HelpSearch", HelpSearch);
  kv_SetCommandHandler("SaveUndo", SaveUndo);
}

}  // namespace kv_commandwords
