/*
 * Builds a dialog template in memory as a run of 16-bit words: the constructor writes the header,
 * and each add appends one control and updates the count.
 */
#include "comdlg/template_builder.h"

#include <cstring>

#include "winport/styles.h"

namespace wp::comdlg {
namespace {

constexpr size_t kCountWord = 4;  // cdit: after style and extended style

void putDword(std::vector<WORD> &w, DWORD v) {
  w.push_back(static_cast<WORD>(v & 0xFFFF));
  w.push_back(static_cast<WORD>(v >> 16));
}

}  // namespace

TemplateBuilder::TemplateBuilder(DWORD style, short x, short y, short cx, short cy, const std::string &caption) {
  // DS_SETFONT announces the point size and font name written after the caption.
  putDword(words_, style | DS_SETFONT);
  putDword(words_, 0);
  words_.push_back(0);  // cdit, counted by add
  for (short v : {x, y, cx, cy}) words_.push_back(static_cast<WORD>(v));
  words_.push_back(0);  // no menu
  words_.push_back(0);  // the dialog class
  text(caption);
  words_.push_back(8);
  text("MS Shell Dlg");
}

void TemplateBuilder::text(const std::string &s) {
  for (unsigned char c : s) words_.push_back(c);
  words_.push_back(0);
}

void TemplateBuilder::align() {
  // Each control must start on a DWORD boundary: the header captioned "Print" takes 31 words, so
  // one is added.
  if (words_.size() % 2) words_.push_back(0);
}

void TemplateBuilder::add(Control kind, int id, const std::string &title, DWORD style, short x, short y, short cx,
                          short cy) {
  align();
  putDword(words_, style | WS_CHILD | WS_VISIBLE);
  putDword(words_, 0);
  for (short v : {x, y, cx, cy}) words_.push_back(static_cast<WORD>(v));
  words_.push_back(static_cast<WORD>(id));
  // 0xFFFF marks the next word as a predefined class number, not a name.
  words_.push_back(0xFFFF);
  words_.push_back(static_cast<WORD>(kind));
  text(title);
  words_.push_back(0);  // no creation data
  words_[kCountWord] = ++count_;
}

// The pointer holds only until the next add or the builder's end.
LPCDLGTEMPLATEA TemplateBuilder::get() { return reinterpret_cast<LPCDLGTEMPLATEA>(words_.data()); }

}  // namespace wp::comdlg
