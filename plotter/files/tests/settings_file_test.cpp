// The settings file writer's rules and the reader's, with hand-written files for the reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "costly_pictures.h"
#include "documents/document_table.h"
#include "documents/packed_field.h"
#include "documents/program_settings.h"
#include "files/color_table.h"
#include "files/settings_file.h"
#include "files_fixture.h"
#include "not_files.h"
#include "pictures/image_library.h"
#include "heldpictures/held_pictures.h"
#include "support/command_mode.h"
#include "text/note_chain.h"

namespace {

// Checks settings files in both directions: Save writes the current document and program settings
// to file_, and Text, HasLine and HasKey look into the result; Read writes a hand-made text to the
// same path and has the reader apply it. Save and Read share file_, so each Read replaces what was
// there, while Save can merge with what it finds. Messages gather in boxes_, which tests clear
// between rounds to count the reports of one call. Reading changes global program settings as well
// as the document, so SetUp copies them and TearDown puts them back.
class SettingsFileTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    g_CommandMode = 0;
    saved_ = g_ProgramSettings;
    file_ = PathOf("look.set");
  }
  void TearDown() override {
    g_ProgramSettings = saved_;
    FilesTest::TearDown();
  }
  // The file as written, with LF line ends.
  std::string Text() {
    std::string text = ReadFileText(file_);
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    // The leading line feed lets the first line of the file match the "\n" + line searches below
    // like the others.
    return "\n" + text;
  }
  // Matches a whole line, from line feed to line feed, so "Title1=new" is not found in
  // "Title1=newer", and padding blanks count.
  bool HasLine(const std::string &line) { return Text().find("\n" + line + "\n") != std::string::npos; }
  // The line feed before and the "=" after the key keep it from matching as part of a longer key.
  bool HasKey(const std::string &key) { return Text().find("\n" + key + "=") != std::string::npos; }
  int Save() { return kv_SaveSettingsFile(1, file_.c_str()); }
  int Read(const std::string &text) {
    WriteBytesForTest(file_, text);
    return kv_ReadSettingsFile(1, file_.c_str());
  }
  std::vector<std::string> NoteTexts() {
    std::vector<std::string> texts;
    // Collects the texts in the order of the note chain, which lets a test check both which notes
    // are left and how they are ordered.
    kv_ForEachNote(Doc(), [&texts](NoteRecord &note, uint32_t) { texts.push_back(note.Text); });
    return texts;
  }

  std::string file_;
  ProgramSettings saved_;
};

TEST_F(SettingsFileTest, NewFileHoldsTheSectionsInOrderWithoutCurveKeysForNoCurves) {
  ASSERT_EQ(Save(), 1);
  std::string text = Text();
  std::vector<size_t> at;
  for (const char *section : {"[Styles]", "[Labels]", "[Format]", "[Colors]", "[Fonts]", "[Legend]", "[Flags]",
                              "[ToolBar]", "[Contour]", "[Print Layout]", "[RefLines]"})
    at.push_back(text.find(std::string("\n") + section + "\n"));
  // A section that is missing gives npos, the largest size_t, which could still pass as sorted at
  // the end of the list. The count of npos on the next line rules that out.
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
  EXPECT_EQ(std::count(at.begin(), at.end(), std::string::npos), 0);
  EXPECT_EQ(text.find("[1D]"), std::string::npos);
  for (const char *key : {"LineType001", "SymbolType001", "LineWidth001", "Color001", "FillStyle001"})
    EXPECT_FALSE(HasKey(key)) << key;
  for (const char *line : {"WindowBackground=0xffffffff", "gridcolor=00C0C0C0", "Font8=00000000", "Frame=1", "Hide=0",
                           "MaxRows=  10", "arrowheads=   1", "YAxisType=00", "scaling=     1"})
    EXPECT_TRUE(HasLine(line)) << line;
}

// With two curves the line types stop at 002, yet the colour table is written beyond the curves in
// use, so Color100 appears. A grid document keeps the symbol types and fill styles but gets
// neither line types nor colours.
TEST_F(SettingsFileTest, CurveKeysFollowTheDocumentKind) {
  AllocCurves(4);
  SetCurve(1, {1, 2}, {3, 4});
  SetCurve(2, {1, 2}, {3, 4});
  Doc().CurveColor[100] = 0x123456;
  ASSERT_EQ(Save(), 1);
  EXPECT_TRUE(HasLine("LineType002=0x00000001"));
  EXPECT_FALSE(HasKey("LineType003"));
  EXPECT_TRUE(HasLine("Color100=0x00123456"));
  Doc().DocumentKind = kKindGrid;
  ASSERT_EQ(Save(), 1);
  EXPECT_TRUE(HasKey("SymbolType002"));
  EXPECT_TRUE(HasKey("FillStyle002"));
  EXPECT_FALSE(HasKey("LineType001"));
  EXPECT_FALSE(HasKey("Color001"));
}

// The old file has a foreign key in several sections. [Labels] is merged: note7 survives because
// the document has no such note, while Title1 takes the new value. [Styles], [Colors] and
// [RefLines] are written afresh, so their old keys go.
TEST_F(SettingsFileTest, SavingOverAnOlderFileKeepsOnlyTheMergedSectionsOldKeys) {
  WriteBytesForTest(file_,
                    "[Styles]\r\nOldStyle=1\r\n[Labels]\r\nnote7=old note\r\nTitle1=old\r\n[Colors]\r\nColor050=0x1\r\n"
                    "[RefLines]\r\nRefLine09Options=1,1,0,10,1\r\n");
  SetBlankPadded(Doc().Title1, "new");
  ASSERT_EQ(Save(), 1);
  EXPECT_TRUE(HasLine("note7=old note"));
  EXPECT_TRUE(HasLine("Title1=new"));
  EXPECT_FALSE(HasLine("Title1=old"));
  EXPECT_FALSE(HasKey("OldStyle"));
  EXPECT_FALSE(HasKey("Color050"));
  EXPECT_FALSE(HasKey("RefLine09Options"));
}

TEST_F(SettingsFileTest, WriterRulesOnValuesAndTheDocument) {
  PlotDocument &d = Doc();
  // Saving also settles the record: with scale type 8, angle unit 1 becomes PolarOptions 0x400,
  // written as 1024, and the document holds the same number afterwards.
  d.ScaleType = 8;
  d.PolarAngleUnit = 1;
  d.NumUserColors = 300;
  g_Toolbar.X = -4;
  d.FontSlot[2].lfHeight = -1000;
  // Seven bytes with a NUL in the middle: what follows the NUL is leftover, and the save is
  // expected to zero it in the document.
  std::memcpy(d.FontSlot[3].lfFaceName, "Ab\0junk", 7);
  ASSERT_EQ(kv_SaveSettingsFile(0, file_.c_str()), 1);
  EXPECT_TRUE(HasLine("PolarOptions=1024"));
  EXPECT_EQ(d.PolarOptions, 0x400);
  EXPECT_TRUE(HasLine("NumUserColors=256"));
  EXPECT_EQ(d.NumUserColors, 256);
  // The 14 skips "\nCustomColors=". Each of the 256 colours takes eight digits and a comma, less
  // the last comma: 256 * 9 - 1 = 2303 characters.
  const size_t list = Text().find("\nCustomColors=") + 14;
  EXPECT_EQ(Text().find('\n', list) - list, 256u * 9 - 1);
  // Toolbar places are written as 16-bit hexadecimal, so -4 becomes 0x10000 - 4 = 0xFFFC.
  EXPECT_TRUE(HasLine("X=0xFFFC"));
  // A height wider than four characters is written whole, so that it reads back.
  EXPECT_NE(Text().find("\nFont2=-1000,0,0,0,400,0,0,0,0,0,0,0,0,65,114,105,97,108,0,"), std::string::npos);
  EXPECT_EQ(std::memcmp(d.FontSlot[3].lfFaceName, "Ab\0\0\0\0\0", 7), 0);
  EXPECT_TRUE(HasKey("ContourLoHi"));
}

