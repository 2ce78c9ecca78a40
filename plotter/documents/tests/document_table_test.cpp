/*
 * Exercises the slot manager: which slot a request gets, what a new record takes from document 1,
 * what clearing keeps and what closing releases. A document counts as empty while NumCurves is 0,
 * so the tests set that field to steer kv_OpenDocumentSlot to the slot they want. Documents are
 * reached through g_DocTable, counted from 1, and message boxes and hook calls are read back from
 * boxes_ and released_.
 */
#include <cstring>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/plot_bitmap.h"
#include "support/help.h"
#include "support/preferences.h"

namespace {

using DocumentTableTest = DocumentTest;

// The length is passed because these text fields are filled with spaces to their full size and
// need not end in a zero byte.
bool AllBlank(const char *text, size_t length) {
  for (size_t i = 0; i < length; ++i)
    if (text[i] != ' ') return false;
  return true;
}

// Gives document 1 settings that a new document inherits.
void StyleDocument1() {
  PlotDocument &d1 = *g_DocTable[1];
  // The values here differ from those expected of a new record, so a field copied by mistake, or
  // not copied when it should be, shows up in the comparison.
  d1.ScaleType = 3;  // logarithmic X
  d1.PolarAngleUnit = 1;
  std::strcpy(d1.FontSlot[2].lfFaceName, "Times New Roman");
  d1.FontSlot[2].lfHeight = 18;
  d1.FontColor[6] = 0x0000FF;
  d1.CurveColor[7] = 0xFF0000;
  d1.bkColor = -1;
  d1.GridColor = 0xC0C0C0;
  d1.LegendFlags = 3;
  d1.LegendLineLength = 0.5;
  d1.MaxLegendRows = 10;
  d1.PlotWidth = 6.0;
  d1.NumYAxes = 1;
  d1.ContourMethod = 4;
  d1.NumLevels = 20;
  d1.ShowLegend = 0;
  d1.ContourGrid = 7;
  d1.ContourColorScheme = 2;
  d1.EvenXSpacing[5] = 1;
  d1.XSorted[5] = 1;
  d1.AxisNum[5] = 2;
  d1.CalibrationValue = 2.5;
  d1.NumShifts = 3;
  d1.DataProcessCoefA[2] = 1.5;
  d1.Changed = 1;
  d1.Zoomed = 1;
  d1.ZoomState = 4;
  d1.Settled.ExtentXHigh = 9.0;
  d1.Settled.ExtentYLow[3] = -4.0;
  d1.Drawn.PlotRect[2] = 300.0;
  // Region 1 gets one field that a new document resets, FirstCurve, and one that it inherits,
  // YRef.
  d1.NumFillRegions = 2;
  d1.FillRegions[1].FirstCurve = 1;
  d1.FillRegions[1].YRef = 2.0;
  d1.AxisTextLabels[4].Value = 3.0;
  std::strcpy(d1.FileName, "/data/plot.grf");
  std::strcpy(d1.FileTitle, "plot.grf");
  // The handles 77 to 80 name no real objects. They only have to be nonzero, so that a copy in the
  // new document can be told from a cleared field, and the test must zero them again before
  // document 1 is closed.
  d1.Palette = 77;
  d1.PopupWindow = 78;
  d1.Background.ImageHandle = 79;
  d1.Settled.PlacedImages[2].ImageHandle = 80;
  d1.NumPlacedImages = 2;
  d1.UserSize = 1;
}

TEST_F(DocumentTableTest, NewDocumentInheritsDocument1AndResetsItsNewFields) {
  g_DocTable[1]->NumCurves = 2;  // document 1 in use: the next document takes slot 2
  StyleDocument1();
  // The default is changed only while the document opens. Green differs from the 0xFF0000 set in
  // document 1, so the check on CurveColor[7] tells which of the two sources was used.
  const int saved_colour = g_DefaultCurveColors[7];
  g_DefaultCurveColors[7] = 0x00FF00;
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
  g_DefaultCurveColors[7] = saved_colour;
  const PlotDocument &d = *g_DocTable[2];
  // The new-document set-up's own values replace document 1's scale and curve colours.
  EXPECT_EQ(d.ScaleType, 1);
  EXPECT_EQ(d.PolarAngleUnit, 0);
  EXPECT_EQ(d.CurveColor[7], 0x00FF00);
  // Inherited settings.
  EXPECT_STREQ(d.FontSlot[2].lfFaceName, "Times New Roman");
  EXPECT_EQ(d.FontSlot[2].lfHeight, 18);
  EXPECT_EQ(d.FontColor[6], 0x0000FF);
  EXPECT_EQ(d.bkColor, -1);
  EXPECT_EQ(d.GridColor, 0xC0C0C0);
  EXPECT_EQ(d.LegendFlags, 3);
  EXPECT_EQ(d.LegendLineLength, 0.5);
  EXPECT_EQ(d.MaxLegendRows, 10);
  EXPECT_EQ(d.PlotWidth, 6.0);
  EXPECT_EQ(kv_PackedValue(d.FillRegions[1].YRef), 2.0);  // only the listed fill fields are reset
  // Values of a new record.
  EXPECT_EQ(d.ContourMethod, 1);
  EXPECT_EQ(d.NumLevels, -1);
  EXPECT_EQ(d.ShowLegend, 1);
  EXPECT_EQ(d.ContourGrid, 2);
  EXPECT_EQ(d.ContourColorScheme, 0);
  EXPECT_EQ(d.EvenXSpacing[5], -1);
  EXPECT_EQ(d.XSorted[5], -1);
  EXPECT_EQ(d.AxisNum[5], 1);
  EXPECT_EQ(d.CalibrationValue, 0.0);
  EXPECT_EQ(d.NumShifts, 0);
  EXPECT_EQ(d.DataProcessCoefA[2], 0.0);
  EXPECT_EQ(d.Changed, 0);
  EXPECT_EQ(d.Zoomed, 0);
  EXPECT_EQ(d.ZoomState, 0);
  EXPECT_EQ(d.Settled.ExtentXHigh, 0.0);
  EXPECT_EQ(d.Settled.ExtentYLow[3], 0.0);
  EXPECT_EQ(d.Drawn.PlotRect[2], 0.0);
  EXPECT_EQ(d.NumFillRegions, 0);
  EXPECT_EQ(d.FillRegions[1].FirstCurve, 0);
  EXPECT_EQ(d.AxisTextLabels[4].Value, 0.0);
  EXPECT_EQ(d.NumCurves, 0);
  EXPECT_EQ(d.DocumentKind, 0);
  EXPECT_EQ(d.CurveCapacity, 10);
  EXPECT_EQ(d.CurvePoints, 16);
  // The name reads as an empty string, yet the bytes behind its leading zero are spaces, so both
  // parts are checked separately.
  EXPECT_EQ(d.FileName[0], '\0');
  EXPECT_TRUE(AllBlank(d.FileName + 1, sizeof d.FileName - 1));
  EXPECT_EQ(d.FileTitle[0], '\0');
  EXPECT_EQ(d.NumPlacedImages, 0);  // pictures and a fixed size stay with their document
  EXPECT_EQ(d.UserSize, 0);
  // Document 1's objects are not shared.
  EXPECT_EQ(d.Palette, 0u);
  EXPECT_EQ(d.PopupWindow, 0u);
  EXPECT_EQ(d.Background.ImageHandle, 0u);
  EXPECT_EQ(d.Settled.PlacedImages[2].ImageHandle, 0u);
  // Its own value arrays.
  EXPECT_NE(d.XData, nullptr);
  EXPECT_NE(d.XData, g_DocTable[1]->XData);
  // Takes the invented handles out of document 1 before TearDown closes it, so that the closing
  // code never receives them.
  g_DocTable[1]->Palette = 0;
  g_DocTable[1]->Background.ImageHandle = 0;
  g_DocTable[1]->Settled.PlacedImages[2].ImageHandle = 0;
  g_DocTable[1]->PopupWindow = 0;
}

TEST_F(DocumentTableTest, ClearKeepsArraysAndStylesAndBlanksTexts) {
  // Document 1 has no curves yet, so the request returns it, now with value arrays of the default
  // size.
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 1);
  PlotDocument &d = *g_DocTable[1];
  double *x = d.XData;
  uint32_t x_handle = d.XDataHandle;
  d.NumCurves = 3;
  d.LegendFlags = 5;
  d.LegendLineLength = 0.75;
  d.MaxLegendRows = 4;
  d.LineType[2] = 3;
  d.SymbolType[2] = 9;
  d.LineWidth[2] = 40.0;
  d.MajorGridLineWidth = 16.0;
  d.AxisLineWidth = 20.0;
  d.ScaleType = 4;
  d.GridColor = 0x123456;
  std::strcpy(d.Title1, "Gain");
  std::strcpy(d.Title4, "Fourth");
  d.AxisNum[2] = 3;
  d.NumLevels = 12;
  d.FontSlot[2].lfWeight = 700;
  d.FontSlot[2].lfHeight = 18;
  d.FontColor[4] = 0x0000FF;
  // Gives the document a grid block for the clearing to free. Nodes are one more than cells each
  // way, so 3 by 2 cells take 4 x 3 = 12 values.
  d.GridNx = 3;
  d.GridNy = 2;
  int result = -9;
  kv_AllocGridArray(1, result);
  ASSERT_EQ(result, 0);
  ASSERT_NE(d.GridData, nullptr);

