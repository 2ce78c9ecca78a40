// Messages of failed file operations, the version text, and the blank helpers of message texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "program_fixture.h"
#include "support/io_messages.h"
#include "support/text_utils.h"

namespace {

// The open mode and the existence flag pick the wording along with the status. Status 9 gives the
// long explanation for a write and the numbered text for a read, while 30 is the other way round.
// The number is right-aligned: ten blanks stand before 9, nine before 30 and -1.
TEST(IoMessagesTest, TextByStatusAndHowTheFileWasOpened) {
  struct Case {
    int status;
    UnitMode mode;
    bool exists;
    const char *text;
  };
  const Case cases[] = {
      {7, UnitMode::kRead, true, "Bad character (illegal number) in a.grf"},
      {9, UnitMode::kWrite, true,
       "Error writing to or opening a.grf\r\rThis message is probably the result of:\r1) Insufficient disk "
       "space.\r2) Invalid drive:\\path specification."},
      {9, UnitMode::kRead, true, "I/O error number          9 operating on a.grf"},
      {21, UnitMode::kWrite, true, "a.grf already exists.  You must specify a new filename."},
      {21, UnitMode::kRead, false,
       "a.grf\rCannot find this file.\r\rPlease verify that the correct path and filename are given."},
      {30, UnitMode::kRead, true, "a.grf is marked as read-only.  Please select a different filename."},
      {30, UnitMode::kWrite, true, "I/O error number         30 operating on a.grf"},
      {-1, UnitMode::kNone, false, "I/O error number         -1 operating on a.grf"},
  };
  for (const Case &c : cases) EXPECT_EQ(kv_IoErrorText(c.status, c.mode, "a.grf", c.exists), std::string(c.text));
}

class IoErrorBoxTest : public ProgramTest {};

// The status and mode are those of the long "Error writing to or opening" text. Reporting such a
// failure shows one box and leaves the file it names with its old content.
TEST_F(IoErrorBoxTest, AFailedWriteDeletesNothing) {
  const std::string file = home_ + "/kept.grf";
  FILE *f = std::fopen(file.c_str(), "w");
  std::fputs("old content", f);
  std::fclose(f);
  kv_ShowIoError(nullptr, 9, UnitMode::kWrite, file.c_str());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(box_styles_[0], static_cast<UINT>(MB_ICONEXCLAMATION | MB_TASKMODAL));
  EXPECT_EQ(ReadFileText(file), "old content");
}

TEST(VersionTextTest, TrailingZeroPartsAreLeftOut) {
  struct Case {
    unsigned parts[4];
    bool beta;
    const char *text;
  };
  const Case cases[] = {{{2, 3, 0, 0}, false, "2.3"},
                        {{2, 3, 5, 0}, false, "2.3.5"},
                        {{2, 3, 0, 1}, false, "2.3.0.1"},
                        {{2, 3, 5, 3}, true, "2.3.5.3 beta"},
                        {{1, 0, 0, 0}, true, "1.0 beta"}};
  for (const Case &c : cases) {
    char text[32];
    kv_VersionText(c.parts[0], c.parts[1], c.parts[2], c.parts[3], c.beta, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
}

TEST(BlankHelpersTest, TrimAndSqueeze) {
  char trimmed[16] = "   ab c";
  kv_TrimLeadingBlanks(trimmed, sizeof trimmed);
  EXPECT_STREQ(trimmed, "ab c");
  char blanks[8] = "    ";
  kv_TrimLeadingBlanks(blanks, sizeof blanks);
  EXPECT_STREQ(blanks, "");
  // The array holds ten characters and two NULs. Squeezing takes two blanks after a and one after
  // b, leaves the two after c, and moves the rest down, NULs included, so indexes 9 to 11 become
  // blanks.
  char squeezed[12] = "a   b  c  ";
  kv_SqueezeBlanks(squeezed, sizeof squeezed);
  EXPECT_STREQ(squeezed, "a b c  ");
  EXPECT_EQ(std::string(squeezed + 9, 3), "   ");  // the three freed places at the end
}

}  // namespace
