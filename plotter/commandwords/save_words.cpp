#include "commandwords/save_words.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <winport.h>

#include "commands/command_text.h"
#include "commandwords/plugin_choice.h"
#include "commandwords/save_name.h"
#include "commandwords/word_arguments.h"
#include "files/file_names.h"
#include "painter/plot_kinds.h"
#include "plugins/plugin_table.h"
#include "preferences/preference_values.h"
#include "support/command_ids.h"
#include "support/program_setup.h"
#include "support/frame_link.h"

inline namespace kv_commandwords {

namespace {

// A metafile of the type that the document cannot make: a Windows metafile (4096) of shaded bands alone, an enhanced
// metafile (4097) of any shaded contour map.
bool MetafileRefused(int type, const PlotDocument &doc) {
  return (type == 4096 && !kv_WritesWindowsMetafile(doc)) || (type == 4097 && !kv_MakesVectorPicture(doc));
}

// The conversation's folder, or the documents folder when it has none.
std::string SaveFolder(const DdeConversationSlot &slot) {
  std::string folder(slot.Directory, strnlen(slot.Directory, sizeof slot.Directory));
  while (!folder.empty() && folder.back() == ' ') folder.pop_back();
  return folder.empty() ? std::string(kv_Setup().UserDocumentsFolder) : folder;
}

// The export plug-in whose whole description is the text (case matters) becomes the one type 12 saves through;
// false after a report when there is none.
bool ChooseExportPlugin(const CommandRun &run, const std::string &description) {
  const int plugin =
      kv_ChoosePlugin(run, kExportPlugins, description,
                      {"FileSaveAs", "No file export plugins detected", "No file export plugins with description"});
  if (plugin == 0) return false;
  g_Preferences.LastFileType = kPluginFileType;
  kv_FileNames().ExportPlugin = plugin;
  return true;
}

// FileSaveAs(type,"name") or FileSaveAs("description","name"): saves the command's document under the name built
// from the given one, in the format of the type.
CommandOutcome FileSaveAs(CommandRun &run, const CommandWord &word) {
  FileNames &names = kv_FileNames();
  PlotDocument *doc = kv_CommandDocument(run);
  const int32_t first = kv_AfterPrefix(run, word);
  const int32_t end = kv_QuotedArgumentEnd(run, first);
  if (doc == nullptr || end < 0) return CommandOutcome::kFailed;
  int32_t comma = first;
  while (comma < end && g_CommandText[comma] != ',') ++comma;
  if (comma >= end || comma == first) return CommandOutcome::kFailed;
  if (g_CommandText[first] == '"' && comma - first > 2) {
    if (!ChooseExportPlugin(run, kv_CommandSpan(first + 1, comma - 1))) return CommandOutcome::kFailed;
  } else if (!kv_ReadList(g_CommandText + first, static_cast<size_t>(comma - first), {g_Preferences.LastFileType})) {
    return CommandOutcome::kFailed;
  }
  if (MetafileRefused(g_Preferences.LastFileType, *doc)) {
    kv_ReportCommandMessage(run, "Korvex", kNoMetafileOfShadedBands);
    run.reason = kResultNoMetafileOfBands;
    return CommandOutcome::kStopped;
  }
  // The character after the comma stands for the opening quote; blanks and one more quote after it are skipped.
  int32_t name = std::min(comma + 2, end);
  while (name < end && g_CommandText[name] == ' ') ++name;
  if (name < end && g_CommandText[name] == '"') ++name;
  const SaveName built = kv_BuildSaveName(*doc, g_Preferences.LastFileType, kv_CommandSpan(name, end));
  if (built.problem == SaveName::kUnknownParameter) {
    kv_ReportCommandMessage(run, "FileSaveAs",
                            "Unrecognized replaceable parameter |" + built.parameter + "| in FileSaveAs command.");
    return CommandOutcome::kStopped;
  }
  if (built.problem == SaveName::kBlankTitle) {
    kv_ReportCommandMessage(run, "FileSaveAs",
                            "NULL result for replaceable parameter |" + built.parameter + "| in FileSaveAs command.");
    return CommandOutcome::kStopped;
  }
  const std::string folder = SaveFolder(*run.slot), path = kv_SaveNameInFolder(built.name, folder);
  if (path.empty()) return kv_RefuseWrite(run, "FileSaveAs", kv_FolderRefusal(folder), kResultNoFolder);
  // Without a documents folder the program's own stands in for it: no name is saved there unless it names it.
  if (folder == kv_Setup().ProgramFolder && path != built.name)
    return kv_RefuseWrite(run, "FileSaveAs",
                          "There is no documents folder, so " + built.name +
                              " names no folder to save in; the program's folder is not one.",
                          kResultNoFolder);
  kv_StoreText(names.FileName, sizeof names.FileName, path);
  kv_ActivateCommandDocument(run);
  names.CommandCurve = std::max(run.slot->Curve, 1);
  kv_RunFrameCommand(IDM_SAVEAS);
  g_Preferences.LastFileType = run.slot->FileType;
  // A save that wrote nothing has logged why; the run stops there and answers that it failed, and why.
  if (names.SaveWritten == 0) {
    run.reason = kv_WriteFailureTold(*run.slot, names.SaveError, path);
    return CommandOutcome::kStopped;
  }
  kv_EndCommand(run, end + 1);
  return CommandOutcome::kDone;
}

}  // namespace

void kv_InstallSaveWords() { kv_SetCommandHandler("FileSaveAs", FileSaveAs); }

}  // namespace kv_commandwords