  kv_ClearDocument(d);

  // One row holds a field and the value it must have after clearing, whether kept or reset.
  // Integers are widened to double so that one loop can compare both types, which is exact for
  // numbers of this size.
  struct Kept {
    const char *name;
    double value, expected;
  };
  // Array sizes, legend settings, line and symbol styles and fonts survive. The scale, grid
  // colour, axis line width and curve count go to 0, AxisNum goes back to 1, and the spacing,
  // sorting and level fields go to -1.
  const Kept kept[] = {{"CurveCapacity", double(d.CurveCapacity), 10},
                       {"CurvePoints", double(d.CurvePoints), 16},
                       {"LegendFlags", double(d.LegendFlags), 5},
                       {"LegendLineLength", d.LegendLineLength, 0.75},
                       {"MaxLegendRows", double(d.MaxLegendRows), 4},
                       {"LineType[2]", double(d.LineType[2]), 3},
                       {"SymbolType[2]", double(d.SymbolType[2]), 9},
                       {"LineWidth[2]", d.LineWidth[2], 40},
                       {"MajorGridLineWidth", d.MajorGridLineWidth, 16},
                       {"AxisLineWidth", d.AxisLineWidth, 0},
                       {"ScaleType", double(d.ScaleType), 0},
                       {"GridColor", double(d.GridColor), 0},
                       {"NumCurves", double(d.NumCurves), 0},
                       {"AxisNum[2]", double(d.AxisNum[2]), 1},
                       {"EvenXSpacing[9]", double(d.EvenXSpacing[9]), -1},
                       {"XSorted[9]", double(d.XSorted[9]), -1},
                       {"NumLevels", double(d.NumLevels), -1},
                       {"FontSlot[2] weight", double(d.FontSlot[2].lfWeight), 700},
                       {"FontSlot[2] height", double(d.FontSlot[2].lfHeight), 18},
                       {"FontColor[4]", double(d.FontColor[4]), 0x0000FF}};
  for (const Kept &k : kept) EXPECT_EQ(k.value, k.expected) << k.name;
  // The same address and handle show that the curve arrays were kept in place, not freed and
  // allocated again, while the grid block is gone and both its pointer and handle are zero.
  EXPECT_EQ(d.XData, x);
  EXPECT_EQ(d.XDataHandle, x_handle);
  EXPECT_EQ(d.GridData, nullptr);
  EXPECT_EQ(d.GridDataHandle, 0u);
  // Whole fields are tested, so the remains of "Gain" would be found, and the high indices show
  // that the blanking reaches far into the arrays.
  EXPECT_TRUE(AllBlank(d.Title1, sizeof d.Title1));
  EXPECT_TRUE(AllBlank(d.YAxis[8], sizeof d.YAxis[8]));
  EXPECT_TRUE(AllBlank(d.Legend[100], sizeof d.Legend[100]));
  EXPECT_TRUE(AllBlank(d.CurveLabel[1], sizeof d.CurveLabel[1]));
  EXPECT_TRUE(AllBlank(d.FillLabel[50][2], sizeof d.FillLabel[50][2]));
  EXPECT_EQ(d.Title4[0], '\0');  // the fourth title is left empty, not blank
}

