// Test fixture of the command words: the program's frame started in this process with its first document, and a
// conversation on slot 1 whose texts run through the interpreter.
#ifndef KORVEX_COMMANDWORDS_TESTS_WORDS_FIXTURE_H
#define KORVEX_COMMANDWORDS_TESTS_WORDS_FIXTURE_H

#include <string>
#include <vector>

#include "commands/conversation_slots.h"
#include "documents/plot_document.h"
#include "frame_fixture.h"

constexpr uint32_t kWordsConversation = 0x5150;
// The result words of a run: done and failed.
constexpr uint16_t kDone = 0x8000, kFailed = 0;

class WordsTest : public FrameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the text on the conversation; the result word.
  uint16_t Run(const std::string &text);
  // Opens a new document window with its number; the document gets the caption and, when given, a curve of three
  // points.
  int NewDocument(const char *caption, bool with_curve = true);
  // Gives document n one curve of three points.
  static void FillCurve(int n);
  // The document window's caption.
  static std::string WindowCaption(int n);

  static PlotDocument &Document(int n);
  static DdeConversationSlot &Slot();
  // Messages written to the program's error log and the platform's log since the test began.
  std::string Logs() const;
  // From now until the test ends the documents redrawn are kept in refreshed_, in order, and still redrawn.
  static void RecordRefreshes();
  static inline std::vector<int> refreshed_;

 private:
  static inline void (*frame_refresh_)(int) = nullptr;
};

#endif
