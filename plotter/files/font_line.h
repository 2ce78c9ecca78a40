// A font description as the one-line value of settings and preferences files: the 60 bytes of a LOGFONTA as 45
// comma-separated integers (height, width, escapement, orientation, weight; the eight byte fields and the 32
// face-name bytes as signed 8-bit numbers).
#ifndef KORVEX_FILES_FONT_LINE_H
#define KORVEX_FILES_FONT_LINE_H

#include <string>

#include <winport.h>

#include "files/settings_source.h"

inline namespace kv_files {

// The line of the font. Every number is written whole, so that a wide height reads back.
std::string kv_FontLine(const LOGFONTA &font);

// Reads the key's font line into the font; false (font unchanged, the value recorded as damaged) when it is
// missing or cannot be read.
bool kv_ReadFontLine(SettingsSource &source, const std::string &key, LOGFONTA &font);

// Copies a font slot; an empty face name becomes "Arial".
void kv_CopyLogFont(const LOGFONTA &source, LOGFONTA &target);

// Sets every face-name byte after the name's NUL to 0.
void kv_ClearFaceNameTail(LOGFONTA &font);

}  // namespace kv_files

#endif
