// Conditions and value forms of the settings keywords, one rule a test.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <cstring>
#include <string>

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/hot_link_table.h"
#include "documents/new_document.h"
#include "files/document_unit.h"
#include "files/file_names.h"
#include "files/settings_keywords.h"
#include "files_fixture.h"

namespace {

// Every test starts from a document with curve 1 of three points and then changes the fields its
// rule depends on. Each look at the section writes it anew from the current document, and what a
// write normalises in the document stays for the checks that follow.
class KeywordsTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    AllocCurves(64);
    SetCurve(1, {1, 2, 3}, {1, 2, 3});
  }
  // The section with a line end before its first line, so that every line is found as "\r\n" + line + "\r\n".
  std::string Section() { return "\r\n" + Keywords(); }
  // Finds the lines as one unbroken run of whole lines, so the order is tested and neighbours
  // can't slip in between. A keyword that only begins a longer one doesn't match: Contour3D isn't
  // found in Contour3DScale.
  bool Has(const std::vector<std::string> &lines) { return Section().find("\r\n" + CrLf(lines)) != std::string::npos; }
  bool HasKeyword(const std::string &keyword) { return Has({keyword}); }
};

TEST_F(KeywordsTest, BackgroundWidthAndCalibration) {
  EXPECT_FALSE(HasKeyword("AxisLineWidth"));
  EXPECT_FALSE(HasKeyword("bkColor"));
  Doc().AxisLineWidth = 20.5;
  Doc().DataProcessMode = 1;
  Doc().CalibrationValue = 1.5;
  EXPECT_TRUE(Has({"AxisLineWidth", "20.5"}));
  // The number fills 24 characters with 15 decimals: seven blanks and the 17 characters of
  // 1.500000000000000.
  EXPECT_TRUE(Has({"Cal", "       1.500000000000000"}));
  // A zero calibration value drops the entry even though DataProcessMode is still 1.
  Doc().CalibrationValue = 0;
  EXPECT_FALSE(HasKeyword("Cal"));
}

TEST_F(KeywordsTest, UserColoursOfThreeDimensionalDocuments) {
  Doc().DocumentKind = kKindGrid;
  Doc().ContourColorScheme = 2;
  Doc().NumUserColors = 1;
  Doc().CustomColors[0] = 255;
  EXPECT_TRUE(Has({"ContourColor", "2", "ContourUserColors", "000000FF", "Contour3DScale"}));
  // Scheme 2 without user colours falls back to 0, in the written line and in the document.
  Doc().NumUserColors = 0;
  EXPECT_TRUE(Has({"ContourColor", "0", "Contour3DScale"}));
  EXPECT_EQ(Doc().ContourColorScheme, 0);
  EXPECT_FALSE(HasKeyword("Contour3D"));
}

TEST_F(KeywordsTest, TooManyUserColoursEndTheSectionWithAWriteFailure) {
  Doc().DocumentKind = kKindGrid;
  Doc().ContourColorScheme = 2;
  // Each colour takes eight hex digits and a comma, with no comma after the last: 113 * 9 - 1 =
  // 1016 fits the unit's limit of 1024 characters a line, 114 * 9 - 1 = 1025 does not.
  Doc().NumUserColors = 113;  // 113 colours take 1016 characters
  EXPECT_TRUE(HasKeyword("ContourUserColors"));
  Doc().NumUserColors = 114;
  // The writer is called directly here because the test needs its status, which Keywords() doesn't
  // return.
  DocumentUnit unit;
  ASSERT_TRUE(unit.Open(PathOf("k").c_str()));
  EXPECT_EQ(kv_WriteSettingsKeywords(unit, Doc(), kv_FileNames().FileName), kIoStatusWriteFailed);
  EXPECT_TRUE(unit.Close());
  std::string text = ReadFileText(PathOf("k"));
  // The last 19 characters are the 17 of the keyword and its CR LF: the keyword line was already
  // out, the colour line was refused whole, and nothing came after it, not even Stop.
  EXPECT_EQ(text.substr(text.size() - 19), "ContourUserColors\r\n");
}

