// The part of a window its DCs may draw on: what its parents show of it, less the siblings above it that
// WS_CLIPSIBLINGS keeps out (its own and its ancestors') and, with WS_CLIPCHILDREN, less what its visible children
// show.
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
  // Children show only within the client area: a child reaching past it (a maximised MDI child's frame) leaves
  // the non-client part to the window.
  if (w->style & WS_CLIPCHILDREN) {
    const RECT client = screenClientRect(w);
    for (Window *child : w->children)
      if (child->style & WS_VISIBLE)
        visible = Region::combine(visible, Region(intersect(screenRect(child), client)), Region::Op::Diff);
  }
  const POINT t = windowOrigin(top);
  visible.offset(-t.x, -t.y);
  return visible;
}

}  // namespace wp::user
