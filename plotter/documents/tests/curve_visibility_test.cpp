// Every curve shown again on the document given, whichever document is active.
#include "documents/curve_visibility.h"
#include "documents/document_table.h"
#include <cstring>
#include <string>

#include "document_fixture.h"

namespace {

class CurveVisibilityTest : public DocumentTest {};

TEST_F(CurveVisibilityTest, TheDocumentGivenShowsEveryCurveAndLeavesDataProcessing) {
  struct {
    int param2;
    int expected_axis;  // Y axis of curve 2 afterwards
  } cases[] = {{0, 1}, {1, 2}, {2, 2}};
  kv_Document(1)->NumCurves = 1;
  for (const auto &c : cases) {
    ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
    PlotDocument &doc = *kv_Document(2);
    doc.NumCurves = 3;
    doc.FirstCurveShown = doc.LastCurveShown = 2;
    doc.AxisNum[2] = 2;
    doc.NumYAxes = 2;
    doc.DataProcessMode = 1;
    doc.DataProcessParam2 = c.param2;
    kv_Document(1)->FirstCurveShown = 5;
    kv_ResetCurveVisibility(doc);
    EXPECT_EQ(doc.FirstCurveShown, 1);
    EXPECT_EQ(doc.LastCurveShown, 3);
    EXPECT_EQ(doc.DataProcessMode, 0);
    EXPECT_EQ(doc.AxisNum[2], c.expected_axis) << c.param2;
    EXPECT_EQ(doc.NumYAxes, c.expected_axis) << c.param2;
    EXPECT_EQ(kv_Document(1)->FirstCurveShown, 5);  // the active document is not touched
    kv_OpenDocumentSlot(kSlotCloseAlways, 2);
  }
}

// The shown range every reader takes: the first at least 1, the last the curve count where it is unset or beyond it,
// neither beyond the most curves; the record keeps what was set.
TEST_F(CurveVisibilityTest, TheShownRangeIsReadByOneRule) {
  const struct {
    int curves, first, last;
    int shown_first, shown_last;
  } cases[] = {
      {3, 0, 0, 1, 3}, {3, 2, 2, 2, 2},         {3, -4, 9, 1, 3}, {3, 2, -1, 2, 3},
      {5, 6, 5, 6, 5}, {200, 150, 0, 100, 100}, {0, 0, 0, 1, 0},
  };
  for (const auto &c : cases) {
    PlotDocument &doc = *kv_Document(1);
    doc.NumCurves = c.curves, doc.FirstCurveShown = c.first, doc.LastCurveShown = c.last;
    const ShownCurves shown = kv_ShownCurves(doc);
    EXPECT_EQ(shown.first, c.shown_first) << c.curves << " " << c.first << " " << c.last;
    EXPECT_EQ(shown.last, c.shown_last) << c.curves << " " << c.first << " " << c.last;
    EXPECT_EQ(doc.FirstCurveShown, c.first);
    EXPECT_EQ(doc.LastCurveShown, c.last);
  }
}

TEST_F(CurveVisibilityTest, GroupedCurvesShowTheGroupInView) {
  const struct {
    int mode, mask, view;
    int first, last;
  } cases[] = {
      {0, 1, 0, 1, 5},  // not in data-processing mode: every curve
      {2, 1, 1, 1, 5},  // the mode word and the switch share no bit
      {1, 0, 1, 1, 5},  // no group switch
      {1, 1, 0, 1, 2},  // first group: 1 .. DataProcessViewCurve - 1
      {3, 1, 1, 3, 4},  // second group: DataProcessViewCurve .. IntegrationCount + 1
  };
  for (const auto &c : cases) {
    PlotDocument &doc = *kv_Document(1);
    doc.NumCurves = 5;
    doc.DataProcessMode = c.mode;
    doc.DataProcessViewMask = c.mask;
    doc.DataProcessView = c.view;
    doc.DataProcessViewCurve = 3;
    doc.IntegrationCount = 3;
    kv_SetVisibleCurveRange(1);
    EXPECT_EQ(doc.FirstCurveShown, c.first) << c.mode << c.mask << c.view;
    EXPECT_EQ(doc.LastCurveShown, c.last) << c.mode << c.mask << c.view;
  }
}

// Showing a group titles the plot with the group's title; putting it back restores the title as it was.
TEST_F(CurveVisibilityTest, AShownGroupIsPutBackWithTheTitleAsItWas) {
  PlotDocument &doc = *kv_Document(1);
  doc.NumCurves = 3;
  doc.DataProcessMode = 1;
  doc.DataProcessViewMask = 1;
  doc.DataProcessViewCurve = 2;
  doc.IntegrationCount = 2;
  std::memset(doc.DataProcessLabel2, ' ', sizeof doc.DataProcessLabel2);
  std::memcpy(doc.DataProcessLabel2, "Velocity", 8);
  std::memset(doc.Title1, 'x', sizeof doc.Title1);
  const ShownCurveGroup shown = kv_RememberCurveGroup(1);
  kv_ShowCurveGroup(1, 1);
  EXPECT_EQ(std::string(doc.Title1, 9), "Velocity ");
  EXPECT_EQ(doc.Title1[sizeof doc.Title1 - 1], ' ');
  EXPECT_EQ(doc.DataProcessView, 1);
  EXPECT_EQ(doc.FirstCurveShown, 2);
  EXPECT_EQ(doc.LastCurveShown, 3);
  kv_RestoreCurveGroup(shown);
  EXPECT_EQ(std::string(doc.Title1, sizeof doc.Title1), std::string(sizeof doc.Title1, 'x'));
  EXPECT_EQ(doc.DataProcessView, 0);
  EXPECT_EQ(doc.LastCurveShown, 1);
  // A document not in groups keeps its title and view.
  doc.DataProcessViewMask = 0;
  kv_ShowCurveGroup(1, 1);
  EXPECT_EQ(doc.DataProcessView, 0);
  EXPECT_EQ(doc.Title1[0], 'x');
}

}  // namespace
