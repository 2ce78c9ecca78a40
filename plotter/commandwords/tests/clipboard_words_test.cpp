// The clipboard and hot-link words run through the interpreter on the program's own frame.
#include <cstring>
#include <string>

#include <winport.h>

#include "commands/execute_commands.h"
#include "dde/dde_names.h"
#include "dde/link_source.h"
#include "dde/document_caption.h"
#include "documents/data_blocks.h"
#include "documents/hot_link_table.h"
#include "output/document_pictures.h"
#include "words_fixture.h"

namespace {

// Runs the clipboard and hot-link words through the interpreter, then reads back the clipboard,
// the link table and the link source to see what they did. Document 1 is captioned "Gain", which
// is why that topic appears in the expected "Link" records. The clipboard and the link table are
// shared by the tests, so each test puts its own content there first. The clipboard must be closed
// again before a command or another helper can open it.
class ClipboardWordsTest : public WordsTest {
 protected:
  void SetUp() override {
    WordsTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it is checked here
    // before document 1 is touched.
    if (!HasFatalFailure()) kv_SetDocumentCaption(1, "Gain");  // the document's topic
  }
  void TearDown() override {
    while (kv_HotLinks().Count > 0) kv_RemoveHotLink(1);
    WordsTest::TearDown();
  }
  // With nullptr the clipboard is emptied and nothing is put on it, which gives the tests a
  // clipboard without text.
  static void PutText(const char *text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    if (text != nullptr) {
      // SetClipboardData needs a movable block, and the extra byte holds the terminating NUL that
      // CF_TEXT requires.
      HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
      std::memcpy(GlobalLock(block), text, std::strlen(text) + 1);
      GlobalUnlock(block);
      // The clipboard owns the block from here on, so it is not freed.
      SetClipboardData(CF_TEXT, block);
    }
    CloseClipboard();
  }
  // A link of document 1 without a conversation.
  static void AddLink(const char *service, const char *topic, const char *item) {
    // Links count from 1, so the count is raised before it serves as the index. There is no check
    // for room; the tests add at most 32 to an emptied table.
    HotLink &link = kv_HotLinks().Links[++kv_HotLinks().Count];
    link = HotLink{};
    link.Document = 1;
    std::strcpy(link.Service, service);
    std::strcpy(link.Topic, topic);
    std::strcpy(link.Item, item);
  }
  // The clipboard's plain text; "<none>" when it holds none.
  static std::string ClipboardText() { return Format(CF_TEXT); }
  // The clipboard's "Link" record with its NULs shown as bars; "<none>" when it holds none.
  static std::string LinkText() {
    std::string link = Format(kv_Dde().ClipboardFormatIds[kFormatLink]);
    // The record has several NUL-terminated strings in one block. Bars make the ends visible, so
    // "KORVEX|Gain|Picture||" also checks the closing extra NUL.
    for (char &c : link)
      if (c == '\0') c = '|';
    return link;
  }
  // Copies the bytes out while the clipboard is open, because the handle belongs to the clipboard
  // and may not be used after closing. Text is cut at its first NUL, since the block can be larger
  // than the string.
  static std::string Format(UINT format) {
    if (!OpenClipboard(nullptr)) return "<not opened>";
    HGLOBAL block = GetClipboardData(format);
    std::string bytes = "<none>";
    if (const char *at = block != nullptr ? static_cast<const char *>(GlobalLock(block)) : nullptr) {
      bytes.assign(at, GlobalSize(block));
      if (format == CF_TEXT) bytes.resize(std::strlen(bytes.c_str()));
      GlobalUnlock(block);
    }
    CloseClipboard();
    return bytes;
  }
  static std::string Links() {
    std::string all;
    for (int i = 1; i <= kv_HotLinks().Count; ++i)
      all += std::string(kv_HotLinks().Links[i].Service) + "|" + kv_HotLinks().Links[i].Topic + "|" +
             kv_HotLinks().Links[i].Item + ";";
    return all;
  }
};

TEST_F(ClipboardWordsTest, CopyPictureOffersMetafilesOfThePictureSizeAPaletteAndALink) {
  ASSERT_EQ(Run("[Color(1,0,0,255)][SetMetafileDims(1,1)][CopyPicture()]"), kDone);
  EXPECT_EQ(kv_PictureSizes().PictureW, 7620);  // raised to the least frame and kept
  EXPECT_EQ(kv_PictureSizes().PictureH, 7620);
  ASSERT_TRUE(OpenClipboard(nullptr));
  auto *enhanced = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
  ENHMETAHEADER header{};
  ASSERT_NE(enhanced, nullptr);
  ASSERT_NE(GetEnhMetaFileHeader(enhanced, sizeof header, &header), 0u);
  // The frame's bounds are inclusive, so a width of 7620 ends at 7619.
  EXPECT_EQ(header.rclFrame.right, 7619);
  EXPECT_EQ(header.rclFrame.bottom, 7619);
  HGLOBAL picture = GetClipboardData(CF_METAFILEPICT);
  ASSERT_NE(picture, nullptr);
  const auto *pict = static_cast<const METAFILEPICT *>(GlobalLock(picture));
  ASSERT_NE(pict, nullptr);
  EXPECT_EQ(pict->xExt, 7620);
  EXPECT_EQ(pict->yExt, 7620);
  GlobalUnlock(picture);
  auto *palette = static_cast<HPALETTE>(GetClipboardData(CF_PALETTE));
  ASSERT_NE(palette, nullptr);
  // There is room for four entries, so a palette with more than the two expected colours would
  // show in the returned count. The first is the blue that Color gave the curve.
  PALETTEENTRY entries[4] = {};
  ASSERT_EQ(GetPaletteEntries(palette, 0, 4, entries), 2u);
  EXPECT_EQ(RGB(entries[0].peRed, entries[0].peGreen, entries[0].peBlue), RGB(0, 0, 255));
  EXPECT_EQ(RGB(entries[1].peRed, entries[1].peGreen, entries[1].peBlue), RGB(192, 192, 192));
  // Closed only after the handles have been read, and before LinkText, which opens the clipboard
  // itself.
  CloseClipboard();
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_EQ(LinkText(), "KORVEX|Gain|Picture||");
}

// The copied bitmap is as large as the bitmap dimensions say, a plot that fills it or not.
TEST_F(ClipboardWordsTest, TheCopiedBitmapHasTheBitmapDimensions) {
  for (const SIZE size : {SIZE{800, 500}, SIZE{320, 640}}) {
    SCOPED_TRACE(size.cx);
    ASSERT_EQ(Run("[SetBitmapDims(" + std::to_string(size.cx) + "," + std::to_string(size.cy) + ")][CopyPicture()]"),
              kDone);
    ASSERT_TRUE(OpenClipboard(nullptr));
    auto *bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    BITMAP shape{};
    // GetObjectA returns the number of bytes it filled in, so a full structure proves the handle
    // is a bitmap. The outcome is kept in a flag so that the clipboard is closed before an
    // assertion can leave the test.
    const bool read = bitmap != nullptr && GetObjectA(bitmap, sizeof shape, &shape) == sizeof shape;
    CloseClipboard();
    ASSERT_TRUE(read);
    EXPECT_EQ(shape.bmWidth, size.cx);
    EXPECT_EQ(shape.bmHeight, size.cy);
  }
}

TEST_F(ClipboardWordsTest, CopyPictureLeavesOutTheMetafilesADocumentCannotGive) {
  PlotDocument &d = Document(1);
  d.NumFillRegions = 1;  // fills: no Windows metafile
  ASSERT_EQ(Run("[CopyPicture()]"), kDone);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_METAFILEPICT));
  EXPECT_EQ(LinkText(), "KORVEX|Gain|Picture||");

  d.NumFillRegions = 0;
  d.DocumentKind = kKindXYZV;  // four-dimensional points without a mesh: no picture, the clipboard kept
  // A marker text: finding it afterwards shows the clipboard was neither emptied nor replaced,
  // although the command reports success.
  PutText("kept");
  ASSERT_EQ(Run("[CopyPicture()]"), kDone);
  EXPECT_EQ(ClipboardText(), "kept");
  EXPECT_NE(LayerLog().find("kv_CopyPicture: no picture of document 1; the clipboard is left as it was"),
            std::string::npos);

  d.DocumentKind = kKindXY;
  d.NumCurves = 0;  // nothing to copy: the clipboard is left alone
  ASSERT_EQ(Run("[CopyPicture()][CopyText()]"), kDone);
  EXPECT_EQ(ClipboardText(), "kept");
}

