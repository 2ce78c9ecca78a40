// The screen windows are laid out on: the fixed screen of a headless run, or the one a display reports.
#pragma once

#include "winport/types.h"

namespace wp::base {

constexpr int kMaxMonitors = 8;

struct Screen {
  int width = 0, height = 0;
  RECT work{};  // the part maximised windows fill (without the desktop's panels)
  // The monitors in screen coordinates, the primary first; none given means the whole screen is one.
  int monitorCount = 0;
  RECT monitors[kMaxMonitors]{};
};

// The screen now (the fixed one while headless).
Screen currentScreen();

// Fills the screen of the display in use and returns true; false while the run is headless.
using ScreenSource = bool (*)(Screen &screen);
// Installed by the presenter.
void setScreenSource(ScreenSource source);

}  // namespace wp::base
