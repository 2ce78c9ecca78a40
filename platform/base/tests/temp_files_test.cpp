#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "base/tests/temp_folder.h"
#include "winport/base.h"
#include "winport/files.h"

namespace {

using TempFiles = TempFolderTest;

std::string hex(UINT n) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", n);
  return text;
}

TEST_F(TempFiles, CreatesUniqueFiles) {
  char folder[MAX_PATH];
  ASSERT_GT(GetTempPathA(sizeof folder, folder), 0u);
  std::set<std::string> names;
  // Calls within one clock tick start from the same number and must step past the files made before.
  for (int i = 0; i < 300; ++i) {
    char name[MAX_PATH];
    const UINT unique = GetTempFileNameA(folder, "KVX", 0, name);
    ASSERT_NE(unique, 0u);
    EXPECT_LE(unique, 0xFFFFu);
    EXPECT_EQ(name, std::string(folder) + "KVX" + hex(unique) + ".tmp");
    EXPECT_TRUE(exists(name));
    EXPECT_TRUE(names.insert(name).second) << name;
  }
}

TEST_F(TempFiles, Naming) {
  struct Case {
    const char *path, *prefix;
    UINT unique;
    std::string expected;
  };
  const Case cases[] = {
      {".", "KVX", 0x1A2B, "./KVX1A2B.tmp"},
      {"./", "ABCDEF", 0xF, "./ABCF.tmp"},     // the prefix is cut to three characters
      {"sub\\", nullptr, 0x10, "sub/10.tmp"},  // no prefix; "\" is a separator
      {"sub", "p", 0x12345, "sub/p2345.tmp"},  // only the low 16 bits name the file
  };
  ASSERT_EQ(mkdir(at("sub").c_str(), 0755), 0);
  for (const Case &c : cases) {
    char name[MAX_PATH];
    EXPECT_EQ(GetTempFileNameA(c.path, c.prefix, c.unique, name), c.unique);
    EXPECT_EQ(name, c.expected);
    EXPECT_FALSE(exists(name)) << "a given number only forms the name";
  }
}

TEST_F(TempFiles, Errors) {
  char name[MAX_PATH] = "unchanged";
  EXPECT_EQ(GetTempFileNameA("missing", "KVX", 0, name), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  EXPECT_STREQ(name, "unchanged");
  const std::string deep(MAX_PATH - 10, 'd');
  EXPECT_EQ(GetTempFileNameA(deep.c_str(), "KVX", 1, name), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BUFFER_OVERFLOW));
}

}  // namespace
