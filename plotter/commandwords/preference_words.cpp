#include "commandwords/preference_words.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <winport.h>

#include "commands/command_text.h"
#include "commandwords/word_arguments.h"
#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "files/settings_file.h"
#include "scalechecks/plot_option_checks.h"
#include "support/frame_windows.h"
#include "support/number_utils.h"
#include "support/status_bar.h"
#include "support/frame_link.h"

inline namespace kv_commandwords {

namespace {

constexpr size_t kSettingsNameLength = 255;
constexpr char kDocumentNameParameter[] = "|DOCNAME|";

// Where the file's own name begins, after the last folder separator.
size_t FileNameStart(const std::string &path) {
  const size_t separator = path.find_last_of("\\/");
  return separator == std::string::npos ? 0 : separator + 1;
}

// The name that stands for |DOCNAME|: the document's name, without folder and extension when it has a dot.
std::string DocumentNameValue(const PlotDocument &doc) {
  std::string name(doc.FileTitle, strnlen(doc.FileTitle, sizeof doc.FileTitle));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.find('.') == std::string::npos) return name;
  name.erase(0, FileNameStart(name));
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// The settings file of the quoted name: |DOCNAME| replaced by the document's name, a bare name put in the
// settings folder, ".set" added to a file name without a dot. False when the name, or the document name it asks
// for, is empty.
bool SettingsFileName(const PlotDocument &doc, std::string name, std::string &file) {
  const size_t parameter = name.find(kDocumentNameParameter);
  if (parameter != std::string::npos) {
    const std::string value = DocumentNameValue(doc);
    if (value.empty()) return false;
    name.replace(parameter, sizeof kDocumentNameParameter - 1, value);
  }
  if (name.find_first_of(":\\/") == std::string::npos) {
    std::string folder(g_SettingsFolder, strnlen(g_SettingsFolder, sizeof g_SettingsFolder));
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    name = folder + name;
  }
  if (name.find('.', FileNameStart(name)) == std::string::npos) name += ".set";
  if (name.size() > kSettingsNameLength) name.resize(kSettingsNameLength);
  file = name;
  return true;
}

// The quoted name of a settings-file word and its file; false when the command fails.
bool SettingsFileArgument(const CommandRun &run, const CommandWord &word, std::string &file, int32_t &close) {
  const PlotDocument *doc = kv_CommandDocument(run);
  std::string name;
  return doc != nullptr && kv_QuotedText(run, kv_AfterPrefix(run, word), name, close) &&
         SettingsFileName(*doc, name, file);
}

// GetPreferences("name"): reads the settings file, when there is one, into the command's document; the frame is
// laid out again and the document checked against its scale and redrawn. A missing file changes nothing.
CommandOutcome GetPreferences(CommandRun &run, const CommandWord &word) {
  std::string file;
  int32_t close = 0;
  if (!SettingsFileArgument(run, word, file, close)) return CommandOutcome::kFailed;
  if (GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES)
    return kv_WordDone(run, close, ListEnd::kParenBracket, false);
  const int n = run.slot->Document;
  kv_ReadSettingsFile(n, file.c_str());
  kv_LayoutFrame();
  // The settings file holds the toolbar's settings too.
  if (g_PlaceToolbarRoutine != nullptr) g_PlaceToolbarRoutine();
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc != nullptr && doc->NumCurves > 0) {
    kv_CheckPlotOptions(n);
    doc->ExtentsState = 0;
  }
  return kv_WordDone(run, close, ListEnd::kParenBracket, true);
}

bool HoldsControlCharacter(const std::string &text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// SavePreferences("name"): writes the command's document's settings to the settings file; what the write does
// is its own to report. A name holding a control character (the quoted one or the document's) makes no file.
CommandOutcome SavePreferences(CommandRun &run, const CommandWord &word) {
  std::string file;
  int32_t close = 0;
  if (!SettingsFileArgument(run, word, file, close)) return CommandOutcome::kFailed;
  if (HoldsControlCharacter(file))
    return kv_RefuseValue(run, "SavePreferences", "A settings file name may not hold a control character.");
  // A file that was not written has been reported; the client is told why.
  if (kv_SaveSettingsFile(run.slot->Document, file.c_str()) == 0) {
    run.reason = kv_WriteFailureTold(*run.slot, GetLastError(), file);
    return CommandOutcome::kStopped;
  }
  return kv_WordDone(run, close, ListEnd::kParenBracket, false);
}

// The Windows decimal symbol of the user's regional settings; the symbol stays when there is none.
void ReadWindowsDecimalSymbol(char (&symbol)[2]) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  char value[2] = {};
  DWORD size = sizeof value, type = 0;
  if (RegQueryValueExA(key, "sDecimal", nullptr, &type, reinterpret_cast<BYTE *>(value), &size) == ERROR_SUCCESS &&
      type == REG_SZ && size > 0) {
    symbol[0] = value[0];
    symbol[1] = '\0';
  }
  RegCloseKey(key);
}

// The program's own decimal symbol, read again at every start.
void WriteProgramDecimalSymbol() {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Korvex\\International\\", 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  RegSetValueExA(key, "sDecimal", 0, REG_SZ, reinterpret_cast<const BYTE *>(g_DecimalSymbol), 2);
  RegCloseKey(key);
}

// SetDecimalSymbol("c"): the program's decimal symbol; an empty text takes the Windows one again. A changed symbol
// is kept in the program's registry key.
CommandOutcome SetDecimalSymbol(CommandRun &run, const CommandWord &word) {
  const int32_t first = kv_AfterPrefix(run, word);
  const int32_t close = kv_QuotedArgumentEnd(run, first);
  if (close < first || close - first > 1) return CommandOutcome::kFailed;
  const char former = g_DecimalSymbol[0];
  if (close == first + 1) {
    g_DecimalSymbol[0] = g_CommandText[first];
    g_DecimalSymbol[1] = '\0';
  } else {
    ReadWindowsDecimalSymbol(g_DecimalSymbol);
  }
  if (g_DecimalSymbol[0] != former) WriteProgramDecimalSymbol();
  return kv_WordDone(run, close, ListEnd::kParenBracket, false);
}

}  // namespace

void kv_InstallPreferenceWords() {
  kv_SetCommandHandler("GetPreferences", GetPreferences);
  kv_SetCommandHandler("SavePreferences", SavePreferences);
  kv_SetCommandHandler("SetDecimalSymbol", SetDecimalSymbol);
}

}  // namespace kv_commandwords
