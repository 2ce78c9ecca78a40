/*
 * Lets a registered callback pick an MDI child by title and turns the index it returns into a
 * window handle. setWindowChooser has to run first: with no chooser the request is logged and
 * gives null, as a cancel does.
 */
#include "menus/window_chooser.h"

#include "menus/mdi.h"
#include "winport/base.h"

namespace wp::menus::mdi {
namespace {

WindowChooser g_chooser = nullptr;

}  // namespace

void setWindowChooser(WindowChooser chooser) { g_chooser = chooser; }

HWND chooseWindow(Client &c) {
  if (!g_chooser) {
    winport_log("More Windows: no window chooser (the dialog manager is not linked)");
    return nullptr;
  }
  const HWND clientHwnd = c.hwnd;
  // The index refers to this copy; c itself is not used after the chooser returns, since its loop
  // may change or end the client.
  const std::vector<HWND> children = c.children;
  std::vector<std::string> titles;
  int selected = 0;
  for (size_t i = 0; i < children.size(); ++i) {
    char title[256] = "";
    GetWindowTextA(children[i], title, sizeof title);
    titles.emplace_back(title);
    // With no active child in the list, the first title stays selected.
    if (children[i] == c.active) selected = static_cast<int>(i);
  }
  const int chosen = g_chooser(c.frame, titles, selected);
  // The chooser's loop may have closed the client or its children.
  if (!clientOf(clientHwnd) || chosen < 0 || static_cast<size_t>(chosen) >= children.size()) return nullptr;
  const HWND child = children[static_cast<size_t>(chosen)];
  return IsWindow(child) ? child : nullptr;
}

}  // namespace wp::menus::mdi