TEST_F(ClipboardWordsTest, CopyTextCopiesTheConversationsCurveOrTheLast) {
  PlotDocument &d = Document(1);
  d.NumCurves = 2;
  d.NumPoints[2] = 2;
  kv_X(d, 1, 2) = 1;
  kv_Y(d, 1, 2) = 2.5;
  kv_X(d, 2, 2) = 2;
  kv_Y(d, 2, 2) = -1e-20;
  // Curve 7 does not exist in a document of two curves, so the last curve is copied, and the link
  // names curve 2 in both passes.
  for (int curve : {2, 7}) {
    Slot().Curve = curve;
    ASSERT_EQ(Run("[CopyText()]"), kDone);
    EXPECT_EQ(ClipboardText(), "1\t2.5\r\n2\t-1e-20\r\n") << curve;
    EXPECT_EQ(LinkText(), "KORVEX|Gain|Curve  2||") << curve;
  }
  // Curve 0 selects the first curve here, not the last.
  Slot().Curve = 0;
  ASSERT_EQ(Run("[CopyText()]"), kDone);
  EXPECT_EQ(ClipboardText(), "1\t2\r\n2\t4\r\n3\t6\r\n");
}

TEST_F(ClipboardWordsTest, CopyTextOfGroupsAndGridsHasNoLink) {
  PlotDocument &d = Document(1);
  d.DocumentKind = kKindOneD;
  // The legend is a fixed field padded with blanks, without a NUL. The copied heading must come
  // out as "Batch A" with the padding removed.
  std::memset(d.Legend[1], ' ', sizeof d.Legend[1]);
  std::memcpy(d.Legend[1], "Batch A", 7);
  ASSERT_EQ(Run("[CopyText()]"), kDone);
  EXPECT_EQ(ClipboardText(), "Batch A\r\n2\r\n4\r\n6\r\n");
  EXPECT_EQ(LinkText(), "<none>");

  // Every node of the grid, the last row and column included.
  d.DocumentKind = kKindGrid;
  // The sizes count intervals, not nodes: 2 by 1 intervals make 3 * 2 = 6 nodes. They are set
  // before the allocation, which receives only the document number.
  d.GridNx = 2;
  d.GridNy = 1;
  d.GridXMin = 0;
  d.GridXMax = 10;
  d.GridYMin = 1;
  d.GridYMax = 2;
  int result = 0;
  kv_AllocGridArray(1, result);
  ASSERT_NE(d.GridData, nullptr);
  // Nodes are stored with X running fastest, so node 3 is X 0, Y 2. The text runs through Y
  // fastest, which is why 103 follows 100.
  for (int node = 0; node < 6; ++node) d.GridData[node] = 100 + node;
  ASSERT_EQ(Run("[CopyText()]"), kDone);
  EXPECT_EQ(ClipboardText(), "0\t1\t100\r\n0\t2\t103\r\n5\t1\t101\r\n5\t2\t104\r\n10\t1\t102\r\n10\t2\t105\r\n");
}

