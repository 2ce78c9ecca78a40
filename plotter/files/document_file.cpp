#include "files/document_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "documents/document_hooks.h"
#include "documents/document_table.h"
#include "files/atomic_text_file.h"
#include "files/data_section.h"
#include "files/document_unit.h"
#include "files/empty_curves.h"
#include "files/file_dialog_hook.h"
#include "files/file_names.h"
#include "files/saving_rules.h"
#include "files/settings_keywords.h"
#include "support/command_mode.h"
#include "support/help.h"
#include "support/menu_state.h"
#include "support/messages.h"
#include "support/temporary_files.h"
#include "surface4d/widen_extents.h"
#include "utils.h"
#include "support/frame_link.h"
#include "support/help_contexts.h"

inline namespace kv_files {

namespace {

constexpr UINT kStrNoDataToSave = 70;
constexpr int kCompressionLevel = 6;

// The name and extension of the file last saved, kept from one save to the next; the document's caption.
char g_SavedFileTitle[128] = "";

void StoreFileTitle(const std::string &title) {
  const size_t kept = std::min(title.size(), sizeof g_SavedFileTitle - 1);
  std::memcpy(g_SavedFileTitle, title.data(), kept);
  g_SavedFileTitle[kept] = '\0';
}

// The name and extension of the path.
void TakeFileTitle(const char *path) {
  char drive[_MAX_DRIVE], folder[_MAX_DIR], name[_MAX_FNAME], extension[_MAX_EXT];
  _splitpath(path, drive, folder, name, extension);
  StoreFileTitle(std::string(name) + extension);
}

// The menus, and the caption of document n from the file title.
void ShowSaveOutcome(int n) {
  kv_UpdateMenus();
  if (g_DocumentHooks.SetCaption != nullptr)
    g_DocumentHooks.SetCaption(n, g_SavedFileTitle);
  else
    winport_log("Document %d keeps its caption after the save: no caption routine registered", n);
}

// A file name field that names no file: a NUL followed by blanks (or NULs) only.
bool NamesNoFile(const char (&name)[256]) {
  if (name[0] != '\0') return false;
  for (char ch : name)
    if (ch != '\0' && ch != ' ') return false;
  return true;
}

std::string NulTerminated(const char *text, size_t size) { return std::string(text, strnlen(text, size)); }

// Header, data section, trailer and keyword section of the document file target into the file at path; 0 or the
// failed line's I/O status.
int WriteText(const PlotDocument &doc, const std::string &path, const std::string &target) {
  DocumentUnit unit;
  if (!unit.Open(path.c_str())) return kIoStatusWriteFailed;
  int status = 0;
  try {
    kv_WriteDocumentData(unit, doc);
    status = kv_WriteSettingsKeywords(unit, doc, target.c_str());
  } catch (const UnitWriteFailure &failure) { status = failure.status; }
  if (!unit.Close() && status == 0) status = kIoStatusWriteFailed;
  return status;
}

enum class SaveOutcome { Written, Failed, ReadOnly };

// The system error of a failed write of the compressor, which writes through the C library, as the program's own
// writers give theirs.
DWORD CompressorError(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENOENT: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EROFS: return ERROR_ACCESS_DENIED;
    default: return ERROR_WRITE_FAULT;
  }
}

// kv_SaveDocument, telling a read-only target (reported already) from other failures.
SaveOutcome SaveTo(HWND owner, PlotDocument &doc, const std::string &target, bool compress,
                   DocumentCompressor compressor) {
  DWORD attributes = GetFileAttributesA(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    char message[4096];
    std::snprintf(message, sizeof message, "%s is read-only.  Select a different filename.", target.c_str());
    kv_ReportMessage(owner, message);
    return SaveOutcome::ReadOnly;
  }
  TemporaryFile staged_file, text_file;
  if (!staged_file.Make(kv_FolderOf(target))) {
    kv_ReportWriteFailure(owner, target);
    return SaveOutcome::Failed;
  }
  const std::string staged = staged_file.path();
  if (compress) text_file.Make(kv_TemporaryFolder());
  const std::string text = compress ? text_file.path() : staged;
  kv_ApplySavingRules(doc, compress);
  HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  int status = text.empty() ? kIoStatusWriteFailed : WriteText(doc, text, target);
  SetCursor(previous);
  // The temporary files go; the system error of the failure stays for the report and the caller.
  const auto remove_kept = [](const std::string &path) {
    const DWORD error = GetLastError();
    if (!path.empty()) DeleteFileA(path.c_str());
    SetLastError(error);
  };
  if (status != 0) {
    if (text != staged) remove_kept(text);
    remove_kept(staged);
    kv_ReportWriteFailure(owner, target, status);
    return SaveOutcome::Failed;
  }
  if (compress) {
    int code = compressor(text.c_str(), staged.c_str(), kCompressionLevel);
    const DWORD error = code == -1 ? CompressorError(errno) : ERROR_SUCCESS;
    DeleteFileA(text.c_str());
    if (code != 0) {
      DeleteFileA(staged.c_str());
      SetLastError(error);
      kv_CompressionError(text.c_str(), target.c_str(), code, 1);
      return SaveOutcome::Failed;
    }
  }
  if (!staged_file.MoveOver(target)) {
    remove_kept(staged);
    kv_ReportWriteFailure(owner, target);
    return SaveOutcome::Failed;
  }
  doc.Changed = 0;
  return SaveOutcome::Written;
}

constexpr char kCompressedEntry[] = "Compressed KORVEX Files (*.grfz)";

// The save dialog's filter pairs: the last save pattern first when it is not the plain one.
std::string SaveFilters() {
  FileNames &names = kv_FileNames();
  std::string filters;
  auto add = [&filters](const std::string &description, const std::string &pattern) {
    filters += description + '\0' + pattern + '\0';
  };
  const size_t length = strnlen(names.UserFilter, sizeof names.UserFilter);
  if (std::strncmp(names.UserFilter, "*.grf", 5) != 0 && length > 0 && length < sizeof names.UserFilter)
    add(std::string(names.UserFilter, length), std::string(names.UserFilter, length));
  add("KORVEX Files (*.grf)", "*.grf");
  add(kCompressedEntry, "*.grfz");
  add("All Files (*.*)", "*.*");
  return filters;
}

// The description of the filter entry at a 1-based index of a double-NUL-ended list.
std::string FilterDescription(const std::string &filters, DWORD index) {
  size_t at = 0;
  for (DWORD entry = 1; at < filters.size() && filters[at] != '\0'; ++entry) {
    const std::string description = filters.c_str() + at;
    if (entry == index) return description;
    at += description.size() + 1;
    at += std::strlen(filters.c_str() + at) + 1;
  }
  return std::string();
}

// "Save KORVEX File": the user chooses FileName and, by the filter entry, the compressed form. The document's
// FileName, SavePath and UserFilter follow the choice. False when the dialog ended without a file.
bool AskForFile(PlotDocument &doc, bool &compress) {
  FileNames &names = kv_FileNames();
  const std::string filters = SaveFilters();
  names.FileName[0] = '\0';
  char title[128] = "";
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = kv_ActiveOwner();
  ofn.lpstrFilter = filters.c_str();
  ofn.nFilterIndex = 0;
  ofn.lpstrFile = names.FileName;
  ofn.nMaxFile = sizeof names.FileName;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  ofn.lpstrInitialDir = names.SavePath[0] == ' ' || names.SavePath[0] == '\0' ? nullptr : names.SavePath;
  ofn.lpstrTitle = "Save KORVEX File";
  ofn.lpstrDefExt = "GRF";
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_SHOWHELP | OFN_ENABLEHOOK | OFN_PATHMUSTEXIST |
              OFN_NOREADONLYRETURN | OFN_EXPLORER | OFN_ENABLESIZING;
  ofn.lpfnHook = kv_FileDlgHook;
  const BOOL chosen = [&] {
    const HelpContextScope help(kSaveDialogHelpContext);
    return GetSaveFileNameA(&ofn);
  }();
  if (!chosen) {
    kv_ShowCommDlgError(kv_ActiveOwner());
    StoreFileTitle(NulTerminated(doc.FileTitle, sizeof doc.FileTitle));
    return false;
  }
  StoreFileTitle(NulTerminated(title, sizeof title));
  std::memcpy(doc.FileName, names.FileName, sizeof doc.FileName);
  compress = FilterDescription(filters, ofn.nFilterIndex) == kCompressedEntry;
  if (ofn.nFileOffset > 1) {
    const size_t folder = std::min<size_t>(ofn.nFileOffset - 1, sizeof names.SavePath - 1);
    std::memcpy(names.SavePath, names.FileName, folder);
    names.SavePath[folder] = '\0';
  }
  const char *extension = ofn.nFileExtension > 0 ? names.FileName + ofn.nFileExtension : "";
  if (*extension != '\0') std::snprintf(names.UserFilter, sizeof names.UserFilter, "*.%s", extension);
  return true;
}

}  // namespace

