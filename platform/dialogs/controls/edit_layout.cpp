// Line layout of edit controls.
#include "dialogs/controls/edit_layout.h"

#include <algorithm>
#include <cstring>

namespace wp::controls {

int EditMeasure::extent(const std::string &text, size_t start, size_t count) const {
  if (count == 0) return 0;
  const char *run = text.data() + start;
  if (expandTabs && std::memchr(run, '\t', count) != nullptr)
    return LOWORD(
        GetTabbedTextExtentA(dc, run, static_cast<int>(count), static_cast<int>(tabStops.size()), tabStops.data()));
  SIZE s{};
  GetTextExtentPoint32A(dc, run, static_cast<int>(count), &s);
  return s.cx;
}

namespace {

// Splits one hard line [start, end) at word boundaries so each piece fits the width.
void wrapLine(const EditMeasure &m, const std::string &text, size_t start, size_t end, int width,
              std::vector<EditLine> &out) {
  while (true) {
    if (m.extent(text, start, end - start) <= width) {
      out.push_back(EditLine{start, end - start});
      return;
    }
    size_t fit = start;
    while (fit < end && m.extent(text, start, fit + 1 - start) <= width) ++fit;
    size_t cut = fit;
    while (cut > start && text[cut] != ' ' && text[cut - 1] != ' ') --cut;
    if (cut == start) cut = std::max(fit, start + 1);  // a word wider than the line is cut where it overflows
    size_t next = cut;
    while (next < end && text[next] == ' ') ++next;  // blanks at the break stay on the line above
    out.push_back(EditLine{start, next - start});
    start = next;
    if (start >= end) return;
  }
}

}  // namespace

std::vector<EditLine> layoutEdit(const EditMeasure &m, const std::string &text, int wrapWidth) {
  std::vector<EditLine> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find("\r\n", start);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    if (wrapWidth > 0 && end > start)
      wrapLine(m, text, start, end, wrapWidth, lines);
    else
      lines.push_back(EditLine{start, end - start});
    if (last) break;
    start = end + 2;
  }
  return lines;
}

size_t lineOfPosition(const std::vector<EditLine> &lines, size_t pos) {
  for (size_t i = lines.size(); i-- > 0;)
    if (pos >= lines[i].start) return i;
  return 0;
}

int xOfPosition(const EditMeasure &m, const std::string &text, const EditLine &line, size_t pos) {
  const size_t end = std::min(pos, line.start + line.length);
  return end > line.start ? m.extent(text, line.start, end - line.start) : 0;
}

size_t positionAtX(const EditMeasure &m, const std::string &text, const EditLine &line, int x) {
  int previous = 0;
  for (size_t i = 1; i <= line.length; ++i) {
    const int w = m.extent(text, line.start, i);
    if (x < (previous + w) / 2) return line.start + i - 1;
    previous = w;
  }
  // A soft-wrapped line ends before its trailing blank, so the caret stays on it.
  const size_t end = line.start + line.length;
  return end > line.start && end < text.size() && text[end - 1] == ' ' && text.compare(end, 2, "\r\n") != 0 ? end - 1
                                                                                                            : end;
}

}  // namespace wp::controls
