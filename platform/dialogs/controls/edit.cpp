// EDIT: single-line and multi-line edits with selection, limit, password, read-only, number and case styles,
// one level of undo, keyboard and mouse editing, and EN_UPDATE / EN_CHANGE sent synchronously as the text changes
// (WM_SETTEXT of a single-line edit included), so a handler may rewrite the text from inside its notification.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "dialogs/controls/classes.h"
#include "dialogs/controls/clipboard_text.h"
#include "dialogs/controls/control.h"
#include "dialogs/controls/edit_layout.h"
#include "winport/dialogs.h"
#include "winport/input.h"
#include "winport/msgbox.h"
#include "winport/styles.h"

namespace wp::controls {
namespace {

// Keeps an edit's text in one string, with byte offsets for anchor and caret, and lays its lines
// out afresh whenever it measures, scrolls or paints. Messages enter at handle; typing, deleting,
// pasting and EM_REPLACESEL meet in replaceSelection, which filters the input, saves undo and ends
// in changed, while caret moves end in setSelection. Undo and WM_SETTEXT go to changed directly.
// The notifications sent by changed can re-enter this code or destroy the window, so later steps
// must test IsWindow and not rely on offsets read earlier.
constexpr size_t kDefaultLimit = 30000;
constexpr int kMargin = 1;
// In quarters of an average character: 32 / 4 = 8 characters between stops.
constexpr INT kDefaultTabStop = 32;

// Positions are byte offsets into text, with CR LF counting as two. Lines are not stored, because
// they depend on the font, the width and the window style.
struct Edit : ControlBase {
  std::string text;
  // The anchor stays put while the caret moves, so either may be the larger; equal values mean no
  // selection. Both must stay within text.
  size_t anchor = 0, caret = 0;  // the selection runs between them
  // In bytes, applied to typed, pasted and replaced text.
  size_t limit = kDefaultLimit;
  bool modified = false;
  bool focused = false;
  // True while a mouse drag selects: from button down until button up or loss of capture.
  bool tracking = false;
  char password = '*';
  // The whole text before the last undoable edit; after an undo, the text that was undone.
  std::string undoText;
  size_t undoCaret = 0;
  bool canUndo = false;
  int scrollX = 0;                             // single-line: pixels scrolled to the left
  size_t firstLine = 0;                        // multi-line: the top line shown
  std::vector<INT> tabStops{kDefaultTabStop};  // multi-line: dialog units (a quarter of an average character)
};

DWORD styleOf(HWND h) { return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)); }
bool multiLine(HWND h) { return styleOf(h) & ES_MULTILINE; }
size_t selStart(const Edit &e) { return std::min(e.anchor, e.caret); }
size_t selEnd(const Edit &e) { return std::max(e.anchor, e.caret); }

// The text as drawn: password characters instead of a single-line password edit's text.
std::string shown(HWND h, const Edit &e) {
  // One password character per byte keeps the length equal, so offsets into text also fit the
  // shown string.
  if ((styleOf(h) & ES_PASSWORD) && !multiLine(h) && e.password) return std::string(e.text.size(), e.password);
  return e.text;
}

// The max keeps right from falling below left when the client area is narrower than both margins.
RECT formatRect(HWND h) {
  RECT r = clientRect(h);
  return RECT{r.left + kMargin, r.top, std::max(r.left + kMargin, r.right - kMargin), r.bottom};
}

// How the edit measures on a DC that has its font: a multi-line edit expands tabs to its stops, in pixels.
EditMeasure measureOf(HWND h, const Edit &e, HDC dc) {
  EditMeasure m{dc, multiLine(h), {}};
  if (!m.expandTabs) return m;
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // Rounds to the nearest pixel: 32 units at an average width of 7 give (224 + 2) / 4 = 56. The
  // lower bound of 1 keeps tiny stops from becoming zero.
  for (INT stop : e.tabStops) m.tabStops.push_back(std::max<INT>(1, (stop * tm.tmAveCharWidth + 2) / 4));
  return m;
}

// A DC measuring with the edit's font; released by the destructor.
struct MeasureDc {
  HWND h;
  HDC dc;
  HGDIOBJ old;
  EditMeasure measure;
  // Members initialise in declaration order, which matters here: the font must be selected into dc
  // before measureOf reads its metrics.
  MeasureDc(HWND hwnd, const Edit &e)
      : h(hwnd), dc(GetDC(hwnd)), old(selectFont(dc, e.font)), measure(measureOf(hwnd, e, dc)) {}
  ~MeasureDc() {
    // The font must leave the DC before the DC is released.
    SelectObject(dc, old);
    ReleaseDC(h, dc);
  }
  // A copy would release the same DC twice.
  MeasureDc(const MeasureDc &) = delete;
  MeasureDc &operator=(const MeasureDc &) = delete;
};

