// The calls the display presenter registers for the clipboard.
#include "clipboard/display_bridge.h"

namespace wp::clipboard {
namespace {

DisplayBridge g_bridge;

}  // namespace

void setDisplayBridge(const DisplayBridge &bridge) { g_bridge = bridge; }

const DisplayBridge &displayBridge() { return g_bridge; }

}  // namespace wp::clipboard