TEST_F(DocumentTableTest, SlotsUpToThirtyTwoAndTheThirtyThirdRefused) {
  for (int expected = 1; expected <= kMaxDocuments; ++expected) {
    ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), expected);
    // Without a curve the document would count as empty, and the next request would return the
    // same slot again.
    g_DocTable[expected]->NumCurves = 1;
  }
  // A full table answers 0, unlike the -1 given when the arrays of a new document cannot be had.
  EXPECT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 0);
  EXPECT_TRUE(boxes_.empty());  // the slot manager itself reports nothing
}

TEST_F(DocumentTableTest, EmptyDocumentIsReusedBeforeAHigherFreeSlot) {
  for (int n = 1; n <= 4; ++n) {
    ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), n);
    g_DocTable[n]->NumCurves = 1;
  }
  PlotDocument *third = g_DocTable[3];
  third->NumCurves = 0;
  // A marker value: setting the record up anew would replace it, as a new document gets scale type
  // 1.
  third->ScaleType = 9;
  EXPECT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 3);
  EXPECT_EQ(g_DocTable[3], third);
  // Slot 5 was free as well, so getting 3 shows that an empty document comes first.
  EXPECT_EQ(third->ScaleType, 9);  // reused, not initialised again
}

TEST_F(DocumentTableTest, WithoutADocument1WindowFreeSlotGivesSlot1) {
  g_DocTable[1]->NumCurves = 5;
  // kSlotFree differs from kSlotFreeOrEmpty here: it returns 1 although document 1 holds curves,
  // and no second record is made.
  EXPECT_EQ(kv_OpenDocumentSlot(kSlotFree, 0), 1);
  EXPECT_EQ(g_DocTable[2], nullptr);
}

