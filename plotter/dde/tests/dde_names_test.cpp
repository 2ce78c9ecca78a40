// The lookups from a transaction's string handles to the server's topics, items, documents and curves.
#include <string>
#include <vector>

#include "commands/conversation_slots.h"
#include "dde/dde_names.h"
#include "dde/topic_handles.h"
#include "documents/plot_document.h"
#include "server_fixture.h"

namespace {

class DdeNamesTest : public DdeServerTest {
 protected:
  HSZ Name(const char *text) {
    HSZ h = DdeCreateStringHandleA(g_DdeInstance, text, CP_WINANSI);
    made_.push_back(h);
    return h;
  }
  void TearDown() override {
    for (HSZ h : made_) DdeFreeStringHandle(g_DdeInstance, h);
    DdeServerTest::TearDown();
  }
  std::vector<HSZ> made_;
};

TEST_F(DdeNamesTest, ItemsAreFoundByNameAndCurveItemsByTheirDigits) {
  const struct {
    const char *name;
    uint32_t expected;
  } cases[] = {
      {"Topics", g_DdeItemHandles[kItemTopics]},
      {"decimalsymbol", g_DdeItemHandles[kItemDecimalSymbol]},  // names compare without case
      {"PlotMetricsEx", g_DdeItemHandles[kItemPlotMetricsEx]},
      {"curve005", g_DdeCurveItems[5]},   // items 1..32 compare by name
      {"Curve050", g_DdeCurveItems[50]},  // the others by their digits
      {"Curve0100", g_DdeCurveItems[100]},
      {"Curve7", g_DdeCurveItems[7]},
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
  const struct {
    const char *name;
    int expected;
  } cases[] = {{"Curve001", 1}, {"Curve250", 250}, {"Curve99999999999999999999", 2147483647},
               {"Curve", 0},    {"Curve1a", 0},    {"Picture", 0}};
  for (const auto &c : cases) EXPECT_EQ(kv_DdeItemCurve(Name(c.name)), c.expected) << c.name;
  EXPECT_EQ(kv_DdeItemCurve(kv_HandleFrom<HSZ>(g_DdeCurveItems[42])), 42);  // the server's own item
}

TEST_F(DdeNamesTest, TopicsAreFoundByNameAndDocumentsByHandle) {
  EXPECT_EQ(kv_DdeFindTopicHandle(Name("xyplot")), g_DdeTopicHandles[2]);
  EXPECT_EQ(kv_DdeFindTopicHandle(Name("SYSTEM")), g_DdeTopicHandles[1]);
  EXPECT_EQ(kv_DdeFindTopicHandle(Name("Doc<3>")), 0u);  // no such document topic yet
  g_DdeTopicHandles[3 + 2] = HandleToUlong(Name("results.grf"));
  g_DdeTopicHandles[3 + 34] = HandleToUlong(Name("Doc<3>"));
  EXPECT_EQ(kv_DdeFindTopicHandle(Name("doc<3>")), g_DdeTopicHandles[37]);
  EXPECT_EQ(kv_DdeTopicDocument(kv_HandleFrom<HSZ>(g_DdeTopicHandles[5])), 3);
  EXPECT_EQ(kv_DdeTopicDocument(kv_HandleFrom<HSZ>(g_DdeTopicHandles[37])), 3);
  EXPECT_EQ(kv_DdeTopicDocument(kv_HandleFrom<HSZ>(g_DdeTopicHandles[2])), 0);
  g_DdeTopicHandles[5] = g_DdeTopicHandles[37] = 0;  // the fixture frees the handles it made
}

TEST_F(DdeNamesTest, ConversationDocumentComesFromItsSlot) {
  g_ConversationSlots[7].Conversation = 0x1234;
  g_ConversationSlots[7].Document = 4;
  EXPECT_EQ(kv_DdeConversationDocument(kv_HandleFrom<HCONV>(0x1234)), 4);
  EXPECT_EQ(kv_DdeConversationDocument(kv_HandleFrom<HCONV>(0x1235)), 0);
  g_ConversationSlots[7] = {};
}

TEST_F(DdeNamesTest, FormatsAreRegisteredInOrderUnderTheirNames) {
  const char *expected[] = {"KORVEX",        "KORVEXW", "KORVEX8", "KORVEXADDDATA", "KORVEXADDDATA8",
                            "KORVEXBORDERS", "Biff4",   "Biff5",   "Link",          "ObjectLink",
                            "XlTable",       "HTML",    "Binary"};
  kv_RegisterClipboardFormats();
  for (int i = 1; i <= kClipboardFormats; ++i) {
    char name[64] = "";
    ASSERT_NE(g_ClipboardFormatIds[i], 0u) << expected[i - 1];
    GetClipboardFormatNameA(g_ClipboardFormatIds[i], name, sizeof name);
    EXPECT_STREQ(name, expected[i - 1]);
  }
  EXPECT_EQ(RegisterClipboardFormatA("KORVEXBORDERS"), g_ClipboardFormatIds[kFormatBorders]);
}

}  // namespace
