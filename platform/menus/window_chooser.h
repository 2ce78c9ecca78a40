// The "More Windows..." chooser of an MDI frame is a list dialog, which the dialog manager above this area provides:
// it registers the chooser when it loads.
#pragma once

#include <string>
#include <vector>

#include "winport/types.h"

namespace wp::menus::mdi {

// Shows the titles in a modal list owned by the frame, the one at selected picked first; returns the index chosen,
// or -1 for a cancel.
using WindowChooser = int (*)(HWND frame, const std::vector<std::string> &titles, int selected);

void setWindowChooser(WindowChooser chooser);

}  // namespace wp::menus::mdi
