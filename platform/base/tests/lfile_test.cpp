/*
 * Exercises the old HFILE calls end to end on real files: creating, opening, seeking, reading,
 * writing and closing, then the OpenFile styles. Each test starts in the fixture's work folder, so
 * a bare name such as "out" and the full path at("out") mean the same file. State passes from step
 * to step through the open handle, its file position and the OFSTRUCT, so the order of calls
 * within a test matters. Failures are checked by return value, and mostly by GetLastError or
 * nErrCode too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/tests/temp_folder.h"
#include "winport/base.h"
#include "winport/files.h"

namespace {

using LFile = TempFolderTest;

// The read and write calls return UINT, so HFILE_ERROR is cast once here to compare without mixing
// signedness.
constexpr UINT kError = static_cast<UINT>(HFILE_ERROR);

TEST_F(LFile, CreateWriteSeekRead) {
  // The old text has 12 bytes and the new has 6, so the end offset of 6 below shows that _lcreat
  // emptied the file.
  writeFile(at("out"), "old contents");
  const HFILE out = _lcreat("out", 0);
  ASSERT_NE(out, HFILE_ERROR);
  EXPECT_GT(out, 0);
  EXPECT_EQ(_lwrite(out, "header", 6), 6u);
  EXPECT_EQ(_llseek(out, 0, FILE_END), 6);
  EXPECT_EQ(_llseek(out, 0, FILE_BEGIN), 0);
  char buffer[16] = {};
  EXPECT_EQ(_lread(out, buffer, sizeof buffer), 6u);
  EXPECT_STREQ(buffer, "header");
  // The read left the position at 6, so two back gives 4, which is where the zero-length write
  // then cuts "header" down to "head".
  EXPECT_EQ(_llseek(out, -2, FILE_CURRENT), 4);
  EXPECT_EQ(_lwrite(out, nullptr, 0), 0u);  // a count of 0 cuts the file here
  EXPECT_EQ(_llseek(out, 0, FILE_END), 4);
  EXPECT_EQ(_llseek(out, -10, FILE_BEGIN), HFILE_ERROR);
  EXPECT_EQ(_lclose(out), 0);
  EXPECT_EQ(_lclose(out), HFILE_ERROR);
  EXPECT_EQ(readFile(at("out")), "head");
}

TEST_F(LFile, OpenModes) {
  writeFile(at("in"), "data");
  const HFILE reader = _lopen("in", OF_READ);
  ASSERT_NE(reader, HFILE_ERROR);
  EXPECT_EQ(_lwrite(reader, "x", 1), kError);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  char buffer[8];
  EXPECT_EQ(_lread(reader, buffer, sizeof buffer), 4u);
  EXPECT_EQ(_lclose(reader), 0);

  const HFILE exclusive = _lopen("in", OF_READWRITE | OF_SHARE_EXCLUSIVE);
  ASSERT_NE(exclusive, HFILE_ERROR);
  // Both opens come from one process, so a lock owned by the process as a whole would not produce
  // this conflict.
  EXPECT_EQ(_lopen("in", OF_READ), HFILE_ERROR);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_EQ(_lclose(exclusive), 0);

  EXPECT_EQ(_lopen("missing", OF_READWRITE), HFILE_ERROR);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // The access modes are 0, 1 and 2; 3 is none of them and is refused although the file exists.
  EXPECT_EQ(_lopen("in", 3), HFILE_ERROR);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(_lread(HFILE_ERROR, buffer, 1), kError);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(LFile, OpenFileStyles) {
  OFSTRUCT of;
  // Filling the record with 0xCC proves that the fields checked below were written by OpenFile,
  // even on failure.
  std::memset(&of, 0xCC, sizeof of);
  EXPECT_EQ(OpenFile("prefs.ini", &of, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(static_cast<size_t>(of.cBytes), sizeof(OFSTRUCT));

  const HFILE created = OpenFile("prefs.ini", &of, OF_CREATE | OF_READWRITE);
  ASSERT_NE(created, HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 0);
  EXPECT_STREQ(of.szPathName, at("prefs.ini").c_str());
  EXPECT_EQ(_lwrite(created, "abc", 3), 3u);
  EXPECT_EQ(_lclose(created), 0);

  const HFILE existing = OpenFile(at("PREFS.INI").c_str(), &of, OF_EXIST);
  EXPECT_NE(existing, HFILE_ERROR);
  EXPECT_EQ(_lclose(existing), HFILE_ERROR);  // OF_EXIST closes the file again

  // With no name given, the path comes from szPathName, which the OF_EXIST call above left in the
  // record.
  const HFILE reopened = OpenFile(nullptr, &of, OF_REOPEN | OF_READ);
  ASSERT_NE(reopened, HFILE_ERROR);
  char buffer[4];
  EXPECT_EQ(_lread(reopened, buffer, sizeof buffer), 3u);
  EXPECT_EQ(_lclose(reopened), 0);

  // OF_PARSE fills in the path and returns 0 without opening or creating anything.
  EXPECT_EQ(OpenFile("other", &of, OF_PARSE), 0);
  EXPECT_STREQ(of.szPathName, at("other").c_str());
  EXPECT_FALSE(exists(at("other")));

  EXPECT_EQ(OpenFile("prefs.ini", &of, OF_DELETE), 1);
  EXPECT_FALSE(exists(at("prefs.ini")));
  EXPECT_EQ(OpenFile("prefs.ini", &of, OF_DELETE), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, ERROR_FILE_NOT_FOUND);
}

TEST_F(LFile, OpenFileSearchesTheWindowsFolderForBareNames) {
  char windows[MAX_PATH];
  ASSERT_GT(GetWindowsDirectoryA(windows, sizeof windows), 0u);
  const std::string inWindows = std::string(windows) + "/win.tst";
  // The file exists first in the Windows folder alone, then under the same name in both places,
  // which shows the search order.
  writeFile(inWindows, "");
  OFSTRUCT of;
  EXPECT_NE(OpenFile("win.tst", &of, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(of.szPathName, inWindows);
  // The current folder comes first.
  writeFile(at("win.tst"), "");
  EXPECT_NE(OpenFile("win.tst", &of, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(of.szPathName, at("win.tst"));
}

}  // namespace