TEST_F(DocumentTableTest, ClosingRules) {
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 1);
  g_DocTable[1]->NumCurves = 1;
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
  PlotDocument *doc1 = g_DocTable[1];
  // Fewer than two document windows: the conditional close refuses and frees nothing.
  EXPECT_EQ(kv_OpenDocumentSlot(kSlotClose, 2), 0);
  EXPECT_NE(g_DocTable[2], nullptr);
  // Numbers outside 1 to 32 are refused even by the unconditional close, including 0, the unused
  // first place of the table.
  for (int n : {0, 33, -1}) EXPECT_EQ(kv_OpenDocumentSlot(kSlotCloseAlways, n), 0) << n;
  EXPECT_EQ(kv_OpenDocumentSlot(kSlotCloseAlways, 2), 1);
  EXPECT_EQ(g_DocTable[2], nullptr);
  EXPECT_EQ(g_DocRecordHandles[2], 0u);
  // Document 1 is special: closing it frees its arrays and resets its curve count, but the record
  // stays in the table at the same address. The record and handle of document 2 were both removed.
  EXPECT_EQ(kv_OpenDocumentSlot(kSlotCloseAlways, 1), 1);
  EXPECT_EQ(g_DocTable[1], doc1);
  EXPECT_EQ(doc1->NumCurves, 0);
  EXPECT_EQ(doc1->XData, nullptr);
  EXPECT_EQ(doc1->XDataHandle, 0u);
}

TEST_F(DocumentTableTest, UnallocatableArraysCancelFreesTheNewRecord) {
  // Document 1 must be in use, or the request would go to it and make no new record to free.
  g_DocTable[1]->NumCurves = 1;
  g_DefaultCurveCapacity = 100;
  g_DefaultCurvePoints = 536870912;  // 100 x this is above the limit
  EXPECT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), -1);
  // The record is taken before its arrays, so a failure has to undo both the table entry and the
  // handle, leaving slot 2 free again.
  EXPECT_EQ(g_DocTable[2], nullptr);
  EXPECT_EQ(g_DocRecordHandles[2], 0u);
  EXPECT_EQ(g_HelpContext, 0);
}

