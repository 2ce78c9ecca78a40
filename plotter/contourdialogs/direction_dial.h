// The direction dial of the contour and scatter option dialogs: a circle seen from above whose centre looks
// straight down and whose rim looks from the side, beside an axis tripod of the view.
#ifndef KORVEX_CONTOURDIALOGS_DIRECTION_DIAL_H
#define KORVEX_CONTOURDIALOGS_DIRECTION_DIAL_H

#include <winport.h>

inline namespace kv_contourdialogs {

struct DirectionDial {
  RECT frame{};        // the picture's client rectangle less 2 pixels a side, dialog client coordinates
  int cx = 0, cy = 0;  // dial centre
  int tx = 0, ty = 0;  // tripod centre
  int r = 0;           // dial radius
  int line_height = 0;
  HRGN clip = nullptr;
  bool hovering = false;
  POINT last{0, 0};
};

// A direction in whole degrees.
struct ViewDirection {
  int azimuth = 0, elevation = 0;
};

// Sets the dial up over the picture control; narrow_limit: the radius also stays within a quarter of the width.
void kv_SetUpDial(DirectionDial &dial, HWND dialog, int picture, bool narrow_limit);
// Deletes the dial's clip region.
void kv_ReleaseDial(DirectionDial &dial);

struct DialLook {
  bool active = true;    // white with black lines; else button face with grey text
  bool marker = true;    // the cross of the direction
  bool z_letter = true;  // "Z" at the tripod's third line
};
void kv_DrawDial(const DirectionDial &dial, HWND dialog, ViewDirection view, DialLook look);

// The direction of a point in dialog client coordinates; false when it lies outside the dial.
bool kv_DialDirection(const DirectionDial &dial, int x, int y, ViewDirection &view);

}  // namespace kv_contourdialogs

#endif
