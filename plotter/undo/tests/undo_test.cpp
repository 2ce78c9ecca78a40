// Undo and redo across changes of different kinds, with the Edit menu's texts, the 100-entry ring and the files
// the books leave behind.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "costly_pictures.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "files/settings_file.h"
#include "files_fixture.h"
#include "heldpictures/held_pictures.h"
#include "pictures/image_library.h"
#include "support/command_mode.h"
#include "text/note_chain.h"
#include "undo/undo.h"
#include "support/program_setup.h"

namespace {

class UndoTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    g_CommandMode = 0;
    AllocCurves(8);
    SetCurve(1, {0, 1, 2}, {1, 2, 3});
  }
  void TearDown() override {
    kv_UndoPurgeFiles(1);
    FilesTest::TearDown();
  }
  std::string UndoText() {
    bool enabled = false;
    std::string text = kv_UndoMenuText(1, enabled);
    return (enabled ? "" : "(grey) ") + text;
  }
  std::string RedoText() {
    bool enabled = false;
    std::string text = kv_RedoMenuText(1, enabled);
    return (enabled ? "" : "(grey) ") + text;
  }
  size_t FilesLeft() {
    if (!std::filesystem::exists(kv_Setup().UndoFolder)) return 0;
    size_t count = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(kv_Setup().UndoFolder)) ++count;
    return count;
  }
  std::string Title() { return std::string(Doc().Title1, 5); }
};

TEST_F(UndoTest, ChangesOfEveryKindAreUndoneAndRedoneInTurn) {
  SetBlankPadded(Doc().Title1, "first");
  EXPECT_EQ(UndoText(), "(grey) &Undo\tCtrl+Z");

  kv_UndoSaveState(1, kUndoRecord, "Titles");
  SetBlankPadded(Doc().Title1, "other");
  kv_UndoSaveState(1, kUndoDataChange, "Paste");
  SetCurve(1, {0, 1, 2, 3}, {9, 8, 7, 6});
  kv_UndoSaveState(1, kUndoColors, "Colors");
  Doc().CurveColor[2] = 0x00FF00;
  Doc().GridColor = 0x112233;
  kv_UndoSaveState(1, kUndoNotes, "Note");
  AddNote("a note", kNoteHasText);
  kv_UndoSaveState(1, kUndoSettingsFile, "Preferences");
  Doc().LegendFlags = 4;
  EXPECT_EQ(UndoText(), "&Undo Preferences\tCtrl+Z");
  EXPECT_EQ(RedoText(), "(grey) &Redo\tCtrl+Y");

  kv_UndoStep(1);
  EXPECT_EQ(Doc().LegendFlags, 3);
  EXPECT_EQ(UndoText(), "&Undo Note\tCtrl+Z");
  EXPECT_EQ(RedoText(), "&Redo Preferences\tCtrl+Y");
  kv_UndoStep(1);
  EXPECT_EQ(Doc().NumNotes, 0);
  kv_UndoStep(1);
  EXPECT_EQ(Doc().CurveColor[2], 0);
  EXPECT_EQ(Doc().GridColor, 0xC0C0C0);
  kv_UndoStep(1);
  EXPECT_EQ(Doc().NumPoints[1], 3);
  EXPECT_EQ(kv_Y(Doc(), 2, 1), 2.0);
  EXPECT_EQ(Title(), "other");
  kv_UndoStep(1);
  EXPECT_EQ(Title(), "first");
  EXPECT_EQ(UndoText(), "(grey) &Undo\tCtrl+Z");
  EXPECT_EQ(RedoText(), "&Redo Titles\tCtrl+Y");
  kv_UndoStep(1);  // nothing left: no redo entry either
  EXPECT_EQ(kv_UndoHistory().RedoBooks[1].Count, 5);

  for (int i = 0; i < 5; ++i) kv_RedoStep(1);
  EXPECT_EQ(Title(), "other");
  EXPECT_EQ(Doc().NumPoints[1], 4);
  EXPECT_EQ(kv_Y(Doc(), 4, 1), 6.0);
  EXPECT_EQ(Doc().CurveColor[2], 0x00FF00);
  ASSERT_EQ(Doc().NumNotes, 1);
  std::string note;
  kv_ForEachNote(Doc(), [&note](NoteRecord &record, uint32_t) { note = record.Text; });
  EXPECT_EQ(note, "a note");
  EXPECT_EQ(Doc().LegendFlags, 4);
  EXPECT_EQ(UndoText(), "&Undo Preferences\tCtrl+Z");
  EXPECT_EQ(RedoText(), "(grey) &Redo\tCtrl+Y");
  EXPECT_EQ(FilesLeft(), 5u);
  kv_UndoPurgeFiles(1);
  EXPECT_EQ(FilesLeft(), 0u);
}

