/*
 * Wraps the status text to the line's width, measures the height that takes, and paints the
 * result. The measuring in getDefaultHeight and the drawing in onPaint both go through
 * wrap_status_text with the same font and width, so they agree on where lines break. The layout
 * pass records its line count in laid_out_lines, and painting compares against it to notice a text
 * that has outgrown or undershot its space.
 */
#include "status_line.h"

#include <algorithm>

FXDEFMAP(StatusLine)
StatusLineMap[] = {
    FXMAPFUNC(SEL_PAINT, 0, StatusLine::onPaint),
};

FXIMPLEMENT(StatusLine, FXStatusLine, StatusLineMap, ARRAYNUMBER(StatusLineMap))

namespace {

// The longest start of the word, whole characters and at least one, that fits the width.
FXint fitting_characters(const FXString &word, const FXFont &font, FXint width) {
  // Steps back with dec, which moves to the start of the previous character, so a multi-byte
  // character is never split. It stops at one character even if that is too wide, so the caller's
  // loop always moves on.
  FXint count = word.length();
  while (word.dec(count) > 0 && font.getTextWidth(word.text(), static_cast<FXuint>(count)) > width)
    count = word.dec(count);
  return count;
}

}  // namespace

std::vector<FXString> wrap_status_text(const FXString &text, const FXFont &font, FXint width) {
  std::vector<FXString> lines;
  // One more section than separators, so an empty text still yields one paragraph and one empty
  // line.
  const FXint paragraphs = text.contains('\n') + 1;
  for (FXint p = 0; p < paragraphs; ++p) {
    const FXString paragraph = text.section('\n', p);
    FXString line;
    const FXint words = paragraph.contains(' ') + 1;
    for (FXint w = 0; w < words; ++w) {
      FXString word = paragraph.section(' ', w);
      const FXString joined = line.empty() ? word : line + " " + word;
      if (font.getTextWidth(joined) <= width || (line.empty() && word.empty())) {
        line = joined;
        continue;
      }
      if (!line.empty()) lines.push_back(line);
      // A word wider than the whole line goes in pieces.
      while (font.getTextWidth(word) > width && word.length() > 1) {
        const FXint count = fitting_characters(word, font, width);
        lines.push_back(word.left(count));
        word = word.mid(count, word.length() - count);
      }
      line = word;
    }
    lines.push_back(line);
  }
  return lines;
}

StatusLine::StatusLine(FXComposite *parent, FXObject *target, FXSelector selector)
    : FXStatusLine(parent, target, selector) {}

// At least 1, so that a line narrower than its padding still gives the wrapping a positive width.
FXint StatusLine::text_width() const { return std::max(1, width - padleft - padright - (border << 1)); }

FXint StatusLine::getDefaultHeight() {
  laid_out_lines = static_cast<FXint>(wrap_status_text(getText(), *font, text_width()).size());
  return laid_out_lines * font->getFontHeight() + padtop + padbottom + (border << 1);
}

long StatusLine::onPaint(FXObject *, FXSelector, void *ptr) {
  auto *event = static_cast<FXEvent *>(ptr);
  FXDCWindow dc(this, event);
  dc.setForeground(backColor);
  dc.fillRectangle(event->rect.x, event->rect.y, event->rect.w, event->rect.h);
  const std::vector<FXString> lines = wrap_status_text(getText(), *font, text_width());
  dc.setFont(font);
  dc.setForeground(textColor);
  const FXint line_height = font->getFontHeight();
  // Centres the block of lines in the space inside border and padding: height 40, padding 2 and 2,
  // border 1 and two lines of 15 leave 4 spare, so top is 2 + 1 + 2 = 5.
  const FXint top = padtop + border +
                    (height - padtop - padbottom - (border << 1) - static_cast<FXint>(lines.size()) * line_height) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i)
    dc.drawText(padleft + border, top + static_cast<FXint>(i) * line_height + font->getFontAscent(), lines[i]);
  drawFrame(dc, 0, 0, width, height);
  // Asks for a new layout only when the count differs. That layout calls getDefaultHeight, which
  // updates laid_out_lines, so repaints do not request layouts for ever.
  if (static_cast<FXint>(lines.size()) != laid_out_lines) recalc();
  return 1;
}
