// The formatted-text language: the preparation of a text (its end, escaped line breaks, "[run=" links) and the
// group codes that "{\" opens.
#ifndef KORVEX_DRAWING_TEXT_MARKUP_H
#define KORVEX_DRAWING_TEXT_MARKUP_H

#include <cstddef>

inline namespace kv_drawing {

constexpr int kMaxFormattedText = 1024;
constexpr int kMaxTextGroups = 10;    // nested group levels below the base level
constexpr int kLinkTargetSize = 256;  // a target and its NUL

// TextStyleCode: the group codes.
enum TextStyleCode : int {
  kNoStyle = 0,
  kSubscript = 1,
  kSuperscript = 2,
  kSymbolFont = 3,
  kUnderline = 4,
  kBold = 5,
  kItalic = 6,
  kDoubleSize = 7,
  kColour = 8,
  kWingdings1 = 9,
  kWingdings2 = 10,
  kWingdings3 = 11,
  kOverline = 12,
  kLinkGroup = 13,
  kHalfSize = 14,
  kRadical = 15,
  kDotAccent = 16,
  kDoubleDotAccent = 17,
};

// A link group made from a "[run=" construct: where its "{\l" stands in the prepared text and its target.
struct MarkupLink {
  int Offset;
  char Target[kLinkTargetSize];  // cut to 255 characters, NUL-terminated
};

struct PreparedText {
  char Text[kMaxFormattedText + 1];  // line breaks as CR LF, links as "{\l" groups; NUL-terminated
  int Length;
  int LinkCount;  // constructs converted (all of them, at most one per 11 characters)
  MarkupLink Links[kMaxFormattedText / 11 + 1];
};

// Prepares the text of the buffer (up to its first NUL, else its last non-blank). 0 for an empty text or one
// longer than 1024 characters, which is neither measured nor drawn; else 1.
int kv_PrepareFormattedText(const char *text, size_t size, PreparedText &out);

// A group opening: its code, its colour when the code is kColour with a valid argument (else -1), and how many
// characters after "{\" it takes.
struct GroupOpening {
  int Code;
  long Colour;
  int Consumed;
};

// Reads the code after a "{\" from text[0..length).
GroupOpening kv_ReadGroupOpening(const char *text, int length);

}  // namespace kv_drawing

#endif