TEST_F(KeywordsTest, ContourEntriesOfEveryKind) {
  EXPECT_TRUE(Has({"ContourLegend", "0", "ContourLegendFreq", "0", "ContourLevels", "1,0,0", "ContourMethod", "0"}));
  EXPECT_EQ(Doc().NumLevels, 1);
  Doc().ContourMethod = 6;
  Doc().LegendSide = 0;
  EXPECT_TRUE(Has({"ContourLabels", "0", "ContourLegend"}));
  EXPECT_TRUE(Has({"ContourLegendSide", "0"}));
  Doc().CustomLevels = 1;
  Doc().NumLevels = 2;
  // Small numbers take an exponent of three digits, so 0.000012345 is written as 1.2345e-005.
  // Custom levels are written as a count and then one level a line.
  Doc().ContourLevelValue[1] = 0.000012345;
  Doc().ContourLevelValue[2] = 7;
  EXPECT_TRUE(Has({"ContourLevelsEx", "2", "1.2345e-005", "7", "ContourMethod"}));
  Doc().SymbolType[1] = 3;
  EXPECT_FALSE(HasKeyword("ContourSymbols"));
}

TEST_F(KeywordsTest, OpenHighLowCloseGroup) {
  for (int k = 2; k <= 4; ++k) SetCurve(k, {1}, {1});
  // Index 0 is a filler, so that roles[k] belongs to curve k. Curve 1 has role 1 and curves 2 to 4
  // have role 2.
  int roles[] = {0, 1, 2, 2, 2};
  for (int k = 1; k <= 4; ++k) Doc().OHLCRole[k] = roles[k];
  Doc().OHLCGroup[1] = OhlcSettings{2, 3, 4, 0x10, 255, 0xFF00, 9};
  std::string section = Section();
  // The line starts with the number of the group's first curve, then gives the settings in
  // decimal: 0x10 is 16 and 0xFF00 is 65280. The last member, 9, isn't written.
  EXPECT_NE(section.find("\r\nOHLC\r\n1,2,3,4,16,255,65280\r\n"), std::string::npos);
  // Only one entry may appear; curves 2 to 4 belong to the group of curve 1 and start none of
  // their own.
  EXPECT_EQ(section.find("OHLC", section.find("OHLC") + 1), std::string::npos);
}

TEST_F(KeywordsTest, DotGraphOfOneDimensionalDocument) {
  Doc().DocumentKind = kKindOneD;
  Doc().stat_plottype = 1;
  Doc().DotVariability = 1.96;
  // DotVariability is the fifth of ten values on the options line.
  EXPECT_TRUE(Has({"stat_LimitsAsCL", "0", "stat_dotoptions", "0,0,0,0,1.96,0,0,0,0,0", "1000Separators"}));
  EXPECT_FALSE(HasKeyword("stat_logscale"));
  EXPECT_FALSE(HasKeyword("stat_box"));
}

TEST_F(KeywordsTest, DataProcessingListLines) {
  PlotDocument &d = Doc();
  d.DataProcessMode = 2;
  d.DataProcessParam1 = 5;
  d.DataProcessParam2 = -17;
  d.KORVEXLabels = 1;
  d.DataProcessCoefA[1] = 1.5;
  d.DataProcessCoefC[1] = 1000000;
  d.DataProcessCoefA[2] = 0.0004;
  d.DataProcessCoefB[2] = 0.0005;
  for (int i = 1; i <= 5; ++i) d.KV_units[i] = i;
  d.KV_timeunits = 3;
  // The first line has three columns of 12 characters, the last a T for the nonzero KORVEXLabels.
  // Four lines of coefficients A, B and C follow. 0.0005 still stands in fixed form, while 0.0004
  // and 1000000 change to an exponent with the letter D.
  EXPECT_TRUE(Has({"DataProcess", "           5         -17           T",
                   "       1.500000000000000       0.000000000000000  1.000000000000000D+006",
                   "  4.000000000000000D-004       0.000500000000000       0.000000000000000",
                   "       0.000000000000000       0.000000000000000       0.000000000000000",
                   "       0.000000000000000       0.000000000000000       0.000000000000000", "KV_units", "1,2,3,4,5",
                   "KV_timeunits", "3"}));
}

