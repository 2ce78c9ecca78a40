/*
 * Walks a note's text line by line, for layout to measure and for drawing to paint. Sharing one
 * walk keeps line breaks, variable substitution and advances the same in both passes, so the words
 * fit the box computed for them. The caller's pen is moved along and ends past the last line,
 * which layout uses to close the box.
 */
#include "annotations/note_lines.h"

#include <cstring>
#include <string>

#include "axes/number_format.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "text/text_variables.h"

inline namespace kv_annotations {

namespace {

constexpr size_t kLineSize = 1024;

// Text may fill the whole field without a NUL, so the search is bounded by its size. Trailing
// blanks are dropped only in that case; before a NUL they stay.
size_t TextLength(const NoteRecord &note) {
  const void *nul = std::memchr(note.Text, '\0', sizeof note.Text);
  if (nul != nullptr) return static_cast<size_t>(static_cast<const char *>(nul) - note.Text);
  size_t n = sizeof note.Text;
  while (n > 0 && note.Text[n - 1] == ' ') --n;
  return n;
}

}  // namespace

void kv_NoteLines(const NoteOutput &out, const NoteRecord &note, POINT &pen, POINT shift, int mode, int draw,
                  const std::function<void(POINT, SIZE)> &visit) {
  const PlotDocument &doc = out.doc;
  const int cw7 = doc.Drawn.FontCharWidth[kFontNote], lh7 = doc.Drawn.FontLineHeight[kFontNote];
  const bool vertical = (note.Flags & kNoteVertical) != 0;
  bool owned = false;
  HFONT font = kv_NoteFont(doc, note, owned);
  const size_t length = TextLength(note);
  for (size_t start = 0; start < length;) {
    const void *cr = std::memchr(note.Text + start, '\r', length - start);
    const size_t end = cr != nullptr ? static_cast<size_t>(static_cast<const char *>(cr) - note.Text) : length;
    // Lines of a vertical note stack to the right, others downward.
    LONG &advance = vertical ? pen.x : pen.y;
    if (end == start) {
      advance += lh7;
    } else {
      const std::string line(note.Text + start, end - start);
      char text[kLineSize];
      kv_SubstituteTextVariables(doc, 0, line.c_str(), text, sizeof text, kv_DrawnNumbers(doc).splitDateTime);
      SIZE size{0, 0};
      kv_DrawFormattedText(out.context, out.target, out.reference, text, sizeof text, font,
                           static_cast<COLORREF>(doc.FontColor[kFontNote]), pen.x + shift.x, pen.y - shift.y, mode,
                           kAlignTop, size, draw, note.TabStops * cw7);
      // The visitor must run before the advance, since it needs the pen where this line stood.
      visit(pen, size);
      advance += size.cy;
    }
    // For "ab", CR, LF, "cd", end is 2 and the next line starts at 4. A CR as last character puts
    // start past length, which ends the loop.
    start = cr != nullptr ? end + 2 : length;
  }
  // Only the turned copy is deleted; the document's own Note font stays in use.
  if (owned) DeleteObject(font);
}

}  // namespace kv_annotations
