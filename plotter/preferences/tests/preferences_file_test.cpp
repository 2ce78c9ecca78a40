// The preferences file: start-up values without a file, values written and read back, the reader's rules and the
// writer's kept sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "axes/date_text.h"
#include "commands/conversation_slots.h"
#include "document_fixture.h"
#include "documents/document_table.h"
#include "documents/packed_field.h"
#include "documents/program_settings.h"
#include "not_files.h"
#include "files/color_table.h"
#include "files/file_names.h"
#include "preferences/preference_hooks.h"
#include "preferences/preference_values.h"
#include "preferences/preferences_file.h"
#include "documents/drawing_settings.h"
#include "support/program_setup.h"
#include "support/preferences.h"
#include "support/status_bar.h"
#include "tables/text_table_options.h"
#include "text/expression.h"

namespace {

// The preferences live in several globals as well as in document 1, so the fixture copies the ones
// its tests change and puts them back after each test. It also points the setup's paths below
// home_, so reading and writing touch only files the test made.
class PreferencesFileTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    saved_program_ = g_ProgramSettings;
    saved_prefs_ = std::make_unique<ProgramPreferences>(g_Preferences);
    // No file is created at this path here. A test that calls kv_ReadPreferences without WriteFile
    // or Read therefore runs the case of a missing file.
    ChangeSetup(
        [&](ProgramSetup &s) { std::snprintf(s.IniPath, sizeof s.IniPath, "%s/KorvexOndo.ini", home_.c_str()); });
    ChangeSetup(
        [&](ProgramSetup &s) { std::snprintf(s.UserDataFolder, sizeof s.UserDataFolder, "%s/data/", home_.c_str()); });
    ChangeSetup([&](ProgramSetup &s) {
      std::snprintf(s.UserDocumentsFolder, sizeof s.UserDocumentsFolder, "%s/docs/", home_.c_str());
    });
    ChangeSetup(
        [&](ProgramSetup &s) { std::snprintf(s.ProgramFolder, sizeof s.ProgramFolder, "%s/Program/", home_.c_str()); });
    capacity_ = g_DefaultCurveCapacity;
    points_ = g_DefaultCurvePoints;
    pattern_ = kv_DrawingSettings().PatternLengthMM;
    drawing_ = kv_DrawingSettings();
  }
  void TearDown() override {
    g_ProgramSettings = saved_program_;
    g_Preferences = *saved_prefs_;
    // This has to follow the line that restores g_Preferences, because it hands the restored
    // constants to the formula evaluator. In the other order, formulas in later tests would still
    // see the letters this test read.
    kv_SetUserConstants(g_Preferences.Equations.Constants);
    g_DefaultCurveCapacity = capacity_;
    g_DefaultCurvePoints = points_;
    kv_ChangeDrawingSettings().PatternLengthMM = pattern_;
    kv_ChangeDrawingSettings() = drawing_;
    // The hooks are emptied, not restored from a copy, so one installed during a test cannot be
    // called in the next.
    g_PreferenceHooks = {};
    DocumentTest::TearDown();
  }
  PlotDocument &Doc() { return *g_DocTable[1]; }
  // Makes text the whole preferences file and reads it into document 1. Keys of an earlier Read
  // are gone from the file, so a second Read in the same test shows what absent keys do.
  void Read(const std::string &text) {
    WriteFile(text);
    kv_ReadPreferences(1);
  }
  // Binary mode keeps the line ends exactly as the test spells them, so both \n and \r\n files can
  // be tried. An existing file is cut to nothing first.
  void WriteFile(const std::string &text) {
    FILE *file = std::fopen(kv_Setup().IniPath, "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  std::string FileText() { return ReadFileText(kv_Setup().IniPath); }

  ProgramSettings saved_program_;
  std::unique_ptr<ProgramPreferences> saved_prefs_;
  int capacity_ = 0, points_ = 0;
  double pattern_ = 0;
  DrawingSettings drawing_;
};

TEST_F(PreferencesFileTest, WithoutAFileEverySettingTakesItsStartUpValue) {
  // Curve 3 starts with neither a line nor a symbol and must end with line type 1. Curve 4 has
  // symbol type 5 and so may end with line type 0.
  Doc().LineType[3] = 0;
  Doc().SymbolType[3] = 0;
  Doc().SymbolType[4] = 5;
  kv_ReadPreferences(1);
  const ProgramPreferences &p = g_Preferences;
  EXPECT_EQ(p.WindowLeft, 0);
  EXPECT_EQ(p.WindowTop, 0);
  EXPECT_EQ(p.WindowWidth, 1023);
  EXPECT_EQ(p.WindowHeight, 767);
  EXPECT_STREQ(kv_FileNames().UserFilter, "*.grf");
  EXPECT_STREQ(p.FileFilters[1], "");
  // With no stored folders, the data path and the save path both fall back to the user's documents
  // folder, while the settings folder is derived from the user data folder.
  EXPECT_EQ(std::string(g_DefaultPath), kv_Setup().UserDocumentsFolder);
  EXPECT_EQ(std::string(kv_FileNames().SavePath), kv_Setup().UserDocumentsFolder);
  EXPECT_EQ(std::string(g_SettingsFolder), std::string(kv_Setup().UserDataFolder) + "Preferences/");
  EXPECT_EQ(Doc().LineType[3], 1);
  EXPECT_EQ(Doc().LineType[4], 0);
  EXPECT_EQ(Doc().TickLength, 80);
  // The curve capacity is no start-up constant here: without a file it stays what it was before
  // the read.
  EXPECT_EQ(g_DefaultCurveCapacity, capacity_);
  // A missing file is the normal first start, so it must not bring up a message.
  EXPECT_TRUE(boxes_.empty());
}

// Each group of settings gets a value, the file is written, memory is put back to its earlier
// state, and the file is read again. Adding a setting here needs both its assignment above the
// write and its check after the read.
TEST_F(PreferencesFileTest, ValuesWrittenReadBack) {
  ProgramPreferences &p = g_Preferences;
  p.WindowLeft = 40, p.WindowTop = 30, p.WindowWidth = 800, p.WindowHeight = 600;
  p.ClientWidth = 700, p.ClientHeight = 500;
  p.Init = 1;
  p.PrintBorderColor = 0x123456;
  std::strcpy(p.FileFilters[3], "*.csv");
  std::strcpy(p.ColumnDataHeader, "$ ");
  p.Links[0] = DdeLink{"Calc", "Sheet1", "R1C1:R9C2", ""};
  p.Links[1] = DdeLink{"Calc", "Sheet2", "A1", "extra"};
  // Entry 2 is skipped on purpose. The list is closed up on its way through the file, so "cos(x)"
  // is put into entry 3 and expected back in entry 2.
  std::strcpy(p.Equations.Lists[0][1], "sin(x)");
  std::strcpy(p.Equations.Lists[0][3], "cos(x)");
  p.Equations.YofXLimits[1] = 6.25;
  p.Equations.Constants[9] = 1.25;
  p.FFTOption = 5;
  p.BarWidthX = 0.5;
  p.PictureW = 20000;
  g_Toolbar.Columns = 4;
  kv_StatusBar().StatusBarShown = 0;
  g_PrintLayoutCount = 2;
  // The entries of this list count from 1, with g_PrintLayoutCount as the last index in use.
  g_MultiPrintDocs[1] = 3;
  g_MultiPrintDocs[2] = 5;
  g_PrintSpacing = 0.5;
  g_AllowUndo = 0;
  g_DayMonthYear = 1;
  g_DefaultCurveCapacity = 20;
  g_DefaultCurvePoints = 64;
  std::strcpy(g_DefaultPath, "/work/data/");
  std::strcpy(kv_FileNames().SavePath, "/work/saved/");
  PlotDocument &d = Doc();
  d.LineType[2] = 7;
  d.SymbolType[5] = 12;
  d.LineWidth[20] = 35.5;
  d.PlotWidth = 7.5;
  d.ScaleType = 2;
  d.UseMargins = 1;
  d.Margins[1] = d.Margins[2] = d.Margins[3] = d.Margins[4] = 0.75;
  d.CurveColor[16] = 0x00FF00;
  d.GridColor = 0x808080;
  d.FontColor[3] = 0x0000FF;
  d.FontSlot[2].lfHeight = 14;
  std::strcpy(d.FontSlot[2].lfFaceName, "Times New Roman");
  d.LegendFlags = 6;
  d.NumUserColors = 2;
  d.CustomColors[1] = 0xABCDEF;
  d.Azimuth = 60;
  // An ASSERT, because the checks that follow mean nothing if no file was written.
  ASSERT_EQ(kv_WritePreferences(1), 1);
  // No earlier file held sections to keep, so the version section comes first. The 11 characters
  // are the 9 of "[Version]" and the two of its line end.
  EXPECT_EQ(FileText().substr(0, 11), "[Version]\r\n");

  // The changed settings go back to their saved state before the read. Otherwise the checks below
  // could pass on values still in memory, without the file having carried them.
  g_ProgramSettings = saved_program_;
  g_Preferences = *saved_prefs_;
  g_AllowUndo = 1;
  g_DayMonthYear = 0;
  g_DefaultCurveCapacity = capacity_;
  g_DefaultCurvePoints = points_;
  // The document is blanked for the same reason, but its data pointers, handles and sizes are
  // carried over from the copy. Without them document 1 would lose hold of its curve storage,
  // which the read needs when it applies a new curve capacity.
  PlotDocument before = d;
  d = PlotDocument{};
  d.XData = before.XData, d.YData = before.YData, d.XDataHandle = before.XDataHandle;
  d.YDataHandle = before.YDataHandle, d.CurveCapacity = before.CurveCapacity, d.CurvePoints = before.CurvePoints;
  kv_ReadPreferences(1);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(p.WindowLeft, 40);
  EXPECT_EQ(p.WindowHeight, 600);
  EXPECT_EQ(p.ClientWidth, 700);
  EXPECT_EQ(p.Init, 1);
  EXPECT_EQ(p.PrintBorderColor, 0x123456);
  EXPECT_STREQ(p.FileFilters[3], "*.csv");
  EXPECT_STREQ(p.ColumnDataHeader, "$ ");
  EXPECT_STREQ(p.Links[1].Extra, "extra");
  EXPECT_STREQ(p.Links[0].Item, "R1C1:R9C2");
  EXPECT_STREQ(p.Equations.Lists[0][2], "cos(x)");
  EXPECT_EQ(p.Equations.YofXLimits[1], 6.25);
  EXPECT_EQ(p.Equations.Constants[9], 1.25);
  EXPECT_EQ(p.FFTOption, 5);
  EXPECT_EQ(p.BarWidthX, 0.5);
  EXPECT_EQ(p.PictureW, 20000);
  EXPECT_EQ(g_Toolbar.Columns, 4);
  EXPECT_EQ(kv_StatusBar().StatusBarShown, 0);
  EXPECT_EQ(g_PrintLayoutCount, 2);
  EXPECT_EQ(g_MultiPrintDocs[2], 5);
  EXPECT_EQ(g_PrintSpacing, 0.5);
  EXPECT_EQ(g_AllowUndo, 0);
  EXPECT_EQ(g_DayMonthYear, 1);
  EXPECT_EQ(g_DefaultCurveCapacity, 20);
  EXPECT_EQ(g_DefaultCurvePoints, 64);
  // The capacity read is applied to the open document too, not only to the default for later ones.
  EXPECT_EQ(d.CurveCapacity, 20);
  EXPECT_STREQ(g_DefaultPath, "/work/data/");
  EXPECT_STREQ(kv_FileNames().SavePath, "/work/saved/");
  EXPECT_EQ(d.LineType[2], 7);
  EXPECT_EQ(d.SymbolType[5], 12);
  EXPECT_EQ(d.LineWidth[20], 35.5);
  EXPECT_EQ(d.PlotWidth, 7.5);
  EXPECT_EQ(d.ScaleType, 2);
  EXPECT_EQ(d.UseMargins, 1);
  EXPECT_EQ(d.Margins[4], 0.75);
  EXPECT_EQ(d.CurveColor[16], 0x00FF00);
  // Curve colours read from the file also become the entries of the default colour table.
  EXPECT_EQ(g_DefaultColorTable[16], 0x00FF00);
  EXPECT_EQ(d.GridColor, 0x808080);
  // The test never sets this colour. It still has to survive, since the document was blanked after
  // the write and only the file can bring the old value back.
  EXPECT_EQ(d.MinorGridColor, before.MinorGridColor);
  EXPECT_EQ(d.FontColor[3], 0x0000FF);
  EXPECT_EQ(d.FontSlot[2].lfHeight, 14);
  EXPECT_STREQ(d.FontSlot[2].lfFaceName, "Times New Roman");
  EXPECT_EQ(d.LegendFlags, 6);
  EXPECT_EQ(d.CustomColors[1], 0xABCDEF);
  EXPECT_EQ(d.Azimuth, 60);
}

TEST_F(PreferencesFileTest, ReaderRules) {
  // One file holds many odd values, each showing how the reader treats input that is out of range,
  // repeated or malformed. A new rule can be added as another key here with its check below.
  Read(std::string("[Styles]\nTickLength=-3\nTickOptions=0\nPatternLengthMM=1\n[Files]\nDefaultPath=") +
       kv_Setup().ProgramFolder +
       "\nUserFilter=*.CSV\n[Links]\nLink03=Calc|Sheet!A1\nLink04=CALC|SHEET!a1\n"
       "Link05=Bad!x|y\n[Arrays]\nnumcurves=500\nnumpoints=1\n[Equations]\nEqIntervalMethod=9\n"
       "YofX01=a\nYofX02=b\n[Data Processing]\nFFTOption=-2\n[ToolBar]\n32BitIcons=5\nColumns=0\n"
       "[Format]\nUserGrainSize2=75\n[Colors]\nFont2=00FFFFFF\n");
  // Values too small to use are replaced rather than kept: a tick length of -3 gives 80, tick
  // options of 0 give 1 and a pattern length of 1 gives 3.
  EXPECT_EQ(Doc().TickLength, 80);
  EXPECT_EQ(Doc().TickOptions, 1);
  EXPECT_EQ(kv_DrawingSettings().PatternLengthMM, 3.0);
  // A data path equal to the program's own folder is not accepted; the documents folder takes its
  // place.
  EXPECT_EQ(std::string(g_DefaultPath), kv_Setup().UserDocumentsFolder);
  // Filters are stored in lower case.
  EXPECT_STREQ(kv_FileNames().UserFilter, "*.csv");
  // Links fill the list from its start whatever their key number, so Link03 lands in entry 0.
  // Link04 differs from it only in case and counts as a repeat, and Link05 has its "!" before the
  // "|"; neither takes up entry 1.
  EXPECT_STREQ(g_Preferences.Links[0].Service, "Calc");
  EXPECT_STREQ(g_Preferences.Links[1].Service, "");
  // 500 curves are held to 100, while a point count of 1 is not raised to some lowest value but
  // gives 1000.
  EXPECT_EQ(g_DefaultCurveCapacity, 100);
  EXPECT_EQ(g_DefaultCurvePoints, 1000);
  // Here a value too high is brought down to 4, whereas the negative FFTOption below becomes 0.
  EXPECT_EQ(g_Preferences.Equations.EqIntervalMethod, 4);
  EXPECT_STREQ(g_Preferences.Equations.Lists[0][2], "b");
  EXPECT_EQ(g_Preferences.FFTOption, 0);
  // The icon setting is a flag, so 5 is stored as 1. The toolbar's column count cannot fall below
  // 1.
  EXPECT_EQ(g_Toolbar.Icons32, 1);
  EXPECT_EQ(g_Toolbar.Columns, 1);
  EXPECT_EQ(g_UserGrainSizes[2].Size, saved_program_.UserGrainSizes[2].Size);
  EXPECT_EQ(g_UserGrainSizes[3].Size, 0.0);
  EXPECT_EQ(Doc().FontColor[2], 0x000000);  // the window colour is stored inverted
}

// The fixed plot size read is the size of document 1 set up anew and of every new document, whatever size document 1
// takes later.
TEST_F(PreferencesFileTest, TheFixedSizeReadIsEveryNewDocumentsSize) {
  Read("[Format]\nUserSize=1\nwidth=3\nheight=2\n");
  const auto expect_size = [](const PlotDocument &d) {
    EXPECT_EQ(d.UserSize, 1);
    EXPECT_EQ(d.PlotWidth, 3.0);
    EXPECT_EQ(d.PlotHeight, 2.0);
  };
  // The result 1 shows that the empty document 1 is handed out again instead of a second one being
  // opened, so this checks the size on a document that is set up anew.
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 1);
  expect_size(Doc());
  // Once it has curves, document 1 is no longer empty and the next call has to take slot 2. Its
  // own width of 5 must not reach that new document, which still gets the 3 by 2 of the file.
  Doc().NumCurves = 2;  // in use, at a size of its own
  Doc().UserSize = 0;
  Doc().PlotWidth = 5.0;
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
  expect_size(*g_DocTable[2]);
}

