// The run of command texts: case and blank rules, quotes, bracket checks, length limits, the slot rules, error
// modes and the end-of-run redraw.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "program_fixture.h"
#include "support/command_mode.h"
#include "commands/command_table.h"
#include "commands/command_text.h"
#include "commands/debug_trace.h"
#include "commands/execute_commands.h"
#include "commands/list_reader.h"
#include "commands/conversation_slots.h"
#include "documents/document_table.h"

namespace {

// Global because SeeFrame, a plain handler function, has no fixture to reach it through;
// FrameCommandsTest creates and destroys the window.
HWND test_frame = nullptr;  // the frame window these tests stand in

}  // namespace

namespace {

constexpr char kErrorCaption[] = "Error processing this command:";

// The handlers below are plain functions without access to the fixture, so they record into these
// globals, which ExecuteCommandsTest::SetUp resets before each test.
std::vector<std::string> quoted_texts;
std::vector<double> xy_values;
// -1 until RecordXY runs, which tells "never ran" from either real mode.
int mode_during_run = -1;

// Caption("text"): records the quoted text as the working copy holds it.
CommandOutcome RecordCaption(CommandRun &run, const CommandWord &word) {
  // The matched prefix reaches past the opening quote, so the first character after it is the
  // first of the text.
  const int32_t first = run.position + static_cast<int32_t>(word.prefix_length);
  const int32_t close = kv_QuotedArgumentEnd(run, first);
  if (close < 0) return CommandOutcome::kFailed;
  quoted_texts.emplace_back(g_CommandText + first, g_CommandText + close);
  // close is the index of the closing quote; the command goes on one character later.
  kv_EndCommand(run, close + 1);
  return CommandOutcome::kDone;
}

// XY(x,y): reads two reals and marks the document for redraw.
CommandOutcome RecordXY(CommandRun &run, const CommandWord &word) {
  int32_t close = 0;
  double x = 0.0, y = 0.0;
  if (!kv_ReadArgumentList(run, word, {x, y}, close)) return CommandOutcome::kFailed;
  xy_values.push_back(x);
  xy_values.push_back(y);
  mode_during_run = g_CommandMode;
  // This flag is what asks for the redraw at the end of the run. A command that leaves it alone,
  // as the diagnostic word does, causes none.
  run.changed = true;
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

// PostponeRedraw(): what the real word does to the slot.
CommandOutcome Postpone(CommandRun &run, const CommandWord &word) {
  run.slot->RedrawPostponed = 1;
  // For a word without arguments the matched prefix covers the parentheses too, so the index of
  // its last character is the one to end the command at.
  kv_EndCommand(run, run.position + static_cast<int32_t>(word.prefix_length) - 1);
  return CommandOutcome::kDone;
}

// FileClose(): leaves the slot without a document, as closing the last window does.
CommandOutcome LeaveWithoutDocument(CommandRun &run, const CommandWord &word) {
  run.slot->Document = 0;
  // Set on purpose although the document is gone: the missing redraw must come from the empty slot
  // and not from a run that changed nothing.
  run.changed = true;
  kv_EndCommand(run, run.position + static_cast<int32_t>(word.prefix_length) - 1);
  return CommandOutcome::kDone;
}

// Repaint(): runs a nested text while this one runs.
uint16_t nested_result = 0;
CommandOutcome RunNested(CommandRun &run, const CommandWord &word) {
  // The length 10 is the nine characters and their NUL.
  kv_ExecuteCommands(kTestConversation, "[aaaaa()]", 10, nested_result);
  kv_EndCommand(run, run.position + static_cast<int32_t>(word.prefix_length) - 1);
  return CommandOutcome::kDone;
}

class ExecuteCommandsTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    quoted_texts.clear();
    xy_values.clear();
    mode_during_run = -1;
    Install("Caption", RecordCaption);
    Install("XY", RecordXY);
  }

