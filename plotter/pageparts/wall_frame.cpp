/*
 * Draws, measures and formats the texts beside the walls of the 3D box, looking up font and colour
 * by the same slot number.
 */
#include "pageparts/wall_frame.h"

#include <cstring>

#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "pageparts/title_lines.h"
#include "plotaxes/tick_labels.h"
#include "rendering/substitute_texts.h"
#include "support/text_utils.h"

inline namespace kv_pageparts {

HFONT kv_SlotFont3D(const PlotDocument &d, int slot) { return kv_HandleFrom<HFONT>(d.Drawn.FontHandle[slot]); }

SIZE kv_Text3D(const Page3D &page, const char *text, int slot, int x, int y, int h_align, int v_align, int draw) {
  SIZE size{0, 0};
  // Up to its end: the blanks that pad a Z tick label are part of its width.
  kv_DrawFormattedText(page.context, page.target, page.reference, text, std::strlen(text) + 1,
                       kv_SlotFont3D(page.doc, slot), static_cast<COLORREF>(page.doc.FontColor[slot]), x, y, h_align,
                       v_align, size, draw, 0);
  return size;
}

std::string kv_TickText3D(const PlotDocument &d, int slot, double v, double t) {
  // The slot picks both the axis and the letters: 1 takes the longitude set, anything else the
  // latitude set.
  return kv_TickLabelText(d, v, t, slot, slot, slot == 1 ? kLongitudeLetters : kLatitudeLetters);
}

std::vector<std::string> kv_TextLines3D(const char *text) {
  const std::string whole(text, static_cast<size_t>(kv_DrawTextLength(text)));
  // Tested first because kv_TitleLines gives one empty line for an empty title, while callers here
  // get no line at all.
  if (whole.find_first_not_of(' ') == std::string::npos) return {};
  return kv_TitleLines(text);
}

}  // namespace kv_pageparts
