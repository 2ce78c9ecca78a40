// File names the document writers share.
#ifndef KORVEX_FILES_FILE_NAMES_H
#define KORVEX_FILES_FILE_NAMES_H

extern char g_FileName[256];      // the program's current file name, NUL-terminated; set by dialogs and commands
extern char g_ImagesFolder[256];  // the pictures folder, with its trailing separator, NUL-terminated
extern char g_SavePath[256];      // the folder the save dialog opens in; blank or empty: the dialog chooses
extern char g_UserFilter[40];     // the last save pattern ("*.grf"), offered first by the save dialog
extern int g_SaveFormat;          // the save format last chosen in the Save As dialog; 1 at start
extern int g_ExportPlugin;        // the file-export plug-in of the last plug-in save (1-based)
extern int g_CropToPlotRect;      // the next save crops its picture to the plot rectangle
extern int g_CommandCurve;        // the curve the command issuer selected, for one-curve saves in command mode

#endif
