// What the program's start-up settles that every folder may read: the module of its resources, the Windows version,
// its own version and the folders and files it keeps its data in. The frame works them out and hands them down;
// nothing below it writes them.
#ifndef KORVEX_SUPPORT_PROGRAM_SETUP_H
#define KORVEX_SUPPORT_PROGRAM_SETUP_H

#include <winport.h>

inline namespace kv_support {

struct ProgramSetup {
  HINSTANCE Instance = nullptr;  // the module of the program's resources
  int WinXPOrLater = 0;          // 1 from Windows version 5.1 on
  char VersionText[16] = "";     // the program's file version, "a.b.c.d"
  char ProgramFolder[256] = "";  // with its trailing separator
  char UserDataFolder[256] = "";
  char UserDocumentsFolder[256] = "";
  char UndoFolder[256] = "";           // undo and redo snapshot files
  char DefaultSettingsPath[256] = "";  // the settings file every new document reads
  char IniPath[256] = "";              // the preferences file
  char ModulePath[256] = "";           // the program's own executable
  char HelpFile[256] = "";             // the manual
};

const ProgramSetup &kv_Setup();

// Replaces what every folder reads; the frame calls it as start-up settles each part.
void kv_HandDownSetup(const ProgramSetup &setup);

}  // namespace kv_support

#endif
