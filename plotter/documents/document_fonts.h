// A document's fonts from the preferences file: section [FONTS], keys Font1..Font8, each a list of fourteen items
// (height, width, escapement, orientation, weight; italic, underline, strike-out, character set, output precision,
// clip precision, quality, pitch and family; the face name) separated by commas or blanks, a face with blanks or
// commas in apostrophes.
#ifndef KORVEX_DOCUMENTS_DOCUMENT_FONTS_H
#define KORVEX_DOCUMENTS_DOCUMENT_FONTS_H

#include <winport.h>

inline namespace kv_documents {

// Reads one value into the font; false when it does not hold fourteen readable items.
bool kv_ParseFontEntry(const char *value, LOGFONTA &font);

}  // namespace kv_documents

#endif
