/*
 * Turns a LOGFONTA into one line of 45 comma-separated integers and back, and tidies the face name
 * of font records in memory. kv_FontLine and kv_ReadFontLine must agree on the order of the
 * fields, since a number's position is all that identifies it.
 */
#include "files/font_line.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "support/number_text.h"

inline namespace kv_files {

std::string kv_FontLine(const LOGFONTA &font) {
  std::string line = kv_FormatC("%d,%d,%d,%d,%d", static_cast<int>(font.lfHeight), static_cast<int>(font.lfWidth),
                                static_cast<int>(font.lfEscapement), static_cast<int>(font.lfOrientation),
                                static_cast<int>(font.lfWeight));
  const BYTE bytes[] = {font.lfItalic,       font.lfUnderline,     font.lfStrikeOut, font.lfCharSet,
                        font.lfOutPrecision, font.lfClipPrecision, font.lfQuality,   font.lfPitchAndFamily};
  // The cast to signed makes byte 255 come out as -1; the reader's cast to BYTE turns -1 back into
  // 255.
  for (BYTE b : bytes) line += kv_FormatC(",%d", static_cast<int>(static_cast<int8_t>(b)));
  for (char ch : font.lfFaceName) line += kv_FormatC(",%d", static_cast<int>(static_cast<int8_t>(ch)));
  return line;
}

bool kv_ReadFontLine(SettingsSource &source, const std::string &key, LOGFONTA &font) {
  // 5 long fields, 8 byte fields and 32 face-name bytes make the 45 values.
  int32_t values[45] = {};
  std::vector<ListField> fields;
  for (int32_t &value : values) fields.push_back(In(value));
  if (source.List(key, fields) != ListRead::Complete) return false;
  // The height is the size FontPoints sets.
  double height = values[0];
  // Both ways to fail come before the first write to font, so a rejected line cannot leave it half
  // changed.
  if (!source.Ranged(key, "FontPoints", 2, height)) return false;
  font.lfHeight = static_cast<LONG>(height);
  font.lfWidth = values[1];
  font.lfEscapement = values[2];
  font.lfOrientation = values[3];
  font.lfWeight = values[4];
  BYTE *bytes[] = {&font.lfItalic,       &font.lfUnderline,     &font.lfStrikeOut, &font.lfCharSet,
                   &font.lfOutPrecision, &font.lfClipPrecision, &font.lfQuality,   &font.lfPitchAndFamily};
  for (int i = 0; i < 8; ++i) *bytes[i] = static_cast<BYTE>(values[5 + i]);
  for (int i = 0; i < LF_FACESIZE; ++i) font.lfFaceName[i] = static_cast<char>(values[13 + i]);
  return true;
}

void kv_CopyLogFont(const LOGFONTA &source, LOGFONTA &target) {
  target = source;
  // A name that fills all 32 bytes loses its last one to the NUL, so later string calls stop
  // inside the array.
  target.lfFaceName[LF_FACESIZE - 1] = '\0';
  if (target.lfFaceName[0] == '\0') std::strcpy(target.lfFaceName, "Arial");
}

void kv_ClearFaceNameTail(LOGFONTA &font) {
  // The bounded length keeps a name without a NUL from being read past its end; nothing is filled
  // then.
  const size_t end = strnlen(font.lfFaceName, sizeof font.lfFaceName);
  std::fill(font.lfFaceName + end, font.lfFaceName + sizeof font.lfFaceName, '\0');
}

}  // namespace kv_files