// The values that folders below the preferences read reach them as read, and a file without them gives their
// start-up values: the reading of text tables, the symbols of new documents and of triangle plots.
TEST_F(PreferencesFileTest, ValuesReadBelowThePreferencesReachTheirFolders) {
  // These options are not among those the fixture restores, so the test keeps its own copy.
  const TextTableOptions kept = kv_TextTableOptions();
  const int kept_start = g_StartNoSymbols, kept_force = g_ForceTriSymbols;
  // The tuple holds copies of the eight values, so the first result stays as it was when the
  // second Read changes the settings.
  const auto values = [] {
    const TextTableOptions &o = kv_TextTableOptions();
    return std::make_tuple(o.MaxHeaderLines, o.SequentialTime, o.CsvLabels, o.LabelDefaultFlags, o.LabelDefaultOffsetX,
                           o.LabelDefaultOffsetY, g_StartNoSymbols, g_ForceTriSymbols);
  };
  Read(
      "[Files]\nMaxHeaderLines=7\n[Flags]\nSequentialTime=0\nStartNoSymbols=0\nForceTriSymbols=0\n[Labels]\n"
      "CSVLabels=1\nFlags=5\nOffsetX=0.25\nOffsetY=-1.5\n");
  const auto read = values();
  // The file has only an unrelated key. All eight values must therefore return to their start-up
  // state instead of keeping what the first file gave.
  Read("[Flags]\nSavePrompt=1\n");
  const auto unset = values();
  // Restoring before the comparisons is possible because they work on the copied tuples alone. It
  // also leaves the settings restored whatever the comparisons give.
  kv_TextTableOptions() = kept;
  g_StartNoSymbols = kept_start;
  g_ForceTriSymbols = kept_force;
  EXPECT_EQ(read, std::make_tuple(7, 0, 1, 5, 0.25, -1.5, 0, 0));
  EXPECT_EQ(unset, std::make_tuple(30, 1, 0, 0, 0.0, 0.0, 1, 1));
}

