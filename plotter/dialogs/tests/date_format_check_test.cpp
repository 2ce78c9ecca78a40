/*
 * Runs kv_CheckDateFormatExtents on document slot 1 with hand-set axis formats and extents, and
 * catches its message boxes through the WinPort hook. Table rows give the return value, the three
 * formats expected afterwards and the text of the box, or an empty string for none. The fixture
 * must reset the slot and install the hook before the call, because RecordBox collects into a
 * global that the test then reads.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialogs/date_format_check.h"
#include "documents/document_table.h"

namespace {

std::vector<std::string> g_boxes;

int RecordBox(const WINPORT_MESSAGEBOX *box, void *) {
  g_boxes.push_back(std::string(box->caption) + "|" + box->text);
  return 0;
}

class DateFormatCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    kv_OpenDocumentSlot(kSlotResetTable, 0);
    doc_ = g_DocTable[1];
    // Zeroed extents and formats mean that a row has to set only the fields it tests, all of them
    // at curve index 0.
    std::memset(doc_, 0, sizeof *doc_);
    g_boxes.clear();
    winport_set_message_box_hook(&RecordBox, nullptr);
  }
  void TearDown() override { winport_set_message_box_hook(nullptr, nullptr); }
  PlotDocument *doc_;
};

const char kSecondLine[] = "Valid extents are -115859 (Oct 15, 1582) to 2958465 (Dec 31, 9999).";

// A failing axis gives 0. Flag 1 shows the box and keeps the format, flag 2 resets the format to 0
// silently, and 3 does both: -115860 lies one day below the range, so with flag 1 the X format
// stays 6.
TEST_F(DateFormatCheck, FirstFailingAxisIsHandled) {
  struct Case {
    int kind, fx, fy, fz;
    double x0, x1, y0, y1, z0, z1;
    int flags;
    int result, fx_after, fy_after, fz_after;
    std::string box;
  } cases[] = {
      // Dates inside the range pass.
      {0, 6, 13, 0, -115859, 2958465, 0, 1, 0, 0, 3, 1, 6, 13, 0, ""},
      {0, 6, 0, 0, -115860, 10, 0, 1, 0, 0, 1, 0, 6, 0, 0,
       std::string("Number Formats|Date formatting is not valid for the existing extents on the X axis. \r") +
           kSecondLine},
      {0, 13, 6, 0, 0, 2958466, 0, 3e6, 0, 0, 2, 0, 0, 6, 0, ""},  // only X is handled
      {0, 0, 6, 0, 0, 0, 0, 3e6, 0, 0, 3, 0, 0, 0, 0,
       std::string("Number Formats|Date formatting is not valid for the existing extents on the Y axis.\r") +
           kSecondLine},
      // One-dimensional documents test Y only; non-date formats are never tested.
      {6, 6, 0, 0, -1e9, 1e9, 0, 1, 0, 0, 3, 1, 6, 0, 0, ""},
      {0, 5, 0, 0, -1e9, 1e9, 0, 1, 0, 0, 3, 1, 5, 0, 0, ""},
      // Z only for three- and four-dimensional documents, reset only with flag 4.
      {0, 0, 0, 6, 0, 0, 0, 0, -1e9, 0, 6, 1, 0, 0, 6, ""},
      {4, 0, 0, 6, 0, 0, 0, 0, -1e9, 0, 2, 0, 0, 0, 6, ""},
      {8, 0, 0, 13, 0, 0, 0, 0, -1e9, 0, 4, 0, 0, 0, 0, ""},
  };
  for (const Case &c : cases) {
    g_boxes.clear();
    doc_->DocumentKind = c.kind;
    doc_->NumberFormatX = c.fx;
    doc_->NumberFormatY = c.fy;
    doc_->NumberFormatZ = c.fz;
    doc_->CurveXMin[0] = c.x0;
    doc_->CurveXMax[0] = c.x1;
    doc_->CurveYMin[0] = c.y0;
    doc_->CurveYMax[0] = c.y1;
    doc_->CurveZMin[0] = c.z0;
    doc_->CurveZMax[0] = c.z1;
    EXPECT_EQ(kv_CheckDateFormatExtents(nullptr, 1, c.flags), c.result);
    EXPECT_EQ(doc_->NumberFormatX, c.fx_after);
    EXPECT_EQ(doc_->NumberFormatY, c.fy_after);
    EXPECT_EQ(doc_->NumberFormatZ, c.fz_after);
    EXPECT_EQ(g_boxes.empty() ? "" : g_boxes[0], c.box);
    EXPECT_LE(g_boxes.size(), 1u);
  }
}

TEST_F(DateFormatCheck, NoDocumentPasses) { EXPECT_EQ(kv_CheckDateFormatExtents(nullptr, 7, 3), 1); }

}  // namespace