TEST_F(ClipboardWordsTest, PasteNeedsTextOnTheClipboardAndPastesAfterTheCommands) {
  PutText(nullptr);
  EXPECT_EQ(Run("[Paste()]"), kFailed);
  EXPECT_EQ(Run("[PasteLink()]"), kFailed);

  Document(1).NumCurves = 0;
  PutText("1\t10\r\n2\t20\r\n3\t30\r\n4\t40\r\n");
  // The clipboard holds text but no "Link" record; the word succeeds and adds no curve.
  EXPECT_EQ(Run("[PasteLink()]"), kDone);
  EXPECT_EQ(Document(1).NumCurves, 0);

  uint16_t result = 0;
  const std::string text = "[Paste()]";
  // Calls the interpreter directly, so the document can be examined before the posted paste is
  // delivered by PumpUntil. The length includes the terminating NUL.
  kv_ExecuteCommands(kWordsConversation, text.c_str(), static_cast<int32_t>(text.size()) + 1, result);
  EXPECT_EQ(result, kDone);
  EXPECT_EQ(Document(1).NumCurves, 0);  // not yet: the paste is posted
  ASSERT_TRUE(PumpUntil([] { return Document(1).NumCurves == 1; }));
  EXPECT_EQ(Document(1).NumPoints[1], 4);
  EXPECT_EQ(kv_Y(Document(1), 4, 1), 40.0);
}