TEST_F(KeywordsTest, PicturePathsBesideTheDocumentLoseTheirFolder) {
  PlotDocument &d = Doc();
  d.Background.ImageHandle = 7;
  SetText(d.Background.ImagePath, "C:\\Plots\\Sub\\map.PNG");
  d.Background.Opacity = 255;
  d.Background.TransparentColor = -1;
  // The folders match although their case differs, so only the file name of the picture is
  // written.
  std::strcpy(kv_FileNames().FileName, "c:\\plots\\sub\\doc.grf");
  EXPECT_TRUE(Has({"BgImage", "map.PNG", "0,0,0,0,0,255,-1"}));
  std::strcpy(kv_FileNames().FileName, "C:\\Other\\doc.grf");
  EXPECT_TRUE(Has({"BgImage", "C:\\Plots\\Sub\\map.PNG"}));
  // The images folder has the same effect as the document's own folder: the document now lies
  // elsewhere, yet the picture's path is shortened again.
  std::strcpy(kv_FileNames().ImagesFolder, "C:\\PLOTS\\SUB\\");
  EXPECT_TRUE(Has({"BgImage", "map.PNG"}));
  d.NumPlacedImages = 2;
  d.Settled.PlacedImages[1].ImageHandle = 3;
  SetText(d.Settled.PlacedImages[1].ImagePath, "/pics/a.png");
  d.Settled.PlacedImages[1].ImageWidth = 1.25;
  d.Settled.PlacedImages[2].ImageHandle = 4;
  SetBlankPadded(d.Settled.PlacedImages[2].ImagePath, "b");  // one character: not written
  EXPECT_TRUE(Has({"Image", "/pics/a.png", "0,0,0,1.25,0,0"}));
  // Looks for a second Image entry after the first; the picture with the one-character path must
  // leave none.
  EXPECT_EQ(Section().find("\r\nImage\r\n", Section().find("\r\nImage\r\n") + 1), std::string::npos);
  d.Background.ImageHandle = 0;
  EXPECT_FALSE(HasKeyword("BgImage"));
}

TEST_F(KeywordsTest, DateStampBecomesToday) {
  // An old day number, which the write must replace both in the line and in the document.
  Doc().Date = 12;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Days since 30 December 1899 equal the serial day numbers from March 1900 on.
  std::tm epoch{};
  // tm_year counts from 1900 and tm_mon from 0, so -1 and 11 mean December 1899.
  epoch.tm_year = -1;
  epoch.tm_mon = 11;
  epoch.tm_mday = 30;
  epoch.tm_hour = 12;
  std::tm today = local;
  // Both dates are taken at noon and the quotient is rounded, so an hour gained or lost through
  // daylight saving can't shift the day count. With tm_isdst at -1, mktime works out for itself
  // whether it applies.
  today.tm_hour = 12;
  today.tm_min = today.tm_sec = 0;
  today.tm_isdst = epoch.tm_isdst = -1;
  long days = std::lround(std::difftime(std::mktime(&today), std::mktime(&epoch)) / 86400.0);
  std::string serial = std::to_string(days);
  EXPECT_TRUE(Has({"Date", std::string(12 - serial.size(), ' ') + serial}));
  EXPECT_EQ(Doc().Date, days);
}

