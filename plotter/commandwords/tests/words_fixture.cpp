/*
 * Runs command texts through the interpreter inside a started frame. SetUp fills document 1 with a
 * curve and opens the conversation on slot 1 that Run uses, and TearDown puts back the refresh
 * routine if a test had it recorded.
 */
#include "words_fixture.h"

#include "commands/conversation_slots.h"
#include "commands/execute_commands.h"
#include "dde/document_caption.h"
#include "documents/data_blocks.h"
#include "commands/active_document.h"
#include "documents/document_table.h"
#include "support/document_refresh.h"
#include "support/messages.h"

void WordsTest::SetUp() {
  FrameTest::SetUp();
  // A fatal failure in the base SetUp returns only from that function, so it has to be checked
  // before the document is used.
  if (HasFatalFailure()) return;
  FillCurve(1);
  kv_StartConversationSlot(g_ConversationSlots[1], kWordsConversation, 1);
}

void WordsTest::TearDown() {
  if (frame_refresh_ != nullptr) g_RefreshDocumentRoutine = frame_refresh_, frame_refresh_ = nullptr;
  FrameTest::TearDown();
}

void WordsTest::RecordRefreshes() {
  // Call this at most once per test: a second call would save the recording lambda as the
  // original, and it would then call itself without end.
  frame_refresh_ = g_RefreshDocumentRoutine;
  g_RefreshDocumentRoutine = [](int n) {
    refreshed_.push_back(n);
    frame_refresh_(n);
  };
  refreshed_.clear();
}

uint16_t WordsTest::Run(const std::string &text) {
  // A value that is neither kDone nor kFailed, so a result left unwritten shows up.
  uint16_t result = 0x1111;
  // The length passed counts the terminating NUL.
  kv_ExecuteCommands(kWordsConversation, text.c_str(), static_cast<int32_t>(text.size()) + 1, result);
  Pump();
  return result;
}

int WordsTest::NewDocument(const char *caption, bool with_curve) {
  const int n = kv_GetOrCreateActiveDocument(g_DefaultCurveCapacity, g_DefaultCurvePoints) & 0xFFFF;
  if (n == 0) return 0;
  if (with_curve) FillCurve(n);
  kv_SetDocumentCaption(n, caption);
  return n;
}

void WordsTest::FillCurve(int n) {
  PlotDocument &d = Document(n);
  for (int i = 1; i <= 3; ++i) {
    kv_X(d, i, 1) = i;
    kv_Y(d, i, 1) = 2.0 * i;
  }
  d.NumPoints[1] = 3;
  d.NumCurves = 1;
}

std::string WordsTest::WindowCaption(int n) {
  char text[256] = "";
  GetWindowTextA(g_DocumentWindows[n], text, sizeof text);
  return text;
}

PlotDocument &WordsTest::Document(int n) { return *kv_Document(n); }

DdeConversationSlot &WordsTest::Slot() { return g_ConversationSlots[1]; }

std::string WordsTest::Logs() const { return ReadFileText(g_ErrorLogPath) + LayerLog(); }
