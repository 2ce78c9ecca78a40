// Axis and grid words that the frame's menu commands carry out, in a running frame.
#include "commands/active_document.h"
#include "documents/document_table.h"
#include "words_fixture.h"

namespace {

class FrameOptionWordsTest : public WordsTest {};

TEST_F(FrameOptionWordsTest, MenuCommandsActOnTheCommandsDocumentEvenWhenAnotherIsActive) {
  const int other = NewDocument("Other");
  ASSERT_GT(other, 1);
  ASSERT_EQ(g_ActiveDocument, other);
  Document(1).Changed = 0;
  Document(1).GridType = Document(other).GridType = 0;
  ASSERT_EQ(Run("[GridLines(1)][Axes_At_Zero(1)][SquareLogCycles(1)]"), 0x8000);
  EXPECT_EQ(Document(1).GridType, 1);
  EXPECT_EQ(Document(1).AxesAtZero, 1);
  EXPECT_EQ(Document(1).SquareLogs, 1);
  EXPECT_EQ(Document(1).Changed, 1);
  EXPECT_EQ(Document(other).GridType, 0);
  EXPECT_EQ(Document(other).AxesAtZero, 0);
  // The same values again change nothing: the menu commands toggle only when the value differs.
  ASSERT_EQ(Run("[GridLines(1)][Axes_At_Zero(1)][SquareLogCycles(1)]"), 0x8000);
  EXPECT_EQ(Document(1).AxesAtZero, 1);
  EXPECT_EQ(Document(1).SquareLogs, 1);
  ASSERT_EQ(Run("[GridLines(0)][Axes_At_Zero(0)]"), 0x8000);
  EXPECT_EQ(Document(1).GridType, 0);
  EXPECT_EQ(Document(1).AxesAtZero, 0);
}

TEST_F(FrameOptionWordsTest, ManualScaleSetsTheReferenceExtentsThroughTheExtentsCommand) {
  Document(1).Changed = 0;
  ASSERT_EQ(Run("[ManualScale(0,-1,5,10)]"), 0x8000);
  const PlotDocument &d = Document(1);
  EXPECT_EQ(d.ManualScaleFlags, 255);
  EXPECT_EQ(d.WorkingXLow, 0);
  EXPECT_EQ(d.WorkingXHigh, 5);
  EXPECT_EQ(d.WorkingYHigh[1], 10);
  EXPECT_EQ(d.Changed, 1);
  ASSERT_EQ(Run("[AutoScale()]"), 0x8000);
  EXPECT_EQ(Document(1).ManualScaleFlags, 0);
}

}  // namespace
