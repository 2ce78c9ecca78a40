/*
 * Checks how paths are made absolute, taken apart and put together, and how the current, temporary
 * and Windows folders are reported. The folder tests run inside the fixture's tree and build their
 * expected values from its members, while the SplitPath tests work on text alone. The folder calls
 * share one size rule: on success they return the length without the NUL, and with too small a
 * buffer the size needed including it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/tests/temp_folder.h"
#include "winport/base.h"
#include "winport/files.h"

namespace {

using Paths = TempFolderTest;

// Backslashes become slashes, "." and ".." are folded, and ".." at the root stays at the root. A
// trailing slash means that there is no file part, but "dir\." loses its dot and so ends in the
// file part "dir".
TEST_F(Paths, FullPathName) {
  struct Case {
    const char *input;
    std::string expected;
    const char *filePart;  // nullptr: no file part
  };
  const std::string work = work_;
  const Case cases[] = {
      {"a.txt", work + "/a.txt", "a.txt"},
      {"./x/../b", work + "/b", "b"},
      {"sub\\file.dat", work + "/sub/file.dat", "file.dat"},
      {"../up", root_ + "/up", "up"},
      {"/abs/./p/../q", "/abs/q", "q"},
      {"/a//b", "/a/b", "b"},
      {"/../..", "/", nullptr},
      {"dir/", work + "/dir/", nullptr},
      {"dir\\.", work + "/dir", "dir"},
      {".", work, "work"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.input);
    char buffer[4096];
    // It starts as a non-null pointer, so the cases without a file part prove that the call sets
    // it to null.
    char *filePart = buffer + 1;
    const DWORD n = GetFullPathNameA(c.input, sizeof buffer, buffer, &filePart);
    EXPECT_EQ(n, c.expected.size());
    EXPECT_EQ(buffer, c.expected);
    if (c.filePart)
      EXPECT_STREQ(filePart, c.filePart);
    else
      EXPECT_EQ(filePart, nullptr);
  }
}

TEST_F(Paths, FullPathNameBufferSizes) {
  const std::string expected = work_ + "/name";
  char buffer[4096];
  std::memset(buffer, 'x', sizeof buffer);
  // Too small by one: the size needed with the NUL comes back and the buffer is untouched.
  EXPECT_EQ(GetFullPathNameA("name", static_cast<DWORD>(expected.size()), buffer, nullptr), expected.size() + 1);
  EXPECT_EQ(buffer[0], 'x');
  // Size 0 with a null buffer is the usual way to ask how much room is needed.
  EXPECT_EQ(GetFullPathNameA("name", 0, nullptr, nullptr), expected.size() + 1);
  // The exact fit, one more than the failing size above, marks the boundary from the other side.
  EXPECT_EQ(GetFullPathNameA("name", static_cast<DWORD>(expected.size() + 1), buffer, nullptr), expected.size());
  EXPECT_EQ(buffer, expected);

  EXPECT_EQ(GetFullPathNameA("", sizeof buffer, buffer, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
}

TEST_F(Paths, CurrentDirectory) {
  ASSERT_EQ(mkdir(at("Sub").c_str(), 0755), 0);
  writeFile(at("file"), "");
  char buffer[4096];
  ASSERT_TRUE(SetCurrentDirectoryA("sub"));  // found without regard to case
  // The folder is reported with the spelling it has on disk, not the one passed in.
  const std::string expected = work_ + "/Sub";
  EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), expected.size());
  EXPECT_EQ(buffer, expected);
  EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), expected.size() + 1);
  EXPECT_EQ(GetCurrentDirectoryA(static_cast<DWORD>(expected.size()), buffer), expected.size() + 1);

  ASSERT_TRUE(SetCurrentDirectoryA("..\\"));
  EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), work_.size());
  EXPECT_FALSE(SetCurrentDirectoryA("missing"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // The name exists but is a file, so the error differs from the one for a missing name.
  EXPECT_FALSE(SetCurrentDirectoryA("file"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
}

TEST_F(Paths, TempPath) {
  char buffer[4096];
  const std::string expected = tmp_ + "/";
  EXPECT_EQ(GetTempPathA(sizeof buffer, buffer), expected.size());
  EXPECT_EQ(buffer, expected);
  EXPECT_EQ(GetTempPathA(static_cast<DWORD>(expected.size()), buffer), expected.size() + 1);

  // TMPDIR now ends in a slash already; the result must have the same length as before, with no
  // second slash added.
  setenv("TMPDIR", (tmp_ + "/").c_str(), 1);
  EXPECT_EQ(GetTempPathA(sizeof buffer, buffer), expected.size());
  EXPECT_EQ(buffer, expected);
  // Without the variable the result falls back to "/tmp/", which is 5 characters long.
  unsetenv("TMPDIR");
  EXPECT_EQ(GetTempPathA(sizeof buffer, buffer), 5u);
  EXPECT_STREQ(buffer, "/tmp/");
}

TEST_F(Paths, WindowsDirectoryIsTheLayerFolder) {
  char buffer[4096];
  const std::string expected = home_ + "/.config/winport";
  EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof buffer), expected.size());
  EXPECT_EQ(buffer, expected);
  EXPECT_TRUE(exists(expected));
  // The buffer comes before the size in this call, the reverse of GetTempPathA and
  // GetCurrentDirectoryA.
  EXPECT_EQ(GetWindowsDirectoryA(buffer, 4), expected.size() + 1);
}

// The extension starts at the last dot of the last component: "name.tar.gz" gives "name.tar" and
// ".gz", ".profile" is all extension, and the dot in "a.b/c" does not count. A drive letter is not
// split off; "C:\x\" goes whole into the folder part.
TEST(SplitPath, Parts) {
  struct Case {
    const char *path, *dir, *fname, *ext;
  };
  const Case cases[] = {
      {"/home/u/file.txt", "/home/u/", "file", ".txt"},
      {"dir\\sub\\name.tar.gz", "dir\\sub\\", "name.tar", ".gz"},
      {"noext", "", "noext", ""},
      {"/trailing/", "/trailing/", "", ""},
      {"a.b/c", "a.b/", "c", ""},
      {".profile", "", "", ".profile"},
      {"C:\\x\\y.z", "C:\\x\\", "y", ".z"},
      {"", "", "", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    // The "?" shows that the drive buffer is really emptied and not merely left alone.
    char drive[_MAX_DRIVE] = "?", dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(c.path, drive, dir, fname, ext);
    EXPECT_STREQ(drive, "");
    EXPECT_STREQ(dir, c.dir);
    EXPECT_STREQ(fname, c.fname);
    EXPECT_STREQ(ext, c.ext);
  }
  char fname[_MAX_FNAME];
  _splitpath("/only/name.ext", nullptr, nullptr, fname, nullptr);  // parts not asked for are skipped
  EXPECT_STREQ(fname, "name");
  // Parts longer than their buffers are cut to fit.
  const std::string longName = "/d/" + std::string(300, 'n') + ".e";
  char dir[_MAX_DIR];
  // The 300-letter name is cut to leave room for the NUL, and the folder before it still comes out
  // whole.
  _splitpath(longName.c_str(), nullptr, dir, fname, nullptr);
  EXPECT_EQ(std::strlen(fname), static_cast<size_t>(_MAX_FNAME - 1));
  EXPECT_STREQ(dir, "/d/");
}

// A separator or dot is added only where it is missing, so "/a/b" and "/a/b/" give the same path,
// as do "txt" and ".txt". An empty or null extension adds no dot, and the drive "C" does not
// appear in the result.
TEST(SplitPath, MakePath) {
  struct Case {
    const char *drive, *dir, *fname, *ext, *expected;
  };
  const Case cases[] = {
      {"", "/a/b", "c", "txt", "/a/b/c.txt"}, {nullptr, "/a/b/", "c", ".txt", "/a/b/c.txt"},
      {"", "x\\", "y", "", "x\\y"},           {nullptr, nullptr, "name", nullptr, "name"},
      {"C", "/d", "f", "e", "/d/f.e"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.expected);
    char path[_MAX_PATH];
    _makepath(path, c.drive, c.dir, c.fname, c.ext);
    EXPECT_STREQ(path, c.expected);
  }
}

}  // namespace
