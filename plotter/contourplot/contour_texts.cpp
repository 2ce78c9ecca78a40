/*
 * Measures and draws single texts through one shared formatted-text routine, with fonts looked up
 * by slot in the document.
 */
#include "contourplot/contour_texts.h"

#include <cstring>

#include "plotaxes/tick_labels.h"
#include "rendering/substitute_texts.h"
#include "drawing/formatted_text.h"
#include "support/text_utils.h"

inline namespace kv_contourplot {

bool kv_TextPresent(const char *text) { return kv_DrawTextLength(text) > 0; }

HFONT kv_SlotFont(const PlotDocument &doc, int slot) { return kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[slot]); }

SIZE kv_MeasureSlotText(const ContourContext &c, const char *text, int slot) {
  SIZE size{0, 0};
  // The call is that of kv_DrawSlotText with colour and position left at zero; the last argument
  // but one, 0 here and 1 there, makes it measure only.
  kv_DrawFormattedText(c.context, c.target, c.reference, text, kv_SlotFont(c.doc, slot), 0, 0, 0, kAlignStart,
                       kAlignTop, size, 0, 0);
  return size;
}

SIZE kv_DrawSlotText(const ContourContext &c, const char *text, HFONT font, COLORREF colour, int x, int y, int hAlign,
                     int vAlign) {
  SIZE size{0, 0};
  kv_DrawFormattedText(c.context, c.target, c.reference, text, font, colour, x, y, hAlign, vAlign, size, 1, 0);
  return size;
}

std::string kv_SlotNumber(const PlotDocument &doc, int slot, double value, double step) {
  // Callers without a tick step, such as the line legend, pass a step of 0.
  return kv_TickLabelText(doc, value, step, slot, slot, kNoLetters);
}

}  // namespace kv_contourplot
