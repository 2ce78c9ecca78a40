// The check every reader of a user's file makes before reading it.
#include "support/user_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "not_files.h"
#include "program_fixture.h"

namespace {

using UserFileTest = ProgramTest;
constexpr uint64_t kLimit = 1000;

TEST_F(UserFileTest, OnlyARegularFileWithinTheBoundIsRead) {
  const std::string file = home_ + "/file.set";
  // Exactly 1000 bytes are written, so a limit of 1000 accepts the file and 999 refuses it: the
  // bound itself is still allowed.
  std::ofstream(file, std::ios::binary) << std::string(kLimit, 'x');
  // Leftover text shows that a read replaces the string's contents instead of appending to them.
  std::string bytes = "stale";
  EXPECT_EQ(kv_ReadUserFile(file.c_str(), kLimit, bytes), UserFile::kReadable);
  EXPECT_EQ(bytes, std::string(kLimit, 'x'));
  EXPECT_EQ(kv_CheckUserFile(file.c_str(), kLimit - 1), UserFile::kTooLarge);
  EXPECT_EQ(kv_ReadUserFile(file.c_str(), kLimit - 1, bytes), UserFile::kTooLarge);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(kv_CheckUserFile((home_ + "/none.set").c_str(), kLimit), UserFile::kMissing);
  // A folder missing on the way counts the same as a missing file.
  EXPECT_EQ(kv_CheckUserFile((home_ + "/none/none.set").c_str(), kLimit), UserFile::kMissing);
}

TEST_F(UserFileTest, WhatIsNotAFileIsRefusedAtOnce) {
  const std::vector<not_files::Case> cases = not_files::make(home_, uint64_t{1} << 30);
  for (const not_files::Case &c : cases) {
    SCOPED_TRACE(c.kind);
    // No case expects kReadable, so a call that never stored its result fails the comparisons
    // below.
    UserFile checked = UserFile::kReadable, read = UserFile::kReadable;
    std::string bytes = "stale";
    EXPECT_TRUE(not_files::endsAtOnce(
        [&] {
          checked = kv_CheckUserFile(c.path.c_str(), kLimit);
          read = kv_ReadUserFile(c.path.c_str(), kLimit, bytes);
        },
        cases[0].path));
    // The sparse case must be refused for its size, every other kind for not being a regular file.
    const UserFile expected = std::string(c.kind) == "sparse" ? UserFile::kTooLarge : UserFile::kNotAFile;
    EXPECT_EQ(checked, expected);
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(bytes.empty());
  }
}

}  // namespace
