// The text of an edit control laid out in lines: hard breaks at CR LF, soft breaks where a multi-line edit wraps
// its words at the width of its formatting rectangle.
#pragma once

#include <string>
#include <vector>

#include "winport/gdi.h"

namespace wp::controls {

struct EditLine {
  size_t start = 0;   // index of the first character
  size_t length = 0;  // characters shown, without the line break
};

// How a line's text is measured: with the DC's font and, for a multi-line edit, its tab stops in pixels from the
// line's start (one stop: every multiple of it).
struct EditMeasure {
  HDC dc = nullptr;
  bool expandTabs = false;
  std::vector<INT> tabStops;
  // The width of text[start, start + count) measured from the start of its line.
  int extent(const std::string &text, size_t start, size_t count) const;
};

// Lines of `text` as `m` measures it; `wrapWidth` <= 0 breaks at CR LF only.
std::vector<EditLine> layoutEdit(const EditMeasure &m, const std::string &text, int wrapWidth);
// The line that holds character index `pos` (a position at a soft break belongs to the next line).
size_t lineOfPosition(const std::vector<EditLine> &lines, size_t pos);
// The pixel x of position `pos` within its line, and the position nearest a pixel x within a line.
int xOfPosition(const EditMeasure &m, const std::string &text, const EditLine &line, size_t pos);
size_t positionAtX(const EditMeasure &m, const std::string &text, const EditLine &line, int x);

}  // namespace wp::controls
