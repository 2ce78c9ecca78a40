// The documents of hidden plots whose conversation ends without closing them: closed by the server, once no
// transaction is served and no command waits in the loop; the documents of shown plots stay.
#include <string>
#include <vector>

#include "commands/active_document.h"
#include "commands/conversation_slots.h"
#include "dde/dde_names.h"
#include "dde/dde_server.h"
#include "dde/hidden_plots.h"
#include "dde/plot_intake.h"
#include "dde/request_replies.h"
#include "documents/document_request.h"
#include "documents/document_table.h"
#include "plot_record_builder.h"
#include "server_fixture.h"
#include "support/loop_hold.h"

namespace {

constexpr uint32_t kFirst = 0x61, kSecond = 0x62;
constexpr char kDocumentClass[] = "KvHiddenPlotsDocument";

std::vector<int> closed;  // the documents whose window got WM_CLOSE, in order

// A document window that closes as the frame's does: the document is released and the conversations bound to it
// are ended.
LRESULT CALLBACK DocumentWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_CLOSE) return DefWindowProcA(window, message, wparam, lparam);
  for (int n = 1; n <= kMaxDocuments; ++n) {
    if (g_DocumentWindows[n] != window) continue;
    closed.push_back(n);
    kv_OpenDocumentSlot(kSlotCloseAlways, n);
    kv_DdeEndConversationsOf(n, false);
    g_DocumentWindows[n] = nullptr;
  }
  DestroyWindow(window);
  return 0;
}

HWND MakeDocumentWindow(int) {
  return CreateWindowExA(0, kDocumentClass, "doc", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

class HiddenPlotsTest : public DdeServerTest {
 protected:
  void SetUp() override {
    DdeServerTest::SetUp();
    const WNDCLASSA type{0, DocumentWindowProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, kDocumentClass};
    RegisterClassA(&type);
    g_CreateDocumentWindowRoutine = MakeDocumentWindow;
    g_DocumentWindows[1] = MakeDocumentWindow(1);
    g_DocTable[1]->NumCurves = 1;  // in use: every plot here makes a new document
    g_LoopReleasedRoutine = kv_DdeServeWaiting;
    closed.clear();
  }
  void TearDown() override {
    kv_ForgetHiddenPlots(0, true);
    kv_Dde().Busy = 0;
    g_LoopReleasedRoutine = nullptr;
    g_CreateDocumentWindowRoutine = nullptr;
    for (HWND &w : g_DocumentWindows) {
      if (w != nullptr) DestroyWindow(w);
      w = nullptr;
    }
    DdeServerTest::TearDown();
  }

  // A plot of one curve on the conversation, hidden or shown; the document it made, 0 when refused.
  static int Plot(uint32_t conversation, bool hidden) {
    PlotRecordShape s;
    s.np = {2};
    s.values = {0, 1, 2, 3};
    s.hide = hidden;
    const std::vector<uint8_t> bytes = BuildPlotRecord(s);
    return kv_TakePlotRecord(conversation, bytes.data(), bytes.size(), 1, s.version) == kResultDone ? g_ActiveDocument
                                                                                                    : 0;
  }
  static void End(uint32_t conversation) {
    kv_DdeServerCallback(XTYP_DISCONNECT, 0, kv_HandleFrom<HCONV>(conversation), nullptr, nullptr, nullptr, 0, 0);
  }
};

TEST_F(HiddenPlotsTest, AnEndedConversationLeavesNoHiddenPlotAndEveryShownPlot) {
  const int shown = Plot(kFirst, false), hidden = Plot(kFirst, true), other = Plot(kSecond, true);
  ASSERT_GT(shown, 1);
  ASSERT_GT(hidden, shown);
  ASSERT_GT(other, hidden);
  End(kFirst);
  EXPECT_EQ(closed, std::vector<int>{hidden});
  EXPECT_NE(kv_Document(shown), nullptr);
  EXPECT_NE(kv_Document(other), nullptr);  // another conversation's hidden plot stays while it goes on
  End(kSecond);
  EXPECT_EQ(closed, (std::vector<int>{hidden, other}));
}

// A hidden plot the client closed in time is gone; the document that takes its number next is another client's.
TEST_F(HiddenPlotsTest, AClosedHiddenPlotsNumberTakenAgainIsNotClosedWithItsFirstConversation) {
  const int first = Plot(kFirst, true);
  ASSERT_GT(first, 1);
  kv_CloseWithoutPrompt(first);
  ASSERT_EQ(kv_Document(first), nullptr);
  ASSERT_EQ(Plot(kSecond, true), first);
  End(kFirst);
  EXPECT_EQ(closed, std::vector<int>{first});  // the client's own close only
  End(kSecond);
  EXPECT_EQ(closed, (std::vector<int>{first, first}));
}

// A conversation that ends while a transaction is served, or while a command waits in the loop, has its hidden plot
// closed once that has ended, not under the work in progress.
TEST_F(HiddenPlotsTest, AHiddenPlotLeftWhileTheServerWorksIsClosedAfterward) {
  const int served = Plot(kFirst, true);
  ASSERT_GT(served, 1);
  kv_Dde().Busy = 1;
  End(kFirst);
  EXPECT_TRUE(closed.empty());
  kv_DdeEndBusy();
  EXPECT_EQ(closed, std::vector<int>{served});

  const int waited = Plot(kSecond, true);
  ASSERT_GT(waited, 1);
  {
    const LoopHold hold(false);
    End(kSecond);
    EXPECT_EQ(closed, std::vector<int>{served});
  }
  EXPECT_EQ(closed, (std::vector<int>{served, waited}));
}

}  // namespace