// A new document takes the program's date format, so a date axis writes it.
TEST_F(KeywordsTest, ANewDocumentWritesTheProgramsDateFormat) {
  // The reset comes first, as the values set before it are not to count; curve and number format
  // are then given to the new document.
  kv_InitNewDocument(1, 0);
  SetCurve(1, {1, 2, 3}, {45000, 45001, 45002});
  Doc().NumberFormatY = 6;
  EXPECT_TRUE(Has({"Date Format", "M/d/yy"}));
}

TEST_F(KeywordsTest, DateAndTimeAxes) {
  PlotDocument &d = Doc();
  SetText(d.DateFormat, "dd.MM.yyyy");
  SetText(d.TimeFormat, "HH:mm");
  // One axis of format 13 brings the date format, the split flag and the time format together.
  d.NumberFormatX = 13;
  EXPECT_TRUE(Has({"Date Format", "dd.MM.yyyy", "SplitDateTime", "0", "Time Format", "HH:mm"}));
  d.NumberFormatX = 0;
  // Format 20 on the second Y axis needs the time format alone, so the date entries must be gone.
  d.NumberFormatY2 = 20;
  EXPECT_FALSE(HasKeyword("Date Format"));
  EXPECT_FALSE(HasKeyword("SplitDateTime"));
  EXPECT_TRUE(Has({"Time Format", "HH:mm"}));
  // Format 16 on the Z axis brings no NSEW entry in this document; the formats set on X and Y next
  // do bring it.
  d.NumberFormatZ = 16;
  EXPECT_FALSE(HasKeyword("NSEW"));
  d.NumberFormatX = 17;
  d.NumberFormatY = 14;
  d.HexSize = 2;
  EXPECT_TRUE(Has({"Hex Format", "2,0", "NSEW", "0", "1000Separators"}));
  // The keyword states the absence: NoArrowheads is written when Arrowheads is 0.
  d.Arrowheads = 0;
  d.AxesAtZero = 1;
  EXPECT_TRUE(Has({"MinorGridLines", "1,1", "NoArrowheads", "AxesAtZero"}));
}

TEST_F(KeywordsTest, ErrorBarTypesAreNormalised) {
  PlotDocument &d = Doc();
  // The two types stand in each other's place. The write changes type 2 in row 1 to 6 and type 6
  // in row 0 to 2, and stores both in the document.
  d.ErrorBarType[1][1] = 2;
  d.ErrorBarType[0][1] = 6;
  // Method 3 writes the two source curves, 4 and 5, whereas method 2 in the other row writes the
  // plus and minus amounts 0.5 and 1e-7.
  d.ErrorBarMethod[0][1] = 3;
  d.ErrorBarSourceCurves[0][1][1] = 4;
  d.ErrorBarSourceCurves[0][2][1] = 5;
  d.ErrorBarMethod[1][1] = 2;
  d.ErrorBarPlus[1][1] = 0.5;
  d.ErrorBarMinus[1][1] = 1e-7;
  // The pen width has a field of four digits; 12000 needs five, so the field is filled with
  // asterisks.
  d.ErrorBarPenWidth = 12000;
  EXPECT_TRUE(Has({"ErrorBar", "1,2,3,4,5,0,0", "ErrorBar", "1,6,2,0.5,1e-007,0,0", "ErrorBarPenWidth", "****"}));
  EXPECT_EQ(d.ErrorBarType[1][1], 6);
  EXPECT_EQ(d.ErrorBarType[0][1], 2);
  d.ErrorBarType[0][1] = d.ErrorBarType[1][1] = 0;
  EXPECT_FALSE(HasKeyword("ErrorBarPenWidth"));
}