TEST_F(PreferencesFileTest, TheDrawingFollowsTheClippingAndAntiAliasingRead) {
  HDC screen = GetDC(nullptr);
  const bool deep = GetDeviceCaps(screen, BITSPIXEL) >= 24;  // shallower screens never anti-alias
  ReleaseDC(nullptr, screen);
  Read("[Flags]\nAntiAliasSymbols=1\nAntiAliasMaxPoints=250\n[Debugging]\nUseKORVEXClipping=1\n");
  EXPECT_EQ(kv_DrawingSettings().DefaultClipOn, 1);
  // The preference read depends on the screen as well as on the key: at 16 bits per pixel
  // AntiAliasSymbols=1 still gives 0, so the expected value is worked out from the depth.
  EXPECT_EQ(kv_DrawingSettings().AntiAliasPreference, deep ? 1 : 0);
  EXPECT_EQ(kv_DrawingSettings().AntiAliasMaxPoints, 250);
  // The clipping key and the point limit are absent this time, so they must drop back from 1 and
  // 250 to 0 and 5000.
  Read("[Flags]\nAntiAliasSymbols=0\n");
  EXPECT_EQ(kv_DrawingSettings().DefaultClipOn, 0);
  EXPECT_EQ(kv_DrawingSettings().AntiAliasPreference, 0);
  EXPECT_EQ(kv_DrawingSettings().AntiAliasMaxPoints, 5000);
}

