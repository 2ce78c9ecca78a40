/*
 * Maps single Windows-1252 bytes to upper case and builds the folded key and both comparisons on
 * that one mapping, so two names compare equal exactly when their folded keys are the same.
 */
#include "registry/name_case.h"

#include <algorithm>

namespace wp {

unsigned char upperAnsi(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  // 0xF7 is the division sign, not a letter, so it stays; 0xE9 becomes 0xC9.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A: return 0x8A;  // s caron
    case 0x9C: return 0x8C;  // oe
    case 0x9E: return 0x8E;  // z caron
    case 0xFF: return 0x9F;  // y diaeresis
    default: return c;
  }
}

std::string foldCase(std::string_view text) {
  std::string out(text);
  for (char &c : out) c = static_cast<char>(upperAnsi(static_cast<unsigned char>(c)));
  return out;
}

bool equalNoCase(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal would otherwise read past a shorter b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return upperAnsi(static_cast<unsigned char>(x)) == upperAnsi(static_cast<unsigned char>(y));
         });
}

bool lessNoCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return upperAnsi(static_cast<unsigned char>(x)) < upperAnsi(static_cast<unsigned char>(y));
  });
}

}  // namespace wp
