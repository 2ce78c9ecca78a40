// The start-up configuration: folders and files of the program and of the user, the registry entries through which
// clients find the program, the international settings, the default printer, the default curve colours and fonts,
// and the cursors.
#ifndef KORVEX_FRAMEBASE_CONFIGURATION_H
#define KORVEX_FRAMEBASE_CONFIGURATION_H

#include <winport.h>

#include "printing/print_state.h"  // the printer set-up made at start-up

inline namespace kv_framebase {

struct ProgramCursors {
  HCURSOR ArrowCursor = nullptr;
  HCURSOR WaitCursor = nullptr;
  HCURSOR HelpCursor = nullptr;
  HCURSOR CurrentCursor = nullptr;  // the cursor the program shows over its windows
};
ProgramCursors &kv_Cursors();

constexpr LONG kSystemPlacement = 32768;  // a frame placement left that leaves the system its placement
struct FrameConfiguration {
  int PrefsLoaded = 0;                           // 1 once the preferences were read at start-up
  LOGFONTA DefaultFonts[9] = {};                 // [1..8], the height holding the point size
  RECT FramePlacement = {0, 0, 1023, 767};       // "pos": left, top, width, height
  int WinMajorVersion = 0, WinMinorVersion = 0;  // of the system the program runs on
  char CommonDataFolder[256] = "";
  char MacrosFolder[256] = "";
  char CommonIniPath[256] = "";
};
FrameConfiguration &kv_Configuration();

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

// Unrealizes and deletes the program's palette and the default palette of documents, made at start-up.
void kv_DeleteDefaultPalettes();

// Writes the tree Software\KORVEXONDO of the current user with the program's path (shell open and print
// commands, their DDE strings, the icon).
void kv_WriteProgramRegistry(const char *program_path);

}  // namespace kv_framebase

#endif
