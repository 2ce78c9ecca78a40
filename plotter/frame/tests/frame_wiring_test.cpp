// The frame's wiring to the preferences file, the default settings, undo and redo, and the colour commands.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "commands/command_table.h"
#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "files/settings_file.h"
#include "support/command_ids.h"
#include "menucommands/menu_update.h"
#include "files/color_table.h"
#include "frame/frame_window.h"
#include "frame_fixture.h"
#include "support/program_setup.h"
#include "support/frame_windows.h"
#include "support/menu_state.h"
#include "support/recent_files.h"
#include "support/window_calls.h"
#include "undo/snapshot_file.h"
#include "undo/undo.h"

namespace {

// True for a folder as well as for a file, since only the success of stat counts.
bool FileExists(const std::string &path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// A preferences file with one recent file and a macro section is in place before the frame starts.
class PreferencesAtStartTest : public FrameTest {
 protected:
  // SetUp calls this before kv_StartFrame, which is why the start can find the file. Each folder
  // is made in turn because mkdir does not create missing parents. A failed assertion here leaves
  // only this method, and SetUp goes on to start the frame.
  void BeforeStart() override {
    const std::string folder = home_ + "/.config/Korvex";
    mkdir((home_ + "/.config").c_str(), 0700);
    mkdir(folder.c_str(), 0700);
    FILE *file = std::fopen((folder + "/KorvexOndo.ini").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("[Files]\r\nOpen1=/data/first.grf\r\n[Macros]\r\nKeptMacro=1\r\n", file);
    std::fclose(file);
  }
};

TEST_F(PreferencesAtStartTest, ReadAtStartAndWrittenBackAtCloseKeepingTheMacros) {
  EXPECT_EQ(std::string(kv_Setup().IniPath), home_ + "/.config/Korvex/KorvexOndo.ini");
  EXPECT_STREQ(kv_RecentFileList().RecentFiles[1], "/data/first.grf");
  // The newest file goes to the front of the list, so first.grf moves from Open1 to Open2 in the
  // file written at close.
  kv_AddRecentFile("/data/second.grf");
  SendMessageA(frame_, WM_CLOSE, 0, 0);
  Pump();
  const std::string text = ReadFileText(home_ + "/.config/Korvex/KorvexOndo.ini");
  EXPECT_NE(text.find("Open1=/data/second.grf"), std::string::npos) << text;
  EXPECT_NE(text.find("Open2=/data/first.grf"), std::string::npos) << text;
  EXPECT_NE(text.find("KeptMacro=1"), std::string::npos) << text;
}

TEST_F(FrameTest, EditMenuUndoAndRedoFollowTheBooks) {
  PlotDocument &doc = *kv_Document(1);
  doc.GridType = 2;
  // The state is saved before the change it is named after: the snapshot holds grid type 2, and
  // the 4 set next is what undo takes back and redo restores.
  kv_UndoSaveState(1, kUndoRecord, "Grid Lines");
  doc.GridType = 4;
  // MenuText and MenuEnabled read the menu as it stands, so it is brought up to date before each
  // group of checks.
  kv_UpdateMenus();
  EXPECT_EQ(MenuText(IDM_UNDO), "&Undo Grid Lines\tCtrl+Z");
  EXPECT_TRUE(MenuEnabled(IDM_UNDO));
  EXPECT_EQ(MenuText(IDM_REDO), "&Redo\tCtrl+Y");
  EXPECT_FALSE(MenuEnabled(IDM_REDO));

  Command(IDM_UNDO);
  // The document is looked up again, so the check does not rely on undo keeping the same object
  // behind doc.
  EXPECT_EQ(kv_Document(1)->GridType, 2);
  kv_UpdateMenus();
  EXPECT_EQ(MenuText(IDM_UNDO), "&Undo\tCtrl+Z");
  EXPECT_FALSE(MenuEnabled(IDM_UNDO));
  EXPECT_EQ(MenuText(IDM_REDO), "&Redo Grid Lines\tCtrl+Y");
  EXPECT_TRUE(MenuEnabled(IDM_REDO));

  Command(IDM_REDO);
  EXPECT_EQ(kv_Document(1)->GridType, 4);
  // Redo moves the entry back: the redo book is empty again and the undo book holds its one entry,
  // as before the undo.
  EXPECT_EQ(kv_UndoHistory().RedoBooks[1].Count, 0);
  EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 1);
}

TEST_F(FrameTest, NewWindowStartsWithAnEmptyBookAndItsCloseDeletesTheSnapshots) {
  // Leftovers are planted in the book of slot 2 before document 2 exists, so the zeros checked
  // below must come from making the new document.
  kv_UndoHistory().UndoBooks[2].Count = 3;
  for (int slot = 0; slot < 3; ++slot) kv_UndoHistory().UndoBooks[2].Kinds[slot] = kUndoRecord;
  const int n = static_cast<int>(SendMessageA(frame_, kFrameNewDocument, 0, 0));
  ASSERT_EQ(n, 2);
  EXPECT_EQ(kv_UndoHistory().UndoBooks[2].Count, 0);
  EXPECT_EQ(kv_UndoHistory().UndoBooks[2].Kinds[0], 0);

  kv_UndoSaveState(2, kUndoRecord, "Titles");
  // The path is taken while the document is open, then used after the close to see that the file
  // has gone.
  const std::string snapshot = kv_SnapshotPath(2, false, 0);
  ASSERT_TRUE(FileExists(snapshot)) << snapshot;
  // With the change mark cleared, the close has no changes to ask about.
  kv_Document(2)->Changed = 0;
  SendMessageA(g_DocumentWindows[2], WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(kv_WindowExists(g_DocumentWindows[2]));
  EXPECT_FALSE(FileExists(snapshot));
  EXPECT_EQ(kv_UndoHistory().UndoBooks[2].Count, 0);
}

// Scattered points and data sets keep their values in the point block: a new document of such a kind starts with
// no curve arrays; the other kinds keep the curve arrays of a new slot.
TEST_F(FrameTest, NewDocumentsOfPointKindsStartWithoutCurveArrays) {
  for (const int kind : {kKindXY, kKindGrid, kKindScattered, kKindOneD, kKindXYZSets, kKindXYZV, kKindXYZVSets}) {
    const int n = static_cast<int>(SendMessageA(frame_, kFrameNewDocument, 0, kind));
    // Document 1 stays open throughout, so a new document gets number 2 or higher.
    ASSERT_GE(n, 2) << kind;
    // Four of the seven kinds keep their values in the point block; XY, grid and one-dimensional
    // documents must have a curve capacity other than 0.
    const bool points = kind == kKindScattered || kind == kKindXYZSets || kind == kKindXYZV || kind == kKindXYZVSets;
    EXPECT_EQ(kv_Document(n)->DocumentKind, kind);
    EXPECT_EQ(kv_Document(n)->CurveCapacity == 0, points) << kind;
    // Each document is closed before the next kind is tried, so they do not pile up in the
    // document table.
    kv_Document(n)->Changed = 0;
    SendMessageA(g_DocumentWindows[n], WM_CLOSE, 0, 0);
    Pump();
  }
}

TEST_F(FrameTest, NewDocumentsGetTheDefaultSettingsFile) {
  // The 3 differs from the 1 a new document has without the settings file, so finding it in
  // document n shows that the file was read.
  kv_Document(1)->GridType = 3;
  ASSERT_EQ(kv_SaveSettingsFile(1, kv_Setup().DefaultSettingsPath), 1);
  const int n = static_cast<int>(SendMessageA(frame_, kFrameNewDocument, 0, 0));
  ASSERT_GE(n, 2);
  EXPECT_EQ(kv_Document(n)->GridType, 3);

  std::remove(kv_Setup().DefaultSettingsPath);
  const int m = static_cast<int>(SendMessageA(frame_, kFrameNewDocument, 0, 0));
  // Document n is still open, so the next one gets a higher number.
  ASSERT_GT(m, n);
  EXPECT_EQ(kv_Document(m)->GridType, 1);
}

TEST_F(FrameTest, ColorCommandsRestoreDefaultsAndTogglePrintBlackAndWhite) {
  PlotDocument &doc = *kv_Document(1);
  doc.CurveColor[1] = 0x123456;
  // Cleared first, so that the 1 found afterwards can only come from the colour command.
  doc.Changed = 0;
  Command(IDM_COLORS_DEFAULTS);
  EXPECT_EQ(doc.CurveColor[1], g_DefaultColorTable[1]);
  EXPECT_EQ(doc.Changed, 1);

  // The setting is global to the process; the second toggle checks the way back and also leaves it
  // as it was found.
  const int before = g_PrintBW;
  Command(IDM_COLORS_BW);
  EXPECT_EQ(g_PrintBW, before == 0 ? 1 : 0);
  kv_UpdateMenus();
  EXPECT_EQ((GetMenuState(kv_FrameMenus().CurrentMenu, IDM_COLORS_BW, MF_BYCOMMAND) & MF_CHECKED) != 0, g_PrintBW != 0);
  Command(IDM_COLORS_BW);
  EXPECT_EQ(g_PrintBW, before);
}

// Once the program has started, every word of the command language is carried out by its own handler.
TEST_F(FrameTest, EveryCommandWordHasItsHandler) {
  size_t count = 0;
  const CommandWord *words = kv_CommandWords(count);
  ASSERT_GT(count, 0u);
  std::string unbuilt;
  for (size_t k = 0; k < count; ++k)
    if (words[k].handler == kv_UnavailableCommand) unbuilt += std::string(" ") + words[k].name;
  EXPECT_EQ(unbuilt, "");
  EXPECT_TRUE(kv_UnknownHandlerNames().empty());
}

}  // namespace
