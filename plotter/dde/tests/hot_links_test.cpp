// Hot links against a small DDE spreadsheet in a second process: the link is made, follows the spreadsheet's
// change and ends with its conversation; links to services that do not run, and to unknown items, are refused.
#include <strings.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "dde/dde_names.h"
#include "dde/hot_links.h"
#include "dde/link_source.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/hot_link_table.h"
#include "preferences/preference_values.h"
#include "support/messages.h"
#include "server_fixture.h"

namespace {

// Makes real DDE links to a spreadsheet process and watches what they do to document 1. StartPeer
// hands that process two tables, the one a link reads first and the one that later comes as its
// change; SetSource fills the global link source, from which kv_PasteLink makes the link.
// PumpUntil then dispatches messages until the change, or the end of the conversation, shows in
// the document or the link table. The link table and the recent links in the preferences are
// global, so SetUp empties both and TearDown ends the links a test leaves behind.
class HotLinksTest : public DdeServerTest {
 protected:
  void SetUp() override {
    DdeServerTest::SetUp();
    kv_RegisterClipboardFormats();
    int result = 0;
    kv_AllocateCurves(1, 4, 16, result);
    ASSERT_EQ(result, 1);
    // Legends are blank-filled to their last byte, with no terminating null.
    for (auto &legend : doc().Legend) std::memset(legend, ' ', sizeof legend);
    kv_HotLinks().Count = 0;
    for (auto &entry : g_Preferences.Links) entry = DdeLink{};
  }
  void TearDown() override {
    // Links are numbered from 1, and ending one lowers Count, so the loop runs from the last link
    // down and never depends on an entry that has moved.
    for (int i = kv_HotLinks().Count; i >= 1; --i) {
      const uint32_t conversation = kv_HotLinks().Links[i].Conversation;
      DdeDisconnect(kv_HandleFrom<HCONV>(conversation));
      // DdeDisconnect notifies the partner, not the side that calls it, so the link's own entry is
      // removed by a direct call.
      kv_DdeDisconnectLink(kv_HandleFrom<HCONV>(conversation));
    }
    if (peer_.hProcess != nullptr) {
      // With its conversations ended, the peer gets 3 s to exit by itself and is then terminated,
      // so no test leaves a process behind.
      if (WaitForSingleObject(peer_.hProcess, 3000) != WAIT_OBJECT_0) TerminateProcess(peer_.hProcess, 1);
      CloseHandle(peer_.hProcess);
      CloseHandle(peer_.hThread);
    }
    DdeServerTest::TearDown();
  }
  static PlotDocument &doc() { return *g_DocTable[1]; }

  // Starts the spreadsheet with its two tables and waits (at most 10 s) until its service is registered.
  void StartPeer(const std::string &first, const std::string &second) {
    const std::string ready = home_ + "/ready", a = home_ + "/a.txt", b = home_ + "/b.txt";
    std::ofstream(a) << first;
    std::ofstream(b) << second;
    std::string line = std::string(KV_SHEET_PEER) + " Sheets " + ready + " " + a + " " + b;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    // A failing ASSERT here returns from StartPeer only; the calling test goes on.
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &peer_));
    const DWORD start = GetTickCount();
    while (access(ready.c_str(), F_OK) != 0 && GetTickCount() - start < 10000) Sleep(5);
    // Checked once more because the loop above also ends when the 10 s run out.
    ASSERT_EQ(access(ready.c_str(), F_OK), 0);
  }
  static void SetSource(const char *service, const char *topic, const char *item) {
    std::snprintf(kv_LinkSource().Service, sizeof kv_LinkSource().Service, "%s", service);
    std::snprintf(kv_LinkSource().Topic, sizeof kv_LinkSource().Topic, "%s", topic);
    std::snprintf(kv_LinkSource().Item, sizeof kv_LinkSource().Item, "%s", item);
    kv_LinkSource().Class[0] = '\0';
  }
  // Serves messages until the condition holds, at most the given time.
  template <class Condition>
  static bool PumpUntil(Condition done, DWORD limit) {
    const DWORD start = GetTickCount();
    // The tick difference is unsigned and so survives the counter's wrap: from 0xFFFFFFF0 to 0x10
    // it gives 32 ms. The condition runs many times and must have no side effects.
    while (!done() && GetTickCount() - start < limit) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      Sleep(1);
    }
    // Asked again after the loop, so a condition met in the last round still counts when the time
    // is up.
    return done();
  }

  // All zero until StartPeer has created the process, which is how TearDown knows whether there is
  // a peer to wait for.
  PROCESS_INFORMATION peer_{};
};

