// Cursor objects behind HCURSOR handles: the standard shapes, and the current cursor the presenter shows.
#pragma once

#include "base/handle_table.h"

namespace wp::user {

struct Cursor {
  WORD standard = 0;  // the IDC_ number of a standard cursor
};

HandleStore<Cursor, HandleKind::Cursor> &cursors();
// The cursor set with SetCursor (nullptr: none), and whether ShowCursor's count lets it show.
HCURSOR currentCursor(bool &shown);

}  // namespace wp::user