int kv_SaveDocument(HWND owner, PlotDocument &doc, const char *target, bool compress, DocumentCompressor compressor) {
  return SaveTo(owner, doc, target, compress, compressor) == SaveOutcome::Written ? 1 : 0;
}

void kv_WriteDocumentFile(HWND owner, int n, int use_known_name, int &result, int compress) {
  FileNames &names = kv_FileNames();
  result = 0;
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  if (doc->ExtentsState <= 0) kv_WidenEqualExtents(n);  // the keyword section writes the extents
  if (kv_ValuesPerPoint(*doc) <= 2 && doc->NumCurves > 0) kv_DropEmptyCurves(*doc);
  if (doc->NumCurves == 0) {
    kv_ShowStringMessage(owner, kStrNoDataToSave);
    ShowSaveOutcome(n);
    return;
  }
  bool no_file_name = doc->FileName[0] == ' ' || NamesNoFile(doc->FileName);
  bool ask = g_CommandMode == 0 && (use_known_name <= 0 || no_file_name);
  if (!ask && use_known_name > 0 && !NamesNoFile(doc->FileName))
    std::memcpy(names.FileName, doc->FileName, sizeof names.FileName);
  // The title of the file written; kept from the last save only when no file is named at all.
  if (!ask && names.FileName[0] != '\0') TakeFileTitle(NulTerminated(names.FileName, sizeof names.FileName).c_str());
  bool compressed = compress != 0;
  for (;;) {
    if (ask && !AskForFile(*doc, compressed)) {
      ShowSaveOutcome(n);
      return;
    }
    const SaveOutcome outcome =
        SaveTo(owner, *doc, NulTerminated(names.FileName, sizeof names.FileName), compressed, def);
    if (outcome == SaveOutcome::Written) {
      result = 1;
      ShowSaveOutcome(n);
    }
    if (outcome != SaveOutcome::ReadOnly) return;
    ask = true;  // a read-only target: the dialog again, also in command mode
  }
}

}  // namespace kv_files
