// Without its display nobody can see or answer the windows: the program ends as at the end of a session, the
// windows' own handling first (saving, closing), with message boxes answering themselves as in a headless run.
#include "user/window.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "display/lost_display.h"
#include "winport/base.h"
#include "winport/messages.h"
#include "winport/user.h"

namespace wp::display {

void endSessionWithoutDisplay() {
  winport_log("Display lost: the session ends");
  std::vector<HWND> tops;
  for (const user::Window *w : user::desktop()->children)
    if (user::findWindow(w->handle)) tops.push_back(w->handle);
  for (HWND h : tops)
    if (IsWindow(h)) SendMessageA(h, WM_QUERYENDSESSION, 0, ENDSESSION_CRITICAL);
  for (HWND h : tops)
    if (IsWindow(h)) SendMessageA(h, WM_ENDSESSION, TRUE, ENDSESSION_CRITICAL);
  std::fflush(nullptr);
  std::exit(EXIT_FAILURE);
}

}  // namespace wp::display
