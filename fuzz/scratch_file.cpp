/*
 * Keeps one temporary folder per process, made by the first scratch_file call and reused by later
 * ones. A failed mkdtemp, fopen or short fwrite aborts.
 */
#include "scratch_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

std::string &folder() {
  static std::string path;
  return path;
}

}  // namespace

std::string scratch_file(const char *name) {
  if (folder().empty()) {
    char pattern[] = "/tmp/korvex-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    folder() = pattern;
    // Registered after folder() has built its static string, so this runs before that string is
    // destroyed.
    std::atexit([] { std::filesystem::remove_all(folder()); });
  }
  return folder() + "/" + name;
}

void write_scratch(const std::string &path, const uint8_t *data, std::size_t size) {
  std::FILE *file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}
