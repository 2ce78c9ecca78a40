// The Save As command: the format list built for the document saved, the Save As dialog with its hook, and the
// hand-over of the document to the writer of the chosen format.
#ifndef KORVEX_SAVING_SAVE_AS_H
#define KORVEX_SAVING_SAVE_AS_H

#include <string>

#include <winport.h>

inline namespace kv_saving {

// Save format codes.
enum SaveFormatCode : int {
  kSaveNothing = 0,
  kSaveDocument = 1,
  kSaveAsciiCurve = 2,
  kSaveCsv = 4,
  kSaveBinary32 = 5,
  kSavePlugin = 12,
  kSaveTabText = 14,
  kSaveCompressed = 15,
  kSaveBinary64 = 16,
  kSaveWmf = 4096,
  kSaveEmf = 4097,
};

struct SaveFormatEntry {
  int Code;
  int Plugin;           // the plug-in's position among the file-export plug-ins (code 12)
  char Extension[256];  // the default extension with its dot, NUL-terminated
};

constexpr int kMaxSaveFormats = 70;

// Builds the format list (saving/save_format_list.h) for document n and returns the dialog's filter text
// (pairs of description and pattern, each NUL-ended, and a final NUL).
std::string kv_BuildSaveFormats(int n);

// The Save As dialog for document n. format in: the format to preselect; out: the chosen code, or 0 when cancelled or
// failed. The file name is left in the current FileName (files/file_names.h).
void kv_SaveAsDialog(int n, int &format);

UINT_PTR CALLBACK kv_SaveAsDlgHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The Save As command on document n; interactive, or in command mode with LastFileType and the current
// FileName.
void kv_SaveFile(HWND owner, int n);

}  // namespace kv_saving

#endif