int lineHeight(HDC dc) {
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // Never zero, since visibleLines and positionAt divide by it.
  return std::max<int>(1, tm.tmHeight);
}

std::vector<EditLine> linesOf(HWND h, const Edit &e, const EditMeasure &m) {
  const DWORD style = styleOf(h);
  // Lines wrap only in a multi-line edit without horizontal scrolling; otherwise the width passed
  // is 0.
  const bool wrap = (style & ES_MULTILINE) && !(style & (ES_AUTOHSCROLL | WS_HSCROLL));
  const RECT f = formatRect(h);
  return layoutEdit(m, shown(h, e), wrap ? f.right - f.left : 0);
}

size_t visibleLines(HWND h, HDC dc) {
  const RECT f = formatRect(h);
  // Counts whole rows only: 50 pixels at a line height of 16 give 3. At least 1, so paging moves
  // even in a very low window.
  return std::max<size_t>(1, static_cast<size_t>((f.bottom - f.top) / lineHeight(dc)));
}

// Scrolls so the caret is in view.
void scrollToCaret(HWND h, Edit &e) {
  MeasureDc m(h, e);
  const std::vector<EditLine> lines = linesOf(h, e, m.measure);
  // The result is used as an index unchecked, here and in the other callers, so the layout must
  // hold at least one line even for empty text.
  const size_t line = lineOfPosition(lines, e.caret);
  if (multiLine(h)) {
    const size_t rows = visibleLines(h, m.dc);
    if (line < e.firstLine) e.firstLine = line;
    if (line >= e.firstLine + rows) e.firstLine = line - rows + 1;
  }
  if (!multiLine(h) || (styleOf(h) & ES_AUTOHSCROLL)) {
    const RECT f = formatRect(h);
    const int width = f.right - f.left;
    const int x = xOfPosition(m.measure, shown(h, e), lines[line], e.caret);
    // Going left jumps a third of the width further, so text before the caret shows too: x 90 with
    // width 90 and scrollX 120 gives 60.
    if (x < e.scrollX) e.scrollX = std::max(0, x - width / 3);
    // Going right moves just enough to keep the one-pixel caret inside: x 200 with width 90 gives
    // 111, leaving the caret at column 89.
    if (x > e.scrollX + width - 1) e.scrollX = x - width + 1;
  }
}

// State, scroll position and invalidation are settled before the parent hears of the change, so
// its handler sees the new text and may change it again through a nested call.
void changed(HWND h, Edit &e, bool notify) {
  e.modified = true;
  scrollToCaret(h, e);
  InvalidateRect(h, nullptr, TRUE);
  if (!notify) return;
  notifyParent(h, EN_UPDATE);
  // The EN_UPDATE handler may have destroyed the window.
  if (IsWindow(h)) notifyParent(h, EN_CHANGE);
}

// The characters a typed or pasted text keeps under the edit's styles and limit.
std::string filtered(HWND h, const Edit &e, const std::string &in, bool &refused) {
  const DWORD style = styleOf(h);
  std::string out;
  refused = false;
  for (size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    // An unwanted character is skipped and the rest still goes in: "1a2" keeps "12" and sets
    // refused. The cast matters because isdigit is undefined for negative char values.
    if ((style & ES_NUMBER) && !std::isdigit(static_cast<unsigned char>(c))) {
      refused = true;
      continue;
    }
    if (!(style & ES_MULTILINE) && (c == '\r' || c == '\n')) {
      if (c == '\r' && i + 1 < in.size() && in[i + 1] == '\n') ++i;
      break;  // a single-line edit keeps the first line
    }
    if (style & ES_UPPERCASE) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (style & ES_LOWERCASE) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out.push_back(c);
  }
  // The selection is about to be replaced, so it does not count: limit 10, 9 bytes of text and 4
  // selected leave room for 5. The inner min stops the unsigned subtraction from wrapping when
  // WM_SETTEXT has put in more than the limit.
  const size_t room = e.limit - std::min(e.limit, e.text.size() - (selEnd(e) - selStart(e)));
  if (out.size() > room) {
    out.resize(room);
    refused = true;
  }
  return out;
}

