// The list of recent files: newest first, no copies, eight at most.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/recent_files.h"

namespace {

// Slots count from 1, and unused ones come back as empty strings, so the result has kRecentFiles
// entries however few names are stored.
std::vector<std::string> List() {
  std::vector<std::string> names;
  for (int i = 1; i <= kRecentFiles; ++i) names.push_back(kv_RecentFileList().RecentFiles[i]);
  return names;
}

// Adds from the last name to the first, since each addition goes on top; the list then reads in
// the order given.
void Fill(const std::vector<std::string> &names) {
  kv_ClearRecentFiles();
  for (auto it = names.rbegin(); it != names.rend(); ++it) kv_AddRecentFile(it->c_str());
}

TEST(RecentFilesTest, AddingAnEntryMovesItToTheTop) {
  Fill({"a", "b", "c", "d", "e", "f"});
  kv_AddRecentFile("e");
  EXPECT_EQ(List(), (std::vector<std::string>{"e", "a", "b", "c", "d", "f", "", ""}));
}

TEST(RecentFilesTest, ANameInOtherLetterCaseLeavesTheList) {
  Fill({"/d/A.grf", "/d/B.grf", "/d/C.grf"});
  kv_AddRecentFile("/d/c.GRF");
  EXPECT_EQ(List(), (std::vector<std::string>{"/d/A.grf", "/d/B.grf", "/d/C.grf", "", "", "", "", ""}));
}

TEST(RecentFilesTest, ANinthNameDropsTheOldest) {
  Fill({"1", "2", "3", "4", "5", "6", "7", "8"});
  kv_AddRecentFile("9");
  EXPECT_EQ(List(), (std::vector<std::string>{"9", "1", "2", "3", "4", "5", "6", "7"}));
}

// Writes the slots directly to make gaps that adding would not leave. The empty name closes them
// up without taking a slot, and X goes as a copy of x, the earlier one staying.
TEST(RecentFilesTest, AnEmptyNameOnlyCompacts) {
  kv_ClearRecentFiles();
  std::strcpy(kv_RecentFileList().RecentFiles[1], "x");
  std::strcpy(kv_RecentFileList().RecentFiles[3], "y");
  std::strcpy(kv_RecentFileList().RecentFiles[5], "X");
  kv_AddRecentFile("");
  EXPECT_EQ(List(), (std::vector<std::string>{"x", "y", "", "", "", "", "", ""}));
}

TEST(RecentFilesTest, ALongNameIsKeptWhole) {
  kv_ClearRecentFiles();
  // The longest name that still leaves room for the NUL.
  const std::string name(kRecentFileLength - 1, 'n');
  kv_AddRecentFile(name.c_str());
  EXPECT_EQ(std::string(kv_RecentFileList().RecentFiles[1]), name);
}

}  // namespace