TEST_F(ClipboardWordsTest, InsertLinkTakesItsThreeNamesAndTheNextCommandRuns) {
  // The names are kept although no link is made, and the command after it still runs.
  EXPECT_EQ(Run("[InsertLink(\"NoSuchService\",\"Sheet 1\",\"R1C1:R4C2\")][Caption(\"After\")]"), kDone);
  EXPECT_STREQ(kv_LinkSource().Service, "NoSuchService");
  EXPECT_STREQ(kv_LinkSource().Topic, "Sheet 1");
  EXPECT_STREQ(kv_LinkSource().Item, "R1C1:R4C2");
  EXPECT_EQ(WindowCaption(1), "After");
  EXPECT_EQ(kv_HotLinks().Count, 0);

  // A name of 300 characters is cut to 255 and not refused.
  const std::string long_name(300, 's');
  EXPECT_EQ(Run("[InsertLink(\"" + long_name + "\",\"t\",\"i\")]"), kDone);
  EXPECT_EQ(std::strlen(kv_LinkSource().Service), 255u);

  // A missing third name, a missing closing parenthesis and two quoted names without a comma
  // between them.
  for (const char *text :
       {"[InsertLink(\"a\",\"b\")]", "[InsertLink(\"a\",\"b\",\"c\"]", "[InsertLink(\"a\"\"b\",\"c\")]"})
    EXPECT_EQ(Run(text), kFailed) << text;
  // With 32 links the table is full, so even a well-formed command fails.
  for (int i = 0; i < 32; ++i) AddLink("S", "T", "I");
  EXPECT_EQ(Run("[InsertLink(\"a\",\"b\",\"c\")]"), kFailed);
}

TEST_F(ClipboardWordsTest, RemoveLinkRemovesTheLinksThatMatch) {
  // A star matches any name; other text need only match the start of the stored one, with case
  // respected. "Book" and "A" remove Book1 with A1, but "B2x" does not match the shorter B2. All
  // three names must match, so the Sheet link stays.
  struct Case {
    const char *text;
    const char *left;
  } cases[] = {
      {"[RemoveLink(\"Calc\",\"*\",\"*\")]", "Sheet|Book|A1;"},
      {"[RemoveLink(\"\",\"*\",\"*\")]", ""},
      {"[RemoveLink(\"Calc\",\"Book1\",\"*\")]", "Calc|Book2|B2;Sheet|Book|A1;"},
      {"[RemoveLink(\"Calc\",\"Book\",\"A\")]", "Calc|Book2|B2;Sheet|Book|A1;"},
      {"[RemoveLink(\"Calc\",\"Book2\",\"B2x\")]", "Calc|Book1|A1;Calc|Book2|B2;Sheet|Book|A1;"},
      {"[RemoveLink(\"calc\",\"*\",\"*\")]", "Calc|Book1|A1;Calc|Book2|B2;Sheet|Book|A1;"},
  };
  for (const Case &c : cases) {
    while (kv_HotLinks().Count > 0) kv_RemoveHotLink(1);
    AddLink("Calc", "Book1", "A1");
    AddLink("Calc", "Book2", "B2");
    AddLink("Sheet", "Book", "A1");
    EXPECT_EQ(Run(c.text), kDone) << c.text;
    EXPECT_EQ(Links(), c.left) << c.text;
  }
  while (kv_HotLinks().Count > 0) kv_RemoveHotLink(1);
  // Removing from an empty table is no failure, so the next command runs.
  EXPECT_EQ(Run("[RemoveLink(\"\",\"*\",\"*\")][Caption(\"Next\")]"), kDone);
  EXPECT_EQ(WindowCaption(1), "Next");
  // The services alternate, so matching links are spread through a full table and entries move up
  // during removal. Exactly the 16 "Even" links must remain.
  for (int i = 0; i < 32; ++i) AddLink(i % 2 == 0 ? "Even" : "Odd", "T", "I");
  EXPECT_EQ(Run("[RemoveLink(\"Odd\",\"T\",\"I\")]"), kDone);
  EXPECT_EQ(kv_HotLinks().Count, 16);
  EXPECT_EQ(Run("[RemoveLink(\"a\",\"b\")]"), kFailed);
}

}  // namespace