// Replaces the selection; false when nothing could be inserted.
bool replaceSelection(HWND h, Edit &e, const std::string &in, bool undoable, bool notify) {
  bool refused = false;
  const std::string add = filtered(h, e, in, refused);
  // With nothing selected and nothing accepted, text and undo stay untouched. An empty input that
  // was not refused goes on, since that is how deletion works.
  if (refused && add.empty() && selStart(e) == selEnd(e)) {
    if (e.text.size() >= e.limit) notifyParent(h, EN_MAXTEXT);
    return false;
  }
  if (undoable) {
    // Must be saved before the replace below; the single undo level holds a full copy of the text.
    e.undoText = e.text;
    e.undoCaret = e.caret;
    e.canUndo = true;
  }
  const size_t start = selStart(e);
  e.text.replace(start, selEnd(e) - start, add);
  // The caret lands after the insertion: replacing "el" in "hello" with "X" gives "hXlo" and caret
  // 2.
  e.anchor = e.caret = start + add.size();
  // A handler may have rewritten the text by the time this returns, so nothing after it uses start
  // or the offsets.
  changed(h, e, notify);
  if (refused && IsWindow(h)) notifyParent(h, EN_MAXTEXT);
  return true;
}

// Callers may pass offsets past the end, which are cut to the text size. In "a\r\nb", offset 2
// would fall between CR and LF and becomes 1. No notification is sent.
void setSelection(HWND h, Edit &e, size_t anchor, size_t caret) {
  e.anchor = std::min(anchor, e.text.size());
  e.caret = std::min(caret, e.text.size());
  // Never inside a CR LF pair.
  for (size_t *p : {&e.anchor, &e.caret})
    if (*p > 0 && *p < e.text.size() && e.text[*p - 1] == '\r' && e.text[*p] == '\n') --*p;
  scrollToCaret(h, e);
  InvalidateRect(h, nullptr, TRUE);
}

void setText(HWND h, Edit &e, const char *text) {
  std::string value = text ? text : "";
  // With no line break, find_first_of returns npos and substr keeps everything.
  if (!multiLine(h)) value = value.substr(0, value.find_first_of("\r\n"));
  e.text = value;  // WM_SETTEXT ignores the limit, as Windows does
  // Offsets and scroll positions of the old text must be reset before changed, whose scrollToCaret
  // uses them on the new text.
  e.anchor = e.caret = 0;
  e.scrollX = 0;
  e.firstLine = 0;
  e.canUndo = false;
  // Only a single-line edit notifies the parent here.
  changed(h, e, !multiLine(h));
  // Cleared last because changed sets it; during the notifications it still reads true.
  if (IsWindow(h)) e.modified = false;
}

// Skips spaces, then the word before them: in "one two", 7 goes to 4 and 4 goes to 0. CR and LF
// count as spaces, so the move crosses lines.
size_t wordLeft(const std::string &t, size_t p) {
  while (p > 0 && std::isspace(static_cast<unsigned char>(t[p - 1]))) --p;
  while (p > 0 && !std::isspace(static_cast<unsigned char>(t[p - 1]))) --p;
  return p;
}

// Skips the rest of the word, then the spaces, stopping at the next word's start: in "one two", 0
// goes to 4.
size_t wordRight(const std::string &t, size_t p) {
  while (p < t.size() && !std::isspace(static_cast<unsigned char>(t[p]))) ++p;
  while (p < t.size() && std::isspace(static_cast<unsigned char>(t[p]))) ++p;
  return p;
}

// The caret position one line up or down (delta), keeping the pixel column.
size_t verticalMove(HWND h, Edit &e, int delta) {
  MeasureDc m(h, e);
  const std::string text = shown(h, e);
  const std::vector<EditLine> lines = linesOf(h, e, m.measure);
  const size_t line = lineOfPosition(lines, e.caret);
  // Signed arithmetic lets line + delta drop below zero before the clamp. A page move past either
  // end stops at the first or last line.
  const long target = std::clamp<long>(static_cast<long>(line) + delta, 0, static_cast<long>(lines.size()) - 1);
  // The column is measured from the caret on each call, not remembered from earlier moves.
  const int x = xOfPosition(m.measure, text, lines[line], e.caret);
  return positionAtX(m.measure, text, lines[static_cast<size_t>(target)], x);
}

size_t positionAt(HWND h, Edit &e, POINT p) {
  MeasureDc m(h, e);
  const std::vector<EditLine> lines = linesOf(h, e, m.measure);
  const RECT f = formatRect(h);
  // With firstLine 2 and a line height of 16, y = 40 gives row 2 + 40 / 16 = 4.
  long row = multiLine(h) ? static_cast<long>(e.firstLine) + (p.y - f.top) / lineHeight(m.dc) : 0;
  // While the mouse is captured, p can lie above or below the window, so the row may be negative
  // or too large.
  row = std::clamp<long>(row, 0, static_cast<long>(lines.size()) - 1);
  return positionAtX(m.measure, shown(h, e), lines[static_cast<size_t>(row)], p.x - f.left + e.scrollX);
}

