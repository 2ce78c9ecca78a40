// The modal menu loop shared by pop-up menus, the menu bar and system menus.
#pragma once

#include "menus/menu.h"

namespace wp::menus {

struct TrackStart {
  HWND owner = nullptr;
  UINT flags = 0;        // TPM_ flags
  HMENU menu = nullptr;  // the bar, or the first pop-up
  bool bar = false;      // `menu` is the owner's menu bar, drawn in its frame
  bool returnCommand = false;
  POINT at{};                // first pop-up: where TrackPopupMenu places it
  RECT exclude{};            // first pop-up: the area it must not cover (TPMPARAMS)
  int openItem = -1;         // bar: the item to select first (-1 none)
  bool openPopup = false;    // bar: open the selected item's pop-up at once
  bool selectFirst = false;  // keyboard start: select the first item of the first pop-up opened
  bool mouse = false;        // started by a mouse press
};

// Runs the loop; the command chosen (0 when none) and whether it came from a system menu.
struct TrackResult {
  UINT command = 0;
  bool chosen = false;
  bool system = false;
};
TrackResult track(const TrackStart &start);

// Whether a loop runs now, and the item highlighted in a menu bar it tracks (-1 for none).
bool tracking();
int barHilite(HWND owner);
// The menu a pop-up window of the loop shows, its highlighted item and the loop's owner.
bool popupState(HWND window, HMENU &menu, int &hilite, HWND &owner);
// Ends the running loop as a cancel.
void cancelTracking();

// The window class of pop-up menus.
void registerPopupClass();

}  // namespace wp::menus
