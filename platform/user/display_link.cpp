// The calls the display presenter registers for the windowing code.
#include "user/display_link.h"

namespace wp::user {
namespace {

DisplayLink g_link;

}  // namespace

void setDisplayLink(const DisplayLink &link) { g_link = link; }

const DisplayLink &displayLink() { return g_link; }

bool personPresent() { return g_link.present && g_link.present(); }

}  // namespace wp::user