// Without a selection, it first selects the neighbouring character, or a whole CR LF pair, and
// then deletes that as a selection, so undo and notifications take the same path.
void deleteSelectionOr(HWND h, Edit &e, bool forward) {
  if (styleOf(h) & ES_READONLY) {
    MessageBeep(0);
    return;
  }
  if (selStart(e) == selEnd(e)) {
    size_t from = e.caret, to = e.caret;
    // compare accepts a position equal to the size but throws beyond it, so the caret must never
    // exceed the text.
    const bool crlfAhead = e.text.compare(e.caret, 2, "\r\n") == 0;
    const bool crlfBehind = e.caret >= 2 && e.text.compare(e.caret - 2, 2, "\r\n") == 0;
    if (forward)
      to = std::min(e.text.size(), e.caret + (crlfAhead ? 2 : 1));
    else
      from = e.caret - std::min<size_t>(e.caret, crlfBehind ? 2 : 1);
    // At either end of the text there is nothing to delete, and no notification goes out.
    if (from == to) return;
    e.anchor = from;
    e.caret = to;
  }
  replaceSelection(h, e, "", true, true);
}

// Movement keys only compute the target `to` and share the setSelection call at the end; editing
// keys and keys without a meaning here return early.
void keyDown(HWND h, Edit &e, WPARAM key) {
  const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
  size_t to = e.caret;
  switch (key) {
    case VK_LEFT:
      // Without Shift, a selection collapses to its left edge instead of moving the caret one
      // further.
      if (!shift && selStart(e) != selEnd(e))
        to = selStart(e);
      else
        to = control ? wordLeft(e.text, e.caret)
                     : e.caret - std::min<size_t>(e.caret,
                                                  e.caret >= 2 && e.text.compare(e.caret - 2, 2, "\r\n") == 0 ? 2 : 1);
      break;
    case VK_RIGHT:
      // The mirror case: the selection collapses to its right edge.
      if (!shift && selStart(e) != selEnd(e))
        to = selEnd(e);
      else
        to = control ? wordRight(e.text, e.caret)
                     : std::min(e.text.size(), e.caret + (e.text.compare(e.caret, 2, "\r\n") == 0 ? 2 : 1));
      break;
    case VK_UP:
      if (!multiLine(h)) return;
      to = verticalMove(h, e, -1);
      break;
    case VK_DOWN:
      if (!multiLine(h)) return;
      to = verticalMove(h, e, 1);
      break;
    case VK_PRIOR:
    case VK_NEXT: {
      if (!multiLine(h)) return;
      MeasureDc m(h, e);
      const int rows = static_cast<int>(visibleLines(h, m.dc));
      // A page is the number of whole rows in view; verticalMove stops at the first or last line.
      to = verticalMove(h, e, key == VK_PRIOR ? -rows : rows);
      break;
    }
    case VK_HOME: {
      if (control || !multiLine(h)) {
        to = 0;
        break;
      }
      MeasureDc m(h, e);
      const std::vector<EditLine> lines = linesOf(h, e, m.measure);
      to = lines[lineOfPosition(lines, e.caret)].start;
      break;
    }
    case VK_END: {
      if (control || !multiLine(h)) {
        to = e.text.size();
        break;
      }
      MeasureDc m(h, e);
      const std::vector<EditLine> lines = linesOf(h, e, m.measure);
      const EditLine &l = lines[lineOfPosition(lines, e.caret)];
      to = l.start + l.length;
      break;
    }
    case VK_DELETE:
      if (shift)
        SendMessageA(h, WM_CUT, 0, 0);
      else
        deleteSelectionOr(h, e, true);
      return;
    case VK_INSERT:
      if (shift)
        SendMessageA(h, WM_PASTE, 0, 0);
      else if (control)
        SendMessageA(h, WM_COPY, 0, 0);
      return;
    default: return;
  }
  // With Shift the anchor stays and the selection grows or shrinks; without it both ends meet at
  // the target.
  setSelection(h, e, shift ? e.anchor : to, to);
}

