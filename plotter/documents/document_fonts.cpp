/*
 * Turns one font line of the preferences into a LOGFONTA: the text is split into items, the first
 * thirteen are checked as integers in range, and the last becomes the face name.
 */
#include "documents/document_fonts.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

inline namespace kv_documents {

namespace {

// The items of a list: separated by commas or blanks; an item in apostrophes keeps its commas and blanks (two
// apostrophes inside stand for one).
bool SplitItems(const std::string &text, std::vector<std::string> &items) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size()) break;
    std::string item;
    if (text[i] == '\'') {
      ++i;
      bool closed = false;
      while (i < text.size()) {
        if (text[i] == '\'') {
          if (i + 1 < text.size() && text[i + 1] == '\'') {
            item += '\'';
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        item += text[i++];
      }
      if (!closed) return false;
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != ' ' && text[i] != '\t') item += text[i++];
    }
    items.push_back(item);
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // One comma ends an item, so "a,,b" gives a, an empty item and b, while a comma at the very
    // end adds nothing.
    if (i < text.size() && text[i] == ',') ++i;
  }
  return true;
}

bool ReadInteger(const std::string &item, long low, long high, long &value) {
  if (item.empty()) return false;
  char *end = nullptr;
  // strtol reports overflow only through errno, which it never clears itself. The test on end
  // refuses trailing characters, as in "12x".
  errno = 0;
  value = std::strtol(item.c_str(), &end, 10);
  return errno == 0 && *end == '\0' && value >= low && value <= high;
}

}  // namespace

bool kv_ParseFontEntry(const char *value, LOGFONTA &font) {
  std::vector<std::string> items;
  if (value == nullptr || !SplitItems(value, items) || items.size() != 14) return false;
  long numbers[13];
  for (int k = 0; k < 13; ++k) {
    // Items 5 to 12 go into BYTE fields. Both signed and unsigned spellings are taken, so -1 and
    // 255 both store 255.
    const bool byte = k >= 5;
    if (!ReadInteger(items[k], byte ? -128 : -2147483647L - 1, byte ? 255 : 2147483647L, numbers[k])) return false;
  }
  // The name and its NUL must fit lfFaceName, or the strcpy below would overrun it.
  if (items[13].size() >= sizeof font.lfFaceName) return false;
  // Filled apart from the caller's font, which stays untouched on each failing path.
  LOGFONTA read{};
  read.lfHeight = static_cast<LONG>(numbers[0]);
  read.lfWidth = static_cast<LONG>(numbers[1]);
  read.lfEscapement = static_cast<LONG>(numbers[2]);
  read.lfOrientation = static_cast<LONG>(numbers[3]);
  read.lfWeight = static_cast<LONG>(numbers[4]);
  read.lfItalic = static_cast<BYTE>(numbers[5]);
  read.lfUnderline = static_cast<BYTE>(numbers[6]);
  read.lfStrikeOut = static_cast<BYTE>(numbers[7]);
  read.lfCharSet = static_cast<BYTE>(numbers[8]);
  read.lfOutPrecision = static_cast<BYTE>(numbers[9]);
  read.lfClipPrecision = static_cast<BYTE>(numbers[10]);
  read.lfQuality = static_cast<BYTE>(numbers[11]);
  read.lfPitchAndFamily = static_cast<BYTE>(numbers[12]);
  std::strcpy(read.lfFaceName, items[13].c_str());
  font = read;
  return true;
}

}  // namespace kv_documents
