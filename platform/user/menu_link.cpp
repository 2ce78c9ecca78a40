// The calls the menus register for the windowing code.
#include "user/menu_link.h"

namespace wp::user {
namespace {

MenuLink g_link;

}  // namespace

void setMenuLink(const MenuLink &link) { g_link = link; }

const MenuLink &menuLink() { return g_link; }

}  // namespace wp::user
