// One section of an INI-form settings file, built in memory and written with one profile call: either as the whole
// new section (the earlier keys dropped) or merged into the section the file holds (keys written replace theirs,
// new keys follow, keys not written stay).
#ifndef KORVEX_FILES_SETTINGS_SECTION_H
#define KORVEX_FILES_SETTINGS_SECTION_H

#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline namespace kv_files {

// The entries of a section of the file ("key=value", names and values as the profile functions give them), in file
// order; none when the file or the section is missing.
std::vector<std::string> kv_SectionEntries(const char *section, const char *file);

class SettingsSection {
 public:
  enum class Mode { Replace, Merge };
  SettingsSection(std::string name, Mode mode) : name_(std::move(name)), mode_(mode) {}

  // Adds key=value. A line break in the value (CR LF, CR or LF) is written as the two characters backslash and n,
  // so that a value stays on its line.
  void Put(std::string_view key, std::string_view value);
  // Merge mode: the key is removed from the file.
  void Remove(std::string_view key);
  // A blank-padded text field: its text without trailing blanks (up to a NUL when it has one).
  void PutText(std::string_view key, const char *field, size_t size);
  template <size_t N>
  void PutText(std::string_view key, const char (&field)[N]) {
    PutText(key, field, N);
  }

  // Writes the section into the file; false when the profile call failed (GetLastError tells why).
  bool Commit(const char *file) const;

 private:
  std::vector<std::string> Merged(const char *file) const;

  std::string name_;
  Mode mode_;
  std::vector<std::pair<std::string, std::string>> entries_;
  std::vector<std::string> removed_;
};

}  // namespace kv_files

#endif
