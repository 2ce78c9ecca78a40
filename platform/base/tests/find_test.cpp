/*
 * Tests file searches by pattern over a small fixed set of files and one folder, which the fixture
 * creates anew for each test. A helper runs a search from the first match to its end and gathers
 * the names or the starting error, and the tables of patterns and errors are checked through it.
 * Another test calls the search functions directly to check the fields of an entry and the life of
 * a search handle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tests/temp_folder.h"
#include "winport/base.h"
#include "winport/files.h"

namespace {

class Find : public TempFolderTest {
 protected:
  // The base setup comes first, since the entries are then written into its work folder. Each
  // top-level file gets 5 bytes, the size DescribesEntries expects.
  void SetUp() override {
    TempFolderTest::SetUp();
    for (const char *name : {"a.mac", "B.MAC", "c.txt", "undo031.bin", "undo032.bin", "undo04.bin", "noext"})
      writeFile(at(name), "12345");
    ASSERT_EQ(mkdir(at("folder").c_str(), 0755), 0);
    writeFile(at("folder/inner.dat"), "");
  }

  // All names a search yields, or the error that ended it without any.
  static std::vector<std::string> search(const char *pattern, DWORD *error = nullptr) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    const HANDLE h = FindFirstFileA(pattern, &data);
    // The error is read before anything else runs and is 0 when the search started, so a caller
    // can tell a failure from a search with matches.
    if (error) *error = h == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    if (h == INVALID_HANDLE_VALUE) return names;
    do names.push_back(data.cFileName);
    while (FindNextFileA(h, &data));
    // FindNextFileA returns false both at the end and on failure; only this error shows that the
    // list is complete.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(h));
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(Find, Patterns) {
  struct Case {
    const char *pattern;
    Names names;
  };
  // The vectors are compared in order, so the names must come sorted without regard to case: by
  // byte value, B.MAC would precede a.mac. "*.*" and "noext.*" must also match names that have no
  // dot.
  const Case cases[] = {
      {"*.mac", {"a.mac", "B.MAC"}},
      {"undo03*.bin", {"undo031.bin", "undo032.bin"}},
      {"UNDO04.BIN", {"undo04.bin"}},
      {"?.txt", {"c.txt"}},
      {"undo0??.bin", {"undo031.bin", "undo032.bin"}},
      {"noext.*", {"noext"}},
      {"*.*", {".", "..", "a.mac", "B.MAC", "c.txt", "folder", "noext", "undo031.bin", "undo032.bin", "undo04.bin"}},
      {"FOLD*", {"folder"}},
      {"folder\\*.dat", {"inner.dat"}},
      {"FOLDER/inner.DAT", {"inner.dat"}},
  };
  for (const Case &c : cases) EXPECT_EQ(search(c.pattern), c.names) << c.pattern;
}

TEST_F(Find, Errors) {
  struct Case {
    const char *pattern;
    DWORD error;
  };
  const Case cases[] = {
      {"*.none", ERROR_FILE_NOT_FOUND},
      {"missing/*.mac", ERROR_PATH_NOT_FOUND},
      {"folder/", ERROR_FILE_NOT_FOUND},
      {"c.txt/*", ERROR_PATH_NOT_FOUND},
  };
  for (const Case &c : cases) {
    DWORD error = 0;
    EXPECT_TRUE(search(c.pattern, &error).empty()) << c.pattern;
    EXPECT_EQ(error, c.error) << c.pattern;
  }
}

TEST_F(Find, DescribesEntries) {
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA(at("c.txt").c_str(), &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(data.nFileSizeLow, 5u);
  EXPECT_EQ(data.nFileSizeHigh, 0u);
  EXPECT_STREQ(data.cAlternateFileName, "");
  struct stat st;
  ASSERT_EQ(stat(at("c.txt").c_str(), &st), 0);
  // File times count 100-nanosecond steps from 1601, Unix times seconds from 1970, and 11644473600
  // seconds lie between the two. One second makes 10000000 steps, and 250 nanoseconds make 2, as
  // the division drops the rest.
  const uint64_t expected = (static_cast<uint64_t>(st.st_mtim.tv_sec) + 11644473600ull) * 10000000u +
                            static_cast<uint64_t>(st.st_mtim.tv_nsec) / 100u;
  EXPECT_EQ((static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime,
            expected);
  // Closing twice fails; a closed search is gone.
  EXPECT_TRUE(FindClose(h));
  EXPECT_FALSE(FindClose(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(FindNextFileA(h, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  h = FindFirstFileA("folder", &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_TRUE(CloseHandle(h));  // CloseHandle serves searches as well
}

}  // namespace
