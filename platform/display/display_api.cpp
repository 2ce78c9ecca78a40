// The presenter's registration with the lower areas, and its entry points.
#include "display/clipboard_bridge.h"
#include "display/connection.h"
#include "display/events.h"
#include "display/presenter.h"
#include "user/display_link.h"
#include "winport/display.h"

namespace wp::display {
namespace {

bool present() { return connection(anyWindowVisible()) != nullptr; }

void idle() {
  handlePendingEvents();
  presentAll();
}

// Registered when the library loads, so any program on the layer shows its windows.
const bool g_registered = [] {
  user::setDisplayLink(user::DisplayLink{present, damage, idle});
  connectClipboardBridge();
  return true;
}();

}  // namespace
}  // namespace wp::display

extern "C" {

void winport_run_headless(void) { wp::display::forceHeadless(); }

BOOL winport_display_shown(void) { return wp::display::connection(false) ? TRUE : FALSE; }

}  // extern "C"