// A settings snapshot is taken of the document it is asked for and restored into that document, whichever
// document is active meanwhile; the others keep their settings.
TEST_F(UndoTest, ASettingsSnapshotIsOfTheDocumentItIsTakenFor) {
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
  PlotDocument &second = *g_DocTable[2];
  second.LegendFlags = 3;
  Doc().LegendFlags = 4;
  kv_UndoSaveState(2, kUndoSettingsFile, "Preferences");
  second.LegendFlags = 4;
  kv_UndoStep(2);
  EXPECT_EQ(second.LegendFlags, 3);
  EXPECT_EQ(Doc().LegendFlags, 4);
  EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
  kv_UndoPurgeFiles(2);
}

// A restore whose record names a picture loads it once every section has been read: the message loop runs while the
// picture decodes, and what it handles then (a paint, say) finds the document whole, its points and their count
// from the same snapshot.
struct SeenDuringLoad {
  int points = -1;
  double first_y = 0;
};
SeenDuringLoad g_SeenDuringLoad;

LRESULT CALLBACK ReadsTheDocument(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message != WM_APP) return DefWindowProcA(window, message, w, l);
  const PlotDocument &doc = *kv_Document(1);
  g_SeenDuringLoad = {doc.NumPoints[1], doc.NumPoints[1] > 0 ? kv_Y(doc, 1, 1) : 0};
  return 0;
}

TEST_F(UndoTest, APaintWhileARestoredPictureLoadsSeesTheWholeSnapshot) {
  const std::string picture = PathOf("bands.png");
  WriteBytes(picture, PalettePngOfBands(2000, 2000));  // decoded in its own process while the loop runs
  // One picture placed; a path left in the slot after the last is not one of the document's pictures.
  for (const int slot : {1, 2})
    std::snprintf(Doc().Settled.PlacedImages[slot].ImagePath, sizeof Doc().Settled.PlacedImages[slot].ImagePath, "%s",
                  picture.c_str());
  Doc().NumPlacedImages = 1;
  const int loaded = kv_LoadedImageCount();
  kv_UndoSaveState(1, kUndoDataChange, "Paste");
  SetCurve(1, {0, 1, 2, 3, 4}, {9, 8, 7, 6, 5});
  const ProcedureWindow made("UndoReadsTheDocument", ReadsTheDocument);
  HWND window = made.get();
  ASSERT_NE(window, nullptr);
  g_SeenDuringLoad = {};
  ASSERT_TRUE(PostMessageA(window, WM_APP, 0, 0));
  kv_UndoStep(1);
  EXPECT_EQ(g_SeenDuringLoad.points, 3);
  EXPECT_EQ(g_SeenDuringLoad.first_y, 1.0);
  EXPECT_EQ(Doc().NumPoints[1], 3);
  EXPECT_NE(Doc().Settled.PlacedImages[1].ImageHandle, 0u);
  EXPECT_EQ(std::string(Doc().Settled.PlacedImages[1].ImagePath), picture);
  EXPECT_EQ(Doc().Settled.PlacedImages[2].ImageHandle, 0u);
  kv_DeleteDocumentPictures(Doc());
  EXPECT_EQ(kv_LoadedImageCount(), loaded);  // nothing loaded is left held
}

