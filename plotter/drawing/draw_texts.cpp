/*
 * Measures a drawing's text, looking for its NUL within 200 bytes at most.
 */
#include "drawing/draw_texts.h"

#include <cstring>

#include "support/text_utils.h"

inline namespace kv_drawing {

int kv_DrawTextLength(const char *text) { return kv_TextLength(text, strnlen(text, sizeof(DrawTexts::XAxis))); }

}  // namespace kv_drawing
