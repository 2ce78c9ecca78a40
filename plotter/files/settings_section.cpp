/*
 * Gathers the entries of one INI section in memory and writes them with a single profile call, and
 * also reads a section back as lines. Put, PutText and Remove touch only the object; the file
 * changes in Commit. In Merge mode Commit first reads the current section and lays the gathered
 * entries over it.
 */
#include "files/settings_section.h"

#include <strings.h>

#include <cstring>

#include <winport.h>

inline namespace kv_files {

namespace {

std::string Trimmed(std::string_view text) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return std::string();
  size_t end = text.find_last_not_of(" \t");
  return std::string(text.substr(begin, end - begin + 1));
}

bool SameName(const std::string &a, const std::string &b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

std::vector<std::string> kv_SectionEntries(const char *section, const char *file) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    DWORD length = GetPrivateProfileSectionA(section, buffer.data(), static_cast<DWORD>(buffer.size()), file);
    // The profile call reports a cut result as the buffer size less 2, so that length means trying
    // again with four times the room.
    if (length + 2 < buffer.size()) break;
    buffer.assign(buffer.size() * 4, '\0');
  }
  std::vector<std::string> entries;
  // The entries lie one after another, each closed by a NUL; an empty one marks the end.
  for (const char *entry = buffer.data(); *entry != '\0'; entry += std::strlen(entry) + 1) entries.emplace_back(entry);
  return entries;
}

void SettingsSection::Put(std::string_view key, std::string_view value) {
  std::string text;
  text.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    char ch = value[i];
    if (ch == '\r' || ch == '\n') {
      text += "\\n";
      if (ch == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
    } else {
      text += ch;
    }
  }
  entries_.emplace_back(std::string(key), std::move(text));
}

void SettingsSection::Remove(std::string_view key) { removed_.emplace_back(key); }

void SettingsSection::PutText(std::string_view key, const char *field, size_t size) {
  size_t length = strnlen(field, size);
  // Only a field filled to its last byte loses trailing blanks; blanks before a NUL are kept.
  if (length == size)
    while (length > 0 && field[length - 1] == ' ') --length;
  Put(key, std::string_view(field, length));
}

std::vector<std::string> SettingsSection::Merged(const char *file) const {
  std::vector<std::string> lines;
  std::vector<bool> placed(entries_.size(), false);
  for (const std::string &entry : kv_SectionEntries(name_.c_str(), file)) {
    const size_t equals = entry.find('=');
    // An entry without an equals sign is compared as a whole.
    const std::string key = Trimmed(std::string_view(entry).substr(0, equals));
    bool dropped = false;
    for (const std::string &gone : removed_) dropped = dropped || SameName(key, gone);
    if (dropped) continue;
    bool replaced = false;
    for (size_t i = 0; i < entries_.size() && !replaced; ++i) {
      // Each gathered entry replaces one line at most, so repeated keys pair up in order.
      if (placed[i] || !SameName(key, entries_[i].first)) continue;
      lines.push_back(entries_[i].first + '=' + entries_[i].second);
      placed[i] = replaced = true;
    }
    if (!replaced) lines.push_back(entry);
  }
  // Entries that matched no kept line follow at the end, including a key that was both removed and
  // put.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (!placed[i]) lines.push_back(entries_[i].first + '=' + entries_[i].second);
  return lines;
}

bool SettingsSection::Commit(const char *file) const {
  std::vector<std::string> lines;
  if (mode_ == Mode::Merge) {
    lines = Merged(file);
  } else {
    for (const auto &[key, value] : entries_) lines.push_back(key + '=' + value);
  }
  std::string body;
  for (const std::string &line : lines) body += line + '\0';
  // This extra NUL closes the list of NUL-ended lines.
  body += '\0';
  return WritePrivateProfileSectionA(name_.c_str(), body.c_str(), file) != FALSE;
}

}  // namespace kv_files
