// The format list of the Save As dialog and its hook.
#include <strings.h>

#include <cstring>

#include "documents/document_table.h"
#include "files/data_exports.h"
#include "files/file_dialog_hook.h"
#include "painter/plot_kinds.h"
#include "plugins/plugin_export.h"
#include "plugins/plugin_table.h"
#include "saving/save_as.h"
#include "saving/save_format_list.h"

inline namespace kv_saving {

namespace {

// Initialised at compile time, so the list is usable even while other static objects are being
// constructed.
constinit SaveFormatList g_SaveFormatList{};

}  // namespace

SaveFormatList &kv_SaveFormatList() { return g_SaveFormatList; }

namespace {

// Adds the entry and its filter pair together, which keeps the dialog's filter index i matched to
// SaveFormats[i - 1]. When the list is full neither is added.
void Add(std::string &filters, int code, const char *description, const char *pattern, const char *extension) {
  if (g_SaveFormatList.SaveFormatCount >= kMaxSaveFormats) return;
  SaveFormatEntry &entry = g_SaveFormatList.SaveFormats[g_SaveFormatList.SaveFormatCount++];
  // Overwrites what an earlier build left in the slot, with Plugin back at 0.
  entry = SaveFormatEntry{code, 0, {}};
  std::snprintf(entry.Extension, sizeof entry.Extension, "%s", extension);
  // The NULs are appended as characters, so the string keeps them inside its length: description,
  // NUL, pattern, NUL.
  filters += std::string(description) + '\0' + pattern + '\0';
}

}  // namespace

std::string kv_BuildSaveFormats(int n) {
  g_SaveFormatList.SaveFormatCount = 0;
  std::string filters;
  const PlotDocument *doc = kv_Document(n);
  // Without a document the list is empty and the filter text is a lone NUL.
  if (doc == nullptr) return std::string(1, '\0');
  const PlotDocument &d = *doc;
  const bool three_d = kv_HoldsZValues(d.DocumentKind);
  Add(filters, kSaveDocument, "KORVEX Files (*.grf)", "*.grf", ".grf");
  Add(filters, kSaveCompressed, "Compressed Korvex (*.grfz)", "*.grfz", ".grfz");
  if (kv_AnalyseCurveLayout(n).DelimitedOffered != 0) {
    Add(filters, kSaveCsv, "Comma-separated values (*.csv)", "*.csv", ".csv");
    Add(filters, kSaveTabText, "Tab-separated values (*.txt)", "*.txt", ".txt");
  }
  // Fill regions rule out the Windows metafile even where the first test allows it; the enhanced
  // one has no such condition here.
  if (kv_WritesWindowsMetafile(d) && d.NumFillRegions <= 0)
    Add(filters, kSaveWmf, "Windows Metafile (*.wmf)", "*.wmf", ".wmf");
  if (kv_MakesVectorPicture(d)) Add(filters, kSaveEmf, "Enhanced Metafile (*.emf)", "*.emf", ".emf");
  // The single-curve and binary formats are left out for kinds that hold z values.
  if (!three_d) {
    Add(filters, kSaveAsciiCurve, "ASCII (1 curve only)", "*.txt", ".txt");
    Add(filters, kSaveBinary32, "Unformatted binary (*.bin) 32-bit", "*.bin", ".bin");
    Add(filters, kSaveBinary64, "Unformatted binary (*.bin8) 64-bit", "*.bin8", ".bin8");
  }
  // The index counts the plug-ins that are skipped too. When 0 and 2 are offered, their entries
  // carry 1 and 3, from which kv_SaveFile subtracts 1 again.
  for (int i = 0; i < kv_PluginTable().PluginCounts[kExportPlugins]; ++i) {
    if (!kv_PluginOffered(d, i)) continue;
    const PluginEntry &plugin = kv_PluginTable().Plugins[kExportPlugins][i];
    // The plug-in's fields may fill their arrays without a NUL, so their length is bounded.
    const std::string description(plugin.Description, strnlen(plugin.Description, sizeof plugin.Description));
    const std::string extension(plugin.FileType, strnlen(plugin.FileType, sizeof plugin.FileType));
    Add(filters, kSavePlugin, (description + " (*" + extension + ")").c_str(), ("*" + extension).c_str(),
        extension.c_str());
    if (g_SaveFormatList.SaveFormats[g_SaveFormatList.SaveFormatCount - 1].Code == kSavePlugin)
      g_SaveFormatList.SaveFormats[g_SaveFormatList.SaveFormatCount - 1].Plugin = i + 1;
  }
  // The additional NUL marks the end of the list of pairs for the dialog.
  return filters + '\0';
}

// Keeps the name and default extension in step with the chosen type. Messages other than WM_NOTIFY
// go straight to the shared hook, notifications other than a type change are answered with 0, and
// a type change is handled here and then passed on.
UINT_PTR CALLBACK kv_SaveAsDlgHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_NOTIFY) return kv_FileDlgHook(dialog, message, wParam, lParam);
  const auto *notice = reinterpret_cast<const OFNOTIFYA *>(lParam);
  if (notice->hdr.code != static_cast<UINT>(CDN_TYPECHANGE)) return 0;
  // An Explorer-style hook receives a child dialog; the name field and the CDM messages belong to
  // its parent.
  HWND parent = GetParent(dialog);
  char typed[256] = "";
  GetDlgItemTextA(parent, cmb13, typed, sizeof typed);
  const DWORD index = notice->lpOFN->nFilterIndex;
  // The index counts from 1, so it is checked against the list before 1 is subtracted.
  if (typed[0] != '\0' && index >= 1 && index <= static_cast<DWORD>(g_SaveFormatList.SaveFormatCount)) {
    char drive[_MAX_DRIVE], folder[_MAX_DIR], name[_MAX_FNAME], extension[_MAX_EXT];
    _splitpath(typed, drive, folder, name, extension);
    const char *new_extension = g_SaveFormatList.SaveFormats[index - 1].Extension;
    if (new_extension[0] != '\0') {
      // CDM_SETDEFEXT expects the extension without its dot, which the + 1 skips.
      SendMessageA(parent, CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(new_extension + 1));
      // Only the base name is kept: run.grf becomes run.wmf when the Windows metafile is chosen.
      if (name[0] != '\0')
        SendMessageA(parent, CDM_SETCONTROLTEXT, cmb13,
                     reinterpret_cast<LPARAM>((std::string(name) + new_extension).c_str()));
    }
  }
  return kv_FileDlgHook(dialog, message, wParam, lParam);
}

}  // namespace kv_saving
