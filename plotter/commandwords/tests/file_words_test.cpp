// The file, print-setting and output-window words run through the interpreter on the program's own frame.
#include <cstring>
#include <string>

#include "commands/active_document.h"
#include "commands/conversation_slots.h"
#include "commands/execute_commands.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "plugins/plugin_table.h"
#include "printing/print_state.h"
#include "preferences/preference_values.h"
#include "support/frame_windows.h"
#include "support/window_calls.h"
#include "words_fixture.h"

namespace {

// Checks the command words that open, name, type, set up, print and close documents by running
// bracketed command text and comparing the returned result with the state left behind. Tests that
// use Run act through the fixture's conversation and read its Slot(); the close and exit tests use
// RunAsProgram and look at g_ConversationSlots[0] instead. The document table, plug-in counts,
// preferences and active window are globals that one command leaves for the next, so the
// table-driven tests set them again before each case. Documents are numbered from 1.
int OpenDocuments() {
  int count = 0;
  for (int n = 1; n <= kMaxDocuments; ++n) count += kv_WindowExists(g_DocumentWindows[n]) ? 1 : 0;
  return count;
}

// Runs the text as the program's own commands, on the active document.
uint16_t RunAsProgram(const std::string &text) {
  // The seed is neither kDone nor kFailed, so a run that leaves the result unwritten cannot pass
  // for either outcome.
  uint16_t result = 0x1111;
  // The length handed over includes the terminating zero, hence the + 1.
  kv_ExecuteCommands(kProgramConversation, text.c_str(), static_cast<int32_t>(text.size()) + 1, result);
  return result;
}

using FileWordsTest = WordsTest;

TEST_F(FileWordsTest, FileNewMakesADocumentOfEachKindAndTheConversationMovesToIt) {
  struct Case {
    const char *text;
    uint16_t result;
    // A kind of -1 marks the refused case, where the loop checks only that the conversation stayed
    // on document 1.
    int kind;
  } cases[] = {{"[FileNew()]", kDone, kKindXY},
               {"[FileNew(1)]", kDone, kKindOneD},
               {"[FileNew(3)]", kDone, kKindScattered},
               {"[FileNew(4)]", kDone, kKindXYZV},
               {"[FileNew(2)]", kFailed, -1}};
  for (const Case &c : cases) {
    // Document 1 holds a curve, so each word takes another document (a new one, or the empty one of the case
    // before).
    Slot().Document = 1;
    // Setting the slot does not change the active window, so document 1 is activated as well;
    // otherwise the case would start with the two disagreeing.
    SendMessageA(g_MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(g_DocumentWindows[1]), 0);
    EXPECT_EQ(Run(c.text), c.result) << c.text;
    if (c.kind < 0) {
      EXPECT_EQ(Slot().Document, 1) << c.text;
      continue;
    }
    EXPECT_NE(Slot().Document, 1) << c.text;
    const PlotDocument &d = Document(Slot().Document);
    EXPECT_EQ(Slot().Document, g_ActiveDocument) << c.text;
    EXPECT_EQ(Slot().Curve, 1) << c.text;
    EXPECT_EQ(d.DocumentKind, c.kind) << c.text;
    EXPECT_EQ(d.NumCurves, 0) << c.text;
    // These two kinds start with a light grey grid and with no curve or node storage set aside.
    if (c.kind == kKindScattered || c.kind == kKindXYZV) {
      EXPECT_EQ(d.GridColor, RGB(192, 192, 192)) << c.text;
      EXPECT_EQ(d.CurveCapacity, 0) << c.text;
      EXPECT_EQ(d.NumNodes, 0) << c.text;
    }
  }
}

TEST_F(FileWordsTest, FileNewExNamesTheDocumentAndActivatesItOnlyWhenAsked) {
  // The value after the name selects the kind and the last one asks for activation: with 0,0 the
  // conversation and the active document both stay at 1, while 1,1 further down moves both to
  // document 3.
  EXPECT_EQ(Run("[FileNewEx(\"Results\",0,0)]"), kDone);
  EXPECT_EQ(Slot().Document, 1);
  EXPECT_EQ(g_ActiveDocument, 1);
  ASSERT_TRUE(kv_WindowExists(g_DocumentWindows[2]));
  EXPECT_STREQ(Document(2).FileTitle, "Results");
  EXPECT_EQ(WindowCaption(2), "Results");
  EXPECT_EQ(Document(2).DocumentKind, kKindXY);

  FillCurve(2);  // an empty document would be taken again
  EXPECT_EQ(Run("[FileNewEx(\"Groups\",1,1)]"), kDone);
  ASSERT_EQ(Slot().Document, 3);
  EXPECT_EQ(g_ActiveDocument, 3);
  EXPECT_EQ(Document(3).DocumentKind, kKindOneD);

  // Failures after the document was opened leave it open.
  FillCurve(3);
  // An empty name, a missing activation value and a kind that is no number each fail only after
  // the window is open, so the count of open documents still rises by one.
  for (const char *text : {"[FileNewEx(\"\",0,1)]", "[FileNewEx(\"Half\",0)]", "[FileNewEx(\"Bad\",x,1)]"}) {
    const int before = OpenDocuments();
    EXPECT_EQ(Run(text), kFailed) << text;
    EXPECT_EQ(OpenDocuments(), before + 1) << text;
    // Without a curve the leftover document would be taken again by the next case, and before + 1
    // would no longer hold.
    FillCurve(g_ActiveDocument);
  }
}

TEST_F(FileWordsTest, FileCloseMovesToTheRemainingDocumentAndKeepsTheLastWindow) {
  const int second = NewDocument("Second");
  ASSERT_EQ(second, 2);
  Document(second).Changed = 1;
  EXPECT_EQ(RunAsProgram("[FileClose()]"), kDone);  // no save prompt although it changed
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(kv_WindowExists(g_DocumentWindows[second]));
  EXPECT_EQ(g_ConversationSlots[0].Document, 1);
  EXPECT_EQ(g_ActiveDocument, 1);
  // The last window stays, emptied for new data.
  EXPECT_EQ(RunAsProgram("[FileClose()]"), kDone);
  EXPECT_TRUE(kv_WindowExists(g_DocumentWindows[1]));
  EXPECT_EQ(Document(1).NumCurves, 0);
}

// A document window left behind the closed one, though none of them is shown, becomes the command's document.
TEST_F(FileWordsTest, FileCloseMovesToARemainingDocumentThatIsNotShown) {
  const int second = NewDocument("Second");
  ASSERT_EQ(second, 2);
  ShowWindow(g_DocumentWindows[1], SW_HIDE);
  // Title1 in the same run shows that commands after the close already act on the document the
  // conversation moved to.
  EXPECT_EQ(RunAsProgram("[FileClose()][Title1(\"left\")]"), kDone);
  EXPECT_FALSE(kv_WindowExists(g_DocumentWindows[second]));
  EXPECT_EQ(g_ConversationSlots[0].Document, 1);
  EXPECT_EQ(g_ActiveDocument, 1);
  const std::string title = Document(1).Title1;
  // For a title of blanks only, find_last_not_of gives npos, npos + 1 wraps to 0 and the result is
  // an empty string.
  EXPECT_EQ(title.substr(0, title.find_last_not_of(' ') + 1), "left");  // titles are kept filled with blanks
}

TEST_F(FileWordsTest, FileExitShutsTheProgramDownAndTheRunSucceeds) {
  // The unknown word would fail the run if it were reached; kDone and the absence of message boxes
  // show that the text after FileExit is dropped.
  EXPECT_EQ(RunAsProgram("[FileExit()][NoSuchWord()]"), kDone);
  EXPECT_FALSE(IsWindow(frame_));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(FileWordsTest, FileTypeChoosesAnImportPluginByItsWholeDescription) {
  const int former_count = kv_PluginTable().PluginCounts[kImportPlugins];
  // Two entries with descriptions are enough for the lookup, so no plug-in has to be loaded.
  kv_PluginTable().PluginCounts[kImportPlugins] = 2;
  std::strcpy(kv_PluginTable().Plugins[kImportPlugins][0].Description, "CSV import");
  std::strcpy(kv_PluginTable().Plugins[kImportPlugins][1].Description, "Touchstone");
  struct Case {
    const char *text;
    uint16_t result;
    // The plug-in number counts from 1 while the table index counts from 0: "Touchstone" sits at
    // index 1 and is expected as 2.
    int plugin;          // LastFileImportPlugin afterwards
    const char *report;  // the handler's own message; nullptr when there is none
  } cases[] = {
      {"[FileType(\"Touchstone\")]", kDone, 2, nullptr},
      {"[FileType(\"CSV import\")]", kDone, 1, nullptr},
      {"[FileType(\"csv import\")]", kFailed, 1, "No file import plugins with description \"csv import\""},
      {"[FileType(\"Touch\")]", kFailed, 1, "No file import plugins with description \"Touch\""},
  };
  for (const Case &c : cases) {
    boxes_.clear();
    Slot().FileType = 0;
    g_Preferences.LastFileType = 1;
    EXPECT_EQ(Run(c.text), c.result) << c.text;
    // This preference is not reset between cases. Both failing cases expect the 1 left by "CSV
    // import", so the order of the cases matters.
    EXPECT_EQ(g_Preferences.LastFileImportPlugin, c.plugin) << c.text;
    // A match by description stores type 12 in the preferences and in the slot; a failure leaves
    // the 1 and 0 set above.
    EXPECT_EQ(g_Preferences.LastFileType, c.result == kDone ? 12 : 1) << c.text;
    EXPECT_EQ(Slot().FileType, c.result == kDone ? 12 : 0) << c.text;
    // A failure shows two boxes, the handler's own message first and a further one after it, which
    // is why only boxes_[0] is compared.
    EXPECT_EQ(boxes_.size(), c.report != nullptr ? 2u : 0u) << c.text;
    if (c.report != nullptr && !boxes_.empty()) { EXPECT_EQ(boxes_[0], c.report) << c.text; }
  }
  // Restored because another test here expects the message that no import plug-ins are detected.
  kv_PluginTable().PluginCounts[kImportPlugins] = former_count;
}

TEST_F(FileWordsTest, AnEmptyPrinterNamePrintsOnTheDefaultPrinterAndKeepsTheNamedOne) {
  std::strcpy(kv_PrintState().PrinterName, "Lab printer");
  // Document 1 has no curves, so the Print command prints nothing.
  Document(1).NumCurves = 0;
  EXPECT_EQ(Run("[FilePrint(\"\")]"), kDone);
  EXPECT_STREQ(kv_PrintState().PrinterName, "Lab printer");
  // A name that is given replaces the stored printer and remains after the run, unlike the empty
  // name above.
  EXPECT_EQ(Run("[FilePrint(\"Office\")]"), kDone);
  EXPECT_STREQ(kv_PrintState().PrinterName, "Office");
}

TEST_F(FileWordsTest, SetFileNameAndFileTypeAndFileArrays) {
  EXPECT_EQ(Run("[SetFileName(\"C:\\data\\Run 1.grf\")]"), kDone);
  EXPECT_STREQ(Document(1).FileName, "C:\\data\\Run 1.grf");
  // The name must be a quoted, closed and non-empty string; each of these breaks one of the
  // conditions, and the name set before survives them all.
  for (const char *text : {"[SetFileName(\"\")]", "[SetFileName(run)]", "[SetFileName(\"open)]"})
    EXPECT_EQ(Run(text), kFailed) << text;
  EXPECT_STREQ(Document(1).FileName, "C:\\data\\Run 1.grf");

  EXPECT_EQ(Run("[FileType(15)]"), kDone);
  EXPECT_EQ(Slot().FileType, 15);
  EXPECT_EQ(g_Preferences.LastFileType, 15);
  boxes_.clear();
  EXPECT_EQ(Run("[FileType(\"CSV import\")]"), kFailed);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0], "No file import plugins detected.");
  // A numeric type has to be present and whole, and a refused one leaves the 15 in the slot.
  for (const char *text : {"[FileType()]", "[FileType(1.5)]"}) EXPECT_EQ(Run(text), kFailed) << text;
  EXPECT_EQ(Slot().FileType, 15);

