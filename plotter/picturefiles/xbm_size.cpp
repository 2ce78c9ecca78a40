#include <cstdio>
#include <cstring>

#include "picturefiles/picture_sizers.h"

inline namespace kv_picturefiles {

namespace {

constexpr int kLineChars = 512;  // the most characters the library's line reader takes at once

int HexValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 256;
}

// The library's sequential reader: a line up to its newline or kLineChars characters, or one character.
class Reader {
 public:
  explicit Reader(PictureBytes &file) : file_(file) {}
  // The next line; its length is the characters taken, NULs among them included.
  int line(char (&text)[kLineChars + 1]) {
    int n = 0;
    uint8_t c = 0;
    for (; n < kLineChars && c != '\n' && file_.byte(at_, c); ++at_) text[n++] = static_cast<char>(c);
    text[n] = '\0';
    return n == kLineChars && c != '\n' ? -1 : n;
  }
  bool next(uint8_t &c) { return file_.byte(at_++, c); }

 private:
  PictureBytes &file_;
  uint64_t at_ = 0;
};

SizeReading ShortOfBits() { return kv_SizeFault("ends before the bits its size asks for"); }

// The hexadecimal values of a version 11 file ("static char"): one byte each, as "0x" and digits or digits alone,
// ended by any other character.
bool ByteValues(Reader &in, uint64_t count) {
  for (uint64_t k = 0; k < count; ++k) {
    uint8_t c = 0;
    int value = 256;
    while (value == 256) {
      if (!in.next(c)) return false;
      value = HexValue(c);
    }
    for (;;) {
      if (!in.next(c)) return false;
      if (HexValue(c) != 256) {
        value = value << 4 | HexValue(c);
        if (value >= 256) return true;  // the library stops at the syntax error
      } else if (c == 'x' || c == 'X') {
        if (value != 0) return true;
      } else {
        break;
      }
    }
  }
  return true;
}

// The values of a version 10 file ("static short"): "x" and four digits for every two bytes.
bool ShortValues(Reader &in, uint64_t count) {
  for (uint64_t k = 0; k < count; k += 2) {
    uint8_t c = 0;
    do {
      if (!in.next(c)) return false;
    } while (c != 'x');
    for (int digit = 0; digit < 4; ++digit)
      if (!in.next(c)) return false;
  }
  return true;
}

}  // namespace

// The library reads lines until the declaration of the array, taking "#define <name>_width" and "_height" on the
// way, then as many values as the rows need. Its character reader cannot tell the end of the file: there it keeps
// offering what it last read and never stops, so every value must be in the file.
SizeReading kv_XbmSize(PictureBytes &file) {
  Reader in(file);
  char line[kLineChars + 1], name[kLineChars + 1];
  int width = -1, height = -1, version = 0, value = 0;
  while (version == 0) {
    // A line the reader cuts would end past its text: where the library would look for the values is unsure.
    if (in.line(line) <= 0) return kv_UnreadableHeader();
    if (std::sscanf(line, "#define %512s %d", name, &value) == 2) {
      const char *suffix = std::strrchr(name, '_');
      suffix = suffix == nullptr ? name : suffix + 1;
      if (std::strcmp(suffix, "width") == 0) width = value;
      if (std::strcmp(suffix, "height") == 0) height = value;
    } else if (std::sscanf(line, "static short %512s = {", name) == 1) {
      version = 10;
    } else if (std::sscanf(line, "static char %512s = {", name) == 1 ||
               std::sscanf(line, "static unsigned char %512s = {", name) == 1) {
      version = 11;
    }
  }
  if (width <= 0 || height <= 0) return kv_UnreadableHeader();
  const int padding = version == 10 && width % 16 >= 1 && width % 16 <= 8 ? 1 : 0;
  const uint64_t rowBytes = (static_cast<uint64_t>(width) + 7) / 8 + static_cast<uint64_t>(padding);
  // Past the budget the size alone refuses it (the library's byte count may not even fit its int).
  const PictureSize size{static_cast<uint64_t>(width), static_cast<uint64_t>(height), 1};
  if (!kv_WithinPixelBudget(size)) return {size, ""};
  const uint64_t bytes = rowBytes * static_cast<uint64_t>(height);
  if (!(version == 10 ? ShortValues(in, bytes) : ByteValues(in, bytes))) return ShortOfBits();
  return {size, ""};
}

}  // namespace kv_picturefiles