TEST_F(KeywordsTest, CurveColoursOfAOneCurveBarChart) {
  PlotDocument &d = Doc();
  d.CurveColor[1] = 0xABCDEF;
  // The ordinary curve list uses lower-case hex digits; the list of the one-curve bar chart below
  // uses capitals.
  EXPECT_TRUE(Has({"ColorsEx", "00abcdef"}));
  d.ScaleType = 9;
  d.BarChartOptions = 128;
  // With this option the single curve writes a colour for each point: 37 colours, ten a line, make
  // three full lines and one of seven.
  d.NumPoints[1] = 37;
  std::string ten = "00ABCDEF";
  for (int i = 0; i < 9; ++i) ten += ",00000000";
  EXPECT_TRUE(Has({"BarChartOptions", "128", "BarWidth", "0", "BarGroupWidth", "0", "FillStyle", "1,0", "ColorsEx", ten,
                   "00000000,00000000,00000000,00000000,00000000,00000000,00000000,00000000,00000000,00000000",
                   "00000000,00000000,00000000,00000000,00000000,00000000,00000000,00000000,00000000,00000000",
                   "00000000,00000000,00000000,00000000,00000000,00000000,00000000"}));
}

TEST_F(KeywordsTest, FillRegionPatternsAndLabels) {
  PlotDocument &d = Doc();
  d.NumFillRegions = 1;
  // The eight pattern bytes follow the region's line as 16 hex digits without separators.
  d.FillRegions[1] = FillRegion{1, -6, 3, 0, 0xFF, 1, {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0xFF}, 2.5, 0};
  SetBlankPadded(d.FillLabel[1][1], "");
  // The label line gives the label before the region, so label 2 of region 1 is 2,1. Trailing
  // blanks of this text are kept, and the blank label 1 writes nothing.
  SetText(d.FillLabel[1][2], "low  ");
  d.FillIntersections = 1;
  EXPECT_TRUE(Has({"FillRegion", "1,-6,3,255,0,2.5", "81422418182442FF", "FillLabel", "2,1", "low  ",
                   "FillRegionCombine", "1", "FillIntersections"}));
}

TEST_F(KeywordsTest, LegendLineLengthWindowAndRows) {
  PlotDocument &d = Doc();
  d.LegendLineLength = 0.75;
  // Three digits with leading zeros: 5 becomes 005, and 1000 overflows to asterisks.
  d.MaxLegendRows = 1000;
  d.LegendFlags = 2;
  EXPECT_TRUE(Has({"MaxLegendRows", "***", "NoLegendFrame", "LegendLineLength", "0.7500    "}));
  d.LegendLineLength = 0;
  d.MaxLegendRows = 5;
  EXPECT_TRUE(Has({"MaxLegendRows", "005", "NoLegendFrame", "LegendLineLength", "0.0000E+00"}));
  d.LegendLineLength = 0.49;
  EXPECT_TRUE(HasKeyword("LegendLineLength"));
  // 0.5 is the one length tried here that is not written; 0.49 just below it is.
  d.LegendLineLength = 0.5;
  EXPECT_FALSE(HasKeyword("LegendLineLength"));
}

TEST_F(KeywordsTest, IndependentSecondAxisOfThirtyCurves) {
  PlotDocument &d = Doc();
  for (int k = 2; k <= 30; ++k) SetCurve(k, {1}, {1});
  // Axis numbers go out two characters each and twenty a line, so the 30 curves give a full line
  // of ones and a line of ten twos.
  for (int k = 21; k <= 30; ++k) d.AxisNum[k] = 2;
  d.YAxisType = 2;
  d.GridType = 1;
  d.ManualScaleFlags = 0xFF;
  d.ManualYLow[1] = 0;
  d.ManualYHigh[1] = 10;
  // The second axis is given no manual limits, so its data range of -3 to 3.5 is written and also
  // stored as its manual limits.
  d.Settled.YDataLow[2] = -3;
  d.Settled.YDataHigh[2] = 3.5;
  std::string ones;
  for (int k = 0; k < 20; ++k) ones += " 1";
  std::string twos;
  for (int k = 0; k < 10; ++k) twos += " 2";
  EXPECT_TRUE(Has({"ManualScaleX", "0,0", "ManualScaleY", "0,10", "ManualScaleY", "-3,3.5", "Multiple Axes"}));
  EXPECT_TRUE(Has({"Multiple Axes", " 2", ones, twos, "IndependentTicks", " 0"}));
  EXPECT_EQ(d.ManualYHigh[2], 3.5);
}