TEST_F(HotLinksTest, ALinkFollowsTheSpreadsheet) {
  // A curve already in the document: the linked ones come behind it.
  int status = 0;
  kv_AllocateCurves(1, 4, 16, status);
  doc().NumCurves = 1;
  doc().NumPoints[1] = 1;
  StartPeer("X\tA\tB\r\n1\t10\t20\r\n2\t11\t21\r\n", "X\tA\tB\r\n1\t30\t40\r\n2\t31\t41\r\n3\t32\t42\r\n");
  SetSource("Sheets", "Book1", "R1C1:R3C3");
  // The 2 means the link was made and is no curve count: links that bring a single curve return it
  // too, and a refused one returns 0.
  ASSERT_EQ(kv_PasteLink(kLinkCurves), 2);
  ASSERT_EQ(kv_HotLinks().Count, 1);
  EXPECT_EQ(kv_HotLinks().Links[1].Document, 1);
  EXPECT_EQ(kv_HotLinks().Links[1].FirstCurve, 2);
  EXPECT_EQ(kv_HotLinks().Links[1].LastCurve, 3);
  ASSERT_EQ(doc().NumCurves, 3);
  // The point comes first, then the curve: point 2 of curve 3 is row 2 of column B, 21.
  EXPECT_EQ(kv_Y(doc(), 2, 3), 21.0);
  EXPECT_STREQ(g_Preferences.Links[0].Service, "Sheets");  // kept in the preferences' [Links]

  // A curve pasted behind the linked ones meanwhile stays through the update.
  doc().NumCurves = 4;
  doc().NumPoints[4] = 1;
  kv_Y(doc(), 1, 4) = 99.0;
  // The first table has two rows and the second three, so the point count of curve 2 tells that
  // the change has arrived.
  ASSERT_TRUE(PumpUntil([] { return doc().NumPoints[2] == 3; }, 10000));
  EXPECT_EQ(kv_Y(doc(), 3, 2), 32.0);
  EXPECT_EQ(kv_Y(doc(), 3, 3), 42.0);
  EXPECT_EQ(doc().NumCurves, 4);
  EXPECT_EQ(kv_Y(doc(), 1, 4), 99.0);
  EXPECT_EQ(doc().AdviseCurveChanged[2], 1);

  // The spreadsheet goes: the link ends with its conversation.
  TerminateProcess(peer_.hProcess, 0);
  // The end of the conversation also arrives through messages, so the count drops only while they
  // are dispatched.
  ASSERT_TRUE(PumpUntil([] { return kv_HotLinks().Count == 0; }, 10000));
}

TEST_F(HotLinksTest, AnUpdateIsCheckedAgainstTheScaleWithoutABox) {
  StartPeer("X\tA\r\n1\t10\r\n2\t11\r\n", "X\tA\r\n1\t-5\r\n2\t11\r\n");
  SetSource("Sheets", "Book1", "R1C1:R3C3");
  doc().ScaleType = 2;  // logarithmic Y
  // The first table holds 10 and 11, which a logarithmic scale can show, so the link itself leaves
  // the scale alone.
  ASSERT_EQ(kv_PasteLink(kLinkCurves), 2);
  EXPECT_EQ(doc().ScaleType, 2);
  ASSERT_TRUE(PumpUntil([] { return kv_Y(doc(), 1, 1) == -5.0; }, 10000));
  // The -5 of the second table cannot stand on a logarithmic axis: the value is kept, the scale
  // goes from 2 to 1, and the message is written to the error log only.
  EXPECT_EQ(doc().ScaleType, 1);
  EXPECT_EQ(doc().ExtentsState, 0);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_NE(ReadFileText(g_ErrorLogPath).find("You cannot plot negative values on a log scale."), std::string::npos);
}

TEST_F(HotLinksTest, AnUnreadableUpdateOfNodesKeepsTheNodes) {
  StartPeer("0,0,1\r\n1,0,2\r\n0,1,3\r\n", "0,0,1\r\n1,0,2\r\n5/77/3,0,0\r\n");
  SetSource("Sheets", "Book1", "R1C1:R3C3");
  ASSERT_EQ(kv_PasteLink(kLinkNodes), 2);
  EXPECT_EQ(doc().DocumentKind, kKindScattered);
  ASSERT_EQ(doc().NumNodes, 3);
  ASSERT_EQ(doc().NumCurves, 1);
  // Three nodes of three values each make nine numbers, copied before the change arrives.
  const std::vector<double> nodes(doc().PointData.get(), doc().PointData + 9);
  // The third line of the second table, "5/77/3,0,0", cannot be read. The wait is on the curve
  // going away, because the nodes stay as they are and would not show that the update was handled.
  ASSERT_TRUE(PumpUntil([] { return doc().NumCurves == 0; }, 10000));
  EXPECT_EQ(doc().NumNodes, 3);
  EXPECT_EQ(std::vector<double>(doc().PointData.get(), doc().PointData + 9), nodes);
}

