/*
 * Maps Windows folder numbers to folders under the user's home and checks when those folders get
 * created. Two calls are compared: SHGetSpecialFolderPathA answers with TRUE or FALSE, while
 * SHGetFolderPathA returns a result code and takes its options as flags added to the folder
 * number. The folders are real, so what one case creates is there for the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/tests/temp_folder.h"
#include "winport/base.h"
#include "winport/shell.h"

namespace {

using SpecialFolders = TempFolderTest;

TEST_F(SpecialFolders, KnownFoldersAreFoundAndCreated) {
  struct Case {
    int csidl;
    std::string folder;
  };
  const Case cases[] = {
      {CSIDL_APPDATA, home_ + "/.config"},
      {CSIDL_PERSONAL, home_ + "/Documents"},
      {CSIDL_COMMON_APPDATA, home_ + "/.local/share"},
      {CSIDL_LOCAL_APPDATA, home_ + "/.local/share"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.folder);
    char path[MAX_PATH] = "unchanged";
    // The two last cases share a folder, so the fourth finds it already made by the third and
    // skips this part.
    if (!exists(c.folder)) {
      EXPECT_FALSE(SHGetSpecialFolderPathA(nullptr, path, c.csidl, FALSE));
      // S_FALSE means that the folder is missing, yet the path is filled in all the same; with
      // DONT_VERIFY the missing folder is not reported.
      EXPECT_EQ(SHGetFolderPathA(nullptr, c.csidl, nullptr, SHGFP_TYPE_CURRENT, path), S_FALSE);
      EXPECT_EQ(path, c.folder);
      EXPECT_EQ(SHGetFolderPathA(nullptr, c.csidl | CSIDL_FLAG_DONT_VERIFY, nullptr, 0, path), S_OK);
      EXPECT_FALSE(exists(c.folder));
    }
    EXPECT_TRUE(SHGetSpecialFolderPathA(nullptr, path, c.csidl, TRUE));
    EXPECT_EQ(path, c.folder);
    EXPECT_TRUE(exists(c.folder));
    EXPECT_EQ(SHGetFolderPathA(nullptr, c.csidl, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
  }
  EXPECT_EQ(modeOf(home_ + "/.config"), 0700u);
}

TEST_F(SpecialFolders, FollowTheEnvironment) {
  // The test makes neither "elsewhere" nor "config", so the call has to create both levels.
  const std::string config = root_ + "/elsewhere/config";
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  char path[MAX_PATH];
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path), S_OK);
  EXPECT_EQ(path, config);
  EXPECT_TRUE(exists(config));
}

TEST_F(SpecialFolders, UnknownFoldersAndTokensFail) {
  char path[MAX_PATH] = "unchanged";
  EXPECT_FALSE(SHGetSpecialFolderPathA(nullptr, path, 0x0002 /* programs */, TRUE));
  // Failure empties the buffer, so the earlier text does not survive to be taken for a path.
  EXPECT_STREQ(path, "");
  EXPECT_EQ(SHGetFolderPathA(nullptr, 0x0002, nullptr, 0, path), E_INVALIDARG);
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, reinterpret_cast<HANDLE>(1), 0, path), E_INVALIDARG);
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, nullptr), E_INVALIDARG);
}

TEST_F(SpecialFolders, CreationFailureIsReported) {
  // A plain file occupies the name, so the folder cannot be created there.
  writeFile(home_ + "/Documents", "a file where the folder belongs");
  char path[MAX_PATH];
  EXPECT_FALSE(SHGetSpecialFolderPathA(nullptr, path, CSIDL_PERSONAL, TRUE));
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, path), E_FAIL);
}

}  // namespace
