// Program-wide state of the frame that other subsystems read: the frame window, the help context, the status bar
// and the folders and paths set at start-up.
#ifndef KORVEX_SUPPORT_FRAME_STATE_H
#define KORVEX_SUPPORT_FRAME_STATE_H

#include <cstdint>

#include <winport.h>

inline namespace kv_support {

// A control of the open dialog and the help id of its What's-This help.
struct HelpIdPair {
  int32_t ControlId;
  int32_t HelpId;  // 0 ends the table
};
constexpr int kHelpIdPairs = 50;

extern HWND g_FrameWindow;
extern int g_WinXPOrLater;  // 1 from version 5.1 on
extern int g_HelpMode;      // 1 while context-help selection is on
extern HINSTANCE g_hInstance;
extern HWND g_StatusWindow;
extern int g_HelpContext;          // help context of the open dialog or box
extern int g_NumberTriangles;      // 1 while mesh contour plots write the numbers of their triangles
extern char g_ProgramFolder[256];  // with its trailing separator
extern char g_UserDataFolder[256];
extern char g_UserDocumentsFolder[256];
extern char g_UndoFolder[256];           // undo and redo snapshot files
extern char g_DefaultSettingsPath[256];  // the settings file every new document reads
extern char g_IniPath[256];              // the preferences file
extern char g_ModulePath[256];           // the program's own executable
extern char g_HelpFile[256];
extern char g_VersionText[16];
extern HelpIdPair g_HelpIdTable[kHelpIdPairs];  // pairs 1..50 of the dialog that is open

}  // namespace kv_support

#endif
