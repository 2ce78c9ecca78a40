// Program-wide state of the frame that other subsystems read: the frame window, the help context, the status bar
// and the folders and paths set at start-up.
#ifndef KORVEX_FRAME_FRAME_STATE_H
#define KORVEX_FRAME_FRAME_STATE_H

#include <winport.h>

extern HWND g_FrameWindow;
extern HINSTANCE g_hInstance;
extern HWND g_StatusWindow;
extern int g_HelpContext;           // help context of the open dialog or box
extern char g_ProgramFolder[256];   // with its trailing separator
extern char g_UserDataFolder[256];
extern char g_UserDocumentsFolder[256];
extern char g_ModulePath[256];      // the program's own executable
extern char g_HelpFile[256];
extern char g_VersionText[16];

#endif
