// The part of a window its DCs may draw on: what its parents show of it, less the siblings above it that
// WS_CLIPSIBLINGS keeps out (its own and its ancestors') and, with WS_CLIPCHILDREN, less its visible children.
#include "user/internal.h"

namespace wp::user {

gdi::Region visibleRegion(Window *w, bool whole) {
  using gdi::Region;
  Window *top = topLevelOf(w);
  RECT area = whole ? screenRect(w) : screenClientRect(w);
  for (Window *p = w->parent; p && p != top->parent; p = p->parent) area = intersect(area, screenClientRect(p));
  Region visible(area);
  auto exclude = [&](const Window *other) {
    if (other->style & WS_VISIBLE) visible = Region::combine(visible, Region(screenRect(other)), Region::Op::Diff);
  };
  for (Window *a = w; a != top; a = a->parent) {
    if (!(a->style & WS_CLIPSIBLINGS)) continue;
    for (Window *sibling : a->parent->children) {
      if (sibling == a) break;  // siblings are listed topmost first
      exclude(sibling);
    }
  }
  if (w->style & WS_CLIPCHILDREN)
    for (Window *child : w->children) exclude(child);
  const POINT t = windowOrigin(top);
  visible.offset(-t.x, -t.y);
  return visible;
}

}  // namespace wp::user