void character(HWND h, Edit &e, char c) {
  switch (c) {
    case 1: setSelection(h, e, 0, e.text.size()); return;  // Ctrl+A
    // Ctrl with a letter arrives as the letter's place in the alphabet: 3 is C, 22 is V, 24 is X
    // and 26 is Z.
    case 3: SendMessageA(h, WM_COPY, 0, 0); return;
    case 22: SendMessageA(h, WM_PASTE, 0, 0); return;
    case 24: SendMessageA(h, WM_CUT, 0, 0); return;
    case 26: SendMessageA(h, WM_UNDO, 0, 0); return;
    case '\b': deleteSelectionOr(h, e, false); return;
    case '\t':
      if (!multiLine(h)) return;
      break;
    case '\r':
      if (!multiLine(h)) {
        MessageBeep(0);
        return;
      }
      break;
    default:
      // Compared as unsigned so that characters from 128 up, negative in a signed char, are not
      // taken for control codes.
      if (static_cast<unsigned char>(c) < ' ') return;
      break;
  }
  // Tested only now, so selecting all and copying still work in a read-only edit.
  if (styleOf(h) & ES_READONLY) {
    MessageBeep(0);
    return;
  }
  // Enter is stored as CR LF, the pair that caret movement and deletion treat as one step.
  if (!replaceSelection(h, e, c == '\r' ? "\r\n" : std::string(1, c), true, true)) MessageBeep(0);
}

void paint(HWND h, Edit &e, HDC dc) {
  const DWORD style = styleOf(h);
  const bool enabled = IsWindowEnabled(h);
  const UINT colorMsg = (style & ES_READONLY) || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
  // Must precede GetTextColor below, which reads the colour the parent may have set on the DC.
  HBRUSH brush = controlColors(h, dc, colorMsg);
  const RECT client = clientRect(h);
  // Covers the whole client area because WM_ERASEBKGND erases nothing.
  FillRect(dc, &client, brush);
  HGDIOBJ old = selectFont(dc, e.font);
  const COLORREF textColor = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
  const std::string text = shown(h, e);
  const EditMeasure measure = measureOf(h, e, dc);
  const std::vector<EditLine> lines = linesOf(h, e, measure);
  const RECT f = formatRect(h);
  const int height = lineHeight(dc);
  const size_t first = multiLine(h) ? e.firstLine : 0;
  // A single line is centred vertically: 24 pixels with a line height of 16 start 4 down. The max
  // keeps a taller font at the top edge.
  const int top = multiLine(h) ? f.top : f.top + std::max(0, (f.bottom - f.top - height) / 2);
  const bool showSel = e.focused || (style & ES_NOHIDESEL);
  const size_t s0 = selStart(e), s1 = selEnd(e);
  // Set after the background fill, so the margins are painted but scrolled text cannot run into
  // them.
  IntersectClipRect(dc, f.left, f.top, f.right, f.bottom);
  SetBkMode(dc, TRANSPARENT);
  for (size_t i = first; i < lines.size(); ++i) {
    const int y = top + static_cast<int>(i - first) * height;
    // A line that only partly fits at the bottom is still drawn.
    if (y >= f.bottom) break;
    const EditLine &l = lines[i];
    int x = f.left - e.scrollX;
    if (!multiLine(h) && (style & (ES_CENTER | ES_RIGHT))) {
      const int w = xOfPosition(measure, text, l, l.start + l.length);
      x = (style & ES_RIGHT) ? f.right - w : f.left + (f.right - f.left - w) / 2;
    }
    // Three runs: before, inside and after the selection.
    const size_t end = l.start + l.length;
    // Clamping fits the selection to this line: for a line from 10 to 20 and a selection from 5 to
    // 15, the cuts are 10, 10, 15, 20, so the first run is empty and the second selected.
    const size_t a = std::clamp(s0, l.start, end), b = std::clamp(s1, l.start, end);
    const size_t cuts[4] = {l.start, a, b, end};
    for (int run = 0; run < 3; ++run) {
      const size_t from = cuts[run], to = cuts[run + 1];
      if (to <= from) continue;
      // Both ends are measured from the line's start, so tabs earlier in the line count.
      const int x0 = x + xOfPosition(measure, text, l, from), x1 = x + xOfPosition(measure, text, l, to);
      const bool selected = run == 1 && showSel;
      if (selected) fillColor(dc, RECT{x0, y, x1, y + height}, COLOR_HIGHLIGHT);
      SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColor);
      // The last argument, x, is the tab origin: stops count from the start of the line even when
      // the run begins in its middle.
      if (measure.expandTabs)
        TabbedTextOutA(dc, x0, y, text.data() + from, static_cast<int>(to - from),
                       static_cast<int>(measure.tabStops.size()), measure.tabStops.data(), x);
      else
        TextOutA(dc, x0, y, text.data() + from, static_cast<int>(to - from));
    }
    // The caret is a plain one-pixel bar drawn with the text, so caret moves must invalidate the
    // window. It is left out while something is selected.
    if (e.focused && s0 == s1 && lineOfPosition(lines, e.caret) == i) {
      const int cx = x + xOfPosition(measure, text, l, e.caret);
      fillColor(dc, RECT{cx, y, cx + 1, y + height}, COLOR_WINDOWTEXT);
    }
  }
  SelectObject(dc, old);
}

