// The question of a print to a file: a Save As dialog titled "Print to File" over the active window, offering the
// document's name as a PDF file in the current folder, which is the folder the program's own file dialogs went to
// last (they make it the current one).
#include <cstring>
#include <string>

#include "print/output_file_prompt.h"
#include "winport/base.h"
#include "winport/commdlg.h"
#include "winport/input.h"

namespace wp::comdlg {
namespace {

bool askPrintFile(const std::string &suggested, std::string &path) {
  char file[MAX_PATH] = "";
  std::strncat(file, suggested.c_str(), sizeof file - 1);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = GetActiveWindow();
  ofn.lpstrFilter = "PDF Files (*.pdf)\0*.pdf\0All Files (*.*)\0*.*\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrTitle = "Print to File";
  ofn.lpstrDefExt = "pdf";
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (GetSaveFileNameA(&ofn)) {
    path = file;
    return true;
  }
  const DWORD failure = CommDlgExtendedError();
  if (failure != 0) winport_log("Print to File: the dialog failed (error 0x%04X)", static_cast<unsigned>(failure));
  SetLastError(failure != 0 ? ERROR_NOT_SUPPORTED : ERROR_CANCELLED);
  return false;
}

// Registered when the library loads, so every print to a file of a program on the layer asks.
const bool g_registered = (print::setOutputFilePrompt(askPrintFile), true);

}  // namespace
}  // namespace wp::comdlg
