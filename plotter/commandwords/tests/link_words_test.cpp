// The paste and hot-link words run through the interpreter on the program's own frame.
#include <cstring>
#include <string>

#include <winport.h>

#include "commands/execute_commands.h"
#include "dde/link_source.h"
#include "documents/data_blocks.h"
#include "documents/hot_link_table.h"
#include "words_fixture.h"

namespace {

// Checks pasting from the clipboard and the words that insert and remove hot links. The links live
// in the global table g_HotLinks, filled from index 1 up to g_HotLinkCount, and outlast a single
// test, so the fixture empties the table before its base class cleans up. AddLink writes entries
// straight into the table, which lets the removal and full-table cases run without another program
// to link to.
constexpr uint16_t kDone = 0x8000, kFailed = 0;

class LinkWordsTest : public WordsTest {
 protected:
  // Removing link 1 until none is left relies on the later links moving down one place each time.
  void TearDown() override {
    while (g_HotLinkCount > 0) kv_RemoveHotLink(1);
    WordsTest::TearDown();
  }
  // A null text leaves the clipboard empty, the state in which both paste words must fail.
  static void PutText(const char *text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    if (text != nullptr) {
      // SetClipboardData needs a movable block, and CF_TEXT needs the terminating zero counted in
      // its size.
      HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
      std::memcpy(GlobalLock(block), text, std::strlen(text) + 1);
      GlobalUnlock(block);
      // From here on the system owns the block, so it is not freed by the test.
      SetClipboardData(CF_TEXT, block);
    }
    CloseClipboard();
  }
  // A link of document 1 without a conversation.
  static void AddLink(const char *service, const char *topic, const char *item) {
    HotLink &link = g_HotLinks[++g_HotLinkCount];
    link = HotLink{};
    link.Document = 1;
    std::strcpy(link.Service, service);
    std::strcpy(link.Topic, topic);
    std::strcpy(link.Item, item);
  }
  // Joins the links in table order, so that one comparison covers which links remain and their
  // order.
  static std::string Links() {
    std::string all;
    for (int i = 1; i <= g_HotLinkCount; ++i)
      all += std::string(g_HotLinks[i].Service) + "|" + g_HotLinks[i].Topic + "|" + g_HotLinks[i].Item + ";";
    return all;
  }
};

TEST_F(LinkWordsTest, PasteNeedsTextOnTheClipboardAndPastesAfterTheCommands) {
  PutText(nullptr);
  EXPECT_EQ(Run("[Paste()]"), kFailed);
  EXPECT_EQ(Run("[PasteLink()]"), kFailed);

  Document(1).NumCurves = 0;
  PutText("1\t10\r\n2\t20\r\n3\t30\r\n4\t40\r\n");
  // With plain text and no link on the clipboard PasteLink still succeeds, but it adds no curve.
  EXPECT_EQ(Run("[PasteLink()]"), kDone);
  EXPECT_EQ(Document(1).NumCurves, 0);

  uint16_t result = 0;
  const std::string text = "[Paste()]";
  // Calling the interpreter directly lets the test look at the document before the posted paste is
  // handled; PumpUntil then runs the message loop until the curve appears.
  kv_ExecuteCommands(kWordsConversation, text.c_str(), static_cast<int32_t>(text.size()) + 1, result);
  EXPECT_EQ(result, kDone);
  EXPECT_EQ(Document(1).NumCurves, 0);  // not yet: the paste is posted
  ASSERT_TRUE(PumpUntil([] { return Document(1).NumCurves == 1; }));
  EXPECT_EQ(Document(1).NumPoints[1], 4);
  EXPECT_EQ(kv_Y(Document(1), 4, 1), 40.0);
}

TEST_F(LinkWordsTest, InsertLinkTakesItsThreeNamesAndTheNextCommandRuns) {
  // A service that nobody answers does not fail the word: the three names are kept, no link is
  // added and the next command runs.
  EXPECT_EQ(Run("[InsertLink(\"NoSuchService\",\"Sheet 1\",\"R1C1:R4C2\")][Caption(\"After\")]"), kDone);
  EXPECT_STREQ(g_LinkService, "NoSuchService");
  EXPECT_STREQ(g_LinkTopic, "Sheet 1");
  EXPECT_STREQ(g_LinkItem, "R1C1:R4C2");
  EXPECT_EQ(WindowCaption(1), "After");
  EXPECT_EQ(g_HotLinkCount, 0);

  const std::string long_name(300, 's');
  // Names longer than 255 characters are cut, not refused.
  EXPECT_EQ(Run("[InsertLink(\"" + long_name + "\",\"t\",\"i\")]"), kDone);
  EXPECT_EQ(std::strlen(g_LinkService), 255u);

  // In turn these lack the third name, the closing parenthesis and the comma between the first two
  // names.
  for (const char *text : {"[InsertLink(\"a\",\"b\")]", "[InsertLink(\"a\",\"b\",\"c\"]", "[InsertLink(\"a\"\"b\",\"c\")]"})
    EXPECT_EQ(Run(text), kFailed) << text;
  // 32 links fill the table, so a well-formed InsertLink is refused too.
  for (int i = 0; i < 32; ++i) AddLink("S", "T", "I");
  EXPECT_EQ(Run("[InsertLink(\"a\",\"b\",\"c\")]"), kFailed);
}

TEST_F(LinkWordsTest, RemoveLinkRemovesTheLinksThatMatch) {
  // "*" matches any name, and an empty service matches every link here. Other names must match
  // whole and in the same case: "Book" does not remove "Book1", and "calc" does not remove "Calc".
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
    while (g_HotLinkCount > 0) kv_RemoveHotLink(1);
    AddLink("Calc", "Book1", "A1");
    AddLink("Calc", "Book2", "B2");
    AddLink("Sheet", "Book", "A1");
    EXPECT_EQ(Run(c.text), kDone) << c.text;
    EXPECT_EQ(Links(), c.left) << c.text;
  }
  while (g_HotLinkCount > 0) kv_RemoveHotLink(1);
  EXPECT_EQ(Run("[RemoveLink(\"\",\"*\",\"*\")][Caption(\"Next\")]"), kDone);
  EXPECT_EQ(WindowCaption(1), "Next");
  // Every second link matches, up to the last one, so removal has to keep its place while entries
  // move down; 16 of the 32 remain.
  for (int i = 0; i < 32; ++i) AddLink(i % 2 == 0 ? "Even" : "Odd", "T", "I");
  EXPECT_EQ(Run("[RemoveLink(\"Odd\",\"T\",\"I\")]"), kDone);
  EXPECT_EQ(g_HotLinkCount, 16);
  EXPECT_EQ(Run("[RemoveLink(\"a\",\"b\")]"), kFailed);
}

}  // namespace