// The setup names DEFAULT.SET and the save goes to default.set: the two count as the same file
// despite the case, and only then is ContourLoHi left out, as the ordinary save in the test above
// shows.
TEST_F(SettingsFileTest, DefaultSettingsFileLeavesOutTheContourRange) {
  ChangeSetup([&](ProgramSetup &s) {
    std::snprintf(s.DefaultSettingsPath, sizeof s.DefaultSettingsPath, "%s", PathOf("DEFAULT.SET").c_str());
  });
  file_ = PathOf("default.set");
  ASSERT_EQ(Save(), 1);
  EXPECT_FALSE(HasKey("ContourLoHi"));
}

TEST_F(SettingsFileTest, GrainSizeClassesAndNotesAsOneLineValues) {
  Doc().ScaleType = 7;
  g_UserGrainSizes[1].Size = 62.5;
  SetBlankPadded(g_UserGrainSizes[1].Description, "Fine");
  g_UserGrainSizes[2].Size = 0;
  SetBlankPadded(g_UserGrainSizes[2].Description, "");
  AddNote("one\r\ntwo\nthree", kNoteHasText | kNoteArrow).CurveLink = 4;
  // Has no text flag, so it is skipped and takes no number: the note after it becomes note2, and
  // no note3 is written.
  AddNote("no text flag", 0);
  AddNote("second", kNoteHasText);
  ASSERT_EQ(Save(), 1);
  EXPECT_TRUE(HasLine("UserGrainSize1=62.5,Fine"));
  EXPECT_TRUE(HasLine("UserGrainSize2=0, "));
  // Line breaks of either kind, CR LF or LF alone, become the two characters \n, because a value
  // has to fit on one line.
  EXPECT_TRUE(HasLine("note1=one\\ntwo\\nthree"));
  // The last number is the curve link set above, 4.
  EXPECT_TRUE(HasLine("noteparams1=0,0,0,65,0,8,0,0,0,-1,4"));
  EXPECT_TRUE(HasLine("note2=second"));
  EXPECT_FALSE(HasKey("note3"));
  EXPECT_TRUE(HasLine("notearrows=-1,-1,20"));
}

// The writer follows the note chain until it ends, whatever the count says.
TEST_F(SettingsFileTest, ANoteChainLongerThanItsCountIsWrittenWhole) {
  AddNote("first", kNoteHasText);
  AddNote("later", kNoteHasText);
  Doc().NumNotes = 1;
  ASSERT_EQ(Save(), 1);
  EXPECT_TRUE(HasLine("note1=first"));
  EXPECT_TRUE(HasLine("note2=later"));
}

TEST_F(SettingsFileTest, AFileThatCannotBeWrittenIsReported) {
  // The folders do not exist, so the file cannot be opened for writing; the save returns 0 and
  // shows one message with the full path.
  file_ = PathOf("missing/folder/look.set");
  EXPECT_EQ(Save(), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("Failed writing to " + file_), std::string::npos);
}

// ---- Reading ----

TEST_F(SettingsFileTest, MissingFileChangesNothing) {
  // Copies the whole record byte for byte, so that a change to any field shows up, not just to
  // those a test would think of naming.
  const std::vector<char> before(reinterpret_cast<char *>(&Doc()),
                                 reinterpret_cast<char *>(&Doc()) + sizeof(PlotDocument));
  EXPECT_EQ(kv_ReadSettingsFile(1, PathOf("none.set").c_str()), 0);
  EXPECT_EQ(std::memcmp(before.data(), &Doc(), sizeof(PlotDocument)), 0);
  EXPECT_TRUE(boxes_.empty());
}

// A FIFO, a folder, a device or a sparse file of a gigabyte, as a settings or a colour file: each reader ends at
// once, changes nothing, and says why in its message.
TEST_F(SettingsFileTest, WhatIsNotAFileIsRefusedAtOnceWithItsMessage) {
  const std::vector<not_files::Case> cases = not_files::make(home_, uint64_t{1} << 30);
  const struct {
    const char *what;
    std::function<void(const char *)> read;
  } readers[] = {
      {"settings file", [](const char *path) { EXPECT_EQ(kv_ReadSettingsFile(1, path), 0); }},
      {"colour file", [](const char *path) { kv_ReadColors(*kv_Document(1), path, 0); }},
  };
  for (const auto &reader : readers) {
    for (const not_files::Case &c : cases) {
      SCOPED_TRACE(std::string(reader.what) + " " + c.kind);
      boxes_.clear();
      const std::vector<char> before(reinterpret_cast<char *>(&Doc()),
                                     reinterpret_cast<char *>(&Doc()) + sizeof(PlotDocument));
      // The program's settings are compared as well as the document, because the settings reader
      // writes to both.
      const ProgramSettings program = g_ProgramSettings;
      EXPECT_TRUE(not_files::endsAtOnce([&] { reader.read(c.path.c_str()); }, cases[0].path));
      EXPECT_EQ(std::memcmp(before.data(), &Doc(), sizeof(PlotDocument)), 0);
      EXPECT_EQ(std::memcmp(&program, &g_ProgramSettings, sizeof program), 0);
      // The sparse file is an ordinary file by kind and is refused for its size, 1 GiB against the
      // limit of 4194304 bytes. The other kinds are refused before size matters.
      const std::string why = std::string(c.kind) == "sparse"
                                  ? " is over 4194304 bytes and was not read."
                                  : " is not a file (a folder, a pipe or a device) and was not read.";
      ASSERT_EQ(boxes_.size(), 1u);
      EXPECT_EQ(boxes_[0], std::string("The ") + reader.what + " " + c.path + why);
    }
  }
}

TEST_F(SettingsFileTest, TheBackgroundPictureIsLoadedFromItsFile) {
  WriteBytesForTest(PathOf("back.bmp"), BitmapFileBytes(1, 1));
  ASSERT_EQ(Read("[Format]\nbgimage=" + PathOf("back.bmp") + "\n"), 1);
  int width = 0, height = 0;
  kv_GetDIBDims_(Doc().Background.ImageHandle, width, height);
  EXPECT_EQ(width, 1);
  EXPECT_EQ(height, 1);
  // Another picture replaces it; one that cannot be loaded leaves none, with its message.
  ASSERT_EQ(Read("[Format]\nbgimage=" + PathOf("gone.bmp") + "\n"), 1);
  // A picture that cannot be loaded does not fail the reading: it still returns 1, but the
  // document is left with handle 0 rather than the earlier picture.
  EXPECT_EQ(Doc().Background.ImageHandle, 0u);
  EXPECT_EQ(boxes_, std::vector<std::string>{"File not found: " + PathOf("gone.bmp")});
}

