// The lookups from a transaction's string handles to the server's topics, items, documents and curves.
#include <string>
#include <vector>

#include "commands/conversation_slots.h"
#include "dde/dde_names.h"
#include "documents/plot_document.h"
#include "server_fixture.h"

namespace {

class DdeNamesTest : public DdeServerTest {
 protected:
  // The fixture owns each handle made here and frees it in TearDown, so tests can pass names
  // inline.
  HSZ Name(const char *text) {
    HSZ h = DdeCreateStringHandleA(kv_Dde().Instance, text, CP_WINANSI);
    made_.push_back(h);
    return h;
  }
  void TearDown() override {
    // Freeing needs the DDE instance, so it comes before the base class's teardown.
    for (HSZ h : made_) DdeFreeStringHandle(kv_Dde().Instance, h);
    DdeServerTest::TearDown();
  }
  std::vector<HSZ> made_;
};

TEST_F(DdeNamesTest, ItemsAreFoundByNameAndCurveItemsByTheirDigits) {
  // Leading zeros do not matter, so Curve7 and Curve0100 find items 7 and 100. Numbers outside 1
  // to 100, missing digits and trailing letters give 0, and the overlong number must not wrap into
  // the valid range.
  const struct {
    const char *name;
    uint32_t expected;
  } cases[] = {
      {"Topics", kv_Dde().ItemHandles[kItemTopics]},
      {"decimalsymbol", kv_Dde().ItemHandles[kItemDecimalSymbol]},  // names compare without case
      {"PlotMetricsEx", kv_Dde().ItemHandles[kItemPlotMetricsEx]},
      {"curve005", kv_Dde().CurveItems[5]},   // items 1..32 compare by name
      {"Curve050", kv_Dde().CurveItems[50]},  // the others by their digits
      {"Curve0100", kv_Dde().CurveItems[100]},
      {"Curve7", kv_Dde().CurveItems[7]},
      {"Curve101", 0},
      {"Curve000", 0},
      {"Curve", 0},
      {"Curve5x", 0},
      {"Curve99999999999999999999", 0},
      {"Data", 0},
  };
  for (const auto &c : cases) EXPECT_EQ(kv_DdeFindItemHandle(Name(c.name)), c.expected) << c.name;
  EXPECT_EQ(kv_DdeFindItemHandle(nullptr), 0u);
}

TEST_F(DdeNamesTest, ItemCurveReadsTheDigitsWithoutUpperBound) {
  // Unlike the item lookup, 250 is returned as it is, and a number too large for an int stops at
  // 2147483647. A caller has to check the range itself.
  const struct {
    const char *name;
    int expected;
  } cases[] = {{"Curve001", 1}, {"Curve250", 250}, {"Curve99999999999999999999", 2147483647},
               {"Curve", 0},    {"Curve1a", 0},    {"Picture", 0}};
  for (const auto &c : cases) EXPECT_EQ(kv_DdeItemCurve(Name(c.name)), c.expected) << c.name;
  EXPECT_EQ(kv_DdeItemCurve(kv_HandleFrom<HSZ>(kv_Dde().CurveItems[42])), 42);  // the server's own item
}

TEST_F(DdeNamesTest, TopicsAreFoundByNameAndDocumentsByHandle) {
  EXPECT_EQ(kv_DdeFindTopicHandle(Name("xyplot")), kv_Dde().TopicHandles[2]);
  EXPECT_EQ(kv_DdeFindTopicHandle(Name("SYSTEM")), kv_Dde().TopicHandles[1]);
  EXPECT_EQ(kv_DdeFindTopicHandle(Name("Doc<3>")), 0u);  // no such document topic yet
  // Document n has its caption topic at n + 2 and its Doc<n> topic at n + 34, behind the two
  // general topics; document 3 uses 5 and 37.
  kv_Dde().TopicHandles[3 + 2] = HandleToUlong(Name("results.grf"));
  kv_Dde().TopicHandles[3 + 34] = HandleToUlong(Name("Doc<3>"));
  EXPECT_EQ(kv_DdeFindTopicHandle(Name("doc<3>")), kv_Dde().TopicHandles[37]);
  EXPECT_EQ(kv_DdeTopicDocument(kv_HandleFrom<HSZ>(kv_Dde().TopicHandles[5])), 3);
  EXPECT_EQ(kv_DdeTopicDocument(kv_HandleFrom<HSZ>(kv_Dde().TopicHandles[37])), 3);
  // Entry 2 is a general topic, XYPlot, and belongs to no document, hence 0.
  EXPECT_EQ(kv_DdeTopicDocument(kv_HandleFrom<HSZ>(kv_Dde().TopicHandles[2])), 0);
  kv_Dde().TopicHandles[5] = kv_Dde().TopicHandles[37] = 0;  // the fixture frees the handles it made
}

TEST_F(DdeNamesTest, ConversationDocumentComesFromItsSlot) {
  // Slot 7 rather than the first, so the lookup has to search for the conversation.
  g_ConversationSlots[7].Conversation = 0x1234;
  g_ConversationSlots[7].Document = 4;
  EXPECT_EQ(kv_DdeConversationDocument(kv_HandleFrom<HCONV>(0x1234)), 4);
  EXPECT_EQ(kv_DdeConversationDocument(kv_HandleFrom<HCONV>(0x1235)), 0);
  // The slots are global and would carry this conversation into later tests.
  g_ConversationSlots[7] = {};
}

TEST_F(DdeNamesTest, FormatsAreRegisteredInOrderUnderTheirNames) {
  const char *expected[] = {"KORVEX",        "KORVEXW", "KORVEX8", "KORVEXADDDATA", "KORVEXADDDATA8",
                            "KORVEXBORDERS", "Biff4",   "Biff5",   "Link",          "ObjectLink",
                            "XlTable",       "HTML",    "Binary"};
  kv_RegisterClipboardFormats();
  // The ids count from 1 and the expected names from 0, hence i - 1 below.
  for (int i = 1; i <= kClipboardFormats; ++i) {
    // Emptied on each pass, so a failed name lookup cannot match on the text of the pass before.
    char name[64] = "";
    ASSERT_NE(kv_Dde().ClipboardFormatIds[i], 0u) << expected[i - 1];
    GetClipboardFormatNameA(kv_Dde().ClipboardFormatIds[i], name, sizeof name);
    EXPECT_STREQ(name, expected[i - 1]);
  }
  // Registering a known name again returns its existing id, which is how a client in another
  // process arrives at the same number.
  EXPECT_EQ(RegisterClipboardFormatA("KORVEXBORDERS"), kv_Dde().ClipboardFormatIds[kFormatBorders]);
}

}  // namespace
