/*
 * Converts HTML table markup to tab-separated text in one forward scan that matches literal tags
 * at each position and builds no tree. kv_HtmlTableText does the work on a plain buffer. The
 * memory-block and clipboard functions lock a handle, pass the block's size as the limit and
 * unlock it again. The scan carries two pieces of state: whether a cell is open, which decides if
 * characters are copied, and where the open cell's text began in the output, so that a paragraph
 * can discard what came before it.
 */
#include "tables/html_table.h"

#include <cstdlib>
#include <cstring>

inline namespace kv_tables {

namespace {

bool Lower(char c, char lower) { return c == lower || c == lower - 'a' + 'A'; }

// Whether the input at i starts with the tag text: "<", "/" and ">" exactly, letters in either case.
bool At(const char *in, size_t i, size_t n, const char *tag) {
  // The length test inside the loop lets callers probe at any position: a tag cut off by the end
  // of the input does not match.
  for (size_t k = 0; tag[k] != '\0'; ++k) {
    if (i + k >= n) return false;
    const char t = tag[k];
    if (t >= 'a' && t <= 'z' ? !Lower(in[i + k], t) : in[i + k] != t) return false;
  }
  return true;
}

// A cell start tag: "<td" or "<th" followed by ">" or a blank-like character.
bool AtCellStart(const char *in, size_t i, size_t n) {
  // The character after the name must be checked, or "<thead>" would pass as a "<th" cell.
  if (!At(in, i, n, "<td") && !At(in, i, n, "<th")) return false;
  return i + 3 < n &&
         (in[i + 3] == '>' || in[i + 3] == ' ' || in[i + 3] == '\t' || in[i + 3] == '\r' || in[i + 3] == '\n');
}

// Position just past the next ">" from i, or n.
size_t PastTag(const char *in, size_t i, size_t n) {
  // An unclosed tag yields n, which ends the caller's loop.
  const void *close = std::memchr(in + i, '>', n - i);
  return close == nullptr ? n : static_cast<size_t>(static_cast<const char *>(close) - in) + 1;
}

// The colspan of the cell start tag between i and end, at least 1 and at most the columns of a text table.
int ColumnSpan(const char *in, size_t i, size_t end) {
  for (size_t k = i; k + 7 < end; ++k) {
    if (!At(in, k, end, "colspan")) continue;
    size_t p = k + 7;
    while (p < end && (in[p] == ' ' || in[p] == '=' || in[p] == '"' || in[p] == '\'')) ++p;
    int span = 0;
    while (p < end && in[p] >= '0' && in[p] <= '9' && span < 256) span = span * 10 + (in[p++] - '0');
    return span < 1 ? 1 : span;
  }
  return 1;
}

size_t FindTable(const char *in, size_t n) {
  // Each spelling is searched through the whole input before the next one, so a table tag wins
  // over a row tag that stands earlier.
  for (const char *tag : {"<TABLE", "<table", "<TR", "<tr"}) {
    const size_t length = std::strlen(tag);
    for (size_t i = 0; i + length <= n; ++i)
      if (std::memcmp(in + i, tag, length) == 0) return i;
  }
  return std::string::npos;
}

}  // namespace

bool kv_HtmlTableText(const char *html, size_t size, std::string &text) {
  text.clear();
  // A null pointer gives length 0, so the search returns before reading anything.
  const size_t n = html == nullptr ? 0 : strnlen(html, size);
  const size_t start = FindTable(html, n);
  if (start == std::string::npos) return false;
  bool in_cell = false;
  size_t cell_start = 0;  // length of the output when the cell opened
  size_t i = start;
  // Stopping one byte early keeps html[i + 1] readable for the two-byte no-break space below.
  while (i + 1 < n) {
    const char c = html[i];
    if (At(html, i, n, "</td>") || At(html, i, n, "</th>")) {
      // The tab comes from the end tag, so an empty cell still holds its column.
      text.push_back('\t');
      in_cell = false;
      i += 5;
    } else if (At(html, i, n, "</tr>")) {
      // One tab goes: "1\t2\t" becomes "1\t2", while an empty last cell leaves "1\t" and keeps its
      // column.
      if (!text.empty() && text.back() == '\t') text.pop_back();
      text += "\r\n";
      i += 5;
    } else if (AtCellStart(html, i, n)) {
      const size_t end = PastTag(html, i, n);
      // The extra tabs precede the text, so a cell with colspan 3 gives "\t\ta" and its text lands
      // in the last spanned column.
      text.append(static_cast<size_t>(ColumnSpan(html, i, end) - 1), '\t');
      in_cell = true;
      cell_start = text.size();
      i = end;
    } else if (in_cell && At(html, i, n, "<p") && i + 2 < n && (html[i + 2] == '>' || html[i + 2] == ' ')) {
      text.resize(cell_start);
      i = PastTag(html, i, n);
    } else if (in_cell && At(html, i, n, "</p")) {
      // Closing the paragraph also closes the cell for copying, so later text or a second
      // paragraph in it is dropped.
      in_cell = false;
      i = PastTag(html, i, n);
    } else if (in_cell && At(html, i, n, "<br>")) {
      text.push_back(' ');
      i += 4;
    } else if (c == '<') {
      // Other tags, "</table>" among them, are skipped, so the scan runs on into later tables.
      i = PastTag(html, i, n);
    } else if (c == '\r' || c == '\n') {
      ++i;
    } else if (in_cell && c == '\xC2' && html[i + 1] == '\xA0') {
      text.push_back(' ');
      i += 2;
    } else if (in_cell && At(html, i, n, "&nbsp;")) {
      text.push_back(' ');
      i += 6;
    } else if (in_cell && At(html, i, n, "&quot;")) {
      text.push_back('"');
      i += 6;
    } else {
      if (in_cell) text.push_back(c);
      ++i;
    }
  }
  return true;
}

HGLOBAL kv_HtmlTableToText(HGLOBAL html) {
  const char *in = static_cast<const char *>(GlobalLock(html));
  if (in == nullptr) return nullptr;
  std::string text;
  const bool found = kv_HtmlTableText(in, GlobalSize(html), text);
  GlobalUnlock(html);
  if (!found) return nullptr;
  // The zeroed extra byte is the terminating NUL, since the copy below leaves it out.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
  char *out = block == nullptr ? nullptr : static_cast<char *>(GlobalLock(block));
  if (out == nullptr) {
    if (block != nullptr) GlobalFree(block);
    return nullptr;
  }
  std::memcpy(out, text.data(), text.size());
  GlobalUnlock(block);
  return block;
}

bool kv_GetClipboardHtml(std::string &text) {
  const UINT format = RegisterClipboardFormatA("HTML Format");
  if (format == 0 || !IsClipboardFormatAvailable(format)) return false;
  HANDLE data = GetClipboardData(format);
  const char *html = data == nullptr ? nullptr : static_cast<const char *>(GlobalLock(data));
  if (html == nullptr) return false;
  const bool found = kv_HtmlTableText(html, GlobalSize(data), text);
  // The handle belongs to the clipboard, so it is unlocked but not freed.
  GlobalUnlock(data);
  return found;
}

}  // namespace kv_tables
