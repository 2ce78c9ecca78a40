/*
 * Compares a DC's state with the state already written to a metafile and sends the differences to
 * a StateSink. Run before a drawing record, sync makes playback draw with the DC's attributes. The
 * state last sent is kept in written_, and first_ forces a full write until one sync has
 * completed. Objects are compared by handle, so forget has to be told when one goes away.
 */
#include "metafile/state_sync.h"

namespace wp::metafile {

StateSync::StateSync(Start start) : first_(start == Start::Everything) {
  if (start == Start::Changes) {
    written_.pen = static_cast<HPEN>(gdi::stockObject(BLACK_PEN));
    written_.brush = static_cast<HBRUSH>(gdi::stockObject(WHITE_BRUSH));
    written_.font = static_cast<HFONT>(gdi::stockObject(SYSTEM_FONT));
    written_.palette = static_cast<HPALETTE>(gdi::stockObject(DEFAULT_PALETTE));
  }
}

void StateSync::sync(gdi::Dc &dc, StateSink &sink) {
  const gdi::DcState &s = dc.s;
  gdi::DcState &w = written_;
  const bool all = first_;
  bool any = false;
  // Runs before the first record of a sync and not again in that sync; a sync that finds no
  // difference never calls the sink.
  auto change = [&] {
    if (!any) sink.beforeChange();
    any = true;
  };
  auto pair = [&](Attr which, auto now, auto before, int a, int b, bool force = false) {
    if (all || force || now != before) change(), sink.attribute(which, a, b);
  };
  auto one = [&](Attr which, auto now, auto before) { pair(which, now, before, static_cast<int>(now), 0); };
  // A new mapping mode is written with its whole window: the player's own origin is not the drawing's.
  const bool newMode = s.mapMode != w.mapMode;
  // The mapping mode goes first because setting a fixed mode resets the extents, and an isotropic
  // mode needs the window extent before the viewport extent.
  one(Attr::MapMode, s.mapMode, w.mapMode);
  pair(Attr::WindowExt, std::pair(s.winExt.cx, s.winExt.cy), std::pair(w.winExt.cx, w.winExt.cy), s.winExt.cx,
       s.winExt.cy, newMode);
  pair(Attr::ViewportExt, std::pair(s.vpExt.cx, s.vpExt.cy), std::pair(w.vpExt.cx, w.vpExt.cy), s.vpExt.cx, s.vpExt.cy);
  pair(Attr::WindowOrg, std::pair(s.winOrg.x, s.winOrg.y), std::pair(w.winOrg.x, w.winOrg.y), s.winOrg.x, s.winOrg.y,
       newMode);
  pair(Attr::ViewportOrg, std::pair(s.vpOrg.x, s.vpOrg.y), std::pair(w.vpOrg.x, w.vpOrg.y), s.vpOrg.x, s.vpOrg.y);
  if (all || s.clip.has_value() != w.clip.has_value() || (s.clip && !(*s.clip == *w.clip)))
    change(), sink.clip(dc, s.clip);
  if (all || s.palette != w.palette) change(), sink.palette(dc, s.palette);
  if (all || s.pen != w.pen) change(), sink.select(dc, s.pen);
  if (all || s.brush != w.brush) change(), sink.select(dc, s.brush);
  if (all || s.font != w.font) change(), sink.select(dc, s.font);
  one(Attr::TextColor, s.textColor, w.textColor);
  one(Attr::BkColor, s.bkColor, w.bkColor);
  one(Attr::BkMode, s.bkMode, w.bkMode);
  one(Attr::Rop2, s.rop2, w.rop2);
  one(Attr::PolyFillMode, s.polyFillMode, w.polyFillMode);
  one(Attr::StretchMode, s.stretchMode, w.stretchMode);
  one(Attr::TextAlign, s.textAlign, w.textAlign);
  one(Attr::ArcDirection, s.arcDirection, w.arcDirection);
  pair(Attr::BrushOrg, std::pair(s.brushOrg.x, s.brushOrg.y), std::pair(w.brushOrg.x, w.brushOrg.y), s.brushOrg.x,
       s.brushOrg.y);
  if (any || all) {
    w = s;
    first_ = false;
  }
}

// A new object may get the handle value of the deleted one and would then compare equal to it; a
// null slot makes the two differ.
void StateSync::forget(const void *h) {
  for (auto *slot : {(const void **)&written_.pen, (const void **)&written_.brush, (const void **)&written_.font,
                     (const void **)&written_.palette})
    if (*slot == h) *slot = nullptr;
}

}  // namespace wp::metafile
