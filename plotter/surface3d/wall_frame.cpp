/*
 * Text helpers for a 3D page: they pass a string on to be drawn in a slot's font and colour,
 * format a tick label, and split text into lines.
 */
#include "surface3d/wall_frame.h"

#include <cstring>

#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "plotaxes/tick_labels.h"
#include "rendering/draw_texts.h"
#include "support/text_utils.h"

HFONT kv_SlotFont3D(const PlotDocument &d, int slot) { return kv_HandleFrom<HFONT>(d.FontHandle[slot]); }

SIZE kv_Text3D(const Page3D &page, const char *text, int slot, int x, int y, int h_align, int v_align, int draw) {
  SIZE size{0, 0};
  kv_DrawFormattedText(page.target, page.reference, text, kv_SlotFont3D(page.doc, slot),
                       static_cast<COLORREF>(page.doc.FontColor[slot]), x, y, h_align, v_align, size, draw, 0);
  return size;
}

std::string kv_TickText3D(const PlotDocument &d, int slot, double v, double t) {
  return kv_TickLabelText(d, v, t, slot, slot, slot == 1 ? kLongitudeLetters : kLatitudeLetters);
}

std::vector<std::string> kv_TextLines3D(const char *text) {
  std::string rest(text, static_cast<size_t>(kv_DrawTextLength(text)));
  std::vector<std::string> lines;
  // Text of spaces alone, or none at all, gives no lines.
  if (rest.find_first_not_of(' ') == std::string::npos) return lines;
  for (;;) {
    const int at = kv_FindLineBreak(static_cast<int>(rest.size()), rest.c_str());
    // The break position counts from 1 and a break takes two characters: at 3, the line is the
    // first 2 characters and 4 are erased.
    if (at == 0) break;
    lines.push_back(rest.substr(0, static_cast<size_t>(at - 1)));
    rest.erase(0, static_cast<size_t>(at + 1));
  }
  lines.push_back(rest);
  return lines;
}
