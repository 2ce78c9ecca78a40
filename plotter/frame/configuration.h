// The start-up configuration: folders and files of the program and of the user, the registry entries through which
// clients find the program, the international settings, the default printer, the default curve colours and fonts,
// and the cursors.
#ifndef KORVEX_FRAME_CONFIGURATION_H
#define KORVEX_FRAME_CONFIGURATION_H

#include <winport.h>

#include "printing/print_state.h"  // the printer set-up made at start-up

extern char g_AppName[64];  // "KorvexOndo": the name of the program's INI files
extern HCURSOR g_ArrowCursor;
extern HCURSOR g_WaitCursor;
extern HCURSOR g_HelpCursor;
extern HCURSOR g_CurrentCursor;           // the cursor the program shows over its windows
extern int g_PrefsLoaded;                 // 1 once the preferences were read at start-up
extern LOGFONTA g_DefaultFonts[9];        // [1..8], the height holding the point size
constexpr LONG kSystemPlacement = 32768;  // a frame placement left that leaves the system its placement
extern RECT g_FramePlacement;             // "pos": left, top, width, height

// WM_SETCURSOR of the program's windows: over a client area or in help mode the program's cursor is shown (true);
// otherwise the window's default processing chooses it (false).
bool kv_SetProgramCursor(LPARAM hit_and_message);

// Everything the program keeps outside its documents, before the first document is made. Called once by the
// frame's creation.
void kv_InitConfiguration();

// The program folder of an executable's path: the path up to and including its last separator.
void kv_ProgramFolderOf(const char *module_path, char *folder, size_t size);

// The default printer's DEVMODE and DEVNAMES (0 without a printer); forgets the remembered printer names.
void kv_GetDefaultPrinter();

// Unlocks and frees the default printer's blocks.
void kv_FreeDefaultPrinter();

// Writes the tree Software\KORVEXONDO of the current user with the program's path (shell open and print
// commands, their DDE strings, the icon).
void kv_WriteProgramRegistry(const char *program_path);

#endif
