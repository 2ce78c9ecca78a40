// HTML tables (the clipboard's "HTML Format", HTML poked or linked) turned into text tables: one line a row ended
// by CR LF, cells separated by tabs.
#ifndef KORVEX_TABLES_HTML_TABLE_H
#define KORVEX_TABLES_HTML_TABLE_H

#include <cstddef>
#include <string>

#include <winport.h>

inline namespace kv_tables {

// Converts the HTML of size bytes (it ends earlier at a NUL) from its first table or row tag on: cell texts end
// with a tab, rows with CR LF (in place of the last cell's tab), a cell spanning n columns gives n - 1 more tabs,
// &nbsp; and the UTF-8 no-break space become blanks and &quot; a double quote; a paragraph keeps only its own text.
// false when the HTML holds no table.
bool kv_HtmlTableText(const char *html, size_t size, std::string &text);

// The same from a memory block into a new NUL-terminated block that the caller owns; nullptr when the block holds
// no table or memory runs out.
HGLOBAL kv_HtmlTableToText(HGLOBAL html);

// The clipboard's HTML table ("HTML Format") as text; false when the clipboard offers no HTML or it holds no table.
// The clipboard must be open.
bool kv_GetClipboardHtml(std::string &text);

}  // namespace kv_tables

#endif