TEST_F(HotLinksTest, ACaptionMarksTheLinkUntilItsLastLinkEnds) {
  StartPeer("1,2\r\n2,3\r\n", "1,2\r\n2,3\r\n");
  SetSource("Sheets", "/data/Book1", "R1C1:R3C3");
  // The topic "/data/Book1" is not served; the peer knows only "Book1".
  EXPECT_EQ(kv_PasteLink(kLinkCurves), 0);
  EXPECT_EQ(boxes_.back(), "Cannot connect with service: Sheets, topic: /data/Book1");
  // Here the topic is served but the item is not, so the conversation is opened and the refusal
  // names the item; no link may stay in the table.
  SetSource("Sheets", "Book1", "R9C9");
  EXPECT_EQ(kv_PasteLink(kLinkCurves), 0);
  EXPECT_EQ(boxes_.back(), "Invalid item R9C9.");
  EXPECT_EQ(kv_HotLinks().Count, 0);
  SetSource("Sheets", "Book1", "R1C1:R3C3");
  ASSERT_EQ(kv_PasteLink(kLinkCurves), 2);
  // The caption is the topic with the marker added; ending the document's last link takes the
  // marker off again.
  EXPECT_STREQ(doc().FileTitle, "Book1(Link)");
  kv_DdeDisconnectLink(kv_HandleFrom<HCONV>(kv_HotLinks().Links[1].Conversation));
  EXPECT_EQ(kv_HotLinks().Count, 0);
  EXPECT_STREQ(doc().FileTitle, "Book1");
}

TEST_F(HotLinksTest, AServiceThatDoesNotRunIsLaunchedOnlyFromTheRegistry) {
  SetSource("Nowhere", "Book1", "A1");
  // The hook is a lambda without captures, so what it shares with the test has to be static; a
  // static also outlives the test, hence the clear.
  static int answer = IDNO;
  static std::vector<std::string> asked;
  asked.clear();
  winport_set_message_box_hook(
      [](const WINPORT_MESSAGEBOX *box, void *) {
        asked.push_back(box->text);
        return (box->type & MB_YESNO) == MB_YESNO ? answer : 0;
      },
      nullptr);
  EXPECT_EQ(kv_PasteLink(kLinkCurves), 0);
  EXPECT_EQ(asked, std::vector<std::string>{
                       "Cannot connect with service: Nowhere. Do you want Korvex to attempt to launch this service?"});
  answer = IDYES;
  EXPECT_EQ(kv_PasteLink(kLinkCurves), 0);
  // One question from the refused attempt, then a second question and the failed registry lookup
  // from the accepted one.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked.back(), "Cannot find path to server application with service: Nowhere in the registry.");
  EXPECT_EQ(doc().NumCurves, 0);
  EXPECT_EQ(kv_HotLinks().Count, 0);
}

TEST(RecentLinks, AMadeLinkMovesToTheTopAndTheTwentiethDrops) {
  for (auto &entry : g_Preferences.Links) entry = DdeLink{};
  for (int i = 1; i <= 21; ++i) {
    std::snprintf(kv_LinkSource().Service, sizeof kv_LinkSource().Service, "S%d", i);
    std::snprintf(kv_LinkSource().Topic, sizeof kv_LinkSource().Topic, "T");
    std::snprintf(kv_LinkSource().Item, sizeof kv_LinkSource().Item, "I");
    kv_RememberRecentLink();
  }
  EXPECT_STREQ(g_Preferences.Links[0].Service, "S21");
  // The newest link goes to index 0, so Si ends at index 21 - i: S21 at 0 and S2 at 19.
  EXPECT_STREQ(g_Preferences.Links[19].Service, "S2");
  std::snprintf(kv_LinkSource().Service, sizeof kv_LinkSource().Service, "s10");
  kv_RememberRecentLink();
  // "s10" matches S10 in any letter case. The old entry leaves index 11, the new spelling goes on
  // top and S21 moves down to 1, so the count below finds one entry, not two.
  EXPECT_STREQ(g_Preferences.Links[0].Service, "s10");
  EXPECT_STREQ(g_Preferences.Links[1].Service, "S21");
  int tens = 0;
  for (const DdeLink &link : g_Preferences.Links) tens += strcasecmp(link.Service, "S10") == 0;
  EXPECT_EQ(tens, 1);
}

}  // namespace

namespace {

// Paste Link reads the linked text by the document's kind: operation 1 for grids and scattered points, 5 for XYZ
// data sets, 9 for XYZV points, 13 for XYZV data sets, 0 (curves) for every other kind.
TEST(LinkKindFlags, TheLinkedTextIsReadAsTheKindHoldsItsData) {
  // Pairs of kind and operation; -1 checks that a number that is no kind is read as curves too.
  const int operations[][2] = {{0, 0}, {3, 1}, {4, 1}, {5, 0}, {6, 0}, {7, 5}, {8, 9}, {9, 13}, {-1, 0}};
  for (const auto &[kind, operation] : operations) EXPECT_EQ(kv_LinkKindFlags(kind), operation) << "kind " << kind;
}

}  // namespace