// The new picture loads while the message loop runs: what it handles meanwhile (a paint, say) finds the document
// as it was, its picture still loaded, and the old picture goes once the new one is in place.
bool g_PictureLoadedDuringLoad = false;

// The width starts at 0 and stays there when the handle leads to no picture, so a released handle
// counts as not loaded.
bool Loaded(uint32_t image) {
  int width = 0, height = 0;
  kv_GetDIBDims_(image, width, height);
  return width > 0;
}

LRESULT CALLBACK LooksAtThePicture(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message != WM_APP) return DefWindowProcA(window, message, w, l);
  // Runs when the message loop inside the load dispatches the posted message, and looks at the
  // document at that very moment.
  g_PictureLoadedDuringLoad = Loaded(kv_Document(1)->Background.ImageHandle);
  return 0;
}

TEST_F(SettingsFileTest, TheOldBackgroundPictureStaysWhileTheNewOneLoads) {
  WriteBytesForTest(PathOf("back.bmp"), BitmapFileBytes(1, 1));
  ASSERT_EQ(Read("[Format]\nbgimage=" + PathOf("back.bmp") + "\n"), 1);
  const uint32_t old = Doc().Background.ImageHandle;
  ASSERT_TRUE(Loaded(old));
  WriteBytes(PathOf("bands.png"), PalettePngOfBands(2000, 2000));  // decoded in its own process while the loop runs
  const ProcedureWindow made("SettingsLooksAtThePicture", LooksAtThePicture);
  HWND window = made.get();
  ASSERT_NE(window, nullptr);
  // Posted, not sent, so it waits in the queue until the load runs its message loop. Had the load
  // no loop, the flag would stay false and the test would fail.
  ASSERT_TRUE(PostMessageA(window, WM_APP, 0, 0));
  ASSERT_EQ(Read("[Format]\nbgimage=" + PathOf("bands.png") + "\n"), 1);
  EXPECT_TRUE(g_PictureLoadedDuringLoad);
  EXPECT_FALSE(Loaded(old));
  int width = 0, height = 0;
  kv_GetDIBDims_(Doc().Background.ImageHandle, width, height);
  EXPECT_EQ(width, 2000);
  EXPECT_EQ(height, 2000);
  // One picture is left in all: the old one was released when it was replaced and not merely
  // dropped from the document.
  EXPECT_EQ(kv_LoadedImageCount(), 1);
  kv_DeleteDocumentPictures(Doc());
}

// Placed pictures are loaded by their paths as the flags read with them say, into slots with or without a picture.
TEST_F(SettingsFileTest, PlacedPicturesAreLoadedFromTheirFiles) {
  WriteBytesForTest(PathOf("a.bmp"), BitmapFileBytes(2, 3));
  const RECT frame{0, 0, 100, 100};
  // Closing the metafile leaves the file on disk and returns a handle in memory; only the handle
  // is deleted, so b.emf stays for the reader.
  DeleteEnhMetaFile(CloseEnhMetaFile(CreateEnhMetaFileA(nullptr, PathOf("b.emf").c_str(), &frame, nullptr)));
  const std::string text = "[Format]\nimage01=" + PathOf("a.bmp") +
                           "\nimageparms01=32,1,2,3,4\nimage02=" + PathOf("b.emf") + "\nimageparms02=256,0.5,0.5,1,1\n";
  for (int round = 0; round < 2; ++round) {  // the second reading replaces the pictures of the first
    ASSERT_EQ(Read(text), 1);
    ASSERT_EQ(Doc().NumPlacedImages, 2);
    const PlacedImage &a = Doc().Settled.PlacedImages[1], &b = Doc().Settled.PlacedImages[2];
    int width = 0, height = 0;
    kv_GetDIBDims_(a.ImageHandle, width, height);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 3);
    // The five numbers of imageparms are flags, x, y, width and height, so 32,1,2,3,4 gives flags
    // 32 and height 4. The picture's own size, 2 by 3, is separate from its placed size.
    EXPECT_EQ(a.ImageFlags, 32);
    EXPECT_EQ(kv_PackedValue(a.ImageHeight), 4);
    ENHMETAHEADER header{};
    // A header can be read only from a valid metafile handle, so this shows that the second
    // picture was loaded as a metafile, not as a bitmap.
    EXPECT_NE(GetEnhMetaFileHeader(kv_HandleFrom<HENHMETAFILE>(b.ImageHandle), sizeof header, &header), 0u);
  }
  EXPECT_TRUE(boxes_.empty());
  kv_DeleteDocumentPictures(Doc());
}

TEST_F(SettingsFileTest, PerCurveKeysStopAtTheFirstMissingOrNegativeValue) {
  // Fills the arrays with 9, a value absent from the file, so an entry the reader left alone can
  // be recognised.
  for (int k = 1; k <= kMaxCurves; ++k) Doc().LineType[k] = Doc().SymbolType[k] = 9;
  ASSERT_EQ(Read("[Styles]\nLineType001=2\nLineType002=3\nLineType004=5\nSymbolType001=1\nSymbolType002=0x80000000\n"
                 "SymbolType003=4\n"),
            1);
  EXPECT_EQ(Doc().LineType[1], 2);
  EXPECT_EQ(Doc().LineType[2], 3);
  // LineType003 is missing, so the reading stops there and LineType004 is not reached, although
  // the file has it. For the symbols, 0x80000000 is negative as a 32-bit number and stops the
  // reading at 002 in the same way.
  EXPECT_EQ(Doc().LineType[3], 9);
  EXPECT_EQ(Doc().LineType[4], 9);
  EXPECT_EQ(Doc().SymbolType[1], 1);
  EXPECT_EQ(Doc().SymbolType[2], 9);
  EXPECT_EQ(Doc().SymbolType[3], 9);
  // An older file's list wins over the numbered keys.
  ASSERT_EQ(Read("[Styles]\nlines=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\nLineType001=44\n"), 1);
  EXPECT_EQ(Doc().LineType[1], 1);
  EXPECT_EQ(Doc().LineType[20], 20);
}

