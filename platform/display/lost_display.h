// The end of a run whose display went away.
#pragma once

namespace wp::display {

// Tells the top-level windows that the session ends (WM_QUERYENDSESSION, then WM_ENDSESSION), as Windows does at
// a forced log-off, and ends the program.
[[noreturn]] void endSessionWithoutDisplay();

}  // namespace wp::display
