// The Save As dialog and the Save As command.
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "dialogs/curve_picker.h"
#include "documents/document_table.h"
#include "files/atomic_text_file.h"
#include "files/data_exports.h"
#include "files/document_file.h"
#include "files/document_unit.h"
#include "files/file_names.h"
#include "painter/plot_kinds.h"
#include "plugins/plugin_export.h"
#include "preferences/preference_values.h"
#include "saving/metafile_files.h"
#include "saving/save_as.h"
#include "saving/save_format_list.h"
#include "support/command_mode.h"
#include "support/help.h"
#include "support/program_setup.h"
#include "support/messages.h"
#include "support/status_bar.h"
#include "support/user_file.h"
#include "support/frame_link.h"
#include "support/help_contexts.h"

inline namespace kv_saving {

namespace {

constexpr UINT kStrNoDataToSave = 70;

// False for the ASCII curve and the two binary formats: ProposeName suggests no name for them, and
// AfterChoice adds no extension to a name typed without one.
bool KeepsItsExtension(int code) { return code != kSaveAsciiCurve && code != kSaveBinary32 && code != kSaveBinary64; }

// Finds the entry of a code in the list last built, or null. All plug-in entries share one code,
// so ExportPlugin tells them apart and must be set before a plug-in is looked up.
const SaveFormatEntry *EntryOf(int code) {
  SaveFormatList &formats = kv_SaveFormatList();
  for (int i = 0; i < formats.SaveFormatCount; ++i)
    if (formats.SaveFormats[i].Code == code &&
        (code != kSavePlugin || formats.SaveFormats[i].Plugin == kv_FileNames().ExportPlugin))
      return &formats.SaveFormats[i];
  return nullptr;
}

// The proposed name: the base name of the document's file with the default extension of the format.
void ProposeName(const PlotDocument &d, int format) {
  FileNames &names = kv_FileNames();
  // Cleared first, so that every early return leaves the dialog without a proposal instead of with
  // the previous name.
  names.FileName[0] = '\0';
  const SaveFormatEntry *entry = EntryOf(format);
  if (d.FileName[0] == '\0' || entry == nullptr || !KeepsItsExtension(format)) return;
  char drive[_MAX_DRIVE], folder[_MAX_DIR], name[_MAX_FNAME], extension[_MAX_EXT];
  // The record's name need not end in a NUL, hence the bounded copy. Only the base name is used:
  // C:\data\run.grf saved as .wmf proposes run.wmf.
  _splitpath(std::string(d.FileName, strnlen(d.FileName, sizeof d.FileName)).c_str(), drive, folder, name, extension);
  const int length = std::snprintf(names.FileName, sizeof names.FileName, "%s%s", name, entry->Extension);
  if (length < 0 || length >= static_cast<int>(sizeof names.FileName))
    names.FileName[0] = '\0';  // cut, it would lose its extension
}

// The document's own folder comes first, provided its name holds a path; next the folder of the
// last choice, unless it is empty or starts with a blank. An empty result becomes a null initial
// folder in the dialog.
std::string InitialFolder(const PlotDocument &d) {
  FileNames &names = kv_FileNames();
  const std::string file(d.FileName, strnlen(d.FileName, sizeof d.FileName));
  if (!file.empty() && file.find_first_of(":/\\") != std::string::npos) return kv_FolderOf(file);
  if (names.SavePath[0] != '\0' && names.SavePath[0] != ' ') return names.SavePath;
  return std::string();
}

void AfterChoice(const OPENFILENAMEA &ofn, int code) {
  FileNames &names = kv_FileNames();
  // nFileOffset is where the base name starts. For C:\data\run.wmf it is 8, and the 7 characters
  // before the separator, C:\data, are kept as SavePath.
  if (ofn.nFileOffset > 1) {
    const size_t folder = std::min<size_t>(ofn.nFileOffset - 1, sizeof names.SavePath - 1);
    std::memcpy(names.SavePath, names.FileName, folder);
    names.SavePath[folder] = '\0';
  }
  const char *typed = ofn.nFileExtension > 0 ? names.FileName + ofn.nFileExtension : "";
  // For the two delimited formats an extension other than csv or txt is remembered as a filter
  // pattern in lower case: a name ending in .DAT stores *.dat.
  if ((code == kSaveCsv || code == kSaveTabText) && *typed != '\0' && strcasecmp(typed, "csv") != 0 &&
      strcasecmp(typed, "txt") != 0) {
    std::string pattern = std::string("*.") + typed;
    for (char &ch : pattern) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::snprintf(g_Preferences.FileFilters[4], sizeof g_Preferences.FileFilters[4], "%s", pattern.c_str());
  }
  // The dot is sought in the base name only, so one in a folder's name does not pass for an
  // extension.
  const char *base = names.FileName + ofn.nFileOffset;
  if (std::strchr(base, '.') == nullptr && KeepsItsExtension(code))
    if (const SaveFormatEntry *entry = EntryOf(code)) {
      char(&name)[256] = names.FileName;
      const size_t used = std::strlen(name);
      std::snprintf(name + used, sizeof name - used, "%s", entry->Extension);
    }
}

// The record's changes of a save cropped to the plot rectangle, undone when the save ends.
class CropForSave {
 public:
  // Changes the record itself, because the metafile writers fetch the document by its number and
  // would not see an altered copy. Without a requested crop nothing is copied or changed.
  explicit CropForSave(PlotDocument &d) : doc_(d) {
    if (kv_FileNames().CropToPlotRect == 0) return;
    saved_ = std::make_unique<PlotDocument>(d);
    d.MinorGridLineWidth = d.AxisLineWidth = d.MajorGridLineWidth = -1.0;
    // The texts are fixed-length fields filled with blanks to the end, without a NUL. The list
    // compiles only while all eight fields share one array type, which makes sizeof the full
    // length of each.
    for (auto *text : {&d.Title1, &d.Title2, &d.Title3, &d.Title4, &d.XAxis, &d.X2Axis, &d.YAxis[1], &d.YAxis[2]})
      std::memset(*text, ' ', sizeof *text);
    d.NumberFormatX = d.NumberFormatY = d.NumberFormatZ = d.NumberFormatY2 = 12;
    d.ShowLegend = d.ContourGrid = 0;
  }
  ~CropForSave() {
    // The whole record is copied back, so any other change made to it during a cropped save is
    // undone as well. The crop request is cleared even when nothing was saved, and also when
    // kv_SaveFile returns early from its switch.
    if (saved_) doc_ = *saved_;
    kv_FileNames().CropToPlotRect = 0;
  }
  CropForSave(const CropForSave &) = delete;
  CropForSave &operator=(const CropForSave &) = delete;

 private:
  PlotDocument &doc_;
  // Null when the save is not cropped.
  std::unique_ptr<PlotDocument> saved_;
};

}  // namespace

void kv_SaveAsDialog(int n, int &format) {
  FileNames &names = kv_FileNames();
  SaveFormatList &formats = kv_SaveFormatList();
  const PlotDocument *doc = kv_Document(n);
  // The wanted code is kept aside and format set to 0, so that each early return reports that
  // nothing was chosen.
  const int wanted = format;
  format = 0;
  if (doc == nullptr) return;
  // Must come before ProposeName and the search below, which both read the list it builds. The
  // string has to outlive the dialog, since ofn points into it.
  const std::string filters = kv_BuildSaveFormats(n);
  DWORD index = 0;
  // Filter indexes count from 1, so the third entry gives 3, and 0 means that the wanted format is
  // not offered. Comparing addresses picks the right one among several plug-ins.
  for (int i = 0; i < formats.SaveFormatCount && index == 0; ++i)
    if (&formats.SaveFormats[i] == EntryOf(wanted)) index = static_cast<DWORD>(i + 1);
  ProposeName(*doc, wanted);
  const std::string folder = InitialFolder(*doc);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = kv_ActiveOwner();
  ofn.lpstrFilter = filters.c_str();
  ofn.nFilterIndex = index;
  ofn.lpstrFile = names.FileName;
  ofn.nMaxFile = sizeof names.FileName;
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_SHOWHELP | OFN_ENABLEHOOK | OFN_NOREADONLYRETURN |
              OFN_EXPLORER | OFN_ENABLESIZING;
  ofn.lpfnHook = kv_SaveAsDlgHook;
  // The lambda limits the help context to the time the dialog is open.
  const BOOL chosen = [&] {
    const HelpContextScope help(kSaveAsHelpContext);
    return GetSaveFileNameA(&ofn);
  }();
  // Cancelling and a failure of the dialog both arrive here, with format still 0.
  if (!chosen) {
    kv_ShowCommDlgError(kv_ActiveOwner());
    return;
  }
  if (ofn.nFilterIndex < 1 || ofn.nFilterIndex > static_cast<DWORD>(formats.SaveFormatCount)) return;
  const SaveFormatEntry &entry = formats.SaveFormats[ofn.nFilterIndex - 1];
  format = entry.Code;
  // Set before AfterChoice, which may look up the plug-in's entry by this number to find its
  // extension.
  if (format == kSavePlugin) names.ExportPlugin = entry.Plugin;
  AfterChoice(ofn, format);
}

void kv_SaveFile(HWND owner, int n) {
  FileNames &names = kv_FileNames();
  // Cleared at the start, so that a save given up early does not show the result of the previous
  // one.
  names.SaveWritten = 0;
  names.SaveError = 0;
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  PlotDocument &d = *doc;
  if (d.NumCurves == 0) {
    kv_ShowStringMessage(owner, kStrNoDataToSave);
    // Cleared by hand, because the CropForSave whose destructor does this is not made until later.
    names.CropToPlotRect = 0;
    return;
  }
  // Command mode takes the format from the preferences. Otherwise the last chosen format is
  // preselected in the dialog, and the choice replaces it.
  int code = g_Preferences.LastFileType;
  if (g_CommandMode == 0) {
    code = names.SaveFormat;
    kv_SaveAsDialog(n, code);
    if (code == 0) {
      names.CropToPlotRect = 0;
      return;
    }
    names.SaveFormat = code;
  }
  // The document formats are finished before CropForSave exists, so its blanked titles and changed
  // widths never reach a saved document.
  if (code == kSaveDocument || code == kSaveCompressed) {
    // The writer is passed no name, so the record's is set first. The copy takes the full length
    // of d.FileName, which must not exceed that of names.FileName.
    std::memcpy(d.FileName, names.FileName, sizeof d.FileName);
    int result = 0;
    kv_WriteDocumentFile(owner, n, 1, result, code == kSaveCompressed ? 1 : 0);
    names.CropToPlotRect = 0;
    names.SaveWritten = result == 1 ? 1 : 0;
    if (result != 1) names.SaveError = GetLastError();
    return;
  }
  int curve = 1;
  if (g_CommandMode != 0) {
    // A bare name goes into the user's documents folder. The two are joined as they are, so the
    // folder has to end in its separator.
    if (std::strpbrk(names.FileName, ":\\/") == nullptr) {
      const std::string full = std::string(kv_Setup().UserDocumentsFolder) + names.FileName;
      std::snprintf(names.FileName, sizeof names.FileName, "%s", full.c_str());
    }
    // With 5 curves a CommandCurve of 9 becomes 5, and 0 becomes 1. The inner max keeps the upper
    // bound from falling below 1, as clamp requires.
    curve = std::clamp(names.CommandCurve, 1, std::max(std::min(d.NumCurves, kMaxCurves), 1));
  } else if (code == kSaveAsciiCurve && d.DocumentKind != kKindOneD && d.NumCurves > 1) {
    // Asks again while the number lies past the last curve; zero or less gives up the save.
    do curve = kv_PickCurve(owner, n, "Which curve?");
    while (curve > d.NumCurves);
    if (curve <= 0) return;
  }
  // Needed besides the filter list, because in command mode the code comes from the preferences
  // and no list is built.
  if ((code == kSaveWmf && !kv_WritesWindowsMetafile(d)) || (code == kSaveEmf && !kv_MakesVectorPicture(d))) {
    kv_ReportMessage(owner, kNoMetafileOfShadedBands, "Korvex", MB_ICONEXCLAMATION);
    names.CropToPlotRect = 0;
    return;
  }
  // Lives to the end of the function. The metafile writers still find CropToPlotRect set, as only
  // the destructor clears it.
  CropForSave crop(d);
  int status = 0;
  switch (code) {
    case kSaveAsciiCurve: status = kv_ExportAsciiCurve(n, curve, names.FileName); break;
    case kSaveCsv:
    case kSaveTabText: status = kv_ExportDelimited(n, code, names.FileName); break;
    case kSaveBinary32:
    case kSaveBinary64: status = kv_ExportBinary(n, code, names.FileName); break;
    case kSaveWmf: status = kv_WritePlaceableMetafile(n); break;
    case kSaveEmf: status = kv_WriteEnhMetafile(n); break;
    case kSavePlugin:
      // The plug-in opens the file itself: a pipe or a device there would hold it. The program's own formats
      // replace the old file only once the new one is complete; a plug-in is given a place without one.
      if (kv_RefusedAsOutput(names.FileName, "export file") || !kv_DeleteExisting(names.FileName)) return;
      // ExportPlugin counts from 1 and the export call from 0. A result above 0 is success.
      status = kv_PluginExport(owner, n, names.ExportPlugin - 1, names.FileName) > 0 ? 0 : kIoStatusWriteFailed;
      break;
    // Reached for instance when command mode supplies a code outside the list, such as 3.
    default: {
      char message[512];
      std::snprintf(message, sizeof message, "Save As: %d names no save format; %s was not written.", code,
                    names.FileName);
      kv_ReportMessage(owner, message);
      names.SaveError = ERROR_NOT_SUPPORTED;
      return;
    }
  }
  // Read before the status bar, cursor and message calls, which could replace the thread's last
  // error.
  names.SaveError = status != 0 ? GetLastError() : 0;
  kv_ShowStatusString(0);
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  if (status != 0)
    kv_ReportWriteFailure(owner, names.FileName, status);
  else
    names.SaveWritten = 1;
}

}  // namespace kv_saving
