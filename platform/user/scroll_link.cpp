// The calls the scroll bars register for the windowing code.
#include "user/scroll_link.h"

namespace wp::user {
namespace {

ScrollLink g_link;

}  // namespace

void setScrollLink(const ScrollLink &link) { g_link = link; }

const ScrollLink &scrollLink() { return g_link; }

}  // namespace wp::user