TEST_F(PreferencesFileTest, TheConstantsReadAreTheLettersOfFormulas) {
  Read("[Equations]\nConstant0=2\nConstant3=5\nConstant4=7\nConstant9=10\n");
  // The constants map to letters in order with e passed over: Constant0 is a, Constant3 is d,
  // Constant4 is f and Constant9 is k. So a*k is 2 * 10 = 20 and d+f is 5 + 7 = 12. The unset b
  // makes b+1 fail with value 0, not give 1.
  const std::pair<const char *, double> cases[] = {{"a*k", 20}, {"d+f", 12}, {"b+1", 0}};  // b is 0: undefined
  for (const auto &[text, expected] : cases) {
    // Value and status start at -1, which no case expects, so a call that leaves either one unset
    // is noticed.
    double value = -1;
    int status = -1;
    kv_EvaluateExpression(nullptr, text, value, 0, status);
    EXPECT_EQ(status, expected != 0 ? 1 : 0) << text;
    EXPECT_EQ(value, expected) << text;
  }
}

TEST_F(PreferencesFileTest, CountsAreBoundedAndDamageIsNamed) {
  // The file mixes a count that is too large, a good value and a font line cut short after two
  // numbers. The count is held to its limit, the good value is still applied, and the short font
  // line does not stop the read.
  Read("[Print Layout]\nNumDocs=99\n[Legend]\nLineLength=0.75\n[Fonts]\nFont2=1,2\n");
  EXPECT_EQ(g_PrintLayoutCount, kMaxPrintLayoutDocs);
  EXPECT_EQ(Doc().LegendLineLength, 0.75);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("2 value(s)"), std::string::npos);
}

