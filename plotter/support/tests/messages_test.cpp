/*
 * Exercises the message routines in their two ways of reporting: a box when someone can answer,
 * and a stamped line in the error log when command mode is on or the frame is hidden. The fixture
 * records boxes, styles, help contexts and beeps, and the tests compare these with the text of the
 * log file. Other tests cover how a box's lines are joined for the log, the texts for compression
 * errors, and the deletion of an existing file.
 */
#include <cstdio>
#include <regex>

#include "support/command_mode.h"
#include "program_fixture.h"
#include "support/help.h"
#include "support/messages.h"

namespace {

using MessagesTest = ProgramTest;

// A log line: the stamp YYYY-MM-DD HH:MM:SS, a blank, the text, CR LF.
void ExpectLogLines(const std::string &log, const std::vector<std::string> &texts) {
  // Builds one pattern for the whole log, so a missing, extra or reordered line fails the match.
  // The replacement puts a backslash before . ( ) [ and ], turning "second (2)" into "second
  // \(2\)"; other pattern characters in a text keep their special meaning.
  std::string expected;
  for (const std::string &text : texts)
    expected += "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} " +
                std::regex_replace(text, std::regex(R"([.()\[\]])"), R"(\$&)") + "\r\n";
  EXPECT_TRUE(std::regex_match(log, std::regex(expected))) << log;
}

TEST_F(MessagesTest, LogMessageAppendsStampedLines) {
  kv_LogMessage("first line");
  kv_LogMessage("second (2)");
  ExpectLogLines(ReadFileText(g_ErrorLogPath), {"first line", "second (2)"});
  EXPECT_EQ(beeps_, 2);
}

TEST_F(MessagesTest, LogMessageStampIsLocalTime) {
  SYSTEMTIME before;
  GetLocalTime(&before);
  kv_LogMessage("x");
  char date[32];
  std::snprintf(date, sizeof date, "%04u-%02u-%02u ", before.wYear, before.wMonth, before.wDay);
  std::string log = ReadFileText(g_ErrorLogPath);
  SYSTEMTIME after;
  GetLocalTime(&after);
  // The date is compared only if the day did not change during the test, since a line logged
  // around midnight may carry either date. The 11 characters are the date and the blank after it.
  if (after.wDay == before.wDay) { EXPECT_EQ(log.substr(0, 11), date); }
  EXPECT_EQ(log.substr(19, 4), " x\r\n");
}

TEST_F(MessagesTest, LineForAnErrorLogThatCannotBeOpenedGoesToTheProgramLog) {
  // The folder "missing" does not exist, so opening the log there fails. The line is then kept in
  // the program log together with the system's reason, and the beep still sounds.
  std::snprintf(g_ErrorLogPath, sizeof g_ErrorLogPath, "%s/missing/errlog.txt", home_.c_str());
  kv_LogMessage(
      "Error writing to or opening a.ini\r\rThis message is probably the result of:\r1) Insufficient disk space.");
  EXPECT_EQ(beeps_, 1);
  // The reason, then the line in the error log's sentences.
  EXPECT_NE(LayerLog().find("Error log \"" + home_ +
                            "/missing/errlog.txt\" cannot be opened (No such file or "
                            "directory); the line was: Error writing to or opening a.ini. This message is probably the "
                            "result of: 1) Insufficient disk space."),
            std::string::npos)
      << LayerLog();
}

// An empty text adds no line, not even a stamp, so the log stays empty.
TEST_F(MessagesTest, EmptyTextOnlyBeeps) {
  kv_LogMessage("");
  EXPECT_EQ(beeps_, 1);
  EXPECT_EQ(ReadFileText(g_ErrorLogPath), "");
}

TEST_F(MessagesTest, StringMessageInCommandModeBeepsTwiceAndLogs) {
  g_CommandMode = 1;
  kv_ShowStringMessage(nullptr, 65000);  // an id without text gives the fallback text
  // One beep more than kv_LogMessage gives for a line by itself.
  EXPECT_EQ(beeps_, 2);
  EXPECT_TRUE(boxes_.empty());
  std::string log = ReadFileText(g_ErrorLogPath);
  EXPECT_NE(log.find("string resource id is not assigned"), std::string::npos) << log;
}

TEST_F(MessagesTest, StringMessageInteractiveShowsABoxWithTheMessageHelpContext) {
  // An arbitrary value, to show that the box runs under the message context 0x4404 and that the
  // caller's context is back in place afterwards.
  g_HelpContext = 77;
  kv_ShowStringMessage(nullptr, 65000);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(box_help_contexts_[0], 0x4404);
  EXPECT_EQ(box_styles_[0] & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_EQ(g_HelpContext, 77);
  EXPECT_EQ(ReadFileText(g_ErrorLogPath), "");
}

TEST_F(MessagesTest, ReportsAndQuestionsAskNobodyInCommandMode) {
  EXPECT_EQ(kv_ReportMessage(nullptr, "Shown", "Caption", MB_ICONINFORMATION), IDOK);
  EXPECT_TRUE(kv_AskYesNo(nullptr, "Go on?", "Question"));  // the box's default answer
  ASSERT_EQ(boxes_, (std::vector<std::string>{"Shown", "Go on?"}));
  EXPECT_EQ(box_styles_[0] & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_EQ(box_styles_[1] & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));

  // From here the results change: the report returns 0 instead of IDOK and the question is
  // answered No. The box count stays at two, and the log holds the report alone, so an unanswered
  // question leaves no line.
  g_CommandMode = 1;
  EXPECT_EQ(kv_ReportMessage(nullptr, "Logged", "Caption"), 0);
  EXPECT_FALSE(kv_AskYesNo(nullptr, "Go on?", "Question"));
  EXPECT_EQ(boxes_.size(), 2u);
  ExpectLogLines(ReadFileText(g_ErrorLogPath), {"Logged"});
}

// A frame that is hidden is seen by nobody: its boxes are logged and its questions answered No, as in command mode.
TEST_F(MessagesTest, ReportsAndQuestionsOverAHiddenFrameAskNobody) {
  // Created without WS_VISIBLE, so the frame is hidden until ShowWindow below.
  HWND frame =
      CreateWindowExA(0, "Static", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  ConnectTestFrame(frame);
  EXPECT_EQ(kv_ReportMessage(frame, "Logged for nobody", "Caption"), 0);
  EXPECT_FALSE(kv_AskYesNo(frame, "Go on?", "Question"));
  kv_ShowStringMessage(frame, 65000);
  EXPECT_TRUE(boxes_.empty());
  // Once the frame is visible the same question brings up a box again, the only one of this test.
  ShowWindow(frame, SW_SHOW);
  EXPECT_TRUE(kv_AskYesNo(frame, "Go on?", "Question"));
  // The frame is disconnected before it is destroyed, so the program is not left with the handle
  // of a window that is gone.
  ConnectTestFrame(nullptr);
  DestroyWindow(frame);
  EXPECT_EQ(boxes_, std::vector<std::string>{"Go on?"});
  const std::string log = ReadFileText(g_ErrorLogPath);
  EXPECT_NE(log.find("Logged for nobody"), std::string::npos) << log;
  EXPECT_NE(log.find("This message has no text"), std::string::npos) << log;
}

// A box's text of several lines is one line of sentences in the log: a name never runs into the words after it.
TEST_F(MessagesTest, LinesOfABoxReadAsSentencesInTheLog) {
  // The three texts cover the ways lines are joined. A full stop is put after "z.emf" and after
  // the address, but none where a line already ends in a stop, colon or question mark, nor between
  // "for" and the address. Repeated line breaks and the blanks before "Do" shrink to one blank,
  // and the break at the end is dropped.
  kv_LogMessage(
      "Error writing to or opening /data/missing/z.emf\r\rThis message is probably the result of:\r1) Insufficient "
      "disk space.\r2) Invalid drive:\\folder.\r\n");
  kv_LogMessage("Plot1 has changed.\n\n  Do you want to save it?");
  kv_LogMessage("No web browser could be started for\nhttps://www.korvex.example/\nOpen it yourself.");
  const std::string log = ReadFileText(g_ErrorLogPath);
  EXPECT_NE(log.find(" Error writing to or opening /data/missing/z.emf. This message is probably the result of: 1) "
                     "Insufficient disk space. 2) Invalid drive:\\folder.\r\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find(" Plot1 has changed. Do you want to save it?\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" No web browser could be started for https://www.korvex.example/. Open it yourself.\r\n"),
            std::string::npos)
      << log;
}

TEST_F(MessagesTest, CompressionTexts) {
  struct Case {
    int code, writing;
    const char *text;
  };
  // The writing flag chooses both the verb and the file named: with code -1, 1 names the output
  // file and 0 the input file. Codes without a text of their own, here -5 and 7, get the
  // unspecified error for their direction.
  const Case cases[] = {
      {-1, 1, "Error writing out.grfz"},
      {-1, 0, "Error reading in.grf"},
      {-2, 1,
       "Invalid compression level. This should never happen. Have you replaced the Korvex-installed "
       "ZLIB1.DLL with an outdated version?"},
      {-3, 0, "Invalid or incomplete deflate data. The compressed file seems to have been corrupted in some way."},
      {-4, 1, "Out of memory. Cannot compress/decompress this file."},
      {-6, 1,
       "ZLIB version mismatch! This should never happen. Have you replaced the Korvex-installed ZLIB1.DLL "
       "with an outdated version?"},
      {-5, 1, "Unspecified error writing compressed file."},
      {7, 0, "Unspecified error reading compressed file."},
  };
  for (const Case &c : cases) {
    // Clears the thread's last error, because a failed write adds the system's reason to its text,
    // and one left from an earlier call would spoil the comparison.
    SetLastError(0);
    EXPECT_STREQ(kv_CompressionErrorText("in.grf", "out.grfz", c.code, c.writing), c.text) << c.code;
  }
  // A failed write names the system's reason.
  SetLastError(ERROR_DISK_FULL);
  EXPECT_STREQ(kv_CompressionErrorText("in.grf", "out.grfz", -1, 1), "Error writing out.grfz: the disk is full.");
}

TEST_F(MessagesTest, CompressionErrorLogsInCommandMode) {
  g_CommandMode = 1;
  // Only the text for the code reaches the log; neither file name is added to it for -4.
  kv_CompressionError("in.grf", "out.grfz", -4, 1);
  EXPECT_TRUE(boxes_.empty());
  ExpectLogLines(ReadFileText(g_ErrorLogPath), {"Out of memory. Cannot compress/decompress this file."});
}

TEST_F(MessagesTest, DeleteExisting) {
  std::string missing = home_ + "/none.grf";
  // The result 1 means that the name is free, so a file that was never there counts as success,
  // just like one that was deleted.
  EXPECT_EQ(kv_DeleteExisting(missing.c_str()), 1);
  std::string present = home_ + "/old.grf";
  std::fclose(std::fopen(present.c_str(), "w"));
  EXPECT_EQ(kv_DeleteExisting(present.c_str()), 1);
  EXPECT_EQ(GetFileAttributesA(present.c_str()), INVALID_FILE_ATTRIBUTES);
  std::fclose(std::fopen(present.c_str(), "w"));
  ASSERT_TRUE(SetFileAttributesA(present.c_str(), FILE_ATTRIBUTE_READONLY));
  // A read-only file is refused with 0 and one box asking for another name.
  EXPECT_EQ(kv_DeleteExisting(present.c_str()), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], present + " is read-only.  Select a different filename.");
  // Takes the read-only mark off again, so the file does not stay protected in the test's folder.
  SetFileAttributesA(present.c_str(), 0);
}

}  // namespace
