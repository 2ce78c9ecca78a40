/*
 * Decides by message number whether a message keeps its meaning in another process. System
 * messages go through a fixed list of ranges and single names, so one that is not listed is
 * refused. The second test knows the receiving window and only narrows the first: it turns away a
 * dialog's private range, then hands the number on to the general test.
 */
#include "user/cross_process_messages.h"

#include <strings.h>

namespace wp::user {

bool messageCrossesByValue(UINT msg) {
  // WM_USER is 0x0400, so 0x0400 to 0xFFFF passes here and 0x10000 is refused. Everything below
  // this line deals with system messages only.
  if (msg >= WM_USER) return msg <= 0xFFFF;
  if ((msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) ||
      (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK) || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC))
    return true;
  switch (msg) {
    case WM_NULL:
    case WM_MOVE:
    case WM_SIZE:
    case WM_ACTIVATE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETREDRAW:
    case WM_GETTEXTLENGTH:
    case WM_PAINT:
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
    case WM_ERASEBKGND:
    case WM_SYSCOLORCHANGE:
    case WM_ENDSESSION:
    case WM_SHOWWINDOW:
    case WM_ACTIVATEAPP:
    case WM_CANCELMODE:
    case WM_SETCURSOR:
    case WM_MOUSEACTIVATE:
    case WM_CHILDACTIVATE:
    case WM_ICONERASEBKGND:
    case WM_NEXTDLGCTL:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_SETFONT:
    case WM_GETFONT:
    case WM_QUERYDRAGICON:
    case WM_CONTEXTMENU:
    case WM_GETICON:
    case WM_SETICON:
    case WM_NCHITTEST:
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_MENUCHAR:
    case WM_ENTERIDLE:
    case WM_PARENTNOTIFY:
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
    case WM_CAPTURECHANGED:
    case WM_MDIDESTROY:
    case WM_MDIACTIVATE:
    case WM_MDIRESTORE:
    case WM_MDINEXT:
    case WM_MDIMAXIMIZE:
    case WM_MDITILE:
    case WM_MDICASCADE:
    case WM_MDIICONARRANGE:
    case WM_MDISETMENU:
    case WM_ENTERSIZEMOVE:
    case WM_EXITSIZEMOVE:
    case WM_MDIREFRESHMENU:
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_QUERYNEWPALETTE:
    case WM_PALETTEISCHANGING:
    case WM_PALETTECHANGED:
    case WM_PRINT:
    case WM_PRINTCLIENT: return true;
    // WM_SETTEXT and WM_COPYDATA end here, as their lParam is an address.
    default: return false;
  }
}

bool messageCrossesTo(const Window &w, UINT msg) {
  // Class names are compared without regard to case; a window without a class counts as no dialog.
  const bool dialog = w.cls != nullptr && strcasecmp(w.cls->name.c_str(), "#32770") == 0;
  // Only 0x0400 to 0x7FFF is held back: WM_APP and registered messages still reach a dialog.
  if (dialog && msg >= WM_USER && msg < WM_APP) return false;
  return messageCrossesByValue(msg);
}

}  // namespace wp::user