// A value no command could set is refused as damage with its line and the command's reason; one the command holds to
// its range is held to it.
TEST_F(PreferencesFileTest, ValuesKeepToTheRangesOfTheCommandsThatSetThem) {
  // The columns minor and grid give what MinorGridLines[1] and GridType must hold after the read.
  // The second case has a good first number but a bad second one, and the field still keeps its 3,
  // so a line is refused as a whole. Grid types are held to 0 to 4 without a message instead.
  const struct {
    const char *value;
    int minor, grid;
    const char *reason;  // nullptr when nothing is refused
  } cases[] = {
      {"minorgridlines=10000000,0", 3, 1, "Minor grid line counts must be numbers between 0 and 100."},
      {"minorgridlines=0,2147483647", 3, 1, "Minor grid line counts must be numbers between 0 and 100."},
      {"minorgridlines=100,2", 100, 1, nullptr},
      {"gridtype=2147483647", 3, 4, nullptr},
      {"gridtype=-2147483648", 3, 0, nullptr},
      {"XTicks=10000000", 3, 1, "Tick counts must be numbers between 0 and 2000."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value);
    // Both fields are set afresh in each round, to values inside their ranges. A refused line then
    // shows as an unchanged 3, and no result carries over from the case before.
    Doc().MinorGridLines[1] = 3;
    Doc().GridType = 1;
    boxes_.clear();
    Read(std::string("[Format]\n") + c.value + "\n");
    EXPECT_EQ(Doc().MinorGridLines[1], c.minor);
    EXPECT_EQ(Doc().GridType, c.grid);
    if (c.reason == nullptr) {
      EXPECT_TRUE(boxes_.empty());
      continue;
    }
    // An ASSERT, since the next line looks into the first box and must not do so when there is
    // none.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].find(std::string("[Format] ") + c.value + " (" + c.reason + ")"), std::string::npos)
        << boxes_[0];
  }
}