TEST_F(SettingsFileTest, ExtentsAndTheirManualFlags) {
  ASSERT_EQ(Read("[Format]\nExtents=1,0,10,1,2,3,4,5,6,7,8\n"), 1);
  // A first number of 1 turns on all the manual flags, 255. Without a twelfth and thirteenth
  // number the Z extents become -1 and 1.
  EXPECT_EQ(Doc().ManualScaleFlags, 255);
  EXPECT_EQ(Doc().Settled.ExtentZLow, -1.0);
  EXPECT_EQ(Doc().ManualZHigh, 1.0);
  // After the X pair come four Y pairs, low then high: 1,2 then 3,4 then 5,6 then 7,8, so the
  // fourth axis ends at 8.
  EXPECT_EQ(Doc().WorkingYHigh[4], 8.0);
  EXPECT_EQ(Doc().ManualXHigh, 10.0);
  ASSERT_EQ(Read("[Format]\nExtents=6,0,10,1,2,3,4,5,6,7,8,-5,5\n"), 1);
  // The writer doubles the flags, so a 6 in the file comes back as 3; here the Z pair is given, as
  // -5 and 5.
  EXPECT_EQ(Doc().ManualScaleFlags, 3);
  EXPECT_EQ(Doc().ManualZLow, -5.0);
  // A date axis rounds manual X extents and the X tick interval to whole seconds.
  ASSERT_EQ(Read("[Format]\nExtents=2,1.000001,2.5,1,2,3,4,5,6,7,8\nnumberformats=6\nDeltaX=0.0100001\n"
                 "TickMethod=2\nDeltaY=0\n"),
            1);
  // Dates count in days: 1.000001 days are 86400.0864 seconds, rounded to 86400, which is exactly
  // one day. The tick interval of 0.0100001 days goes from 864.00864 seconds to 864. A DeltaY of
  // zero gives an interval of 1.
  EXPECT_DOUBLE_EQ(Doc().Settled.ExtentXLow, 86400.0 / 86400);
  EXPECT_DOUBLE_EQ(Doc().WorkingXLow, 1.0);
  EXPECT_DOUBLE_EQ(Doc().Settled.TickInterval[1], 864.0 / 86400);
  EXPECT_EQ(Doc().Settled.TickInterval[2], 1.0);
}

TEST_F(SettingsFileTest, ValuesWithRulesOfTheirOwn) {
  Doc().ScaleType = 7;
  Doc().GrainSizeOpts = 5;
  Doc().HorzYAxis = Doc().TopDownY2 = 0;
  Doc().Title2[0] = 'K';
  Doc().NumUserColors = 2;
  Doc().CustomColors[0] = 0x77;
  ASSERT_EQ(Read("[Format]\nUserGrainSize1=62.5,Fine\n[Labels]\nTitle2=\n[Fonts]\nTopDownY2=5\n"
                 "[ToolBar]\nColumns=0\n[Contour]\nCustomColors=0000ff0\n"),
            1);
  EXPECT_EQ(g_UserGrainSizes[1].Size, 62.0);
  EXPECT_EQ(std::string(g_UserGrainSizes[1].Description, 16), "Fine            ");
  EXPECT_EQ(Doc().GrainSizeOpts, 0);
  // An empty title in the file does not clear the one the document has.
  EXPECT_EQ(Doc().Title2[0], 'K');
  // Switches are brought to 0 or 1, so 5 is stored as 1; in the same spirit a toolbar of 0 columns
  // gets one.
  EXPECT_EQ(Doc().TopDownY2, 1);
  EXPECT_EQ(g_Toolbar.Columns, 1);
  // The list holds seven digits, one short of a full colour, so the first colour stays as it was.
  EXPECT_EQ(Doc().CustomColors[0], 0x77);
  EXPECT_EQ(Doc().NumUserColors, 6);
}

// The first note is linked to curve 0 and stays. Notes 2 and 3 both name curve 3, so the later one
// replaces the earlier and two notes remain. Reading the same text again must still give two, not
// four.
TEST_F(SettingsFileTest, NotesAreNotDoubledAndTheNewestNoteOfACurveWins) {
  const std::string notes =
      "[Labels]\nnoteparams1=0.1,0.2,0,1,0,8,0,0,0,-1,0\nnote1=plain\\nnote\n"
      "noteparams2=0.5,0.5,0,1,0,8,0,0,0,-1,3\nnote2=curve three, first\n"
      "noteparams3=0.7,0.7,0,1,0,8,0,0,0,-1,3\nnote3=curve three, second\n";
  ASSERT_EQ(Read(notes), 1);
  EXPECT_EQ(NoteTexts(), (std::vector<std::string>{"plain\r\nnote", "curve three, second"}));
  ASSERT_EQ(Read(notes), 1);
  EXPECT_EQ(NoteTexts().size(), 2u);
  EXPECT_EQ(Doc().NumNotes, 2);
}

TEST_F(SettingsFileTest, ReferenceLinesAndPrintLayout) {
  Doc().NumRefLines = 4;
  g_PrintArrangement = 7;
  ASSERT_EQ(Read("[Print Layout]\nNumDocs=3\nDocList=1,2\nArrangement=1\n"), 1);
  // The file has no [RefLines] section, so the four lines counted before the reading are gone
  // after it.
  EXPECT_EQ(Doc().NumRefLines, 0);
  EXPECT_EQ(g_PrintLayoutCount, 3);
  EXPECT_EQ(g_MultiPrintDocs[2], 2);
  // DocList names two documents where NumDocs promises three. The two are stored, but the damage
  // ends the section, so Arrangement=1 is not reached and the old 7 stays.
  EXPECT_EQ(g_PrintArrangement, 7);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("[Print Layout] DocList"), std::string::npos);
}

TEST_F(SettingsFileTest, CountsAreBoundedByTheirTables) {
  // Builds "1,2,...,40", a list longer than the table, in which entry n holds n; entry 32 must
  // therefore be 32 when the count has been cut.
  std::string list = "1";
  for (int i = 2; i <= 40; ++i) list += "," + std::to_string(i);
  ASSERT_EQ(Read("[Print Layout]\nNumDocs=40\nDocList=" + list + "\n[Contour]\nNumUserColors=100000\nNumLevels=999\n"),
            1);
  EXPECT_EQ(g_PrintLayoutCount, kMaxPrintLayoutDocs);
  EXPECT_EQ(g_MultiPrintDocs[32], 32);
  EXPECT_EQ(Doc().NumUserColors, kMaxUserColors);
  EXPECT_EQ(Doc().NumLevels, kMaxContourLevels);
}

