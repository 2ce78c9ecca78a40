// Fixture of the utility library's tests: a fresh temporary home, configuration and temporary folder per test.
#ifndef KORVEX_UTILS_TESTS_UTILS_FIXTURE_H
#define KORVEX_UTILS_TESTS_UTILS_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

class UtilsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string Path(const std::string &name) const { return home_ + "/" + name; }
  // Writes an executable shell script into the folder and returns its path.
  std::string WriteScript(const std::string &folder, const std::string &name, const std::string &body) const;

  std::string home_;
  std::string saved_path_;
};

std::string ReadBytes(const std::string &path);
void WriteBytes(const std::string &path, const std::string &bytes);
bool FileExists(const std::string &path);

#endif