// The other ranged keys of the preferences: a font's height, tick mark lengths, line widths, symbol sizes, the
// legend's line and rows, the print border, the window's and the toolbar's places and the view's elevation keep to
// their commands' ranges; a value past a refusing range is refused with its line and reason, and the field keeps
// what it held; a value past a held range is brought to its nearer end.
TEST_F(PreferencesFileTest, EveryRangedKeyKeepsToItsCommandsRange) {
  // A font line has 45 numbers: 13 for the height, weight and other fields of a LOGFONT and 32 for
  // the characters of the face name, here "A" (65) followed by zeros. Only the height is out of
  // range, so nothing else can be the cause of the refusal.
  std::string font = "2147483647,0,0,0,400,0,0,0,0,0,0,0,0";
  for (int i = 0; i < 32; ++i) font += i == 0 ? ",65" : ",0";
  // 22 widths of which only the second is impossible. The check on MajorGridLineWidth then shows
  // that the line is not taken in part.
  std::string widths = "1,1e300";
  for (int k = 1; k <= 20; ++k) widths += ",1";
  const struct {
    // The refused text is searched for inside the box, so it may stop in the middle of the line or
    // reason. The check has an empty default, which lets the loop call it for every case without
    // testing for one.
    std::string lines, refused;  // refused: empty when the value is held to its range
    std::function<void()> check = [] {};
  } cases[] = {
      {"[Fonts]\nFont1=" + font, "[Fonts] Font1=2147483647,0,0,0,400,0,0,0,0,0,0,0,0,65,"},
      {"[Styles]\nTickLength=2147483647", "[Styles] TickLength=2147483647 (Tick mark lengths must be numbers between"},
      {"[Styles]\nline width=" + widths, "[Styles] line width=1,1e300,1,"},
      {"[Legend]\nLineLength=1e300", "[Legend] LineLength=1e300 (Legend line lengths must be numbers between"},
      {"[Format]\nPrintBorderWidth=-2147483647", "[Format] PrintBorderWidth=-2147483647 (Print border widths must be"},
      {"[Legend]\nMaxRows=2147483647", "", [this] { EXPECT_EQ(Doc().MaxLegendRows, kMaxCurves); }},
      {"[Position]\npos=0,0,2147483647,400", "[Position] pos=0,0,2147483647,400 (Window places and sizes must be",
       [] { EXPECT_EQ(g_Preferences.WindowWidth, 500); }},
      {"[Position]\nclientarea=640,-2147483648", "(Window places and sizes must be numbers between",
       [] { EXPECT_EQ(g_Preferences.ClientHeight, 300); }},
      {"[ToolBar]\nY=-2147483648", "[ToolBar] Y=-2147483648 (Window places and sizes must be numbers between",
       [] { EXPECT_EQ(g_Toolbar.Y, 0); }},
      {"[Contour]\nElevation=2147483647", "[Contour] Elevation", [this] { EXPECT_EQ(Doc().Elevation, 20); }},
      {"[Clipboard]\nBitmapW=-2147483648",
       "[Clipboard] BitmapW=-2147483648 (Bitmap sizes must be numbers between 0 and",
       [] { EXPECT_EQ(g_Preferences.BitmapW, 0); }},
      {"[Clipboard]\nBitmapW=2147483647\nBitmapH=-1", "[Clipboard] BitmapH=-1 (Bitmap sizes must be",
       [] { EXPECT_EQ(g_Preferences.BitmapW, 2147483647); }},
      {"[Format]\nPrintOrientation=2", "", [] { EXPECT_EQ(g_PrintOrientation, 2); }},
      {"[Format]\nPrintOrientation=2147483647", "", [] { EXPECT_EQ(g_PrintOrientation, 1); }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.lines);
    PlotDocument &d = Doc();
    // These are the values the fields hold before each read, so that a refusal can be told from a
    // replacement: a refused line must leave 12, 3, 20, 500 and 300 in place.
    d.FontSlot[1].lfHeight = 12;
    d.MajorGridLineWidth = 3;
    d.MaxLegendRows = 10;
    d.Elevation = 20;
    g_Preferences.WindowWidth = 500;
    g_Preferences.ClientHeight = 300;
    boxes_.clear();
    Read(c.lines + "\n");
    c.check();
    // From here on the checks hold for every case, including those whose line has nothing to do
    // with the field.
    EXPECT_EQ(d.FontSlot[1].lfHeight, 12);
    EXPECT_EQ(Doc().TickLength, 80);
    EXPECT_EQ(kv_PackedValue(Doc().MajorGridLineWidth), 3);
    EXPECT_LE(kv_PackedValue(Doc().LegendLineLength), 1000);
    EXPECT_LE(std::abs(g_Preferences.PrintBorderWidth), 1000000);
    if (c.refused.empty()) {
      // The message after << is evaluated only when the check fails, so boxes_[0] is not touched
      // while the list is empty.
      EXPECT_TRUE(boxes_.empty()) << boxes_[0];
      continue;
    }
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].find(c.refused), std::string::npos) << boxes_[0];
  }
}

