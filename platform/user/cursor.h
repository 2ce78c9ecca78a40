// Cursor and icon objects behind HCURSOR and HICON handles (one kind, as the two handle types are one): the
// standard cursors, images loaded from resources, and the current cursor the presenter shows.
#pragma once

#include <cstdint>
#include <vector>

#include "base/handle_table.h"

namespace wp::user {

struct Cursor {
  WORD standard = 0;    // the IDC_ number of a standard cursor, which has no image here
  bool icon = false;    // an icon rather than a cursor
  bool shared = false;  // a standard cursor or loaded with LR_SHARED: DestroyIcon/DestroyCursor leave it
  int width = 0, height = 0;
  POINT hotSpot{0, 0};
  std::vector<uint32_t> colors;  // top-down 0xAARRGGBB: the image combined into the screen with XOR
  std::vector<uint8_t> mask;     // top-down, 1 where the screen shows through (the AND mask)
  bool alpha = false;            // a 32-bit image with alpha, drawn blended instead of through the masks
};

HandleStore<Cursor, HandleKind::Cursor> &cursors();
// The shared handle of a standard cursor (an IDC_ value); nullptr with ERROR_RESOURCE_NAME_NOT_FOUND for others.
HCURSOR standardCursor(LPCSTR name);
// The cursor set with SetCursor (nullptr: none), and whether ShowCursor's count lets it show.
HCURSOR currentCursor(bool &shown);

}  // namespace wp::user