TEST_F(KeywordsTest, NoteTextsAndButtons) {
  AddNote("ab\r\n", kNoteHasText);
  // This note has no text, so neither a note nor its arrow is written, and its button text Note
  // brings no button entry either.
  NoteRecord &skipped = AddNote("", kNoteHasText | kNoteArrow);
  SetText(skipped.ButtonText, "Note  ");
  // Without the text flag the text stays out, but the button is written: lower-case note counts as
  // a button text of its own. Its number 3 is the place in the chain, with the skipped note
  // counted.
  NoteRecord &lower = AddNote("x\\ny", 0);
  SetText(lower.ButtonText, "note");
  std::string section = Section();
  EXPECT_NE(section.find("\r\nNoteV3\r\n0,0,1,0,8,0,0,-1\r\nab\\n\r\n\r\nNoteButtonEx\r\n   3\r\nnote\r\n"),
            std::string::npos);
  EXPECT_EQ(section.find("NoteArrows"), std::string::npos);
  EXPECT_EQ(section.find("\r\ny\r\n"), std::string::npos);
}

// The writer follows the note chain until it ends, whatever the count says.
TEST_F(KeywordsTest, ANoteChainLongerThanItsCountIsWrittenWhole) {
  AddNote("first", kNoteHasText);
  SetText(AddNote("later", kNoteHasText).ButtonText, "Go");
  Doc().NumNotes = 1;
  // The button line carries the note's place in the chain, 2, although the count says 1.
  EXPECT_TRUE(Has({"NoteV3", "0,0,1,0,8,0,0,-1", "later", "NoteButtonEx", "   2", "Go"}));
}

// The colour key of a vector curve is written as a note linked to the curve, whether or not a drawing has shown it:
// in the place of the note linked to it, with the key's text (the lines of the bands, magnitudes spread over the
// magnitude curve), or after the notes; a note linked to a curve without vectors stays as it is.
TEST_F(KeywordsTest, VectorKeysAreWrittenAsNotesLinkedToTheirCurves) {
  PlotDocument &d = Doc();
  SetCurve(2, {1, 2, 3}, {0, 90, 180});
  SetCurve(3, {1, 2, 3}, {2, 5, 8});
  SetCurve(4, {1, 2, 3}, {1, 2, 3});
  VectorSettings &v = d.Vectors[1];
  v.AngleCurve = 2, v.MagnitudeCurve = 3, v.NumColors = 2;
  v.Colors[0] = 0x0000FF, v.Colors[1] = 0x00FF00;
  d.HoldsVectorAngles[2] = d.HoldsVectorMagnitudes[3] = 1;
  d.CurveYMin[3] = 2, d.CurveYMax[3] = 8;
  const std::string key = "{\\c0000ff{\\w1n}} 2\\n\r\n{\\c00ff00{\\w1n}} 8\r\n";
  d.VectorPlotOptions = 0;
  EXPECT_EQ(Section().find("NoteV4"), std::string::npos);  // no key asked for
  d.VectorPlotOptions = 0x20;
  AddNote("first", kNoteHasText);
  // Without a linked note the key comes after the notes. NoteV4 has the eight values of NoteV3 and
  // the curve number as a ninth.
  EXPECT_NE(Section().find("\r\nNoteV3\r\n0,0,1,0,8,0,0,-1\r\nfirst\r\nNoteV4\r\n0,0,1,0,8,0,0,-1,1\r\n" + key),
            std::string::npos)
      << Section();
  // Position and frame of this note survive, giving 0.5 and flags 3 in the entry; only its text is
  // replaced by the key.
  NoteRecord &placed = AddNote("an older key", kNoteHasText | kNoteFramed);
  placed.CurveLink = 1;
  placed.PosX = 0.5;
  NoteRecord &stale = AddNote("a key of old", kNoteHasText);
  stale.CurveLink = 4;
  AddNote("last", kNoteHasText);
  EXPECT_NE(Section().find("\r\nNoteV3\r\n0,0,1,0,8,0,0,-1\r\nfirst\r\nNoteV4\r\n0.5,0,3,0,8,0,0,-1,1\r\n" + key +
                           "NoteV4\r\n0,0,1,0,8,0,0,-1,4\r\na key of old\r\nNoteV3\r\n0,0,1,0,8,0,0,-1\r\nlast\r\n"),
            std::string::npos)
      << Section();
  EXPECT_STREQ(placed.Text, "an older key");  // the document keeps its notes
}

