// Brush objects behind HBRUSH handles.
#pragma once

#include "base/handle_table.h"

namespace wp::gdi {

struct Brush {
  UINT style = 0;  // BS_SOLID
  COLORREF color = 0;
  LONG hatch = 0;
  bool stock = false;  // stock brushes are never deleted
};

HandleStore<Brush, HandleKind::Brush> &brushes();

}  // namespace wp::gdi
