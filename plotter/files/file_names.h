// File names the document writers share.
#ifndef KORVEX_FILES_FILE_NAMES_H
#define KORVEX_FILES_FILE_NAMES_H

#include <cstdint>

inline namespace kv_files {

struct FileNames {
  char FileName[256] = "";        // the program's current file name, NUL-terminated; set by dialogs and commands
  char ImagesFolder[256] = "";    // the pictures folder, with its trailing separator, NUL-terminated
  char SavePath[256] = "";        // the folder the save dialog opens in; blank or empty: the dialog chooses
  char UserFilter[40] = "*.grf";  // the last save pattern ("*.grf"), offered first by the save dialog
  int SaveFormat = 1;             // the save format last chosen in the Save As dialog; 1 at start
  int ExportPlugin = 0;           // the file-export plug-in of the last plug-in save (1-based)
  int CropToPlotRect = 0;         // the next save crops its picture to the plot rectangle
  int CommandCurve = 1;           // the curve the command issuer selected, for one-curve saves in command mode
  int SaveWritten = 0;            // the last Save As wrote its file: 1; 0 when it wrote nothing
  uint32_t SaveError = 0;         // why it wrote nothing: the system error of the failed write, 0 when not known
};
FileNames &kv_FileNames();

}  // namespace kv_files

#endif
