// The case-insensitive comparison Windows applies to registry and profile names, over Windows-1252 text.
#pragma once

#include <string>
#include <string_view>

namespace wp {

// The byte in upper case (ASCII and the accented letters of 1252).
unsigned char upperAnsi(unsigned char c);
// The text in upper case, for use as a comparison key.
std::string foldCase(std::string_view text);
bool equalNoCase(std::string_view a, std::string_view b);
// Orders as Windows lists registry keys: by upper-cased bytes.
bool lessNoCase(std::string_view a, std::string_view b);

}  // namespace wp
