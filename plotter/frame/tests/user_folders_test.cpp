// The move of the user's files from the program folder into the per-user data folder.
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "framebase/user_folders.h"
#include "program_fixture.h"

namespace {

// Builds a fresh program folder with a macros subfolder and an empty user folder below home_. The
// three paths end in a slash, so tests append file names directly.
class UserFoldersTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    program_ = home_ + "/program/";
    user_ = home_ + "/user/";
    // Only the name is set here. The examples test creates this folder itself because it needs a
    // file in place before the run.
    documents_ = home_ + "/docs/";
    mkdir(program_.c_str(), 0755);
    mkdir((program_ + "macros").c_str(), 0755);
    mkdir(user_.c_str(), 0755);
  }
  void Run() { kv_SetupUserDataFolders(program_.c_str(), "KorvexOndo", user_.c_str(), documents_.c_str()); }
  // The temporary stream closes at the end of the statement, so the text is on disk before Run
  // looks for it.
  static void Write(const std::string &path, const std::string &text) { std::ofstream(path) << text; }
  static bool Exists(const std::string &path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
  }

  std::string program_, user_, documents_;
};

// A user's macro leaves the program folder, while print000.mac is copied and also stays behind.
TEST_F(UserFoldersTest, FirstStartMovesTheUsersFilesAndKeepsTheSampleMacros) {
  Write(program_ + "KorvexOndo.ini", "[Flags]\n");
  Write(program_ + "errlog.txt", "log");
  Write(program_ + "default.set", "set");
  Write(program_ + "macros/mine.mac", "m");
  Write(program_ + "macros/print000.mac", "sample");
  Run();
  EXPECT_EQ(ReadFileText(user_ + "KorvexOndo.ini"), "[Flags]\n");
  EXPECT_EQ(ReadFileText(user_ + "errlog.txt"), "log");
  EXPECT_EQ(ReadFileText(user_ + "Preferences/default.set"), "set");
  EXPECT_EQ(ReadFileText(user_ + "Macros/mine.mac"), "m");
  EXPECT_EQ(ReadFileText(user_ + "Macros/print000.mac"), "sample");
  EXPECT_TRUE(Exists(user_ + "Colors"));
  for (const char *moved : {"KorvexOndo.ini", "errlog.txt", "default.set", "macros/mine.mac"})
    EXPECT_FALSE(Exists(program_ + moved)) << moved;
  EXPECT_TRUE(Exists(program_ + "macros/print000.mac"));
}

TEST_F(UserFoldersTest, AFileThatCouldNotBeCopiedIsNeverDeleted) {
  Write(program_ + "errlog.txt", "old log");
  Write(user_ + "errlog.txt", "newer log");  // a different file already in place: the copy fails
  Write(program_ + "default.set", "set");
  mkdir((user_ + "Preferences").c_str(), 0755);
  // A directory bearing the file's name blocks the copy, so default.set has to survive in the
  // program folder.
  mkdir((user_ + "Preferences/default.set").c_str(), 0755);  // the target cannot be written
  Run();
  EXPECT_EQ(ReadFileText(program_ + "errlog.txt"), "old log");
  EXPECT_EQ(ReadFileText(user_ + "errlog.txt"), "newer log");
  EXPECT_EQ(ReadFileText(program_ + "default.set"), "set");
}

// Equal contents count as already copied, so the old file goes, unlike the differing errlog.txt of
// the test above.
TEST_F(UserFoldersTest, AnIdenticalFileAlreadyInPlaceLetsTheOldOneGo) {
  Write(program_ + "errlog.txt", "same");
  Write(user_ + "errlog.txt", "same");
  Run();
  EXPECT_FALSE(Exists(program_ + "errlog.txt"));
}

TEST_F(UserFoldersTest, LaterStartsOnlyMakeTheSubfolders) {
  // An ini in the user folder, even an empty one, marks a later start, so errlog.txt is left where
  // it is.
  Write(user_ + "KorvexOndo.ini", "");
  Write(program_ + "errlog.txt", "stays");
  Run();
  EXPECT_EQ(ReadFileText(program_ + "errlog.txt"), "stays");
  for (const char *folder : {"Preferences", "Colors", "Macros"}) EXPECT_TRUE(Exists(user_ + folder)) << folder;
}

// ex01.grf is copied and its original kept; ex02.grf exists in both folders and the user's text
// "mine" wins.
TEST_F(UserFoldersTest, ExamplesAreCopiedOnceWithoutOverwriting) {
  Write(program_ + "ex01.grf", "one");
  Write(program_ + "ex02.grf", "two");
  mkdir(documents_.c_str(), 0755);
  Write(documents_ + "ex02.grf", "mine");
  Run();
  EXPECT_EQ(ReadFileText(documents_ + "ex01.grf"), "one");
  EXPECT_EQ(ReadFileText(documents_ + "ex02.grf"), "mine");
  EXPECT_EQ(ReadFileText(program_ + "ex01.grf"), "one");
}

}  // namespace
