// What the windowing code asks of the display presenter, which sits above every other area: the presenter
// registers these calls when it loads. Every call may be missing (no presenter linked), and then the run is headless.
#pragma once

#include "winport/types.h"

namespace wp::user {

struct DisplayLink {
  // Whether windows are shown on a display, so a person can answer dialogs, message boxes and menus.
  bool (*present)() = nullptr;
  // Pixels of a top-level window's surface changed (window coordinates).
  void (*surfaceDamaged)(HWND top, const RECT &rect) = nullptr;
  // The loop has nothing to deliver: the screen catches up with the windows.
  void (*idle)() = nullptr;
};

void setDisplayLink(const DisplayLink &link);
const DisplayLink &displayLink();
// Whether a person is there to answer (a presenter shows the windows).
bool personPresent();

}  // namespace wp::user