TEST_F(SettingsFileTest, DamagedValuesAreLeftOutAndNamed) {
  Doc().FontSlot[1].lfHeight = 10;
  Doc().HorzYAxis = 0;
  ASSERT_EQ(Read("[Fonts]\nFont1=****,0,0,0,400,0,0,0,0,0,0,0,0,65,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                 "0,0,0,0,0,0\nHorzYAxis=1\n[Legend]\nLocation=0.5,x\nAlignment=2\n"),
            1);
  EXPECT_EQ(Doc().FontSlot[1].lfHeight, 10);
  EXPECT_EQ(Doc().HorzYAxis, 0);  // a damaged font line ends [Fonts]
  // Only the second number of Location is damaged, so the first is stored. Unlike the damaged font
  // line, this does not end its section: Alignment after it is still read.
  EXPECT_EQ(Doc().LegendLocation[0], 0.5);
  EXPECT_EQ(Doc().LegendAlignment, 2);
  ASSERT_EQ(boxes_.size(), 1u);
  // Both damaged values are counted in a single message, which names the first of them.
  EXPECT_NE(boxes_[0].find("2 value(s)"), std::string::npos);
  EXPECT_NE(boxes_[0].find("[Fonts] Font1"), std::string::npos);
}

// Contour values that no document can draw are left out as damaged ones; the document keeps its own.
TEST_F(SettingsFileTest, ContourValuesOutsideTheirRangesAreLeftOut) {
  Doc().ContourMethod = 6;
  Doc().Elevation = 20;
  Doc().Settled.ContourLow = 1;
  Doc().Settled.ContourHigh = 2;
  // Three values are refused: method 7, the lowest 32-bit elevation and the contour range, whose
  // two numbers are refused together and count once. Azimuth=400 is accepted, so the rest of the
  // section is still read.
  ASSERT_EQ(Read("[Contour]\nDrawMethod=7\nElevation=-2147483648\nContourLoHi=1e308,-1e308\nAzimuth=400\n"), 1);
  EXPECT_EQ(Doc().ContourMethod, 6);
  EXPECT_EQ(Doc().Elevation, 20);
  EXPECT_EQ(Doc().Settled.ContourLow, 1);
  EXPECT_EQ(Doc().Settled.ContourHigh, 2);
  EXPECT_EQ(Doc().Azimuth, 400);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("3 value(s)"), std::string::npos);
  EXPECT_NE(boxes_[0].find("[Contour] DrawMethod"), std::string::npos);
  boxes_.clear();
  ASSERT_EQ(Read("[Contour]\nDrawMethod=4\nElevation=-90\nContourLoHi=-1e150,1e150\n"), 1);
  EXPECT_EQ(Doc().ContourMethod, 4);
  EXPECT_EQ(Doc().Elevation, -90);
  EXPECT_EQ(Doc().Settled.ContourHigh, 1e150);
  EXPECT_TRUE(boxes_.empty());
}