TEST_F(UndoTest, PurgeDeletesEveryFileOfTheDocumentAndNoOther) {
  kv_UndoSaveState(1, kUndoRecord, "Legend");
  std::filesystem::create_directories(kv_Setup().UndoFolder);
  const std::string folder = kv_Setup().UndoFolder;
  // Files the books do not know of: left behind by an earlier run, or named in another letter case.
  const struct {
    const char *name;
    bool kept;
  } cases[] = {{"undo0157.bin", false}, {"redo0103.bin", false}, {"UNDO01x.BIN", false},
               {"undo0200.bin", true},  {"redo0201.bin", true},  {"undo01.txt", true}};
  for (const auto &c : cases) std::ofstream(folder + c.name) << "x";
  kv_UndoPurgeFiles(1);
  for (const auto &c : cases) EXPECT_EQ(std::filesystem::exists(folder + c.name), c.kept) << c.name;
  EXPECT_EQ(FilesLeft(), 3u);
  EXPECT_EQ(UndoText(), "(grey) &Undo\tCtrl+Z");
  for (const auto &c : cases) std::filesystem::remove(folder + c.name);
}

TEST_F(UndoTest, ANewChangeAfterUndoEndsTheRedoList) {
  kv_UndoSaveState(1, kUndoRecord, "Legend");
  Doc().LegendFlags = 0;
  kv_UndoStep(1);
  EXPECT_EQ(FilesLeft(), 1u);  // the redo snapshot
  kv_UndoSaveState(1, kUndoRecord, "Fonts");
  EXPECT_EQ(RedoText(), "(grey) &Redo\tCtrl+Y");
  EXPECT_EQ(FilesLeft(), 1u);  // the new undo snapshot only
}

TEST_F(UndoTest, CommandModeRecordsNothing) {
  {
    const CommandModeScope commands(1);
    kv_UndoSaveState(1, kUndoRecord, "Titles");
    EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
    EXPECT_EQ(FilesLeft(), 0u);
  }
  kv_UndoSaveState(1, kUndoSettingsFile | kUndoRecord, "Mixed");  // refused
  EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
}

TEST_F(UndoTest, TheRingKeepsTheNewestHundredEntries) {
  for (int i = 1; i <= 101; ++i) {
    kv_UndoSaveState(1, kUndoRecord, ("Step " + std::to_string(i)).c_str());
    Doc().MaxLegendRows = i;
  }
  EXPECT_EQ(FilesLeft(), 100u);
  EXPECT_TRUE(std::filesystem::exists(std::string(kv_Setup().UndoFolder) + "undo0100.bin"));
  for (int i = 0; i < 100; ++i) kv_UndoStep(1);
  EXPECT_EQ(Doc().MaxLegendRows, 1);  // the state before step 2; step 1's entry was lost to the ring
  EXPECT_EQ(UndoText(), "(grey) &Undo\tCtrl+Z");
}

TEST_F(UndoTest, DroppingTheLastEntryRemovesItsFile) {
  kv_UndoSaveState(1, kUndoRecord, "Colors");
  kv_UndoDropLast(1);
  EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
  EXPECT_EQ(FilesLeft(), 0u);
}

TEST_F(UndoTest, AMissingSnapshotIsReportedAndEmptiesTheBook) {
  SetBlankPadded(Doc().Title1, "kept");
  kv_UndoSaveState(1, kUndoRecord, "Titles");
  std::filesystem::remove(std::string(kv_Setup().UndoFolder) + "undo0100.bin");
  SetBlankPadded(Doc().Title1, "new");
  kv_UndoStep(1);
  EXPECT_EQ(Title(), "new  ");
  EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("Error opening"), std::string::npos);
}

}  // namespace
