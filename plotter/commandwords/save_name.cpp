/*
 * Turns the name given to a save command into a complete file name, then into a path.
 * kv_BuildSaveName expands path tokens first, then title parameters, and only then fills in the
 * document's own name and an extension, since those two steps depend on what the earlier ones
 * left. For plug-in formats the extension comes from the ExportPlugin choice in the shared
 * FileNames, so that choice must be made before the build. kv_SaveNameInFolder takes the finished
 * name and changes the process's current directory as it works.
 */
#include "commandwords/save_name.h"

#include <cstring>

#include <winport.h>

#include "commandwords/plugin_choice.h"
#include "commandwords/word_arguments.h"
#include "files/file_names.h"
#include "plugins/plugin_table.h"
#include "support/path_tokens.h"

inline namespace kv_commandwords {

namespace {

// The extension a save format adds to a name without a dot: for plug-ins, the first five characters of theirs.
std::string ExtensionOf(int type) {
  FileNames &names = kv_FileNames();
  // ExportPlugin counts from 1 and the table from 0; a number outside the table falls to the
  // switch instead of indexing it.
  if (type == kPluginFileType && names.ExportPlugin >= 1 &&
      names.ExportPlugin <= kv_PluginTable().PluginCounts[kExportPlugins])
    return std::string(kv_PluginTable().Plugins[kExportPlugins][names.ExportPlugin - 1].FileType).substr(0, 5);
  switch (type) {
    case 1: return ".grf";
    case 15: return ".grfz";
    case 2: return ".asc";
    case 5: return ".bin";
    case 4096: return ".wmf";
    case 4097: return ".emf";
    default: return "";
  }
}

std::string Cut(std::string text) {
  if (text.size() > kSaveNameLength) text.resize(kSaveNameLength);
  return text;
}

std::string TrimmedField(const char *field, size_t size) {
  // strnlen keeps the read inside a field that is filled to its end without a NUL.
  std::string text(field, strnlen(field, size));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The value of a replaceable parameter; false for a parameter the name may not hold.
bool ParameterValue(const PlotDocument &doc, std::string parameter, std::string &value) {
  while (!parameter.empty() && parameter.back() == ' ') parameter.pop_back();
  const char *title = parameter == "TITLE1"   ? doc.Title1
                      : parameter == "TITLE2" ? doc.Title2
                      : parameter == "TITLE3" ? doc.Title3
                                              : nullptr;
  if (title == nullptr) return false;
  value = TrimmedField(title, sizeof doc.Title1);
  // The bar is among the replaced characters, so a title can't bring a new parameter into the
  // name.
  for (char &c : value)
    if (std::strchr("\\/:*?\"<>|", c) != nullptr) c = '_';
  return true;
}

// Where the file's own name begins, after the last folder separator; dots in folder names do not count.
size_t FileNameStart(const std::string &path) {
  const size_t separator = path.find_last_of("\\/");
  return separator == std::string::npos ? 0 : separator + 1;
}

// The document's own name without its extension: its file's name, or else its caption.
std::string DocumentBase(const PlotDocument &doc) {
  std::string base = TrimmedField(doc.FileName, sizeof doc.FileName);
  if (base.empty()) base = TrimmedField(doc.FileTitle, sizeof doc.FileTitle);
  // The first dot of the file's own name counts: "C:\v1.2\run.a.grf" gives "C:\v1.2\run".
  const size_t dot = base.find('.', FileNameStart(base));
  return dot == std::string::npos ? base : base.substr(0, dot);
}

}  // namespace

// When a parameter is refused, the result carries the problem and an empty name, so callers must
// check the problem first.
SaveName kv_BuildSaveName(const PlotDocument &doc, int type, const std::string &given) {
  SaveName out;
  std::string name = Cut(given);
  if (name.find("|KORVEX") != std::string::npos) {
    char field[kSaveNameLength + 1];
    kv_StoreText(field, sizeof field, name);
    kv_ExpandPathTokens(field, sizeof field);
    name = field;
  }
  // Each pass removes two bars and adds none, so the loop ends. A lone bar or an empty pair stops
  // it and stays in the name.
  for (;;) {
    const size_t open = name.find('|');
    const size_t close = open == std::string::npos ? std::string::npos : name.find('|', open + 1);
    if (close == std::string::npos || close == open + 1) break;
    out.parameter = name.substr(open + 1, close - open - 1);
    std::string value;
    if (!ParameterValue(doc, out.parameter, value)) {
      out.problem = SaveName::kUnknownParameter;
      return out;
    }
    if (value.empty()) {
      out.problem = SaveName::kBlankTitle;
      return out;
    }
    name = Cut(name.substr(0, open) + value + name.substr(close + 1));
  }
  out.parameter.clear();
  // For a document file "C:\d\run.grf", ".emf" becomes "C:\d\run.emf" and, having a dot, gets no
  // further extension.
  if (name.empty() || name[0] == '.') name = Cut(DocumentBase(doc) + name);
  if (name.find('.', FileNameStart(name)) == std::string::npos) name = Cut(name + ExtensionOf(type));
  out.name = name;
  return out;
}

std::string kv_SaveNameInFolder(const std::string &name, const std::string &folder) {
  // The folder is entered even for an absolute name, but failing to enter it matters only for the
  // others.
  const bool entered = SetCurrentDirectoryA(folder.c_str()) != FALSE;
  const bool absolute = (name.size() >= 3 && name.compare(1, 2, ":\\") == 0) || name.rfind("\\\\", 0) == 0 ||
                        (!name.empty() && name[0] == '/');
  if (absolute) return name;
  if (!entered) return std::string();
  char current[1024] = "";
  // Reading the directory back gives a whole path even when the folder was given as a relative
  // one.
  GetCurrentDirectoryA(sizeof current, current);
  std::string path = current;
  // A root such as "C:\" ends in a separator, which would otherwise be doubled by the one added
  // below.
  if (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return Cut(path + "/" + name);
}

}  // namespace kv_commandwords
