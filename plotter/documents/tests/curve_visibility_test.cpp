// Every curve shown again on the document given, whichever document is active.
#include "documents/curve_visibility.h"
#include "documents/document_table.h"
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
    ASSERT_EQ(g_ActiveDocument, 1);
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

}  // namespace
