#include "settings.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "file_bytes.h"
#include "status.h"
#include "trace.h"

char startup_directory[startup_directory_size] = ".";
int graphing = 1;
int wpoint = 1;
int vlinear = 1;

namespace {

// Reads "<key of key_length characters><digit>" into flag; the key's letters are not compared. The key is skipped
// as a word of at most key_length characters after any blanks.
bool read_switch(std::FILE *file, int key_length, int &flag, bool line_feed_follows) {
  int c;
  do c = std::fgetc(file);
  while (c != EOF && std::isspace(c));
  if (c == EOF) return false;
  for (int n = 1; n < key_length && (c = std::fgetc(file)) != EOF; ++n)
    if (std::isspace(c)) {
      std::ungetc(c, file);
      break;
    }
  const int digit = std::fgetc(file);
  if (digit != '0' && digit != '1') return false;
  flag = digit - '0';
  return !line_feed_follows || std::fgetc(file) == '\n';
}

}  // namespace

void set_startup_directory(const char *directory) {
  std::snprintf(startup_directory, sizeof startup_directory, "%s", directory);
}

int loadSettings() {
  // Only a regular file within its bound is read, so a pipe, a device or a huge file cannot hold the reader.
  std::string bytes;
  const FileBytes read = read_file_bytes(settings_file_name, settings_file_limit, bytes);
  if (read == FileBytes::unopenable) {
    trace("loadSettings: Preference file failed to open");
    return 0;
  }
  if (read == FileBytes::not_a_file)
    trace("loadSettings: Preference file is not a file (a folder, a pipe or a device)");
  if (read == FileBytes::unreadable || read == FileBytes::too_large)
    trace("loadSettings: Preference file unreadable or over %zu bytes", settings_file_limit);
  std::FILE *file = bytes.empty() ? nullptr : fmemopen(bytes.data(), bytes.size(), "r");
  char line[startup_directory_size];
  bool ok = file != nullptr && std::fscanf(file, "%255[^\n]", line) == 1;
  if (ok) {
    int c = std::fgetc(file);
    while (c != '\n' && c != EOF) c = std::fgetc(file);  // a longer first line is cut to the buffer
    set_startup_directory(line);
  }
  ok = ok && read_switch(file, 9, graphing, true);
  ok = ok && read_switch(file, 7, wpoint, true);
  ok = ok && read_switch(file, 8, vlinear, false);
  if (file != nullptr) std::fclose(file);
  if (ok) {
    trace("loadSettings: fscanf reads startup_directory %s", startup_directory);
  } else {
    trace("loadSettings: fscanf read ini file UN-successfully %d", 0);
    status_text = "tavrin.ini file corrupted, set to default";
    set_startup_directory(".");
    graphing = 1;
    wpoint = 0;
    vlinear = 1;
  }
  return 1;
}

int saveSettings() {
  std::FILE *file = std::fopen(settings_file_name, "w");
  if (file == nullptr) {
    trace("saveSettings: Preference file failed to create");
    status_text = "Failed to create preference file: is disk full?";
    return 0;
  }
  std::fprintf(file, "%s\n", startup_directory);
  std::fprintf(file, "Graphics=%d\n", graphing);
  std::fprintf(file, "Wpoint=%d\n", wpoint);
  std::fprintf(file, "Vlinear=%d\n", vlinear);
  std::fclose(file);
  return 1;
}
