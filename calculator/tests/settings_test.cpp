#include "settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "not_files.h"
#include "status.h"
#include "temp_dir.h"

namespace {

class TavrinSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_startup_directory(".");
    graphing = wpoint = vlinear = 1;
    status_text = "Ready";
  }
  TempDir dir;
};

TEST_F(TavrinSettingsTest, MissingFileKeepsStartValues) {
  EXPECT_EQ(loadSettings(), 0);
  EXPECT_STREQ(startup_directory, ".");
  EXPECT_EQ(wpoint, 1);
  EXPECT_EQ(status_text, "Ready");
}

struct IniCase {
  const char *text;
  const char *directory;
  int graphing, wpoint, vlinear;
  bool corrupted;
};

class TavrinIniTest : public TavrinSettingsTest, public ::testing::WithParamInterface<IniCase> {};

TEST_P(TavrinIniTest, Reads) {
  write_file(settings_file_name, GetParam().text);
  EXPECT_EQ(loadSettings(), 1);
  EXPECT_STREQ(startup_directory, GetParam().directory);
  EXPECT_EQ(graphing, GetParam().graphing);
  EXPECT_EQ(wpoint, GetParam().wpoint);
  EXPECT_EQ(vlinear, GetParam().vlinear);
  EXPECT_EQ(status_text, GetParam().corrupted ? "tavrin.ini file corrupted, set to default" : "Ready");
}

INSTANTIATE_TEST_SUITE_P(
    Files, TavrinIniTest,
    ::testing::Values(IniCase{"C:\\\\work\nGraphics=0\nWpoint=1\nVlinear=0\n", "C:\\\\work", 0, 1, 0, false},
                      IniCase{"/home/x\nGraphics=1\nWpoint=0\nVlinear=1", "/home/x", 1, 0, 1, false},
                      IniCase{"d\nAbcdefgh=0\nXyzxyz=0\nQwertyu=0\n", "d", 0, 0, 0, false},
                      IniCase{"\nGraphics=0\nWpoint=1\nVlinear=0\n", ".", 1, 0, 1, true},
                      IniCase{"d\nGraphics=2\nWpoint=1\nVlinear=0\n", ".", 1, 0, 1, true},
                      IniCase{"d\nGraphics=0 \nWpoint=1\nVlinear=0\n", ".", 1, 0, 1, true},
                      IniCase{"d\nGraphics=0\n", ".", 1, 0, 1, true}));

TEST_F(TavrinSettingsTest, EndlessOrHugeFileGivesTheDefaults) {
  for (const std::string &target : {dir.file("huge")}) {
    write_file(target, "d\nGraphics=0\nWpoint=1\nVlinear=0\n" + std::string(70000, '\n'));
    std::filesystem::remove(settings_file_name);
    std::filesystem::create_symlink(target, settings_file_name);
    graphing = 0;
    status_text = "Ready";
    EXPECT_EQ(loadSettings(), 1) << target;
    EXPECT_STREQ(startup_directory, ".");
    EXPECT_EQ(graphing, 1);
    EXPECT_EQ(wpoint, 0);
    EXPECT_EQ(status_text, "tavrin.ini file corrupted, set to default");
  }
}

// A FIFO, a folder, a device or a sparse file of a gigabyte as the settings file: refused at once, nothing of it
// read, the defaults with their message.
TEST_F(TavrinSettingsTest, WhatIsNotAFileGivesTheDefaultsAtOnce) {
  const std::vector<not_files::Case> cases = not_files::make(dir.path().string(), uint64_t{1} << 30);
  for (const not_files::Case &c : cases) {
    std::filesystem::remove(settings_file_name);
    std::filesystem::create_symlink(c.path, settings_file_name);
    graphing = 0;
    status_text = "Ready";
    int result = -1;
    EXPECT_TRUE(not_files::endsAtOnce([&] { result = loadSettings(); }, cases[0].path)) << c.kind;
    EXPECT_EQ(result, 1) << c.kind;
    EXPECT_STREQ(startup_directory, ".");
    EXPECT_EQ(graphing, 1) << c.kind;
    EXPECT_EQ(status_text, "tavrin.ini file corrupted, set to default") << c.kind;
  }
}

TEST_F(TavrinSettingsTest, LongFirstLineIsCut) {
  write_file(settings_file_name, std::string(400, 'a') + "\nGraphics=0\nWpoint=0\nVlinear=0\n");
  EXPECT_EQ(loadSettings(), 1);
  EXPECT_EQ(std::string(startup_directory), std::string(255, 'a'));
  EXPECT_EQ(graphing, 0);
}

TEST_F(TavrinSettingsTest, SaveWritesFourLines) {
  set_startup_directory("C:\\\\data");
  graphing = 0;
  wpoint = 1;
  vlinear = 0;
  EXPECT_EQ(saveSettings(), 1);
  EXPECT_EQ(read_file(dir.file(settings_file_name)), "C:\\\\data\nGraphics=0\nWpoint=1\nVlinear=0\n");
}

TEST_F(TavrinSettingsTest, SaveFailureReported) {
  std::filesystem::create_directory(dir.file(settings_file_name));
  EXPECT_EQ(saveSettings(), 0);
  EXPECT_EQ(status_text, "Failed to create preference file: is disk full?");
}

}  // namespace
