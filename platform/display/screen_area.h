// The display's screen and work area, for the layer's metrics.
#pragma once

namespace wp::base {
struct Screen;
}

namespace wp::display {

struct Connection;

// Reads the screen size and the work area the window manager announces (_NET_WORKAREA; the whole screen
// without one).
void readScreenArea(Connection &c);
// The screen of the display in use; false while the run is headless. The first call decides the run.
bool screenOfDisplay(base::Screen &screen);

}  // namespace wp::display