// A value no command could set is refused as damage with its line and the command's reason, and the document keeps
// its own; a value the command holds to its range is held to it; the flags of the extents stay within what the
// writer doubles.
TEST_F(SettingsFileTest, ValuesKeepToTheRangesOfTheCommandsThatSetThem) {
  // The reason that the report puts in brackets after the file's line; two cases share it.
  const std::string minor = " (Minor grid line counts must be numbers between 0 and 100.)";
  struct Case {
    const char *lines;
    std::string damage;  // what the report names first; empty when nothing is refused
    std::function<void(const PlotDocument &)> check;
  } cases[] = {
      {"[Format]\nminorgridlines=10000000,0\n", "[Format] minorgridlines=10000000,0" + minor,
       [](const PlotDocument &d) { EXPECT_EQ(d.MinorGridLines[1], 3); }},
      {"[Format]\nminorgridlines=2,2147483647\n", "[Format] minorgridlines=2,2147483647" + minor,
       [](const PlotDocument &d) { EXPECT_EQ(d.MinorGridLines[1], 3); }},
      {"[Format]\nminorgridlines=100,0\n", "", [](const PlotDocument &d) { EXPECT_EQ(d.MinorGridLines[1], 100); }},
      {"[Format]\ngridtype=2147483647\n", "", [](const PlotDocument &d) { EXPECT_EQ(d.GridType, 4); }},
      {"[Format]\ngridtype=-5\n", "", [](const PlotDocument &d) { EXPECT_EQ(d.GridType, 0); }},
      {"[Format]\nExtents=2147483647\n", "[Format] Extents.",
       [](const PlotDocument &d) { EXPECT_EQ(d.ManualScaleFlags, 0); }},
      {"[Format]\nExtents=2147483647,0,10,1,2,3,4,5,6,7,8\n",
       "[Format] Extents=2147483647,0,10,1,2,3,4,5,6,7,8 (Manual scale flags must be numbers between 0 and 510.)",
       [](const PlotDocument &d) { EXPECT_EQ(d.ManualScaleFlags, 0); }},
      {"[Format]\nXTicks=2147483647\n", "[Format] XTicks=2147483647 (Tick counts must be numbers between 0 and 2000.)",
       [](const PlotDocument &d) { EXPECT_EQ(d.Settled.NumTicks[1], 6); }},
      {"[1D]\nstat_dotoptions=1,2,2147483647,4,5,6,7,8,9,10\n",
       "[1D] stat_dotoptions=1,2,2147483647,4,5,6,7,8,9,10 (Symbol sizes must be numbers between",
       [](const PlotDocument &d) { EXPECT_EQ(d.DotSymbolSize, 50); }},
      {"[1D]\nstat_dotoptions=1,2,60,4,5,6,2147483647,8,9,10\n",
       "[1D] stat_dotoptions=1,2,60,4,5,6,2147483647,8,9,10 (Line widths must be numbers between",
       [](const PlotDocument &d) { EXPECT_EQ(d.CLLineWidth, 10); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.lines);
    // The cases share one document, so the fields they check are set anew each time; otherwise a
    // value accepted in one case could hide a wrong refusal in the next.
    Doc().MinorGridLines[1] = 3;
    Doc().GridType = 1;
    Doc().ManualScaleFlags = 0;
    Doc().Settled.NumTicks[1] = 6;
    Doc().DotSymbolSize = 50;
    Doc().CLLineWidth = 10;
    boxes_.clear();
    ASSERT_EQ(Read(c.lines), 1);
    c.check(Doc());
    if (c.damage.empty()) {
      EXPECT_TRUE(boxes_.empty());
    } else {
      ASSERT_EQ(boxes_.size(), 1u);
      // The report is searched for the first damaged value only. The cut-off Extents line is named
      // by its key alone, while a value outside its range is quoted in full with the reason.
      EXPECT_NE(boxes_[0].find("the first is " + c.damage), std::string::npos) << boxes_[0];
    }
    // What the document holds is written and read back unchanged.
    std::remove(file_.c_str());
    // The file was removed just before, so this save starts from nothing and cannot carry over
    // keys from the hand-written text.
    ASSERT_EQ(Save(), 1);
    boxes_.clear();
    ASSERT_EQ(kv_ReadSettingsFile(1, file_.c_str()), 1);
    EXPECT_TRUE(boxes_.empty()) << boxes_[0];
    // The same check runs again after the document has read its own file, so a value that was held
    // or kept must also survive being written.
    c.check(Doc());
  }
}

// Every key whose value a command sets with a ranged argument keeps to that range: fonts, leaders, tick marks, line
// widths, symbol sizes, label values, tick intervals, the legend's line, place, rows and symbols, a reference line's
// width, the lighting, box, whisker and grand mean widths and the toolbar's place. A value past a refusing range is
// refused as damage naming the file's line and the reason, and the field keeps what it held; a value past a held
// range is brought to its nearer end.
TEST_F(SettingsFileTest, EveryRangedKeyKeepsToItsCommandsRange) {
  // A font line: height, width, escapement, orientation, weight, eight bytes, then 32 characters of the face.
  const auto font = [](const std::string &height) {
    std::string line = height + ",0,0,0,400,0,0,0,0,0,0,0,0";
    // The face is written as 32 character codes: 65 for "A", then 31 zeros that end and fill the
    // name.
    for (int i = 0; i < 32; ++i) line += i == 0 ? ",65" : ",0";
    return line;
  };
  // One is the largest signed 32-bit integer, the other a finite double far beyond such integers.
  // Both parse as numbers, so it is the range check that has to stop them; 1e999 below is too
  // large even for a double.
  const std::string big = "2147483647", huge = "1e300";
  WriteBytesForTest(PathOf("a.bmp"), BitmapFileBytes(2, 3));
  // The damage is a piece of text the report must contain. Left empty, it means that no report may
  // appear, either because the value is in range or because it is brought into range silently.
  struct Case {
    std::string lines, damage;
    std::function<void(const PlotDocument &)> check;
  } cases[] = {
      {"[Fonts]\nFont1=" + font(big) + "\n", "[Fonts] Font1=" + big + ",0,0,0,400",
       [](const PlotDocument &d) { EXPECT_EQ(d.FontSlot[1].lfHeight, 12); }},
      {"[Fonts]\nFont1=" + font("-" + big) + "\n", "(Font sizes must be numbers between -72000 and 72000.)",
       [](const PlotDocument &d) { EXPECT_EQ(d.FontSlot[1].lfHeight, 12); }},
      {"[Styles]\nNoteLeader=" + big + ",10,10\n",
       "[Styles] NoteLeader=" + big + ",10,10 (Note arrow sizes must be numbers between -1e+06 and 1e+06.)",
       [](const PlotDocument &d) { EXPECT_EQ(d.NoteArrowHeadWidth, 7); }},
      {"[Styles]\nPointLabelLeader=10,10," + big + "\n", "(Label arrow sizes must be numbers between",
       [](const PlotDocument &d) { EXPECT_EQ(d.PointLabelLeader[0], 7); }},
      {"[Styles]\nTickLength=" + big + "\n", "(Tick mark lengths must be numbers between",
       [](const PlotDocument &d) { EXPECT_EQ(d.TickLength, 80); }},
      {"[Styles]\nLineWidth001=" + huge + "\n", "[Styles] LineWidth001=1e300 (Line widths must be numbers between",
       [](const PlotDocument &d) { EXPECT_EQ(kv_PackedValue(d.LineWidth[1]), 9); }},
      {"[Styles]\nline width=1,1," + huge + ",1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\n", "(Line widths must be",
       [](const PlotDocument &d) { EXPECT_EQ(kv_PackedValue(d.LineWidth[1]), 9); }},
      {"[Styles]\nSymbolSize001=-" + huge + "\n", "(Symbol sizes must be numbers between",
       [](const PlotDocument &d) { EXPECT_EQ(kv_PackedValue(d.SymbolSize[1]), 9); }},
      {"[Labels]\nxylabel1=" + huge + ",0,0\nxylabeltext1=a\n", "(Label values must be numbers between",
       [](const PlotDocument &d) { EXPECT_EQ(kv_PackedValue(d.AxisTextLabels[1].Value), 0); }},
      {"[Format]\nDeltaX=" + huge + "\n", "(Tick intervals must be numbers between",
       [](const PlotDocument &d) { EXPECT_EQ(kv_PackedValue(d.Settled.TickInterval[1]), 2); }},
      {"[Legend]\nLineLength=" + huge + "\n", "(Legend line lengths must be numbers between",
       [](const PlotDocument &d) { EXPECT_EQ(kv_PackedValue(d.LegendLineLength), 0.5); }},
      {"[Legend]\nLocation=0.5,-" + huge + "\n", "(Legend places must be numbers between",
       [](const PlotDocument &d) { EXPECT_EQ(kv_PackedValue(d.LegendLocation[1]), 0.25); }},
      {"[Legend]\nMaxRows=" + big + "\n", "", [](const PlotDocument &d) { EXPECT_EQ(d.MaxLegendRows, kMaxCurves); }},
      {"[Legend]\nNumSymbols=-2147483648\n", "", [](const PlotDocument &d) { EXPECT_EQ(d.NumLegendSymbols, 0); }},
      {"[Contour]\nLighting=" + big + "," + huge + "\n", "",
       [](const PlotDocument &d) {
         // Both numbers are held rather than refused: the lighting kind ends at 2 and its level at
         // 1, without a message.
         EXPECT_EQ(d.Lighting, 2);
         EXPECT_EQ(kv_PackedValue(d.LightingLevel), 1);
       }},
      {"[1D]\nstat_box=1,0," + big + ",1,0\n", "[1D] stat_box=1,0," + big + ",1,0 (Box widths must be numbers between",
       [](const PlotDocument &d) { EXPECT_EQ(d.BoxWidth, 100); }},
      {"[1D]\nstat_box=1,0,5,-2147483648,0\n", "(Line widths must be numbers between",
       [](const PlotDocument &d) { EXPECT_EQ(d.BoxWidth, 100); }},
      {"[1D]\nstat_whiskers=1,0,-2147483648,0\n", "(Whisker widths must be numbers between",
       [](const PlotDocument &d) { EXPECT_EQ(d.WhiskerWidth, 50); }},
      {"[1D]\nstat_grandmean=1," + big + "\n", "[1D] stat_grandmean=1," + big + " (Line widths must be numbers",
       [](const PlotDocument &d) { EXPECT_EQ(d.GrandMeanWidth, 5); }},
      {"[ToolBar]\nX=" + big + "\n", "[ToolBar] X=" + big + " (Window places and sizes must be numbers between",
       [](const PlotDocument &) { EXPECT_EQ(g_Toolbar.X, 7); }},
      {"[Format]\nimage01=" + PathOf("a.bmp") + "\nimageparms01=0,0,0," + huge + ",1\n",
       "[Format] imageparms01=0,0,0,1e300,1 (The image's width and height must be between 0 and",
       [](const PlotDocument &d) { EXPECT_EQ(kv_PackedValue(d.Settled.PlacedImages[1].ImageWidth), 2); }},
      {"[Format]\nimage01=" + PathOf("a.bmp") + "\nimageparms01=0,-" + huge + ",0,1,1\n",
       "(The image's anchor must lie between",
       [](const PlotDocument &d) { EXPECT_EQ(kv_PackedValue(d.Settled.PlacedImages[1].ImageX), 0.5); }},
      {"[Format]\nYAxisType=3\n", "[Format] YAxisType=3 (Y axis kinds must be numbers between 0 and 2.",
       [](const PlotDocument &d) { EXPECT_EQ(d.YAxisType, 2); }},
      {"[Format]\nAxisNum001=00000009\n",
       "[Format] AxisNum001=00000009 (Y axis numbers must be numbers between 1 and 8.",
       [](const PlotDocument &d) { EXPECT_EQ(d.AxisNum[1], 2); }},
      {"[Format]\nAxisNum001=8\nAxisNum002=0x10000\n", "(Y axis numbers must be numbers between 1 and 8.",
       [](const PlotDocument &d) { EXPECT_EQ(d.AxisNum[1], 8); }},
      {"[Format]\nAxisNum=1,2,3,4,5,6,7,8,1,1,1,1,1,1,1,1,1,1,1,99\n", "[Format] AxisNum=1,2,3,4,5,6,7,8,1",
       [](const PlotDocument &d) { EXPECT_EQ(d.AxisNum[3], 2); }},
      {"[Format]\nAxisNum=1,2,3,4,5,6,7,8,1,1,1,1,1,1,1,1,1,1,1,1\n", "",
       [](const PlotDocument &d) { EXPECT_EQ(d.AxisNum[8], 8); }},
      {"[Format]\ndecimalplaces=2,2000000000,-5,12\n", "",
       [](const PlotDocument &d) {
         // Held to -1 through 12: two billion becomes 12, -5 becomes -1, and the 2 and 12 already
         // inside are unchanged.
         EXPECT_EQ(std::vector<int32_t>(d.decimalplaces + 1, d.decimalplaces + 5),
                   (std::vector<int32_t>{2, 12, -1, 12}));
       }},
      {"[Format]\nBarWidth=1e300\nBarGroupWidth=-3\n", "",
       [](const PlotDocument &d) {
         // Bar widths are held between 0.01 and 1, so 1e300 comes down to 1 and -3 goes up to
         // 0.01. Zero is not reached.
         EXPECT_EQ(d.BarWidth, 1);
         EXPECT_EQ(d.BarGroupWidth, 0.01);
       }},
      {"[Format]\nBarWidth=1\nBarGroupWidth=0.25\n", "",
       [](const PlotDocument &d) {
         EXPECT_EQ(d.BarWidth, 1);
         EXPECT_EQ(d.BarGroupWidth, 0.25);
       }},
      {"[Format]\nYPoly1=" + huge + "\n", "[Format] YPoly1=1e300 (Axis offsets must be numbers between",
       [](const PlotDocument &d) { EXPECT_EQ(d.YPoly1, 1.5); }},
      {"[Format]\nYPoly2=-" + huge + "\n", "(Axis factors must be numbers between",
       [](const PlotDocument &d) { EXPECT_EQ(d.YPoly2, 2); }},
      {"[Format]\nYPoly1=1e999\n", "[Format] YPoly1", [](const PlotDocument &d) { EXPECT_EQ(d.YPoly1, 1.5); }},
      {"[Format]\nPrintOrientation=" + big + "\n", "", [](const PlotDocument &) { EXPECT_EQ(g_PrintOrientation, 1); }},
      {"[Format]\nPrintOrientation=2\n", "", [](const PlotDocument &) { EXPECT_EQ(g_PrintOrientation, 2); }},
      {"[Print Layout]\nSpacing=" + huge + "\n", "", [](const PlotDocument &) { EXPECT_EQ(g_PrintSpacing, 1000); }},
      {"[Print Layout]\nSpacing=-" + huge + "\n", "", [](const PlotDocument &) { EXPECT_EQ(g_PrintSpacing, 0); }},
      {"[Print Layout]\nSpacing=0.5\n", "", [](const PlotDocument &) { EXPECT_EQ(g_PrintSpacing, 0.5); }},
      {"[Format]\nnumberformats=1," + big + "\n",
       "[Format] numberformats=1," + big + " (Number formats must be numbers between 0 and 35.)",
       [](const PlotDocument &d) { EXPECT_EQ(d.NumberFormatY, 3); }},
      {"[Format]\nnumberformats=1,-1\n", "(Number formats must be numbers between 0 and 35.)",
       [](const PlotDocument &d) { EXPECT_EQ(d.NumberFormatX, 3); }},
      {"[Format]\nlabeldir=1," + big + ",-2147483648,2\n", "",
       [](const PlotDocument &d) {
         // Label directions run from 0 to 2: the largest integer becomes 2 and the lowest becomes
         // 0.
         EXPECT_EQ(std::vector<int32_t>(d.LabelDir + 1, d.LabelDir + 5), (std::vector<int32_t>{1, 2, 0, 2}));
       }},
      {"[Format]\nbgimageparms=1,0,0,0," + big + ",5\n",
       "[Format] bgimageparms=1,0,0,0," + big + ",5 (Crop edges must be numbers between 0 and 65535.)",
       [](const PlotDocument &d) { EXPECT_EQ(d.Background.CropX2, 9); }},
      {"[Format]\nbgimageparmsex=0,-2147483648,0,10,10,100,0\n", "(Crop edges must be numbers between 0 and 65535.)",
       [](const PlotDocument &d) { EXPECT_EQ(d.Background.CropX1, 1); }},
      {"[Format]\nbgimageparmsex=0,2,3,65535,10," + big + ",0\n", "",
       [](const PlotDocument &d) {
         // The second to fifth numbers are the crop edges and the sixth is the opacity. An edge of
         // 65535 is the end of its range and passes, while the opacity is held to 255: in one
         // line, one field refuses and another is held.
         const BackgroundImage &bg = d.Background;
         EXPECT_EQ(std::vector<int32_t>({bg.CropX1, bg.CropY1, bg.CropX2, bg.CropY2, bg.Opacity}),
                   (std::vector<int32_t>{2, 3, 65535, 10, 255}));
       }},
      {"[Format]\nFillStyle001=0x00000007\nFillStyle002=0x7fffffff\n",
       "[Format] FillStyle002=0x7fffffff (Fill styles must be numbers between 0 and 7.)",
       [](const PlotDocument &d) {
         // The check goes curve by curve: 7 is in range and stored for the first curve, while the
         // second is refused and keeps the 4 set before the reading.
         EXPECT_EQ(d.FillStyle[1], 7);
         EXPECT_EQ(d.FillStyle[2], 4);
       }},
      {"[Contour]\nLegendSide=" + big + "\n",
       "[Contour] LegendSide=" + big + " (Legend sides must be numbers between 0 and 3.)",
       [](const PlotDocument &d) { EXPECT_EQ(d.LegendSide, 2); }},
      {"[Contour]\nLegendSide=3\nLegendFreq=255\n", "",
       [](const PlotDocument &d) {
         EXPECT_EQ(d.LegendSide, 3);
         EXPECT_EQ(d.LegendFreq, 255);
       }},
      {"[Contour]\nLegendFreq=" + big + "\n",
       "[Contour] LegendFreq=" + big + " (Labelled level intervals must be numbers between 1 and 256.)",
       [](const PlotDocument &d) { EXPECT_EQ(d.LegendFreq, 4); }},
      {"[Contour]\nLegendFreq=-2147483648\n", "(Labelled level intervals must be numbers between 1 and 256.)",
       [](const PlotDocument &d) { EXPECT_EQ(d.LegendFreq, 4); }},
      {"[1D]\nstat_bwoptions=0,1,0,50,2,90,3,1e300,3\n",
       "[1D] stat_bwoptions=0,1,0,50,2,90,3,1e300,3 (Box, whisker, outlier and extreme limits must be numbers between",
       [](const PlotDocument &d) { EXPECT_EQ(d.OutlierLimit, 1.5); }},
      {"[1D]\nstat_bwoptions=0,1,0,50,-1e300,90,3,2,3\n", "(Box, whisker, outlier and extreme limits must be",
       [](const PlotDocument &d) { EXPECT_EQ(d.BoxLimitSE, 1); }},
      {"[1D]\nstat_bwoptions=0,1,0,50,2,90,3,2,3\n", "",
       [](const PlotDocument &d) {
         // The fifth number is the box limit and the eighth the outlier limit; the two refused
         // cases above each put 1e300 in one of these places.
         EXPECT_EQ(d.OutlierLimit, 2);
         EXPECT_EQ(d.BoxLimitSE, 2);
       }},
      {"[Styles]\nNoteLeader=20,30,40\n", "", [](const PlotDocument &d) { EXPECT_EQ(d.NoteArrowHeadWidth, 20); }},
      {"[Fonts]\nFont1=" + font("72000") + "\n", "",
       [](const PlotDocument &d) { EXPECT_EQ(d.FontSlot[1].lfHeight, 72000); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.lines);
    PlotDocument &d = Doc();
    // Each field starts from the value that the refusing cases expect to find again, so these
    // presets and the checks in the table have to be changed together.
    d.FontSlot[1].lfHeight = 12;
    d.NoteArrowHeadWidth = d.PointLabelLeader[0] = 7;
    d.TickLength = 80;
    d.LineWidth[1] = d.SymbolSize[1] = 9;
    d.AxisTextLabels[1].Value = 0;
    d.Settled.TickInterval[1] = 2;
    d.LegendLineLength = 0.5;
    d.LegendLocation[1] = 0.25;
    d.MaxLegendRows = 10;
    d.NumLegendSymbols = 2;
    d.Lighting = 1;
    d.LightingLevel = 0.5;
    d.BoxWidth = 100;
    d.WhiskerWidth = 50;
    d.GrandMeanWidth = 5;
    g_Toolbar.X = 7;
    d.NumCurves = 3;
    d.BarWidth = 0.5;
    d.BarGroupWidth = 0.75;
    d.YAxisType = 2;
    std::fill(d.AxisNum + 1, d.AxisNum + kMaxCurves + 1, 2);
    d.LegendSide = 2;
    d.LegendFreq = 4;
    d.OutlierLimit = 1.5;
    d.BoxLimitSE = 1;
    d.YPoly1 = 1.5;
    d.YPoly2 = 2;
    g_PrintOrientation = 2;
    g_PrintSpacing = 0.25;
    d.NumberFormatX = d.NumberFormatY = 3;
    std::fill(d.LabelDir + 1, d.LabelDir + 5, 1);
    d.Background.CropX1 = 1;
    d.Background.CropX2 = 9;
    d.Background.Opacity = 128;
    std::fill(d.FillStyle + 1, d.FillStyle + kMaxCurves + 1, 4);
    d.Settled.PlacedImages[1].ImageWidth = 2;
    d.Settled.PlacedImages[1].ImageX = 0.5;
    boxes_.clear();
    ASSERT_EQ(Read(c.lines), 1);
    c.check(Doc());
    if (c.damage.empty()) {
      // The message text is evaluated only when the check fails, that is, when there is a first
      // box to show; on success boxes_[0] is not touched.
      EXPECT_TRUE(boxes_.empty()) << boxes_[0];
    } else {
      ASSERT_EQ(boxes_.size(), 1u);
      EXPECT_NE(boxes_[0].find(c.damage), std::string::npos) << boxes_[0];
    }
  }
  kv_DeleteDocumentPictures(Doc());
}

// Each curve's Y axis is written as the program writes hexadecimal and read back as the same axis; a file holding
// the eight digits without "0x" reads the same axes, and a number with a high word, which no command sets and which
// would read as another axis in the other form, is damage.
TEST_F(SettingsFileTest, CurveAxesReadBackAsWritten) {
  PlotDocument &d = Doc();
  d.DocumentKind = kKindXY;
  d.NumCurves = kMaxYAxes;
  d.YAxisType = 2;
  // Numbers the axes backwards, the first curve on the highest axis and the last on axis 1, so
  // that a reader giving each curve the axis of its own number would fail.
  for (int k = 1; k <= kMaxYAxes; ++k) d.AxisNum[k] = kMaxYAxes + 1 - k;
  // Removed first, so that the save has no older file to merge with.
  std::remove(file_.c_str());
  ASSERT_EQ(Save(), 1);
  for (int k = 1; k <= kMaxYAxes; ++k) {
    char line[32];
    std::snprintf(line, sizeof line, "AxisNum%03d=0x%08x", k, kMaxYAxes + 1 - k);
    EXPECT_TRUE(HasLine(line)) << line;
  }
  const std::string written = ReadFileText(file_);
  std::string bare = written;
  // Strips "0x" after every "=", not only from the axis keys: "AxisNum001=0x00000008" becomes
  // "AxisNum001=00000008". The whole file has to read without a report in this form too.
  for (size_t at = 0; (at = bare.find("=0x", at)) != std::string::npos;) bare.erase(at + 1, 2);
  for (const std::string &text : {written, bare}) {
    // Puts all curves on axis 1, so the numbers checked below come from the file and are not left
    // from the save.
    std::fill(d.AxisNum + 1, d.AxisNum + kMaxCurves + 1, 1);
    boxes_.clear();
    ASSERT_EQ(Read(text), 1);
    EXPECT_TRUE(boxes_.empty()) << boxes_[0];
    for (int k = 1; k <= kMaxYAxes; ++k) EXPECT_EQ(d.AxisNum[k], kMaxYAxes + 1 - k) << k;
  }
  for (const char *high : {"0x00010002", "00010002"}) {
    SCOPED_TRACE(high);
    std::fill(d.AxisNum + 1, d.AxisNum + kMaxCurves + 1, 1);
    boxes_.clear();
    // The high word is 1 and the low word 2. The number is refused whole instead of being cut to
    // axis 2, so the second curve stays on axis 1, where a low word taken alone would have shown.
    ASSERT_EQ(Read(std::string("[Format]\nAxisNum001=2\nAxisNum002=") + high + "\n"), 1);
    EXPECT_EQ(d.AxisNum[2], 1);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].find("(Y axis numbers must be numbers between 1 and 8."), std::string::npos) << boxes_[0];
  }
}