TEST_F(PreferencesFileTest, MacroSectionsAreKeptWholeAndOtherSectionsDropped) {
  // The old file mixes sections to keep with others around them. The macro's value contains
  // brackets, which must not be taken for the start of a section, and the last line has no line
  // end.
  WriteFile(
      "[Other]\r\nkey=1\r\n[Macros]\r\nPlot=[Caption(\"A\")][Grid(1)]\r\nRun=1\r\n[Position]\r\npos=1,1,9,9\r\n"
      "[MacroShortcuts]\r\nF2=Plot\r\n[Macro Editor]\r\nWidth=300");
  ASSERT_EQ(kv_WritePreferences(1), 1);
  const std::string text = FileText();
  // The kept sections come before [Version], in their old order and with their text unchanged. The
  // last one gains its missing line end and a blank line. The old [Position] lines must not appear
  // among them.
  EXPECT_EQ(text.substr(0, text.find("[Version]")),
            "[Macros]\r\nPlot=[Caption(\"A\")][Grid(1)]\r\nRun=1\r\n[MacroShortcuts]\r\nF2=Plot\r\n"
            "[Macro Editor]\r\nWidth=300\r\n\r\n");
  EXPECT_EQ(text.find("[Other]"), std::string::npos);
  // [Position] is still in the file, but written by the program in its own place after a blank
  // line.
  EXPECT_NE(text.find("\r\n\r\n[Position]\r\npos="), std::string::npos);
}