TEST_F(KeywordsTest, FontsAreNormalisedInTheDocument) {
  LOGFONTA &font = Doc().FontSlot[3];
  // Copies nine bytes, so xyz stays behind the terminator. The write clears these leftovers, and
  // the 32 name bytes come out as five letter codes and 27 zeros.
  std::memcpy(font.lfFaceName, "Arial\0xyz", 9);
  // The character set is written as a signed byte: 161 - 256 = -95.
  font.lfCharSet = 161;
  font.lfWeight = 12345;
  std::string expected = "12,0,0,0,****,0,0,0,-95,0,0,0,0,65,114,105,97,108";
  for (int i = 0; i < 27; ++i) expected += ",0";
  EXPECT_TRUE(Has({"Font3", expected, "Font4"}));
  EXPECT_EQ(font.lfHeight, 12);
  EXPECT_EQ(font.lfFaceName[6], '\0');
}

TEST_F(KeywordsTest, SymbolOptionsOfXYDocuments) {
  PlotDocument &d = Doc();
  for (int k = 2; k <= 12; ++k) SetCurve(k, {1}, {1});
  d.SymbolFrequency[1] = 3;
  // A frequency of 1 needs no entry, so only curve 1 appears under SymbolFrequencyEx.
  d.SymbolFrequency[2] = 1;
  d.SymbolType[4] = 2;
  d.OutlineSymbols = 1;
  d.SymbolOutlineColors[12] = 255;
  d.ScaleType = 10;
  d.ProbabilityFlags = 10000;
  d.LogTicks = 100;
  d.SymbolOpacity[2] = 50;
  std::string first = "00000000";
  for (int i = 0; i < 9; ++i) first += ",00000000";
  EXPECT_TRUE(Has({"ProbabilityFlags", "****"}));
  EXPECT_TRUE(Has({"SymbolFrequencyEx", "1,3", "SymbolClip", "0", "SymbolOutlines", "1", "SymbolOutlineColors", first,
                   "00000000,000000FF", "SymbolFillBg", "0", "LogTicks", "**", "SymbolOpacity",
                   "100 ,50 ,100 ,100 ,100 ,100 ,100 ,100 ,100 ,100 ,100 ,100 ", "SymbolUnits", "0"}));
  // When all curves cycle their colours, a single -1 stands for the whole list.
  for (int k = 1; k <= 12; ++k) d.SymbolCycleColors[k] = 1;
  // Back at 1, the frequency writes no entry that could stand between the cycle colours and
  // SymbolClip.
  d.SymbolFrequency[1] = 1;
  EXPECT_TRUE(Has({"SymbolCycleColors", "-1", "SymbolClip"}));
}

