// X key symbols to virtual keys.
#include "display/keymap.h"

#include <X11/keysym.h>

#include "winport/styles.h"

namespace wp::display {
namespace {

// Translates an X key symbol into a virtual key, first by arithmetic on the runs of letters,
// digits and function keys, then by a search through a table of single keys. It keeps no state, so
// handleKeyEvent gets the same code for a key's press and its release when the symbol is the same.
struct KeyPair {
  KeySym symbol;
  UINT vk;
};

// Several symbols may share one code: left and right modifiers become the plain one, and the
// keypad's arrows and editing keys become the ordinary ones. Each symbol stands here once, so the
// order does not matter.
constexpr KeyPair kKeys[] = {
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},
    {XK_KP_Enter, VK_RETURN},
    {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},
    {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},
    {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU},
    {XK_Caps_Lock, VK_CAPITAL},
    {XK_Num_Lock, VK_NUMLOCK},
    {XK_Scroll_Lock, VK_SCROLL},
    {XK_Pause, VK_PAUSE},
    {XK_Print, VK_SNAPSHOT},
    {XK_Menu, VK_APPS},
    {XK_Super_L, VK_LWIN},
    {XK_Super_R, VK_RWIN},
    {XK_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_Home, VK_HOME},
    {XK_End, VK_END},
    {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_Insert, VK_INSERT},
    {XK_Delete, VK_DELETE},
    {XK_KP_Left, VK_LEFT},
    {XK_KP_Up, VK_UP},
    {XK_KP_Right, VK_RIGHT},
    {XK_KP_Down, VK_DOWN},
    {XK_KP_Home, VK_HOME},
    {XK_KP_End, VK_END},
    {XK_KP_Prior, VK_PRIOR},
    {XK_KP_Next, VK_NEXT},
    {XK_KP_Insert, VK_INSERT},
    {XK_KP_Delete, VK_DELETE},
    {XK_KP_Begin, VK_CLEAR},
    {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},
    {XK_KP_Separator, VK_SEPARATOR},
    {XK_semicolon, VK_OEM_1},
    {XK_equal, VK_OEM_PLUS},
    {XK_comma, VK_OEM_COMMA},
    {XK_minus, VK_OEM_MINUS},
    {XK_period, VK_OEM_PERIOD},
    {XK_slash, VK_OEM_2},
    {XK_grave, VK_OEM_3},
    {XK_bracketleft, VK_OEM_4},
    {XK_backslash, VK_OEM_5},
    {XK_bracketright, VK_OEM_6},
    {XK_apostrophe, VK_OEM_7},
    {XK_less, VK_OEM_102},
};

}  // namespace

UINT virtualKeyOf(KeySym s) {
  // Letter keys have the code of the capital in either case: XK_c gives 'C'.
  if (s >= XK_a && s <= XK_z) return static_cast<UINT>('A' + (s - XK_a));
  if (s >= XK_A && s <= XK_Z) return static_cast<UINT>('A' + (s - XK_A));
  if (s >= XK_0 && s <= XK_9) return static_cast<UINT>('0' + (s - XK_0));
  if (s >= XK_KP_0 && s <= XK_KP_9) return static_cast<UINT>(VK_NUMPAD0 + (s - XK_KP_0));
  // Both runs are consecutive, so the distance carries over: XK_F5 gives VK_F1 + 4.
  if (s >= XK_F1 && s <= XK_F24) return static_cast<UINT>(VK_F1 + (s - XK_F1));
  for (const KeyPair &k : kKeys)
    if (k.symbol == s) return k.vk;
  // On 0 handleKeyEvent sends the characters of a press as VK_PACKET strokes and ignores the
  // release.
  return 0;
}

}  // namespace wp::display
