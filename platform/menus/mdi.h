// The multiple-document interface: the state of an MDI client window and what the frame and child procedures
// ask of it.
#pragma once

#include <string>
#include <vector>

#include "menus/menu.h"

namespace wp::menus::mdi {

// Window-list items: the first nine children, then "More Windows...".
inline constexpr int kListed = 9;

struct Client {
  HWND hwnd = nullptr;
  HWND frame = nullptr;
  HMENU windowMenu = nullptr;
  UINT firstId = 0;
  std::vector<HWND> children;  // in id order
  HWND active = nullptr;
  HWND maximized = nullptr;  // the child shown maximised, whose system menu and buttons sit in the frame's bar
  std::string frameTitle;    // the frame's own title, without the child's
  bool separatorAdded = false;
  // The scroll bars the client was made with (WS_HSCROLL, WS_VSCROLL), shown only while a child lies outside, and
  // each bar's range and page (horizontal, vertical); its position is 0, the view the children are placed in.
  DWORD scrollStyles = 0;
  struct Bar {
    int min = 0, max = 0, page = 0;
  } bars[2];
  bool scrolling = false;  // the bars are being set or the children moved: their moves set nothing again
};

// The client state of an MDI client window, or nullptr.
Client *clientOf(HWND client);
// The client state of an MDI child's parent.
Client *clientOfChild(HWND child);
// Whether a child is shown within its client: its own style, not whether the frame is on the screen, so the
// documents of a hidden frame are listed, arranged and activated in turn as a shown frame's are.
bool shown(HWND child);

void activate(Client &c, HWND child);
void next(Client &c, HWND from, bool previous);
// A child leaves the client (destroyed): the next one is activated and the list renumbered.
void childGone(Client &c, HWND child);
// Takes the window list (and the separator before it) out of the Window menu.
void clearWindowList(Client &c);
// Rebuilds the window list of the Window menu.
void refreshWindowList(Client &c);
void setFrameTitle(Client &c);
// Puts the maximised child's system menu and buttons in the frame's bar, or takes them out.
void addChildControls(Client &c, HWND child);
void removeChildControls(Client &c);

// mdi_arrange.cpp
void tile(Client &c, UINT how);
void cascade(Client &c);
void arrangeIcons(Client &c);
UINT arrangeIconicWindows(HWND parent);
// Where a child created with CW_USEDEFAULT goes: the cascade position of the n-th child.
RECT defaultPosition(Client &c, size_t n);
// The window rectangle a maximised child takes in its client (its frame and caption outside).
RECT maximizedRect(HWND client, HWND child);

// mdi_scroll.cpp
// Shows the client's scroll bars while a child lies outside its area (none while one is maximised), with the
// range that reaches every child, and hides them when all fit.
void updateScrollBars(Client &c);
// WM_HSCROLL / WM_VSCROLL of the client: the children move by the lines, pages or thumb position asked for.
void scrollChildren(Client &c, bool vertical, WPARAM wParam);
// While the children are arranged (tiled, cascaded) the bars are taken away, so the arrangement has the whole area,
// and stay away until it is done; then they follow where the children are. False when the client has no bars to
// take away, or they are held already: there is nothing to release then.
bool holdScrollBars(Client &c);
void releaseScrollBars(Client &c);

// The "More Windows..." chooser: a list of all children; the chosen one or nullptr.
HWND chooseWindow(Client &c);

}  // namespace wp::menus::mdi
