// The group names of a one-dimensional plot set under their slots: a name wider than its slot breaks at its blanks
// into lines that fit, and when a word is still wider than a slot every name is set in a smaller Numbers font that
// fits the widest word, no smaller than a readable size; below it the names thin out as crowded tick labels do,
// each shown name taking the room of the slots whose names are left out, as far as it stays under the plot centred on
// its slot; a word still wider than that room is cut into lines that fit.
#ifndef KORVEX_ONEDPLOT_GROUP_NAMES_H
#define KORVEX_ONEDPLOT_GROUP_NAMES_H

#include <winport.h>

#include <string>
#include <vector>

#include "drawing/draw_context.h"

inline namespace kv_onedplot {

struct GroupNames {
  std::vector<std::vector<std::string>> lines;  // the lines of group g's name at [g], [0] unused; none for no name
  HFONT font = nullptr;                         // the Numbers font, or the smaller one, which the names own
  bool ownFont = false;
  int lineHeight = 0;  // the font's line height
  int mostLines = 0;   // the lines of the longest name

  GroupNames() = default;
  GroupNames(const GroupNames &) = delete;
  GroupNames &operator=(const GroupNames &) = delete;
  ~GroupNames();
};

// The names of the drawing's groups set for slots `slotWidth` device units wide, one Numbers-font average character
// apart, measured on the drawing's reference DC.
void kv_SetGroupNames(DrawContext &context, double slotWidth, GroupNames &names);

}  // namespace kv_onedplot

#endif