// Other damage costs one value and the reading still returns 1. A damaged reference line undoes
// everything: the title, note and flag that come earlier in the file, and the sound RefLine01,
// must leave no trace in the document or the program's settings.
TEST_F(SettingsFileTest, ADamagedReferenceLineRefusesTheWholeFile) {
  SetBlankPadded(Doc().Title1, "kept");
  Doc().NumRefLines = 1;
  // An existing reference line with a value of its own, so that the comparison would notice if the
  // lines were cleared before the damage was found.
  Doc().RefLines[1].RefLineValue = 3;
  const std::vector<char> before(reinterpret_cast<char *>(&Doc()),
                                 reinterpret_cast<char *>(&Doc()) + sizeof(PlotDocument));
  const ProgramSettings program = g_ProgramSettings;
  EXPECT_EQ(Read("[Labels]\nTitle1=changed\nnoteparams1=0,0,0,1,0,8,0,0,0,-1,0\nnote1=x\n[Flags]\nPrintBW=1\n"
                 "[RefLines]\nRefLine01Options=1,1,0,10,1\nRefLine02Options=1,1,zero\n"),
            0);
  EXPECT_EQ(std::memcmp(before.data(), &Doc(), sizeof(PlotDocument)), 0);
  EXPECT_EQ(std::memcmp(&program, &g_ProgramSettings, sizeof program), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("[RefLines] RefLine02Options"), std::string::npos);
}

}  // namespace
