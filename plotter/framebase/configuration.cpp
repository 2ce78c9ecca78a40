/*
 * Sets up what the program keeps outside its documents and later releases the printer blocks and
 * palettes. kv_InitConfiguration works out the paths in a local copy of the setup and hands it
 * down before later steps read kv_Setup() again. Built-in defaults are stored next, the
 * preferences are read after them, and the default palettes are made after that. Cursors and
 * configuration live in two statics that the rest of the program reaches by reference.
 */
#include "framebase/configuration.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "axes/length_units.h"
#include "commands/active_document.h"
#include "dde/dde_names.h"
#include "documents/document_table.h"
#include "files/color_table.h"
#include "files/file_names.h"
#include "framebase/international_settings.h"
#include "framebase/interrupted_saves.h"
#include "framebase/picture_preferences.h"
#include "framebase/user_folders.h"
#include "plugins/plugin_table.h"
#include "preferences/preferences_file.h"
#include "printing/print_state.h"
#include "documents/drawing_settings.h"
#include "framebase/frame_state.h"
#include "support/program_setup.h"
#include "support/help.h"
#include "support/messages.h"
#include "support/preferences.h"
#include "support/recent_files.h"

inline namespace kv_framebase {

namespace {

constinit ProgramCursors g_Cursors{};
constinit FrameConfiguration g_Configuration{};

}  // namespace

ProgramCursors &kv_Cursors() { return g_Cursors; }
FrameConfiguration &kv_Configuration() { return g_Configuration; }

namespace {

char g_AppName[64] = "KorvexOndo";  // the name of the program's INI files

// Read as COLORREF values, with red in the low byte, the wheel runs from red (0x0000FF) through
// magenta, blue, cyan and green to yellow (0x00FFFF) and back towards red.
constexpr int kColorWheel[16] = {0x0000FF, 0x5500FF, 0xAA00FF, 0xFF00FF, 0xFF00AA, 0xFF0055, 0xFF0000, 0xFF5500,
                                 0xFFAA00, 0xFFFF00, 0x55FF00, 0x00FF00, 0x00FFAA, 0x00FFFF, 0x00AAFF, 0x0055FF};

// A key of the program's registry tree: its path below its parent, its default value, its subkeys.
struct RegistryKey {
  const char *path;
  std::string value;
  std::vector<RegistryKey> subkeys;
};

// Each key is made and given its default value in one registry call; a key that cannot be written ends its branch.
void WriteKey(const std::string &parent, const RegistryKey &key) {
  // The root comes with an empty parent, so its path gets no leading backslash; below it "shell"
  // becomes "Software\KORVEXONDO\shell".
  const std::string path = parent.empty() ? key.path : parent + "\\" + key.path;
  // A null value name means the key's default value. The size includes the terminating zero, as
  // REG_SZ wants: "XYPLOT" is written with 7 bytes.
  if (RegSetKeyValueA(HKEY_CURRENT_USER, path.c_str(), nullptr, REG_SZ, key.value.c_str(),
                      static_cast<DWORD>(key.value.size() + 1)) != ERROR_SUCCESS)
    return;
  for (const RegistryKey &sub : key.subkeys) WriteKey(path, sub);
}

// A path into a 256-character field; a longer one is cut.
void SetPath(char (&field)[256], const std::string &path) {
  // One byte is kept for the terminating zero, so a path of 300 characters keeps its first 255.
  // The caller is not told of the cut.
  const size_t length = std::min(path.size(), sizeof field - 1);
  std::memcpy(field, path.data(), length);
  field[length] = '\0';
}

// The special folder's "Korvex" folder, or the program's folder when there is no special folder.
void SetFolder(char (&folder)[256], int csidl, bool create, const char *program_folder) {
  char special[256];
  if (kv_GetSpecialFolder(csidl, special) > 0) {
    SetPath(folder, std::string(special) + "/Korvex/");
    // A folder that is there already makes this call fail without changing anything, so the result
    // is not looked at.
    if (create) CreateDirectoryA(folder, nullptr);
  } else {
    SetPath(folder, program_folder);
  }
}

// A program started in its own folder (as the client library starts it) works in the documents folder instead, so a
// file named without a folder never lands among the program's files.
void LeaveProgramFolder(const ProgramSetup &setup) {
  char current[MAX_PATH] = "";
  if (GetCurrentDirectoryA(sizeof current, current) == 0) return;
  // The program folder ends in a separator and the current directory normally does not, so
  // "/opt/korvex/" is compared as "/opt/korvex". The comparison is exact, including upper and
  // lower case.
  std::string program = setup.ProgramFolder;
  while (!program.empty() && (program.back() == '/' || program.back() == '\\')) program.pop_back();
  if (program == current) SetCurrentDirectoryA(setup.UserDocumentsFolder);
}

void SetDefaultFont(LOGFONTA &font, int height, int weight, int out_precision, int clip_precision) {
  // Clearing the structure first leaves the fields not set below, such as width and italic, at
  // zero.
  font = LOGFONTA{};
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfOutPrecision = static_cast<BYTE>(out_precision);
  font.lfClipPrecision = static_cast<BYTE>(clip_precision);
  font.lfPitchAndFamily = 0x22;
  std::strcpy(font.lfFaceName, "Arial");
}

// Start values of document 1, which lives in static storage.
void SetFirstDocument() {
  PlotDocument *doc = kv_Document(1);
  if (doc == nullptr) return;
  // Both defaults must have been stored before this runs; kv_InitConfiguration sets them to 100
  // and 1024 just beforehand.
  doc->CurveCapacity = g_DefaultCurveCapacity;
  doc->CurvePoints = g_DefaultCurvePoints;
  doc->GridType = 1;
  doc->GridLinesOnTop = 0;
  doc->MaxLegendRows = 10;
  doc->LegendFlags = 3;
  doc->LegendSide = 1;
  doc->ContourGreaterSymbol = 1;
  // Indexed by font slot, which counts from 1; element 0 is only a filler.
  static const int heights[9] = {0, 10, 18, 12, 12, 12, 10, 10, 12};
  // On a black window background the text starts white, otherwise black, so that it stays
  // readable.
  const bool black_window = GetSysColor(COLOR_WINDOW) == 0;
  for (int i = 1; i <= kFontSlots; ++i) {
    SetDefaultFont(doc->FontSlot[i], heights[i], i == 1 || i == 6 || i == 7 ? 400 : 700, 4, 0x30);
    doc->FontColor[i] = black_window ? 0xFFFFFF : 0;
  }
}

// The palettes of the first 16 default curve colours: the program's own, and the one that documents without a
// palette of their own are drawn and exported with.
void MakeDefaultPalettes() {
  // Each setting gets a palette object of its own with the same colours, so that one can be
  // deleted without harming the other. A palette from an earlier call is deleted before it is
  // replaced.
  for (HPALETTE *palette : {&kv_ChangeDrawingSettings().ProgramPalette, &kv_ChangeDrawingSettings().DefaultPalette}) {
    if (*palette != nullptr) DeleteObject(*palette);
    *palette = kv_CurveColorPalette(g_DefaultColorTable + 1, 16);
  }
}

}  // namespace

void kv_DeleteDefaultPalettes() {
  for (HPALETTE *palette : {&kv_ChangeDrawingSettings().ProgramPalette, &kv_ChangeDrawingSettings().DefaultPalette}) {
    // Handles are set to null once deleted, so a second call finds nothing to do.
    if (*palette == nullptr) continue;
    UnrealizeObject(*palette);
    DeleteObject(*palette);
    *palette = nullptr;
  }
}

void kv_ProgramFolderOf(const char *module_path, char *folder, size_t size) {
  const char *slash = std::strrchr(module_path, '/');
  // The separator itself is counted: "/opt/korvex/app" has its last slash at offset 11, giving
  // length 12 and the folder "/opt/korvex/". Without a slash the folder is empty.
  const size_t length = slash == nullptr ? 0 : static_cast<size_t>(slash - module_path + 1);
  std::snprintf(folder, size, "%.*s", static_cast<int>(length), module_path);
}

void kv_WriteProgramRegistry(const char *program_path) {
  const std::string path = program_path;
  // The quotes keep a path with spaces together as one argument of the shell command. The icon
  // entry uses the bare path, followed by a comma and the icon index.
  const std::string quoted = "\"" + path + "\"";
  // The shell starts the program with "command" and sends the "ddeexec" string with the file name
  // in place of %1. "ifexec" replaces that string when the program was not running yet: printing
  // then ends with FileExit instead of FileClose, so the program does not stay open.
  const RegistryKey tree{
      "Software\\KORVEXONDO",
      "KORVEX File",
      {{"DefaultIcon", path + ",1", {}},
       {"shell",
        "",
        {{"open",
          "",
          {{"command", quoted, {}},
           {"ddeexec", "[FileOpen(\"%1\")]", {{"application", "KORVEX", {}}, {"topic", "XYPLOT", {}}}}}},
         {"print",
          "",
          {{"command", quoted, {}},
           {"ddeexec",
            "[FileOpen(\"%1\")][FilePrint()][FileClose()]",
            {{"application", "KORVEX", {}},
             {"topic", "XYPLOT", {}},
             {"ifexec", "[FileOpen(\"%1\")][FilePrint()][FileExit()]", {}}}}}}}}}};
  WriteKey(std::string(), tree);
}

void kv_GetDefaultPrinter() {
  PrintState &print = kv_PrintState();
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = g_FrameWindow;
  // With this flag PrintDlgA shows no dialog and returns the default printer's data. It requires
  // both handles to be null on entry, which the empty initialiser of pd provides.
  pd.Flags = PD_RETURNDEFAULT;
  // The old handles are dropped here, not freed; blocks from an earlier call must first go through
  // kv_FreeDefaultPrinter.
  print.PrinterDevMode = nullptr;
  print.PrinterDevNames = nullptr;
  if (PrintDlgA(&pd)) {
    if (pd.hDevMode != nullptr) {
      // The block stays locked until kv_FreeDefaultPrinter, whose single unlock matches this lock.
      GlobalLock(pd.hDevMode);
      print.PrinterDevMode = pd.hDevMode;
    }
    if (pd.hDevNames != nullptr) {
      GlobalLock(pd.hDevNames);
      print.PrinterDevNames = pd.hDevNames;
    }
  }
}

bool kv_SetProgramCursor(LPARAM hit_and_message) {
  // The low word of WM_SETCURSOR's lParam is the hit-test code; the mouse message in the high word
  // plays no part.
  if (LOWORD(hit_and_message) != HTCLIENT && g_HelpMode == 0) return false;
  SetCursor(g_Cursors.CurrentCursor);
  return true;
}

void kv_FreeDefaultPrinter() {
  for (HGLOBAL *block : {&kv_PrintState().PrinterDevMode, &kv_PrintState().PrinterDevNames}) {
    // A block that was not obtained is null and skipped, and so is one freed before.
    if (*block == nullptr) continue;
    GlobalUnlock(*block);
    GlobalFree(*block);
    *block = nullptr;
  }
}

void kv_InitConfiguration() {
  g_LengthUnit = -1;
  kv_ReadInternationalSettings();
  g_ActiveDocument = 1;
  // This is a copy: the paths filled in below reach kv_Setup() only through kv_HandDownSetup.
  ProgramSetup setup = kv_Setup();
  GetModuleFileNameA(nullptr, setup.ModulePath, sizeof setup.ModulePath);
  kv_ProgramFolderOf(setup.ModulePath, setup.ProgramFolder, sizeof setup.ProgramFolder);
  // If no program folder was found, the two help paths keep the values they had.
  if (setup.ProgramFolder[0] != '\0') {
    SetPath(setup.HelpFile, std::string(setup.ProgramFolder) + "KORVEX.CHM");
    SetPath(g_ContextHelpFile, std::string(setup.ProgramFolder) + "CONTEXT.CHM");
  }

  SetFolder(setup.UserDataFolder, CSIDL_APPDATA, true, setup.ProgramFolder);
  // The documents folder is made too: files saved without a folder go there, never into the program's folder.
  SetFolder(setup.UserDocumentsFolder, CSIDL_PERSONAL, true, setup.ProgramFolder);
  SetFolder(g_Configuration.CommonDataFolder, CSIDL_COMMON_APPDATA, true, setup.ProgramFolder);
  kv_SetupUserDataFolders(setup.ProgramFolder, g_AppName, setup.UserDataFolder, setup.UserDocumentsFolder);
  // Folder strings end in a separator, so names are simply appended: "/data/Korvex/" gives
  // "/data/Korvex/KorvexOndo.ini" as the INI path.
  const std::string user = setup.UserDataFolder;
  SetPath(kv_FileNames().ImagesFolder, std::string(setup.UserDocumentsFolder) + "Images/");
  SetPath(setup.UndoFolder, user + "Undo/");
  SetPath(g_ErrorLogPath, user + "errlog.txt");
  SetPath(g_Configuration.MacrosFolder, user + "Macros/");
  SetPath(setup.DefaultSettingsPath, user + "Preferences/default.set");
  SetPath(setup.IniPath, user + g_AppName + ".ini");
  kv_HandDownSetup(setup);
  LeaveProgramFolder(setup);
  SetPath(g_Configuration.CommonIniPath, std::string(g_Configuration.CommonDataFolder) + g_AppName + ".ini");

  g_DefaultCurveCapacity = 100;
  g_DefaultCurvePoints = 1024;
  g_HelpMode = 0;
  g_HelpContext = 0;
  kv_ClearRecentFiles();
  kv_RegisterClipboardFormats();
  kv_EnumPlugins();
  // The wheel repeats after 16 curves: curve 17 gives index (17 - 1) % 16 = 0, the colour of curve
  // 1.
  for (int c = 1; c <= kMaxCurves; ++c) g_DefaultCurveColors[c] = kColorWheel[(c - 1) % 16];
  SetFirstDocument();
  for (int i = 1; i <= kFontSlots; ++i)
    SetDefaultFont(g_Configuration.DefaultFonts[i], i == 1 ? 10 : i == 2 ? 18 : 14, i == 1 ? 400 : 700, 3, 0x12);

  kv_WriteProgramRegistry(kv_Setup().ModulePath);
  kv_GetDefaultPrinter();
  // Comes after the built-in defaults, so that it cannot be undone by them, and before the
  // palettes are made from the default colour table.
  kv_ReadPreferences(g_ActiveDocument);
  g_Configuration.PrefsLoaded = 1;
  MakeDefaultPalettes();
  kv_RemoveInterruptedSaves();
  kv_TakePicturePreferences();

  // These are shared system cursors, which the program must not destroy.
  g_Cursors.ArrowCursor = LoadCursorA(nullptr, IDC_ARROW);
  g_Cursors.WaitCursor = LoadCursorA(nullptr, IDC_WAIT);
  g_Cursors.HelpCursor = LoadCursorA(nullptr, IDC_HELP);
  g_Cursors.CurrentCursor = g_Cursors.ArrowCursor;
}

}  // namespace kv_framebase
