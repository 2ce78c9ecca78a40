// The presenter's registration with the lower areas, and its entry points.
#include "base/screen.h"
#include "display/clipboard_bridge.h"
#include "display/connection.h"
#include "display/events.h"
#include "display/presenter.h"
#include "display/screen_area.h"
#include "user/display_link.h"
#include "winport/display.h"
#include "winport/messages.h"

namespace wp::display {
namespace {

bool present() { return connection(anyWindowVisible()) != nullptr; }

// Events that arrive while the screen is brought up to date (read by the waits for the server) are handled before
// the loop sleeps on the connection, which no longer shows them as readable.
// A window manager waiting for a window to be drawn is answered only when the events taken in here left nothing to
// deliver: the screen then shows everything they caused.
void idle() {
  for (int round = 0; round < 4; ++round) {
    handlePendingEvents();
    presentAll();
    Connection *c = connection(false);
    if (!c) return;
    if (XEventsQueued(c->display, QueuedAlready) == 0) {
      if (GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_PAINT | QS_TIMER | QS_SENDMESSAGE) == 0) answerSyncRequests();
      return;
    }
  }
}

// Registered when the library loads, so any program on the layer shows its windows.
const bool g_registered = [] {
  user::setDisplayLink(user::DisplayLink{present, damage, idle});
  base::setScreenSource(screenOfDisplay);
  connectClipboardBridge();
  return true;
}();

}  // namespace
}  // namespace wp::display

extern "C" {

void winport_run_headless(void) { wp::display::forceHeadless(); }

BOOL winport_display_shown(void) { return wp::display::connection(false) ? TRUE : FALSE; }

}  // extern "C"
