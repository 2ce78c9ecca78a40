// The Paste command's body against the platform clipboard.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "dde/dde_names.h"
#include "dde/link_source.h"
#include "dde/paste_data.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "server_fixture.h"
#include "support/preferences.h"
#include "undo/undo.h"

namespace {

// Each test puts bytes on the real clipboard with Offer, runs kv_PasteData, and reads the result
// from document 1, the message boxes or the undo book. Pastes within one test add up, so curve
// numbers count on from one paste to the next.
class PasteDataTest : public DdeServerTest {
 protected:
  void SetUp() override {
    DdeServerTest::SetUp();
    kv_RegisterClipboardFormats();
    int result = 0;
    kv_AllocateCurves(1, 4, 16, result);
    ASSERT_EQ(result, 1);
    // Legends are blank-padded fields, not C strings. Blanking them here lets Legend() read an
    // unset one as an empty string.
    for (auto &legend : doc().Legend) std::memset(legend, ' ', sizeof legend);
  }
  static PlotDocument &doc() { return *g_DocTable[1]; }
  // Puts the formats and their bytes on the clipboard, in this order.
  static void Offer(const std::vector<std::pair<UINT, std::string>> &formats) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    for (const auto &[format, bytes] : formats) {
      // The size includes any terminator already in the string. Once SetClipboardData succeeds the
      // system owns the block, so it is not freed here.
      HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
      std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
      GlobalUnlock(block);
      SetClipboardData(format, block);
    }
    CloseClipboard();
  }
  static std::pair<UINT, std::string> Text(const std::string &text) { return {CF_TEXT, text + '\0'}; }
  static std::string Legend(int k) {
    std::string text(doc().Legend[k], sizeof doc().Legend[k]);
    // For an all-blank field find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // text is erased.
    return text.erase(text.find_last_not_of(' ') + 1);
  }
};

TEST_F(PasteDataTest, ATableBecomesNewCurvesOfTheDocument) {
  Offer({Text("1\t2\r\n2\t4\r\n3\t8\r\n")});
  ASSERT_EQ(kv_PasteData(nullptr), 1);
  ASSERT_EQ(doc().NumCurves, 1);
  EXPECT_EQ(doc().NumPoints[1], 3);
  // The first column became X and the second Y: row 3 holds 3 and 8.
  EXPECT_EQ(kv_Y(doc(), 3, 1), 8.0);
  EXPECT_STREQ(doc().FileTitle, "ClipboardData");
  // A second paste appends behind the first and keeps the caption.
  Offer({Text("A,B\r\n1,5\r\n2,6\r\n")});
  ASSERT_EQ(kv_PasteData(nullptr), 1);
  ASSERT_EQ(doc().NumCurves, 2);
  EXPECT_EQ(kv_Y(doc(), 2, 2), 6.0);
  EXPECT_STREQ(doc().FileTitle, "ClipboardData");
}

TEST_F(PasteDataTest, AnHtmlTableWinsOverTheText) {
  const UINT html = RegisterClipboardFormatA("HTML Format");
  // The text is offered first and has one row, the HTML table two, so two points can only come
  // from the HTML.
  Offer({Text("1\t2\r\n"),
         {html,
          "Version:0.9\r\n<html><table><tr><td>7</td><td>&nbsp;9</td></tr>"
          "<tr><td>8</td><td>10</td></tr></table></html>"}});
  ASSERT_EQ(kv_PasteData(nullptr), 1);
  ASSERT_EQ(doc().NumPoints[1], 2);
  EXPECT_EQ(kv_X(doc(), 1, 1), 7.0);
  EXPECT_EQ(kv_Y(doc(), 2, 1), 10.0);
}

TEST_F(PasteDataTest, FailuresLeaveTheDocumentAsItWas) {
  EXPECT_EQ(kv_PasteData(nullptr), 0);  // nothing on the clipboard
  Offer({Text("only words")});
  EXPECT_EQ(kv_PasteData(nullptr), 0);
  EXPECT_EQ(doc().NumCurves, 0);
  EXPECT_EQ(boxes_, (std::vector<std::string>{"No text is available from clipboard.",
                                              "Unable to find a pattern of data columns in clipboard text."}));
}

TEST_F(PasteDataTest, APasteIsOneUndoStepAndAFailedOneLeavesNone) {
  g_AllowUndo = 1;
  Offer({Text("1\t2\r\n2\t4\r\n")});
  ASSERT_EQ(kv_PasteData(nullptr), 1);
  bool enabled = false;
  EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Paste\tCtrl+Z");
  EXPECT_TRUE(enabled);
  Offer({Text("only words")});
  EXPECT_EQ(kv_PasteData(nullptr), 0);
  // The count is still 1: the failed paste neither added a step nor removed the one before it.
  EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 1);
  kv_UndoStep(1);
  EXPECT_EQ(doc().NumCurves, 0);
  EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
  EXPECT_EQ(kv_RedoMenuText(1, enabled), "&Redo Paste\tCtrl+Y");
}

TEST_F(PasteDataTest, LinkDataNameCopiedCurvesAndGiveTheLinkSource) {
  const UINT link = kv_Dde().ClipboardFormatIds[kFormatLink];
  Offer({Text("1,2,3\r\n2,3,4\r\n")});
  ASSERT_EQ(kv_PasteData(nullptr), 1);
  // Four bytes without a terminator, because the rest of the field is already blank.
  std::memcpy(doc().Legend[2], "Flow", 4);
  // The link names service, document title and curve, here KORVEX|ClipboardData!Curve2. The next
  // paste adds curve 3, which takes its legend from curve 2.
  const std::string copy = std::string("KORVEX|") + doc().FileTitle + "!Curve2";
  Offer({Text("1,9\r\n2,8\r\n"), {link, copy + '\0'}});
  ASSERT_EQ(kv_PasteData(nullptr), 1);
  EXPECT_EQ(Legend(3), "Copy of Flow");
  // No document has the title Elsewhere, so curve 4 is still made but its legend stays blank.
  Offer({Text("1,9\r\n2,8\r\n"), {link, std::string("KORVEX|Elsewhere!Curve2") + '\0'}});
  ASSERT_EQ(kv_PasteData(nullptr), 1);
  EXPECT_EQ(Legend(4), "");

  // The three names are separated by NULs, so the length is given: 7 + 6 + 10 bytes with their
  // terminators, the extra NUL and the literal's own make 25.
  Offer({Text("1,9\r\n"), {link, std::string("Sheets\0Book1\0R1C1:R5C2\0\0", 25)}});
  ASSERT_EQ(kv_PasteData(nullptr), 1);
  EXPECT_STREQ(kv_LinkSource().Service, "Sheets");
  EXPECT_STREQ(kv_LinkSource().Topic, "Book1");
  EXPECT_STREQ(kv_LinkSource().Item, "R1C1:R5C2");
  // The paste itself succeeds, and the Service left by the paste before is cleared rather than
  // kept.
  Offer({Text("1,9\r\n"), {link, std::string(300, 'S') + '\0' + "Book1" + '\0' + "A1" + '\0'}});
  ASSERT_EQ(kv_PasteData(nullptr), 1);
  EXPECT_STREQ(kv_LinkSource().Service, "");  // a name too long for a link is no link source
}

}  // namespace
