// DrawTextA: lines, word wrapping, tabs, prefix underlines, alignment in a rectangle, end ellipsis, and
// measuring with DT_CALCRECT.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "winport/base.h"
#include "winport/gdi.h"

namespace {

struct Line {
  std::string text;
  int underline = -1;  // index of the character a prefix underlines
};

// Measures with one tab stop, which the tabbed call repeats at multiples of that distance. Its
// result packs the height in the high word and the width in the low one, hence LOWORD.
int width(HDC hdc, const std::string &s, bool tabs, int tabWidth) {
  if (s.empty()) return 0;
  SIZE size{};
  if (!tabs) {
    GetTextExtentPoint32A(hdc, s.data(), static_cast<int>(s.size()), &size);
    return size.cx;
  }
  return LOWORD(GetTabbedTextExtentA(hdc, s.data(), static_cast<int>(s.size()), 1, &tabWidth));
}

// Removes prefix characters: "&x" underlines x, "&&" is a plain "&".
Line stripPrefix(const std::string &s) {
  Line out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A '&' that ends the text has nothing to mark and is kept as a character. Only the first
    // marked character is recorded: "R&&D &x" becomes "R&D x" with underline 4.
    if (s[i] == '&' && i + 1 < s.size()) {
      ++i;
      if (s[i] != '&' && out.underline < 0) out.underline = static_cast<int>(out.text.size());
    }
    out.text += s[i];
  }
  return out;
}

// Breaks a paragraph into lines no wider than `limit`, at blanks; a word longer than the limit keeps its own line.
std::vector<std::string> wrap(HDC hdc, const std::string &s, int limit, bool tabs, int tabWidth) {
  std::vector<std::string> lines;
  std::string current;
  size_t i = 0;
  while (i < s.size()) {
    size_t end = s.find(' ', i);
    if (end == std::string::npos) end = s.size();
    const std::string word = s.substr(i, end - i);
    const std::string candidate = current.empty() ? word : current + " " + word;
    // The test on current lets an overlong word start a line instead of pushing an empty one. At
    // 10 units a character and a limit of 50, "aaa bbb cc" gives three lines, since "aaa bbb" is
    // 70 wide and "bbb cc" 60.
    if (!current.empty() && width(hdc, candidate, tabs, tabWidth) > limit) {
      lines.push_back(current);
      current = word;
    } else {
      current = candidate;
    }
    i = end + 1;
  }
  // Pushed even when empty, so a blank paragraph still takes up a line.
  lines.push_back(current);
  return lines;
}

}  // namespace

extern "C" int WINAPI DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
  if (!rect || (count != 0 && !text)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  TEXTMETRICA tm{};
  if (!GetTextMetricsA(hdc, &tm)) return 0;
  // A negative count means the text ends at its null. A null text gets this far only with a count
  // of 0.
  const std::string all(text ? text : "", count < 0 ? std::strlen(text) : static_cast<size_t>(count));
  const bool tabs = format & DT_EXPANDTABS;
  const int tabWidth = 8 * tm.tmAveCharWidth;
  const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  const int boxWidth = rect->right - rect->left;

  std::vector<std::string> paragraphs;
  if (format & DT_SINGLELINE) {
    paragraphs.push_back(all);
  } else {
    size_t start = 0;
    // Runs one step past the last character so that the final paragraph is added too; text ending
    // in a newline therefore gives an empty last line.
    for (size_t i = 0; i <= all.size(); ++i) {
      if (i == all.size() || all[i] == '\n' || all[i] == '\r') {
        paragraphs.push_back(all.substr(start, i - start));
        // Steps over the second half of "\r\n", so the pair is one break: "a\r\nb" gives "a" and
        // "b".
        if (i + 1 < all.size() && all[i] == '\r' && all[i + 1] == '\n') ++i;
        start = i + 1;
      }
    }
  }
  std::vector<Line> lines;
  for (const std::string &p : paragraphs) {
    const Line stripped = (format & DT_NOPREFIX) ? Line{p, -1} : stripPrefix(p);
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
      for (const std::string &w : wrap(hdc, stripped.text, boxWidth, tabs, tabWidth)) lines.push_back({w, -1});
    } else {
      lines.push_back(stripped);
    }
  }
  // Measuring skips this step, so DT_CALCRECT reports the width of the full text.
  if ((format & DT_END_ELLIPSIS) && !(format & DT_CALCRECT)) {
    for (Line &l : lines) {
      if (width(hdc, l.text, tabs, tabWidth) <= boxWidth) continue;
      while (!l.text.empty() && width(hdc, l.text + "...", tabs, tabWidth) > boxWidth) l.text.pop_back();
      l.text += "...";
    }
  }
  int widest = 0;
  for (const Line &l : lines) widest = std::max(widest, width(hdc, l.text, tabs, tabWidth));
  const int total = lineHeight * static_cast<int>(lines.size());
  if (format & DT_CALCRECT) {
    rect->right = rect->left + widest;
    rect->bottom = rect->top + total;
    return total;
  }
  int y = rect->top;
  if (format & DT_SINGLELINE) {
    // With a 40 unit box and 16 unit lines the text starts 12 below the top. DT_BOTTOM is tested
    // afterwards and wins if both are set.
    if (format & DT_VCENTER) y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    if (format & DT_BOTTOM) y = rect->bottom - lineHeight;
  }
  // The positions below are top left corners, so the caller's alignment is replaced while drawing
  // and put back at the end.
  const UINT oldAlign = SetTextAlign(hdc, TA_LEFT | TA_TOP);
  const UINT options = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
  for (const Line &l : lines) {
    const int w = width(hdc, l.text, tabs, tabWidth);
    const int x = (format & DT_CENTER)  ? rect->left + (boxWidth - w) / 2
                  : (format & DT_RIGHT) ? rect->right - w
                                        : rect->left;
    if (tabs)
      TabbedTextOutA(hdc, x, y, l.text.data(), static_cast<int>(l.text.size()), 1, &tabWidth, x);
    else
      ExtTextOutA(hdc, x, y, options, rect, l.text.data(), static_cast<UINT>(l.text.size()), nullptr);
    if (l.underline >= 0 && !(format & DT_HIDEPREFIX)) {
      // The underline runs between the widths of the text before the character and through it, so
      // it lines up with the drawn glyph.
      const int left = x + width(hdc, l.text.substr(0, l.underline), tabs, tabWidth);
      const int right = x + width(hdc, l.text.substr(0, l.underline + 1), tabs, tabWidth);
      HPEN pen = CreatePen(PS_SOLID, 0, GetTextColor(hdc));
      HGDIOBJ old = SelectObject(hdc, pen);
      MoveToEx(hdc, left, y + tm.tmAscent + 1, nullptr);
      LineTo(hdc, right, y + tm.tmAscent + 1);
      // The pen must leave the DC before it is deleted.
      SelectObject(hdc, old);
      DeleteObject(pen);
    }
    y += lineHeight;
  }
  SetTextAlign(hdc, oldAlign);
  // Measured from the top of the rectangle, so it includes the offset of centred or bottom text:
  // 12 + 16 = 28 in the case above.
  return y - rect->top;
}
