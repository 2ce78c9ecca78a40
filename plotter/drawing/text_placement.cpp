/*
 * Computes where a text box lies for a given anchor, alignment and rotation, finds the bounds of a
 * point list, and shifts a finished box back into the output area. The functions share no state
 * and hand results back through the RECT argument. Moving a box never changes its size.
 */
#include "drawing/text_placement.h"

#include <algorithm>
#include <cmath>

#include "drawing/draw_context.h"
#include "drawing/formatted_text.h"

inline namespace kv_drawing {

void kv_AlignTextRect(const POINT &anchor, const SIZE &size, int flags, int mode, RECT &rect) {
  // Bits 2 and 4 form one field: 6 centres, 2 aligns right, and 4 alone falls through to left.
  const int horizontal = flags & 6;
  const bool bottom = (flags & 8) != 0;
  if (mode == 2) {
    const LONG w = size.cx, h = size.cy;
    rect.top = horizontal == 6 ? anchor.y - w / 2 : horizontal == 2 ? anchor.y : anchor.y - w;
    rect.left = bottom ? anchor.x - h : anchor.x;
    rect.right = rect.left + h;
    rect.bottom = rect.top + w;
    return;
  }
  LONG w = size.cx, h = size.cy;
  if (mode == 1) w = h = std::lround(static_cast<float>(size.cx + size.cy) * 0.707f);
  rect.left = horizontal == 6 ? anchor.x - w / 2 : horizontal == 2 ? anchor.x - w : anchor.x;
  rect.top = bottom ? anchor.y - h : anchor.y;
  rect.right = rect.left + w;
  rect.bottom = rect.top + h;
  if (mode == 1) {
    // For a 100 by 20 text the square's side is round(84.84) = 85 and this shift is 14, to the
    // right when centred or right-aligned, otherwise up.
    const LONG s = std::lround(static_cast<float>(size.cy) * 0.707f);
    const LONG dx = horizontal != 0 ? s : 0, dy = horizontal != 0 ? 0 : -s;
    rect.left += dx, rect.right += dx, rect.top += dy, rect.bottom += dy;
  }
}

void kv_BoundingRectOfPoints(int count, const POINT *points, RECT &rect) {
  // Reads the first point whatever count says, so the array must hold at least one.
  rect = {points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    rect.left = std::min(rect.left, points[i].x);
    rect.top = std::min(rect.top, points[i].y);
    rect.right = std::max(rect.right, points[i].x);
    rect.bottom = std::max(rect.bottom, points[i].y);
  }
}

void kv_KeepTextOnOutput(const DrawContext &context, RECT &box) {
  const RECT &room = context.rect;
  if (room.right <= room.left || room.bottom <= room.top || (context.layout.fixed && context.device.Metafile())) return;
  const auto shift = [](LONG low, LONG high, LONG from, LONG to) -> LONG {
    // With room 0 to 100, a box at 80 to 130 moves by max(-30, -80) = -30, while one at 10 to 160
    // moves by max(-60, -10) = -10 and so starts at 0.
    if (high > to) return std::max(to - high, from - low);
    return low < from ? from - low : 0;
  };
  const LONG dx = shift(box.left, box.right, room.left, room.right);
  const LONG dy = shift(box.top, box.bottom, room.top, room.bottom);
  box.left += dx, box.right += dx;
  box.top += dy, box.bottom += dy;
}

}  // namespace kv_drawing