// All these queries share one fresh layout, made before the switch; line numbers therefore mean
// wrapped lines when the edit wraps.
LRESULT lineMessage(HWND h, Edit &e, UINT msg, WPARAM wParam, LPARAM lParam) {
  MeasureDc m(h, e);
  const std::vector<EditLine> lines = linesOf(h, e, m.measure);
  auto lineAt = [&](WPARAM w) -> long {
    // -1 stands for the line holding the caret.
    if (static_cast<long>(w) == -1) return static_cast<long>(lineOfPosition(lines, e.caret));
    return static_cast<long>(w);
  };
  switch (msg) {
    case EM_GETLINECOUNT: return static_cast<LRESULT>(lines.size());
    case EM_LINEINDEX: {
      const long line = lineAt(wParam);
      return line >= 0 && static_cast<size_t>(line) < lines.size()
                 ? static_cast<LRESULT>(lines[static_cast<size_t>(line)].start)
                 : -1;
    }
    case EM_LINEFROMCHAR:
      return static_cast<LRESULT>(lineOfPosition(lines, static_cast<long>(wParam) == -1 ? e.caret : wParam));
    case EM_LINELENGTH: {
      if (static_cast<long>(wParam) == -1) {
        // The characters of the selection's lines that are not selected.
        const EditLine &a = lines[lineOfPosition(lines, selStart(e))];
        const EditLine &b = lines[lineOfPosition(lines, selEnd(e))];
        // For "hello" with offsets 1 to 3 selected, this is 1 before plus 2 after, so 3. The min
        // keeps the second part from going below zero when the selection ends past the line's
        // length.
        return static_cast<LRESULT>((selStart(e) - a.start) +
                                    (b.start + b.length - std::min(selEnd(e), b.start + b.length)));
      }
      // Here wParam is a character position, not a line number.
      return static_cast<LRESULT>(lines[lineOfPosition(lines, wParam)].length);
    }
    case EM_GETLINE: {
      const size_t line = multiLine(h) ? wParam : 0;
      if (line >= lines.size() || !lParam) return 0;
      auto *buffer = reinterpret_cast<char *>(lParam);
      WORD max = 0;
      // The caller puts the buffer size in its first WORD, so it must be read before the text
      // overwrites it; memcpy avoids relying on alignment.
      std::memcpy(&max, buffer, sizeof max);
      const size_t n = std::min<size_t>(max, lines[line].length);
      e.text.copy(buffer, n, lines[line].start);  // not NUL-terminated, as Windows does it
      return static_cast<LRESULT>(n);
    }
    case EM_GETFIRSTVISIBLELINE:
      // A multi-line edit answers with a line number, a single-line one with the first visible
      // character.
      return multiLine(h) ? static_cast<LRESULT>(e.firstLine)
                          : static_cast<LRESULT>(positionAtX(m.measure, shown(h, e), lines[0], e.scrollX));
    case EM_LINESCROLL:
      if (!multiLine(h)) return FALSE;
      e.firstLine = static_cast<size_t>(std::clamp<long>(static_cast<long>(e.firstLine) + static_cast<long>(lParam), 0,
                                                         static_cast<long>(lines.size()) - 1));
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case EM_SCROLL: {
      if (!multiLine(h)) return FALSE;
      const long rows = static_cast<long>(visibleLines(h, m.dc));
      const long delta = wParam == SB_LINEUP     ? -1
                         : wParam == SB_LINEDOWN ? 1
                         : wParam == SB_PAGEUP   ? -rows
                         : wParam == SB_PAGEDOWN ? rows
                                                 : 0;
      const long before = static_cast<long>(e.firstLine);
      e.firstLine = static_cast<size_t>(std::clamp<long>(before + delta, 0, static_cast<long>(lines.size()) - 1));
      InvalidateRect(h, nullptr, TRUE);
      return MAKELRESULT(static_cast<long>(e.firstLine) - before, TRUE);
    }
    default: return 0;
  }
}

