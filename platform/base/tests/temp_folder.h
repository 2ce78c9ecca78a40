// A fresh temporary folder for each test: it is the current folder, $TMPDIR and the home of every per-user folder,
// and it is removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Fixture that moves the whole process into a private tree and moves it back afterwards. The
// environment and current folder are process-wide, so tests using it must not run at the same time
// in one process.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Recorded before any assertion can fail, because TearDown runs even after a fatal failure
    // here and restores from this list.
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"}) {
      const char *value = std::getenv(name);
      // nullopt marks a variable that was unset, so TearDown can tell it from one set to an empty
      // string.
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
    const char *tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/winport-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    char canonical[PATH_MAX];
    ASSERT_NE(realpath(pattern.c_str(), canonical), nullptr);
    root_ = canonical;  // as the current folder reads back
    home_ = root_ + "/home";
    tmp_ = root_ + "/tmp";
    work_ = root_ + "/work";
    for (const std::string &folder : {home_, tmp_, work_}) ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    setenv("HOME", home_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home_ + "/.local/share").c_str(), 1);
    setenv("TMPDIR", tmp_.c_str(), 1);
    ASSERT_EQ(chdir(work_.c_str()), 0);
  }

  void TearDown() override {
    // Leaves the work folder before the tree holding it is removed.
    EXPECT_EQ(chdir("/"), 0);
    for (const auto &[name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    // A test may have taken permissions away from a folder, which would stop remove_all from
    // emptying it.
    makeWritable(root_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // A path in the work folder.
  std::string at(const std::string &name) const { return work_ + "/" + name; }

  static void writeFile(const std::string &path, const std::string &contents) {
    std::ofstream(path, std::ios::binary) << contents;
  }

  static std::string readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static bool exists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }

  // Permission bits only, without the file type; a path that cannot be read gives 0 because st
  // starts zeroed.
  static mode_t modeOf(const std::string &path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
  }

  std::string root_, home_, tmp_, work_;

 private:
  // Links are skipped so that nothing outside the tree is changed. A folder gets its permissions
  // before it is listed, since listing needs them.
  static void makeWritable(const std::filesystem::path &path) {
    std::error_code ignored;
    if (std::filesystem::is_symlink(path, ignored) || !std::filesystem::is_directory(path, ignored)) return;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    for (const auto &entry : std::filesystem::directory_iterator(path, ignored)) makeWritable(entry.path());
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
