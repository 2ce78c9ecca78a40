#include "files/document_file.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "documents/document_table.h"
#include "files/data_section.h"
#include "files/document_unit.h"
#include "files/empty_curves.h"
#include "files/file_names.h"
#include "files/saving_rules.h"
#include "files/settings_keywords.h"
#include "support/command_mode.h"
#include "support/messages.h"
#include "surface4d/widen_extents.h"
#include "utils.h"

namespace {

constexpr UINT kStrNoDataToSave = 70;
constexpr int kCompressionLevel = 6;

// A file name field that names no file: a NUL followed by blanks (or NULs) only.
bool NamesNoFile(const char (&name)[256]) {
  if (name[0] != '\0') return false;
  for (char ch : name)
    if (ch != '\0' && ch != ' ') return false;
  return true;
}

std::string NulTerminated(const char *text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string FolderOf(const std::string &path) {
  char drive[_MAX_DRIVE], folder[_MAX_DIR], name[_MAX_FNAME], extension[_MAX_EXT];
  _splitpath(path.c_str(), drive, folder, name, extension);
  std::string result = std::string(drive) + folder;
  return result.empty() ? std::string(".") : result;
}

void ReportWriteFailure(HWND owner, const std::string &target) {
  std::snprintf(g_MessageText, sizeof g_MessageText,
                "Error writing to or opening %s\r\rThis message is probably the result of:\r1) Insufficient disk "
                "space.\r2) Invalid drive:\\path specification.",
                target.c_str());
  kv_ReportMessage(owner, g_MessageText);
}

// A new, empty temporary file with the prefix "KVX" in the folder; empty when none can be made.
std::string TemporaryFile(const std::string &folder) {
  char name[MAX_PATH];
  if (GetTempFileNameA(folder.c_str(), "KVX", 0, name) == 0) return std::string();
  return name;
}

std::string TemporaryFolder() {
  char folder[MAX_PATH];
  DWORD length = GetTempPathA(sizeof folder, folder);
  return length > 0 && length < sizeof folder ? std::string(folder) : std::string(".");
}

// Header, data section, trailer and keyword section of the document file target into the file at path; 0 or the
// failed line's I/O status.
int WriteText(const PlotDocument &doc, const std::string &path, const std::string &target) {
  DocumentUnit unit;
  if (!unit.Open(path.c_str())) return kIoStatusWriteFailed;
  int status = 0;
  try {
    kv_WriteDocumentData(unit, doc);
    status = kv_WriteSettingsKeywords(unit, doc, target.c_str());
  } catch (const UnitWriteFailure &failure) {
    status = failure.status;
  }
  if (!unit.Close() && status == 0) status = kIoStatusWriteFailed;
  return status;
}

}  // namespace

int kv_SaveDocument(HWND owner, PlotDocument &doc, const char *target_name, bool compress,
                    DocumentCompressor compressor) {
  const std::string target = target_name;
  DWORD attributes = GetFileAttributesA(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    std::snprintf(g_MessageText, sizeof g_MessageText, "%s is read-only.  Select a different filename.",
                  target.c_str());
    kv_ReportMessage(owner, g_MessageText);
    return 0;
  }
  std::string staged = TemporaryFile(FolderOf(target));
  if (staged.empty()) {
    ReportWriteFailure(owner, target);
    return 0;
  }
  std::string text = compress ? TemporaryFile(TemporaryFolder()) : staged;
  kv_ApplySavingRules(doc, compress);
  HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  int status = text.empty() ? kIoStatusWriteFailed : WriteText(doc, text, target);
  SetCursor(previous);
  if (status != 0) {
    if (!text.empty()) DeleteFileA(text.c_str());
    DeleteFileA(staged.c_str());
    ReportWriteFailure(owner, target);
    return 0;
  }
  if (compress) {
    int code = compressor(text.c_str(), staged.c_str(), kCompressionLevel);
    DeleteFileA(text.c_str());
    if (code != 0) {
      DeleteFileA(staged.c_str());
      kv_CompressionError(text.c_str(), target.c_str(), code, 1);
      return 0;
    }
  }
  if (!MoveFileExA(staged.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileA(staged.c_str());
    ReportWriteFailure(owner, target);
    return 0;
  }
  doc.Changed = 0;
  return 1;
}

void kv_WriteDocumentFile(HWND owner, int use_known_name, int &result, int compress) {
  result = 0;
  PlotDocument *doc = kv_Document(g_ActiveDocument);
  if (doc == nullptr) return;
  if (doc->ExtentsState <= 0) kv_WidenEqualExtents(g_ActiveDocument);  // the keyword section writes the extents
  if (kv_ValuesPerPoint(*doc) <= 2 && doc->NumCurves > 0) kv_DropEmptyCurves(*doc);
  if (doc->NumCurves == 0) {
    kv_ShowStringMessage(owner, kStrNoDataToSave);
    return;
  }
  bool no_file_name = doc->FileName[0] == ' ' || NamesNoFile(doc->FileName);
  if (g_CommandMode == 0 && (use_known_name <= 0 || no_file_name)) {
    // Choosing a file needs the save dialog, which this program does not have yet: nothing is written.
    winport_log("kv_WriteDocumentFile: no file chosen for document %d: the save dialog is not available",
                g_ActiveDocument);
    return;
  }
  if (use_known_name > 0 && !NamesNoFile(doc->FileName))
    std::memcpy(g_FileName, doc->FileName, sizeof g_FileName);
  std::string target = NulTerminated(g_FileName, sizeof g_FileName);
  result = kv_SaveDocument(owner, *doc, target.c_str(), compress != 0, def);
}