  EXPECT_EQ(Run("[FileArrays(5,40)]"), kDone);
  EXPECT_EQ(Document(1).CurveCapacity, 5);
  EXPECT_EQ(Document(1).CurvePoints, 40);
  // The curve's third value is still 6 after the arrays are resized, so resizing carries the
  // existing data over.
  EXPECT_DOUBLE_EQ(kv_Y(Document(1), 3, 1), 6.0);
  EXPECT_EQ(Run("[FileArrays(5)]"), kFailed);
  // 500 times 536870912 is 268435456000 values, beyond any 32-bit count. The request is refused
  // and the arrays keep their size.
  EXPECT_EQ(Run("[FileArrays(500,536870912)]"), kFailed);
  EXPECT_EQ(Document(1).CurveCapacity, 5);
}

TEST_F(FileWordsTest, PageSetupAndPrintBordersReadValueByValue) {
  PlotDocument &d = Document(1);
  struct Case {
    const char *text;
    uint16_t result;
    // The word takes top, bottom, left, right, while Margins[1] to [4] hold left, top, right,
    // bottom. So 1,1.5,0.75,0.5 is expected here as 0.75, 1, 0.5, 1.5.
    double left, top, right, bottom;
    int orientation;
  } cases[] = {
      {"[FilePageSetup(1,1.5,0.75,0.5,2)]", kDone, 0.75, 1, 0.5, 1.5, 2},
      {"[FilePageSetup(2)]", kDone, 9, 2, 9, 9, 1},
      {"[FilePageSetup(1,,,,5)]", kDone, 9, 1, 9, 9, 1},
      {"[FilePageSetup(1,x)]", kFailed, 9, 1, 9, 9, 1},
      {"[FilePageSetup()]", kFailed, 9, 9, 9, 9, 1},
  };
  for (const Case &c : cases) {
    // 9 marks a margin the command did not touch, which is how blank and omitted values are told
    // from stored ones.
    for (int k = 1; k <= 4; ++k) d.Margins[k] = 9;
    d.UseMargins = 0;
    g_PrintOrientation = 1;
    EXPECT_EQ(Run(c.text), c.result) << c.text;
    EXPECT_DOUBLE_EQ(d.Margins[1], c.left) << c.text;
    EXPECT_DOUBLE_EQ(d.Margins[2], c.top) << c.text;
    EXPECT_DOUBLE_EQ(d.Margins[3], c.right) << c.text;
    EXPECT_DOUBLE_EQ(d.Margins[4], c.bottom) << c.text;
    // An orientation of 5 does not fail the word; the former 1 simply stays.
    EXPECT_EQ(g_PrintOrientation, c.orientation) << c.text;
    // Values are stored as they are read, so "1,x" changes the top margin and then fails, but
    // UseMargins is switched on only when the whole word succeeds.
    EXPECT_EQ(d.UseMargins, c.result == kDone ? 1 : 0) << c.text;
  }
  g_Preferences.PrintBorders = 0;
  g_Preferences.PrintBorderColor = 0;
  g_Preferences.PrintBorderWidth = 10;
  EXPECT_EQ(Run("[SetPrintBorder(15,255,20)]"), kDone);
  // Blank values keep what the command before stored: 15 and 255 stay and only the width changes.
  EXPECT_EQ(Run("[SetPrintBorder(,,30)]"), kDone);
  EXPECT_EQ(g_Preferences.PrintBorders, 15);
  EXPECT_EQ(g_Preferences.PrintBorderColor, 255);
  EXPECT_EQ(g_Preferences.PrintBorderWidth, 30);
  EXPECT_EQ(Run("[SetPrintBorder(3,red)]"), kFailed);
  // The 3 was stored before "red" was refused; a failure does not roll back earlier values.
  EXPECT_EQ(g_Preferences.PrintBorders, 3);
}

TEST_F(FileWordsTest, SetOutputWindowKeepsItsValuesButFailsWithoutAWindow) {
  PlotDocument &d = Document(1);
  const uint32_t target = kv_HandleId(g_DocumentWindows[1]);
  EXPECT_EQ(Run("[SetOutputWindow(" + std::to_string(target) + ",1,2,301,202)]"), kDone);
  EXPECT_EQ(d.OutputWindow, target);
  EXPECT_EQ(d.OutputRect.right, 301);
  // A zero window fails the word, yet the zero handle and rectangle replace the former values, so
  // 301 becomes 0.
  EXPECT_EQ(Run("[SetOutputWindow(0,0,0,0,0)]"), kFailed);
  EXPECT_EQ(d.OutputWindow, 0u);
  EXPECT_EQ(d.OutputRect.right, 0);
}

}  // namespace
