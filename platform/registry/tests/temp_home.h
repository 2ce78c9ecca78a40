// A fresh home and configuration folder per test, so no test touches the real ones.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

class TempHome : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "winport-reg-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    setenv("HOME", root_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // The layer's own folder under this test's configuration folder.
  std::string layerFolder() const { return root_ + "/config/winport"; }

  static std::string readAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void writeAll(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  // Runs each body in its own child process, all at once, and returns true when every child exited with 0.
  static bool runChildren(const std::vector<std::function<int()>> &bodies) {
    std::vector<pid_t> children;
    for (const auto &body : bodies) {
      const pid_t pid = fork();
      if (pid == 0) _exit(body());
      if (pid < 0) return false;
      children.push_back(pid);
    }
    bool ok = true;
    for (const pid_t pid : children) {
      int status = 0;
      ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
    }
    return ok;
  }

  std::string root_;
};
