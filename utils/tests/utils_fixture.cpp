/*
 * Gives each test a throwaway home through environment variables, plus helpers that write and read
 * files byte for byte.
 */
#include "utils_fixture.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

void UtilsTest::SetUp() {
  // mkdtemp replaces the X characters in place, so this must be a writable array.
  char pattern[] = "/tmp/kvutilsXXXXXX";
  home_ = mkdtemp(pattern);
  setenv("HOME", home_.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home_ + "/.config").c_str(), 1);
  setenv("TMPDIR", home_.c_str(), 1);
  const char *path = std::getenv("PATH");
  saved_path_ = path != nullptr ? path : "";
}

void UtilsTest::TearDown() {
  // Undoes a test's PATH change, which would otherwise outlive it in this process.
  setenv("PATH", saved_path_.c_str(), 1);
  std::filesystem::remove_all(home_);
}

std::string UtilsTest::WriteScript(const std::string &folder, const std::string &name, const std::string &body) const {
  std::filesystem::create_directories(folder);
  std::string path = folder + "/" + name;
  WriteBytes(path, "#!/bin/sh\n" + body + "\n");
  // Files created through a stream lack execute permission.
  chmod(path.c_str(), 0755);
  return path;
}

// A file that cannot be opened yields an empty string, just like an empty file.
std::string ReadBytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string &path, const std::string &bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

bool FileExists(const std::string &path) { return std::filesystem::exists(path); }
