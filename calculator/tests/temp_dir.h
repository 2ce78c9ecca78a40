// A fresh temporary folder for one test: it becomes the current directory, HOME and XDG_CONFIG_HOME, and is
// removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;

  const std::filesystem::path &path() const { return path_; }
  std::string file(const std::string &name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Writes bytes to a file; reads a whole file back.
void write_file(const std::string &path, const std::string &bytes);
std::string read_file(const std::string &path);