LRESULT handle(HWND h, Edit &e, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE: {
      const auto *cs = reinterpret_cast<const CREATESTRUCTA *>(lParam);
      // A window name may be a resource ordinal instead of a pointer, which must not be read as a
      // string.
      if (cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) e.text = cs->lpszName;
      if (!multiLine(h)) e.text = e.text.substr(0, e.text.find_first_of("\r\n"));
      // The default procedure must see WM_NCCREATE, and its result decides whether creation goes
      // on.
      return DefWindowProcA(h, msg, wParam, lParam);
    }
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (multiLine(h)) {
        code |= DLGC_WANTALLKEYS;
        const auto *m = reinterpret_cast<const MSG *>(lParam);
        // Hands Escape back to the dialog, and Enter too unless ES_WANTRETURN is set. lParam may
        // be null when no particular key is being asked about.
        if (m && m->message == WM_KEYDOWN &&
            (m->wParam == VK_ESCAPE || (m->wParam == VK_RETURN && !(styleOf(h) & ES_WANTRETURN))))
          code &= ~DLGC_WANTALLKEYS;
      }
      return code;
    }
    case WM_SETTEXT: setText(h, e, reinterpret_cast<LPCSTR>(lParam)); return TRUE;
    case WM_GETTEXT: {
      auto *buffer = reinterpret_cast<char *>(lParam);
      const int max = static_cast<int>(wParam);
      if (!buffer || max <= 0) return 0;
      // One byte is kept for the terminator: a buffer of 4 takes "hel" from "hello" and the result
      // is 3.
      const size_t n = std::min(e.text.size(), static_cast<size_t>(max - 1));
      e.text.copy(buffer, n);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(e.text.size());
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return paintControl(h, [&](HDC dc) { paint(h, e, dc); });
    case WM_SIZE:
    case WM_SETFONT:
      // controlProc has already stored the new font before WM_SETFONT gets here, so this measures
      // with it.
      scrollToCaret(h, e);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    case WM_SETFOCUS:
      // Set before the parent is told, since its handler may cause a repaint that depends on it.
      e.focused = true;
      InvalidateRect(h, nullptr, TRUE);
      notifyParent(h, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      e.focused = false;
      InvalidateRect(h, nullptr, TRUE);
      notifyParent(h, EN_KILLFOCUS);
      return 0;
    case WM_CHAR: character(h, e, static_cast<char>(wParam)); return 0;
    case WM_KEYDOWN: keyDown(h, e, wParam); return 0;
    case WM_LBUTTONDOWN: {
      // Focus comes first: EN_SETFOCUS runs inside this call, and its handler may change text or
      // selection, which the position below must reflect.
      SetFocus(h);
      const size_t p = positionAt(h, e, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      setSelection(h, e, (wParam & MK_SHIFT) ? e.anchor : p, p);
      // Capture keeps the drag going when the mouse leaves the window.
      SetCapture(h);
      e.tracking = true;
      return 0;
    }
    case WM_MOUSEMOVE:
      if (e.tracking) setSelection(h, e, e.anchor, positionAt(h, e, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      return 0;
    case WM_LBUTTONUP:
      if (e.tracking) {
        // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED before it returns.
        e.tracking = false;
        ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDBLCLK: {
      const size_t p = positionAt(h, e, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      size_t a = p, b = p;
      while (a > 0 && !std::isspace(static_cast<unsigned char>(e.text[a - 1]))) --a;
      while (b < e.text.size() && !std::isspace(static_cast<unsigned char>(e.text[b]))) ++b;
      // In "one two", a double click at 5 selects 4 to 7, with the caret at the word's end.
      setSelection(h, e, a, b);
      return 0;
    }
    case WM_CAPTURECHANGED: e.tracking = false; return 0;
    case WM_COPY:
    case WM_CUT:
      // A password edit gives nothing away.
      if (selStart(e) == selEnd(e) || (styleOf(h) & ES_PASSWORD)) return 0;
      // If the clipboard could not be filled, a cut stops here and the text is not lost.
      if (!putClipboardText(h, e.text.substr(selStart(e), selEnd(e) - selStart(e))) || msg == WM_COPY) return 0;
      [[fallthrough]];
    case WM_CLEAR:
      if (!(styleOf(h) & ES_READONLY) && selStart(e) != selEnd(e)) replaceSelection(h, e, "", true, true);
      return 0;
    case WM_PASTE: {
      std::string text;
      // A clipboard without text is ignored silently; the beep means that nothing could be
      // inserted.
      if (!(styleOf(h) & ES_READONLY) && clipboardText(h, text) && !replaceSelection(h, e, text, true, true))
        MessageBeep(0);
      return 0;
    }
    case WM_UNDO:
    case EM_UNDO: {
      if (!e.canUndo || (styleOf(h) & ES_READONLY)) return FALSE;
      // Swapping instead of copying makes a second undo bring the edit back.
      std::swap(e.text, e.undoText);
      std::swap(e.caret, e.undoCaret);
      // The selection is not restored; both ends go to the saved caret, cut to the restored text's
      // length.
      e.caret = e.anchor = std::min(e.caret, e.text.size());
      changed(h, e, true);
      return TRUE;
    }
    case EM_CANUNDO: return e.canUndo;
    case EM_EMPTYUNDOBUFFER: e.canUndo = false; return 0;
    case EM_GETSEL: {
      if (wParam) *reinterpret_cast<DWORD *>(wParam) = static_cast<DWORD>(selStart(e));
      if (lParam) *reinterpret_cast<DWORD *>(lParam) = static_cast<DWORD>(selEnd(e));
      // The return value has 16 bits for each end, so larger offsets show as 65535; the pointers
      // receive them in full.
      return MAKELRESULT(std::min<size_t>(selStart(e), 0xFFFF), std::min<size_t>(selEnd(e), 0xFFFF));
    }
    case EM_SETSEL: {
      // Going through int makes a 32-bit -1 negative even if it arrived zero-extended in a 64-bit
      // parameter.
      const long start = static_cast<long>(static_cast<int>(wParam)), end = static_cast<long>(static_cast<int>(lParam));
      // Start -1 drops the selection at the caret. A negative end means the end of the text, so 0
      // and -1 select everything.
      if (start == -1)
        setSelection(h, e, e.caret, e.caret);
      else
        setSelection(h, e, static_cast<size_t>(std::max(0L, start)),
                     end < 0 ? e.text.size() : static_cast<size_t>(end));
      return 0;
    }
    case EM_REPLACESEL: {
      LPCSTR text = reinterpret_cast<LPCSTR>(lParam);
      replaceSelection(h, e, text ? text : "", wParam != 0, true);
      return 0;
    }
    case EM_SETTABSTOPS: {
      // Dialog units; none: the default, one: every multiple of it. The caller repaints.
      const auto *stops = reinterpret_cast<const INT *>(lParam);
      if (!multiLine(h) || (wParam > 0 && stops == nullptr)) return FALSE;
      if (wParam == 0) {
        e.tabStops.assign(1, kDefaultTabStop);
        return TRUE;
      }
      // The whole list is checked before anything is assigned, so a refused one leaves the old
      // stops in place.
      if (std::any_of(stops, stops + wParam, [](INT stop) { return stop <= 0; })) return FALSE;
      e.tabStops.assign(stops, stops + wParam);
      return TRUE;
    }
    // Zero asks for the largest limit. Text already longer is not cut; it only blocks further
    // input.
    case EM_LIMITTEXT: e.limit = wParam ? static_cast<size_t>(wParam) : 0x7FFFFFFE; return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(e.limit);
    case EM_GETMODIFY: return e.modified;
    case EM_SETMODIFY: e.modified = wParam != 0; return 0;
    case EM_SETREADONLY: {
      const DWORD style = styleOf(h);
      // The window style is the only record of read-only; each check reads it again through
      // styleOf, so the change applies at once.
      SetWindowLongA(h, GWL_STYLE, static_cast<LONG>(wParam ? style | ES_READONLY : style & ~ES_READONLY));
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case EM_SETPASSWORDCHAR: {
      e.password = static_cast<char>(wParam);
      const DWORD style = styleOf(h);
      // A zero character removes the style, and the edit then shows its real text.
      SetWindowLongA(h, GWL_STYLE, static_cast<LONG>(wParam ? style | ES_PASSWORD : style & ~ES_PASSWORD));
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    // The cast keeps characters from 128 up from coming back negative.
    case EM_GETPASSWORDCHAR: return (styleOf(h) & ES_PASSWORD) ? static_cast<unsigned char>(e.password) : 0;
    case EM_SCROLLCARET:
      scrollToCaret(h, e);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case EM_GETRECT:
      if (lParam) *reinterpret_cast<RECT *>(lParam) = formatRect(h);
      return 0;
    case EM_GETLINECOUNT:
    case EM_LINEINDEX:
    case EM_LINEFROMCHAR:
    case EM_LINELENGTH:
    case EM_GETLINE:
    case EM_GETFIRSTVISIBLELINE:
    case EM_LINESCROLL:
    case EM_SCROLL: return lineMessage(h, e, msg, wParam, lParam);
    default: return DefWindowProcA(h, msg, wParam, lParam);
  }
}

}  // namespace

WNDPROC editProc() { return controlProc<Edit, handle>; }

}  // namespace wp::controls