TEST_F(DocumentTableTest, NewWindowAcceptsOnlySensibleSizes) {
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 1);
  struct Case {
    int curves, points;
    int refused;  // the edit to correct, 0 when accepted
    const char *message;
  };
  // The accepted row holds the largest curve count with the smallest point count. The refused rows
  // lie just outside: 101 and 0 curves name edit 144, and 1 point names edit 145.
  const Case cases[] = {{100, 2, 0, nullptr},
                        {101, 50, 144, "The number of curves must be in the range 1-100"},
                        {0, 50, 144, "The number of curves must be in the range 1-100"},
                        {5, 1, 145, "The number of points must be greater than 2."}};
  for (const Case &c : cases) {
    boxes_.clear();
    // Set again in each round because the accepted row leaves 100 behind, which would upset the
    // check that a refused size changes nothing.
    g_DefaultCurveCapacity = 10;
    EXPECT_EQ(kv_NewWindowAccept(nullptr, 1, c.curves, c.points), c.refused) << c.curves << "," << c.points;
    if (c.refused == 0) {
      EXPECT_EQ(g_DefaultCurveCapacity, c.curves);
      EXPECT_EQ(g_DefaultCurvePoints, c.points);
      // Accepting also gives the empty document 1 arrays of the new size, besides changing the
      // defaults.
      EXPECT_EQ(g_DocTable[1]->CurvePoints, c.points);
      EXPECT_TRUE(boxes_.empty());
    } else {
      ASSERT_EQ(boxes_.size(), 1u);
      EXPECT_EQ(boxes_[0], c.message);
      EXPECT_EQ(g_DefaultCurveCapacity, 10);
    }
  }
}

TEST_F(DocumentTableTest, ClosingAndClearingRunTheHigherSubsystemsParts) {
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 1);
  g_DocTable[1]->NumCurves = 1;
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
  PlotDocument *second = g_DocTable[2];
  // Drops whatever was recorded while the documents were opened, so that the list holds only what
  // the next call runs.
  released_.clear();
  kv_ClearDocument(*second);
  EXPECT_EQ(released_, std::vector<std::string>{"pictures of 2"});
  released_.clear();
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotCloseAlways, 2), 1);
  // The order matters as well as the set. The pictures entry can only be recorded while the record
  // is still in the table, so that part runs before the slot is emptied.
  EXPECT_EQ(released_, (std::vector<std::string>{"notes 2", "pictures of 2", "topics 2"}));
  released_.clear();
  EXPECT_EQ(kv_OpenDocumentSlot(kSlotCloseAlways, 2), 0);  // already closed: nothing runs
  EXPECT_TRUE(released_.empty());
}

// The cached plot bitmap goes with the document that closes, and only with it.
TEST_F(DocumentTableTest, ClosingADocumentDeletesItsPlotBitmap) {
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 1);
  g_DocTable[1]->NumCurves = 1;
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
  HBITMAP kept = CreateBitmap(4, 4, 1, 32, nullptr), closed = CreateBitmap(4, 4, 1, 32, nullptr);
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(closed, nullptr);
  g_DocTable[1]->Settled.PlotBitmap = kv_HandleId(kept);
  g_DocTable[2]->Settled.PlotBitmap = kv_HandleId(closed);
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotCloseAlways, 2), 1);
  // GetObjectType returns 0 for a handle that no longer names an object, which proves the deletion
  // without touching the closed document's record.
  EXPECT_EQ(GetObjectType(closed), 0u);
  EXPECT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_BITMAP));
  EXPECT_EQ(g_DocTable[1]->Settled.PlotBitmap, kv_HandleId(kept));
  // Frees the remaining bitmap directly; the field must become 0 too, or closing document 1 later
  // would meet a stale handle.
  kv_FreePlotBitmap(1);
  EXPECT_EQ(GetObjectType(kept), 0u);
  EXPECT_EQ(g_DocTable[1]->Settled.PlotBitmap, 0u);
}

}  // namespace