  // Each run of the word aaaaa leaves one box with the caption "ports", so this count tells how
  // many of a text's commands ran before it stopped.
  int PortsBoxes() const {
    int n = 0;
    for (const RecordedBox &box : boxes_) n += box.caption == "ports";
    return n;
  }
};

struct TextCase {
  const char *text;
  uint16_t result;
  int ports_boxes;     // diagnostic words that ran
  const char *report;  // caption of the report, or nullptr for none
};

// Blanks may stand between commands, around the word and inside its parentheses, but a line feed
// or tab between commands is an error. Commands run one after the other and are not undone: in the
// text with nosuchword the first aaaaa has already run when the result becomes 0, and the last
// never runs. An empty or blank text also gives 0, but without a report.
TEST_F(ExecuteCommandsTest, CaseBlanksAndSeparatorsTable) {
  const TextCase cases[] = {
      {"[aaaaa()]", 0x8000, 1, nullptr},
      {"[AAAAA()]", 0x8000, 1, nullptr},
      {"[ AaAaA ( ) ]", 0x8000, 1, nullptr},
      {"   [aaaaa()]    [aaaaa()]  ", 0x8000, 2, nullptr},
      {"[aaaaa()]\n[aaaaa()]", 0, 1, kErrorCaption},
      {"[aaaaa()]\t[aaaaa()]", 0, 1, kErrorCaption},
      {"aaaaa()]", 0, 0, kErrorCaption},
      {"[aaaaa()][nosuchword()][aaaaa()]", 0, 1, kErrorCaption},
      {"[aaaaa(1)]", 0, 0, kErrorCaption},
      {"[aaaaa()", 0, 0, kErrorCaption},
      {"[aaaaa()]]", 0, 1, kErrorCaption},
      {"", 0, 0, nullptr},
      {"      ", 0, 0, nullptr},
  };
  for (const TextCase &c : cases) {
    SCOPED_TRACE(c.text);
    boxes_.clear();
    EXPECT_EQ(Run(c.text), c.result);
    EXPECT_EQ(PortsBoxes(), c.ports_boxes);
    // Only the last box can be the report, since commands that ran before the error have already
    // left their "ports" boxes in front of it.
    const bool reported = !boxes_.empty() && boxes_.back().caption != "ports";
    EXPECT_EQ(reported, c.report != nullptr);
    if (c.report != nullptr && reported) {
      EXPECT_EQ(boxes_.back().caption, c.report);
      EXPECT_EQ(boxes_.back().text, c.text);  // the whole text as received
      EXPECT_EQ(boxes_.back().type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    }
    EXPECT_EQ(g_CommandMode, 0);
  }
}

TEST_F(ExecuteCommandsTest, QuotedArgumentsKeepTheirCaseAndBlanks) {
  // The blanks between the parentheses and the quotes are dropped, while the two blanks inside the
  // text must survive.
  EXPECT_EQ(Run("[CAPTION( \"Mixed Case  Text\" )]"), 0x8000);
  ASSERT_EQ(quoted_texts.size(), 1u);
  EXPECT_EQ(quoted_texts[0], "Mixed Case  Text");
}

TEST_F(ExecuteCommandsTest, BracketsInsideQuotesDoNotCount) {
  // A "[" inside quotes still starts a stretch that is lower-cased up to the next "(".
  EXPECT_EQ(Run("[Caption(\"A[B]C(D\")][Caption(\"x)]y\")]"), 0x8000);
  ASSERT_EQ(quoted_texts.size(), 2u);
  EXPECT_EQ(quoted_texts[0], "A[b]c(D");
  // The ")]" inside the quotes ends neither the argument nor the command.
  EXPECT_EQ(quoted_texts[1], "x)]y");
  EXPECT_TRUE(boxes_.empty());
}

// The balance of the whole text is checked before its first command runs. That is why
// "[aaaaa()][aaaaa([)]" leaves no "ports" box although its first command is sound, unlike an
// unknown word, which is found only when the run reaches it. Parentheses inside quotes are left
// out of the count, so the Caption text passes.
TEST_F(ExecuteCommandsTest, UnbalancedTextsRunNothing) {
  const TextCase cases[] = {
      {"[aaaaa()][aaaaa([)]", 0, 0, "Unmatched brackets"},  {"[aaaaa()[aaaaa()]", 0, 0, "Unmatched brackets"},
      {"[aaaaa()][aaaaa(]", 0, 0, "Unmatched parentheses"}, {"[aaaaa()][XY(1,2]", 0, 0, "Unmatched parentheses"},
      {"[aaaaa())]", 0, 0, "Unmatched parentheses"},        {"[Caption(\"((\")][aaaaa()]", 0x8000, 1, nullptr},
  };
  for (const TextCase &c : cases) {
    SCOPED_TRACE(c.text);
    boxes_.clear();
    EXPECT_EQ(Run(c.text), c.result);
    EXPECT_EQ(PortsBoxes(), c.ports_boxes);
    if (c.report == nullptr) {
      EXPECT_EQ(boxes_.size(), static_cast<size_t>(c.ports_boxes));
      continue;
    }
    // The report must be the only box, which also shows that no diagnostic word ran.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, c.report);
    EXPECT_EQ(boxes_[0].text, c.text);
  }
  EXPECT_TRUE(xy_values.empty());
}

TEST_F(ExecuteCommandsTest, LengthLimits) {
  std::string text = "[XY(1,2)]";
  text.resize(kCommandTextSize - 1, ' ');  // 32,767 characters and the NUL: 32,768 bytes
  EXPECT_EQ(Run(text), 0x8000);
  EXPECT_EQ(xy_values.size(), 2u);

  xy_values.clear();
  // Opens the file afresh at each call, so it sees what the latest run added; a file that does not
  // exist yet reads as an empty string.
  const auto error_log = [this] {
    std::ifstream in(home_ + "/errlog.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(error_log(), "");
  // Refused with their reason in the error log.
  text.push_back(' ');  // 32,768 characters: 32,769 bytes with the NUL
  EXPECT_EQ(Run(text), 0);
  EXPECT_NE(error_log().find("Command text refused: it is longer than the 32768 bytes"), std::string::npos);
  // The text now has as many characters as the length given, so its NUL lies one byte beyond and
  // the size limit itself is not exceeded.
  EXPECT_EQ(RunBytes(text, kCommandTextSize), 0);  // no NUL within the length
  EXPECT_NE(error_log().find("Command text refused: no NUL ends it within the bytes sent"), std::string::npos);
  EXPECT_TRUE(xy_values.empty());
  EXPECT_TRUE(boxes_.empty());

  // A NUL beyond the given length: nothing runs.
  EXPECT_EQ(RunBytes("[XY(1,2)]", 9), 0);
  // A zero or negative length and a null text are refused with result 0, without a box.
  EXPECT_EQ(RunBytes("[XY(1,2)]", 0), 0);
  EXPECT_EQ(RunBytes("[XY(1,2)]", -5), 0);
  uint16_t result = 0x1111;
  kv_ExecuteCommands(kTestConversation, nullptr, 10, result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(xy_values.empty());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ExecuteCommandsTest, TextsUpToTheMaximumAreReadWhole) {
  // 3,276 commands in one text: every one runs.
  std::string text;
  while (text.size() + 10 < static_cast<size_t>(kCommandTextSize)) text += "[XY(1,2)]";
  EXPECT_EQ(Run(text), 0x8000);
  // Each command has 9 characters and records two values. The loop stops at 32,760 characters,
  // which makes 3,640 commands and 7,280 values.
  EXPECT_EQ(xy_values.size(), 2 * (text.size() / 9));
  // Thousands of changes still give a single redraw of document 1.
  EXPECT_EQ(refreshed_, std::vector<int>{1});
}

// The slot's mode decides where a failure is reported: 0 nowhere, 1 in a message box, 2 in the
// log. The result word is 0 in each of them, so a client learns of the failure even when the mode
// is silent.
TEST_F(ExecuteCommandsTest, ErrorModes) {
  const std::string text = "[NoSuchWord( 1 )]";
  Slot().ErrorMode = 0;
  EXPECT_EQ(Run(text), 0);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(LogText(), "");

  Slot().ErrorMode = 2;
  EXPECT_EQ(Run(text), 0);
  EXPECT_TRUE(boxes_.empty());
  // The log gets the text as it was received, case and blanks included, and no caption.
  EXPECT_EQ(LogText(), text + "\n");

  Slot().ErrorMode = 1;
  EXPECT_EQ(Run(text), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, kErrorCaption);
  EXPECT_EQ(boxes_[0].text, text);
}

TEST_F(ExecuteCommandsTest, BracketReportsFollowTheErrorMode) {
  Slot().ErrorMode = 2;
  EXPECT_EQ(Run("[aaaaa([)]"), 0);
  EXPECT_EQ(LogText(), "[aaaaa([)]\n");
  Slot().ErrorMode = 0;
  EXPECT_EQ(Run("[aaaaa(]"), 0);
  // Unchanged since the run before: mode 0 has added nothing to the line that mode 2 wrote.
  EXPECT_EQ(LogText(), "[aaaaa([)]\n");
  EXPECT_TRUE(boxes_.empty());
  Slot().ErrorMode = 1;
  EXPECT_EQ(Run("[aaaaa (] "), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Unmatched parentheses");
  EXPECT_EQ(boxes_[0].text, "[aaaaa (] ");  // the text as received, blanks kept
}

TEST_F(ExecuteCommandsTest, TraceWritesTheBodyAndALineFeedOnly) {
  for (int mode : {2, 0, 7}) kv_MacroDebugTrace(mode, "A caption", "line one\r\nline two");
  // Three calls leave a single copy, so of the modes 2, 0 and 7 just one writes to the log, and
  // the line break inside the body is kept as it was.
  EXPECT_EQ(LogText(), "line one\r\nline two\n");
  EXPECT_TRUE(boxes_.empty());
  kv_MacroDebugTrace(1, "A caption", "line one\r\nline two");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "A caption");
  EXPECT_EQ(boxes_[0].text, "line one\r\nline two");
  const std::string caption(200, 'c'), text(40000, 't');
  kv_MacroDebugTrace(1, caption.c_str(), text.c_str());
  ASSERT_EQ(boxes_.size(), 2u);
  // The caption is cut to its buffer size less one character for the NUL.
  EXPECT_EQ(boxes_[1].caption, caption.substr(0, kTraceCaptionSize - 1));
  // The box shows the start and the end of a long text.
  EXPECT_EQ(boxes_[1].text, std::string(200, 't') + "\n...\n" + std::string(200, 't'));
}

TEST_F(ExecuteCommandsTest, TheDiagnosticWordShowsThePrinterPortEntry) {
  // Provides the profile entry that the diagnostic word looks up; its value must appear in the box
  // unaltered.
  ASSERT_TRUE(WriteProfileStringA("printerports", "hp deskjet 5550 series", "USB001,15,45"));
  EXPECT_EQ(Run("[aaaaa()]"), 0x8000);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "ports");
  EXPECT_EQ(boxes_[0].text, "USB001,15,45");
  EXPECT_EQ(boxes_[0].type, static_cast<UINT>(MB_OK));
  EXPECT_TRUE(refreshed_.empty());
}

// ErrorMessages is in the word table but has no handler installed here. The run stops at it, so
// XY(3,4) records nothing. With error mode 0 the usual report is silent, so the name found in the
// log comes from a separate message.
TEST_F(ExecuteCommandsTest, UnbuiltWordsFailAndSayWhich) {
  Slot().ErrorMode = 0;
  EXPECT_EQ(Run("[XY(1,2)][ErrorMessages(2)][XY(3,4)]"), 0);
  EXPECT_EQ(xy_values, (std::vector<double>{1, 2}));
  EXPECT_NE(LogText().find("ErrorMessages"), std::string::npos);
  EXPECT_TRUE(refreshed_.empty());  // a failed run is not redrawn
}

TEST_F(ExecuteCommandsTest, OneRedrawAtTheEndOfASuccessfulRun) {
  EXPECT_EQ(Run("[XY(1,2)][XY(3,4)][XY(5,6)]"), 0x8000);
  EXPECT_EQ(refreshed_, std::vector<int>{1});
  // The command mode is 1 while handlers run and must be back at 0 once the run is over.
  EXPECT_EQ(mode_during_run, 1);
  EXPECT_EQ(g_CommandMode, 0);

  refreshed_.clear();
  EXPECT_EQ(Run("[aaaaa()]"), 0x8000);  // changes nothing: no redraw
  EXPECT_TRUE(refreshed_.empty());
}

// The postponement is kept in the conversation's slot and not in the run, so it outlasts the text
// that asked for it and also holds back the redraw of the next one.
TEST_F(ExecuteCommandsTest, PostponedRedrawSpansRuns) {
  Install("PostponeRedraw", Postpone);
  EXPECT_EQ(Run("[PostponeRedraw()][XY(1,2)]"), 0x8000);
  EXPECT_EQ(Run("[XY(3,4)]"), 0x8000);
  EXPECT_TRUE(refreshed_.empty());
  // Clearing the flag redraws nothing by itself; the single redraw expected below comes from the
  // run that follows.
  Slot().RedrawPostponed = 0;
  EXPECT_EQ(Run("[XY(3,4)]"), 0x8000);
  EXPECT_EQ(refreshed_, std::vector<int>{1});
}

TEST_F(ExecuteCommandsTest, ARunThatLeavesNoDocumentRedrawsNothing) {
  Install("FileClose", LeaveWithoutDocument);
  // The document was changed and the text succeeds, yet there is nothing left to redraw when the
  // run ends.
  EXPECT_EQ(Run("[XY(1,2)][FileClose()]"), 0x8000);
  EXPECT_TRUE(refreshed_.empty());
  EXPECT_EQ(Run("[XY(1,2)]"), 0);  // the slot has no document now
}

// A text that finds no slot, or a slot whose document is closed or 0, gets result 0 with no report
// and runs none of its commands.
TEST_F(ExecuteCommandsTest, SlotRules) {
  uint16_t result = 0x1111;
  kv_ExecuteCommands(0x9999, "[XY(1,2)]", 10, result);  // a conversation without a slot
  EXPECT_EQ(result, 0);

  Slot().Document = 7;  // closed since the slot was set: refused without touching it
  EXPECT_EQ(Run("[XY(1,2)]"), 0);
  Slot().Document = 0;
  EXPECT_EQ(Run("[XY(1,2)]"), 0);
  EXPECT_TRUE(xy_values.empty());
  EXPECT_TRUE(boxes_.empty());

  // The program's own conversation runs on the active document, with reports in message boxes.
  kv_ExecuteCommands(kProgramConversation, "[XY(5,6)][nosuchword()]", 24, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(xy_values, (std::vector<double>{5, 6}));
  // The test conversation's slot still has document 0 from above, so the document used here can
  // only come from the active one, which slot 0 has taken over.
  EXPECT_EQ(g_ConversationSlots[0].Document, 1);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, kErrorCaption);
}

TEST_F(ExecuteCommandsTest, ANestedRunIsAnsweredBusy) {
  Install("Repaint", RunNested);
  nested_result = 0x1111;
  EXPECT_EQ(Run("[Repaint()]"), 0x8000);
  // The inner call gets the busy word 0x4000 and its command does not run, while the outer run
  // goes on and still succeeds with 0x8000.
  EXPECT_EQ(nested_result, 0x4000);
  EXPECT_EQ(PortsBoxes(), 0);
}

LRESULT CALLBACK PlainWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

class FrameCommandsTest : public ExecuteCommandsTest {
 protected:
  void SetUp() override {
    ExecuteCommandsTest::SetUp();
    WNDCLASSA wc{};
    // The class stays registered for the life of the process, so only the first test registers it;
    // a second registration under the same name would fail.
    if (!GetClassInfoA(nullptr, "KvCommandTestFrame", &wc)) {
      wc.lpfnWndProc = PlainWindow;
      wc.lpszClassName = "KvCommandTestFrame";
      ASSERT_NE(RegisterClassA(&wc), 0);
    }
    test_frame = CreateWindowExA(0, "KvCommandTestFrame", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    ConnectTestFrame(test_frame);
    ASSERT_NE(test_frame, nullptr);
  }
  void TearDown() override {
    DestroyWindow(test_frame);
    test_frame = nullptr;
    // Passes on the null handle, so the program does not keep the handle of the destroyed window
    // for later tests.
    ConnectTestFrame(test_frame);
    ExecuteCommandsTest::TearDown();
  }
};

// Enable(0): the conversation takes the frame window over.
CommandOutcome TakeFrame(CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0, close = 0;
  if (!kv_ArgumentList(run, word.prefix_length, first, length, close)) return CommandOutcome::kFailed;
  // Marks the frame as taken over by this conversation. The handler checks that there is a proper
  // argument list but does not look at its value, so any argument has this effect.
  run.slot->ModalCheck = 0;
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

// Starts as true, so the test that expects false also fails when the handler never ran.
bool frame_enabled_in_run = true;
CommandOutcome SeeFrame(CommandRun &run, const CommandWord &word) {
  frame_enabled_in_run = IsWindowEnabled(test_frame);
  kv_EndCommand(run, run.position + static_cast<int32_t>(word.prefix_length) - 1);
  return CommandOutcome::kDone;
}

TEST_F(FrameCommandsTest, TheFrameIsLockedForTheRunAndGivenBack) {
  Install("WindowCascade", SeeFrame);
  EXPECT_EQ(Run("[WindowCascade()]"), 0x8000);
  EXPECT_FALSE(frame_enabled_in_run);
  EXPECT_TRUE(IsWindowEnabled(test_frame));
  // A run that fails halfway must enable the frame again too, or one bad command would leave the
  // window locked.
  EXPECT_EQ(Run("[WindowCascade()][nosuchword()]"), 0);
  EXPECT_TRUE(IsWindowEnabled(test_frame));
}

TEST_F(FrameCommandsTest, ADisabledFrameMakesTextsBusyUnlessTheConversationTookItOver) {
  EnableWindow(test_frame, FALSE);  // a modal dialog box is open
  // A frame disabled by someone else gives the busy word 0x4000 and not 0, so a client can tell
  // "try again" from a failed text. Nothing runs and nothing is reported.
  EXPECT_EQ(Run("[XY(1,2)]"), 0x4000);
  EXPECT_TRUE(xy_values.empty());
  EXPECT_TRUE(boxes_.empty());

  EnableWindow(test_frame, TRUE);
  Install("Enable", TakeFrame);
  EXPECT_EQ(Run("[Enable(0)]"), 0x8000);
  EXPECT_FALSE(IsWindowEnabled(test_frame));  // the conversation keeps the frame window disabled
  // The frame is just as disabled as in the busy case above; what lets this text run is that the
  // conversation itself took the frame over.
  EXPECT_EQ(Run("[XY(1,2)]"), 0x8000);
  EXPECT_FALSE(IsWindowEnabled(test_frame));
  EXPECT_EQ(xy_values.size(), 2u);
}

TEST(CommandTableTest, AHandlerForANameThatIsNoWordIsRefusedAndKept) {
  // The list of refused names is kept for the whole process and may hold entries already, so the
  // test looks at its growth.
  const size_t before = kv_UnknownHandlerNames().size();
  EXPECT_FALSE(kv_SetCommandHandler("Titel1", kv_UnavailableCommand));
  ASSERT_EQ(kv_UnknownHandlerNames().size(), before + 1);
  EXPECT_EQ(kv_UnknownHandlerNames().back(), "Titel1");
  // A null handler for a real word is accepted and adds no name to the list.
  EXPECT_TRUE(kv_SetCommandHandler("Title1", nullptr));
  EXPECT_EQ(kv_UnknownHandlerNames().size(), before + 1);
}

// As long as no prefix begins another, at most one word can match at a position and the order of
// the table does not matter. A new word that breaks this would make the result depend on which
// entry is tried first.
TEST(CommandTableTest, NoMatchedPrefixBeginsAnotherAndClientTextsFindTheirWords) {
  size_t count = 0;
  const CommandWord *words = kv_CommandWords(count);
  for (size_t i = 0; i < count; ++i) {
    EXPECT_EQ(std::strlen(words[i].prefix), words[i].prefix_length) << words[i].name;
    for (size_t j = 0; j < count; ++j) {
      if (i == j) continue;
      // Compares over the length of prefix i only. Since i and j both run through the whole table,
      // each pair is tested in both directions.
      EXPECT_NE(std::strncmp(words[i].prefix, words[j].prefix, words[i].prefix_length), 0)
          << words[i].prefix << " begins " << words[j].prefix;
    }
  }
  // The texts are chosen among words that resemble each other. FilePrint shows that the prefix
  // goes on into the argument: with a 1 and with a quoted string it is two different words.
  const std::pair<const char *, const char *> texts[] = {
      {"[Activate(3)]", "Activate"},
      {"[SelectCurve(2)][SetX(1.5)]", "SelectCurve"},
      {"[SetBitmapDims(640,480)]", "SetBitmapDims"},
      {"[FileClose()]", "FileClose"},
      {"[BringToTopAfterPlot(1)]", "BringToTopAfterPlot"},
      {"[Caption(\"Tavrin\")]", "Caption"},
      {"[DocMaximize()]", "DocMaximize"},
      {"[AppCaption(\"x\")]", "AppCaption"},
      {"[Title3(\"x\")]", "Title3"},
      {"[stat_Draw_Legend(1)]", "stat_Draw_Legend"},
      {"[stat_DrawLegend(1)]", "stat_DrawLegend"},
      {"[FilePrint(1)]", "FilePrint(1)"},
      {"[FilePrint(\"PDF\")]", "FilePrint(\"\")"},
      {"[FilePrintMultiple(\"PDF\",1,1)]", "FilePrintMultiple"},
      {"[XYXY(1,2,3)]", "XYXY"},
      {"[SetXY(1,2)]", "SetXY"},
      {"[TextNoteEx(\"a\",1,2)]", "TextNoteEx"},
  };
  for (const auto &[text, name] : texts) {
    SCOPED_TRACE(text);
    ASSERT_GT(kv_MakeWorkingCopy(text, static_cast<int32_t>(std::strlen(text)) + 1), 0);
    // The match reads the working copy just made and not the text passed in, so each text needs
    // its own copy first.
    const CommandWord *word = kv_MatchCommandWord(1);
    ASSERT_NE(word, nullptr);
    EXPECT_STREQ(word->name, name);
  }
  for (const char *text : {"[Title5(\"x\")]", "[DocFoo()]", "[stat_Nothing(1)]", "[Caption(1)]", "[FileNew(2)]"}) {
    ASSERT_GT(kv_MakeWorkingCopy(text, static_cast<int32_t>(std::strlen(text)) + 1), 0);
    // These come close to real words without being any. Caption(1) has a known name but lacks the
    // quote that belongs to its prefix.
    EXPECT_EQ(kv_MatchCommandWord(1), nullptr) << text;
  }
}

}  // namespace
