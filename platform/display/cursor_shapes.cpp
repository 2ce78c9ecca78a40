// Layer cursors as X cursors, made once per cursor handle. The layer's internal header comes before Xlib's.
#include "user/cursor.h"

#include <X11/cursorfont.h>

#include <map>
#include <vector>

#include "display/cursor_shapes.h"

namespace wp::display {
namespace {

// Turns a cursor handle of the layer into an X cursor for the presenter's windows. A standard
// cursor is found by its number in a table of cursor font shapes; any other is reduced from its
// pixels to two bitmaps. Results are kept per handle until a later call finds the handle
// destroyed.
struct FontShape {
  WORD id;
  unsigned shape;
};

constexpr FontShape kFontShapes[] = {
    {32512, XC_left_ptr},
    {32513, XC_xterm},
    {32514, XC_watch},
    {32515, XC_crosshair},
    {32516, XC_center_ptr},
    {32640, XC_fleur},
    {32641, XC_icon},
    {32642, XC_bottom_right_corner},
    {32643, XC_bottom_left_corner},
    {32644, XC_sb_h_double_arrow},
    {32645, XC_sb_v_double_arrow},
    {32646, XC_fleur},
    {32648, XC_X_cursor},
    {32649, XC_hand2},
    {32650, XC_watch},
    {32651, XC_question_arrow},
};

Cursor fontCursor(Connection &c, WORD id) {
  for (const FontShape &f : kFontShapes)
    if (f.id == id) return XCreateFontCursor(c.display, f.shape);
  return XCreateFontCursor(c.display, XC_left_ptr);
}

// Two bitmaps: where the cursor shows (mask) and where it is dark (source, drawn black; the rest white).
Cursor imageCursor(Connection &c, const user::Cursor &k) {
  const int w = k.width, h = k.height, rowBytes = (w + 7) / 8;
  // Fewer pixels than the size calls for give None, so the loops below cannot read past the end of
  // the colours.
  if (w <= 0 || h <= 0 || k.colors.size() < static_cast<size_t>(w) * h) return None;
  std::vector<char> source(static_cast<size_t>(rowBytes) * h), mask(source.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t argb = k.colors[static_cast<size_t>(y) * w + x];
      // With an alpha channel a pixel shows from 128 up. Without one it is see-through only where
      // the mask is set and the colour is black; a set mask over another colour is still drawn.
      const bool through = k.alpha ? (argb >> 24) < 128
                                   : k.mask.size() > static_cast<size_t>(y) * w + x &&
                                         k.mask[static_cast<size_t>(y) * w + x] && (argb & 0xFFFFFF) == 0;
      // Weights in tenths: pure green gives 153 and is drawn white, pure red gives 76 and is drawn
      // black.
      const int luminance = (((argb >> 16) & 0xFF) * 3 + ((argb >> 8) & 0xFF) * 6 + (argb & 0xFF)) / 10;
      const size_t byte = static_cast<size_t>(y) * rowBytes + x / 8;
      // XCreateBitmapFromData takes the leftmost pixel in the lowest bit: x = 10 is bit 2 of byte
      // 1 in its row.
      const char bit = static_cast<char>(1 << (x % 8));
      if (!through) mask[byte] |= bit;
      if (!through && luminance < 128) source[byte] |= bit;
    }
  Pixmap s = XCreateBitmapFromData(c.display, c.root, source.data(), w, h);
  Pixmap m = XCreateBitmapFromData(c.display, c.root, mask.data(), w, h);
  XColor black{}, white{};
  white.red = white.green = white.blue = 0xFFFF;
  Cursor x = XCreatePixmapCursor(c.display, s, m, &black, &white, static_cast<unsigned>(k.hotSpot.x),
                                 static_cast<unsigned>(k.hotSpot.y));
  XFreePixmap(c.display, s);
  XFreePixmap(c.display, m);
  return x;
}

Cursor hiddenCursor(Connection &c) {
  static Cursor empty = None;
  if (empty == None) {
    // A zero bit in the mask leaves the only pixel undrawn.
    const char nothing = 0;
    Pixmap p = XCreateBitmapFromData(c.display, c.root, &nothing, 1, 1);
    XColor black{};
    empty = XCreatePixmapCursor(c.display, p, p, &black, &black, 0, 0);
    XFreePixmap(c.display, p);
  }
  return empty;
}

}  // namespace

Cursor xCursorOf(Connection &c, HCURSOR cursor, bool shown) {
  static std::map<HCURSOR, Cursor> made;
  if (!shown) return hiddenCursor(c);
  if (!cursor) return None;
  // Looked up before the cache answers, so a destroyed handle does not get its old X cursor.
  const user::Cursor *k = user::cursors().get(cursor);
  auto it = made.find(cursor);
  if (!k) {  // a destroyed cursor: its X cursor goes too
    if (it != made.end()) {
      XFreeCursor(c.display, it->second);
      made.erase(it);
    }
    return None;
  }
  if (it != made.end()) return it->second;
  const Cursor x = k->standard ? fontCursor(c, k->standard) : imageCursor(c, *k);
  made[cursor] = x;
  return x;
}

}  // namespace wp::display