TEST_F(KeywordsTest, TripartiteUnitsTicksCutOffAndZoom) {
  PlotDocument &d = Doc();
  d.ScaleType = 5;
  // The units are written at 127 and left out at 3, as the end of the test checks.
  d.PolarAngleUnit = 127;
  d.Settled.UnitConversion1 = 1.5;
  // Ten digits are more than the form holds: it keeps eight and writes 0.12345679E+10. The unit
  // labels are padded to 16 characters.
  d.Settled.UnitConversion2 = 1234567890;
  SetBlankPadded(d.Settled.UnitLabel1, "in/s");
  SetBlankPadded(d.Settled.UnitLabel2, "g");
  d.MinorTickLength = 41;
  d.YCutoff = 1;
  d.YCutoffMax = 1000000;
  d.Zoomed = 1;
  d.ZoomState = 3;
  EXPECT_TRUE(Has({"TickOptions", "1,80,41"}));
  EXPECT_TRUE(Has(
      {"TripartiteOptions", "0000", "Units", " 1.5000000     0.12345679E+10", "in/s            ", "g               "}));
  EXPECT_TRUE(Has({"YCutoff", "       0.000000000000000  1.000000000000000D+006"}));
  EXPECT_TRUE(Has({"Zoom", " 3", "0,0,0,0,0,0,0,0,0,0"}));
  d.PolarAngleUnit = 3;
  EXPECT_FALSE(HasKeyword("Units"));
}

TEST_F(KeywordsTest, VectorCurves) {
  PlotDocument &d = Doc();
  for (int k = 2; k <= 3; ++k) SetCurve(k, {1}, {1});
  VectorSettings &v = d.Vectors[1];
  v.AngleCurve = 2;
  v.MagnitudeCurve = 3;
  v.NumColors = 5;
  // The first two colours, 10 and 11, also appear on the VectorPlot line; VectorColors then lists
  // all five, one a line, after the curve and the count.
  for (int i = 0; i < 5; ++i) v.Colors[i] = i + 10;
  d.VectorPlotOptions = 0x41;
  v.Magnitudes[0] = 0.5;
  d.Vectors[2].AngleCurve = 2;  // its own angle curve: not a vector curve
  d.Vectors[2].MagnitudeCurve = 3;
  // The run reaches to Stop, so an entry for curve 2 anywhere within it would break the match.
  EXPECT_TRUE(Has({"VectorPlot",
                   "1,2,3,10,11,0,0",
                   "VectorColors",
                   "1",
                   "5",
                   "10",
                   "11",
                   "12",
                   "13",
                   "14",
                   "VectorMagnitudes",
                   "1",
                   "0.5",
                   "0",
                   "0",
                   "0",
                   "0",
                   "VectorPlotOptions",
                   "65,0,0",
                   "Stop"}));
}

TEST_F(KeywordsTest, HotLinksOfTheWrittenDocument) {
  kv_HotLinks().Count = 2;
  kv_HotLinks().Links[1] = HotLink{};
  kv_HotLinks().Links[1].Document = 1;
  kv_HotLinks().Links[1].FirstCurve = 2;
  kv_HotLinks().Links[1].LastCurve = 3;
  std::strcpy(kv_HotLinks().Links[1].Service, "Sheets");
  std::strcpy(kv_HotLinks().Links[1].Topic, "Book1");
  std::strcpy(kv_HotLinks().Links[1].Item, "R1C1:R5C3");
  // A copy that differs only in document and item, so the word Other in the section would give it
  // away.
  kv_HotLinks().Links[2] = kv_HotLinks().Links[1];
  kv_HotLinks().Links[2].Document = 2;  // another document's link is not written
  std::strcpy(kv_HotLinks().Links[2].Item, "Other");
  // Both results are taken before the shared link table is emptied, and checked only afterwards.
  const bool has = Has({"Link", "           2           3", "Sheets", "Book1", "R1C1:R5C3", " ", "Stop"});
  const bool other = HasKeyword("Other");
  kv_HotLinks().Count = 0;
  kv_HotLinks().Links[1] = kv_HotLinks().Links[2] = HotLink{};
  EXPECT_TRUE(has);
  EXPECT_FALSE(other);
}

TEST_F(KeywordsTest, LastLineIsStop) {
  std::string section = Keywords();
  EXPECT_EQ(section.substr(section.size() - 6), "Stop\r\n");
  // The first LF must be the one of the first CR LF, so the first line doesn't end in a bare LF.
  EXPECT_EQ(section.find('\n'), section.find("\r\n") + 1);
}

}  // namespace
