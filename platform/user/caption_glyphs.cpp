// Caption button glyphs: a cross of two-pixel diagonals, a bar at the bottom, a window outline with a thick top,
// and two overlapping outlines for restore.
#include "user/caption_glyphs.h"

#include "winport/gdi.h"
#include "winport/sysinfo.h"

namespace wp::user {
namespace {

void fill(HDC dc, int left, int top, int right, int bottom, HBRUSH brush) {
  const RECT r{left, top, right, bottom};
  FillRect(dc, &r, brush);
}

// A window outline with a two-pixel title line; `face` clears its inside first (the front window of restore).
void outline(HDC dc, int left, int top, int right, int bottom, HBRUSH ink, HBRUSH face) {
  if (face) fill(dc, left, top, right, bottom, face);
  fill(dc, left, top, right, top + 2, ink);
  fill(dc, left, top, left + 1, bottom, ink);
  fill(dc, right - 1, top, right, bottom, ink);
  fill(dc, left, bottom - 1, right, bottom, ink);
}

// The glyph about the centre (cx, cy) of the button.
void draw(HDC dc, int cx, int cy, CaptionGlyph glyph, HBRUSH ink) {
  switch (glyph) {
    case CaptionGlyph::Close:
      for (int i = 0; i < 7; ++i) {
        fill(dc, cx - 4 + i, cy - 4 + i, cx - 2 + i, cy - 3 + i, ink);
        fill(dc, cx + 2 - i, cy - 4 + i, cx + 4 - i, cy - 3 + i, ink);
      }
      break;
    case CaptionGlyph::Minimize: fill(dc, cx - 4, cy + 2, cx + 2, cy + 4, ink); break;
    case CaptionGlyph::Maximize: outline(dc, cx - 5, cy - 5, cx + 4, cy + 4, ink, nullptr); break;
    case CaptionGlyph::Restore:
      outline(dc, cx - 2, cy - 5, cx + 4, cy + 1, ink, nullptr);
      outline(dc, cx - 5, cy - 2, cx + 1, cy + 4, ink, GetSysColorBrush(COLOR_BTNFACE));
      break;
  }
}

}  // namespace

void drawCaptionGlyph(HDC dc, const RECT &button, CaptionGlyph glyph, bool enabled) {
  const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
  if (enabled) {
    draw(dc, cx, cy, glyph, GetSysColorBrush(COLOR_BTNTEXT));
    return;
  }
  draw(dc, cx + 1, cy + 1, glyph, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
  draw(dc, cx, cy, glyph, GetSysColorBrush(COLOR_GRAYTEXT));
}

}  // namespace wp::user
