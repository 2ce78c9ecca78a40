/*
 * Finds the end and the line breaks of a title within a fixed field size, and gets widths by
 * passing the text through kv_DrawFormattedText in a font slot of the document.
 */
#include "xyplot/title_measures.h"

#include <algorithm>

#include "drawing/draw_texts.h"
#include "drawing/formatted_text.h"
#include "support/text_utils.h"

inline namespace kv_xyplot {

namespace {

// The size of the XAxis field bounds the length scan for whichever title is passed in.
constexpr size_t kTextField = sizeof(DrawTexts::XAxis);

SIZE Measure(DrawContext &context, const char *text, size_t length, int slot, int align) {
  const PlotDocument &doc = context.doc;
  SIZE size{0, 0};
  kv_DrawFormattedText(context, context.target, context.reference, text, length,
                       kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[slot]), static_cast<COLORREF>(doc.FontColor[slot]), 0,
                       0, align, kAlignTop, size, 0, 0);
  return size;
}

}  // namespace

bool kv_TitleEmpty(const char *text) { return kv_TextLength(text, kTextField) == 0; }

int kv_TitleBreaks(const char *text) { return kv_CountLineBreaks(kv_TextLength(text, kTextField), text); }

int kv_TitleWidestLine(DrawContext &context, const char *text, int slot) {
  int left = kv_TextLength(text, kTextField), widest = 0;
  while (left > 0) {
    const int cut = kv_FindLineBreak(left, text);
    // cut counts from 1 and a break takes two characters: in "ab\ncd", six characters long, cut is
    // 3, so this line has 2 characters, the next starts at offset 4 and 2 are left.
    const int n = cut > 0 ? cut - 1 : left;
    widest = std::max<int>(widest, Measure(context, text, static_cast<size_t>(n), slot, kAlignStart).cx);
    if (cut <= 0) break;
    text += cut + 1;
    left -= cut + 1;
  }
  return widest;
}

int kv_TitleWidth(DrawContext &context, const char *text, int slot) {
  const int length = kv_TextLength(text, kTextField);
  return Measure(context, text, static_cast<size_t>(length), slot, kAlignMiddle).cx;
}

}  // namespace kv_xyplot