TEST_F(PreferencesFileTest, AFailedWriteLeavesTheOldFile) {
  // The folder "missing" does not exist, so the file cannot be opened for writing. The call must
  // return 0 and show exactly one message.
  ChangeSetup(
      [&](ProgramSetup &s) { std::snprintf(s.IniPath, sizeof s.IniPath, "%s/missing/KorvexOndo.ini", home_.c_str()); });
  EXPECT_EQ(kv_WritePreferences(1), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("Error writing to or opening"), std::string::npos);
  // The I/O error box: without an owner it is task-modal.
  EXPECT_EQ(box_styles_[0], static_cast<UINT>(MB_ICONEXCLAMATION | MB_TASKMODAL));
}

// A FIFO, a folder, a device or a sparse file of a gigabyte as the preferences file: reading ends at once, sets
// nothing and says why; writing at the close does not replace it.
TEST_F(PreferencesFileTest, WhatIsNotAFileIsNeitherReadNorReplaced) {
  // The size of 1 << 30 bytes is 1073741824, far above the limit of 4194304 (1 << 22) that the
  // message names.
  const std::vector<not_files::Case> cases = not_files::make(home_, uint64_t{1} << 30);
  for (const not_files::Case &c : cases) {
    SCOPED_TRACE(c.kind);
    // Removing the path takes away the link of the round before, not what it points to. Without
    // this step create_symlink would fail from the second round on.
    std::filesystem::remove(kv_Setup().IniPath);
    std::filesystem::create_symlink(c.path, kv_Setup().IniPath);
    boxes_.clear();
    // A marker value: if the reader fell back to start-up values instead of leaving everything
    // alone, the comparison of the document would show it.
    Doc().LegendLineLength = 0.125;
    // The document is copied byte by byte, so the comparison covers every field without naming
    // any.
    const std::vector<char> before(reinterpret_cast<char *>(&Doc()),
                                   reinterpret_cast<char *>(&Doc()) + sizeof(PlotDocument));
    const ProgramSettings program = g_ProgramSettings;
    const auto prefs = std::make_unique<ProgramPreferences>(g_Preferences);
    // Starting at -1 makes the expected 0 a sign that the write ran and reported failure.
    int written = -1;
    EXPECT_TRUE(not_files::endsAtOnce(
        [&] {
          kv_ReadPreferences(1);
          written = kv_WritePreferences(1);
        },
        cases[0].path));
    EXPECT_EQ(std::memcmp(before.data(), &Doc(), sizeof(PlotDocument)), 0);
    EXPECT_EQ(std::memcmp(&program, &g_ProgramSettings, sizeof program), 0);
    EXPECT_EQ(std::memcmp(prefs.get(), &g_Preferences, sizeof g_Preferences), 0);
    EXPECT_EQ(written, 0);
    // A writer that moves a new file over the path would leave an ordinary file here instead of
    // the link.
    EXPECT_TRUE(std::filesystem::is_symlink(kv_Setup().IniPath));
    const std::string why = std::string(c.kind) == "sparse"
                                ? " is over 4194304 bytes and was not "
                                : " is not a file (a folder, a pipe or a device) and was not ";
    // One message comes from the read and one from the write; they differ only in their last word.
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0], "The preferences file " + std::string(kv_Setup().IniPath) + why + "read.");
    EXPECT_EQ(boxes_[1], "The preferences file " + std::string(kv_Setup().IniPath) + why + "replaced.");
  }
  // The large file must keep its full length, which a write through the link would have cut.
  EXPECT_EQ(std::filesystem::file_size(cases[3].path), uint64_t{1} << 30);
}

}  // namespace
