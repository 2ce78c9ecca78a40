// Symbol faces drawn through a Unicode face: each character code 0x20..0xFF maps to the Unicode character
// that shows the same picture.
#pragma once

namespace wp::gdi {

// The family that holds the characters of the mapped symbol faces.
inline constexpr const char *kSymbolMapFamily = "Symbola";

// The 224 characters of codes 0x20..0xFF of a mapped symbol face (0 where the face has none), or nullptr
// for any other face name.
const char32_t *symbolFaceMap(const char *faceName);

}  // namespace wp::gdi
