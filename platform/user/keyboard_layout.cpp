// The keyboard layout of the fixed machine: US English, scan codes of set 1; characters the display's own layout
// gives take the place of its characters.
#include <cstring>

#include "base/cp1252.h"
#include "user/input_queue.h"
#include "winport/input.h"
#include "winport/styles.h"

namespace wp::user {
namespace {

// Turns virtual keys into characters and scan codes. characterOfKey picks between control
// characters, the character the display supplied and the built-in US tables, in that order. It
// reads modifiers through GetKeyState, so its answer belongs to the input retrieved last, not to
// keys still queued. scanCodeOf depends on no key state.
bool down(int vk) { return GetKeyState(vk) < 0; }
bool toggled(int vk) { return (GetKeyState(vk) & 1) != 0; }

// Unshifted and shifted characters of the punctuation keys.
struct Punct {
  UINT vk;
  char plain, shifted;
};
// Space is listed with the same character twice, so Shift does not change it.
constexpr Punct kPunct[] = {{VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},
                            {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
                            {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},
                            {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},     {VK_SPACE, ' ', ' '}};

// Returns -1 for keys that give no character, such as the arrows.
int plainCharacter(UINT vk, bool shift) {
  if (vk >= 'A' && vk <= 'Z') {
    // Shift and Caps Lock cancel each other: with both on, A gives 'a'. Caps Lock affects letters
    // only.
    const bool upper = shift != toggled(VK_CAPITAL);
    return upper ? static_cast<int>(vk) : static_cast<int>(vk - 'A' + 'a');
  }
  // The string is indexed by digit, starting with 0, so Shift+2 picks index 2, '@'.
  if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : static_cast<int>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<int>('0' + vk - VK_NUMPAD0);
  switch (vk) {
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    default: break;
  }
  for (const Punct &p : kPunct)
    if (p.vk == vk) return shift ? p.shifted : p.plain;
  return -1;
}

// Letters map to 1 through 26, so Ctrl+C gives 3. Here 0 is a real character, from Ctrl+Shift+2,
// and -1 means none; callers must not treat the two alike.
int controlCharacter(UINT vk, bool shift) {
  if (vk >= 'A' && vk <= 'Z') return static_cast<int>(vk - 'A' + 1);
  switch (vk) {
    case VK_OEM_4: return 27;
    case VK_OEM_5: return 28;
    case VK_OEM_6: return 29;
    case '2': return shift ? 0 : -1;
    case '6': return shift ? 30 : -1;
    case VK_OEM_MINUS: return shift ? 31 : -1;
    case VK_RETURN: return 10;
    case VK_BACK: return 127;
    case VK_ESCAPE: return 27;
    case VK_SPACE: return ' ';
    default: return -1;
  }
}

}  // namespace

int characterOfKey(UINT vk, int layoutCharacter) {
  const bool shift = down(VK_SHIFT);
  // Ctrl together with Alt skips this branch, so characters a layout places on that combination
  // still come through.
  if (down(VK_CONTROL) && !down(VK_MENU)) return controlCharacter(vk, shift);
  if (layoutCharacter == 0) return -1;
  // Control codes, 0x7F and kLayoutUnknown fail this test and fall to the US table, which gives
  // Enter as 13, for example.
  if (layoutCharacter >= 0x20 && layoutCharacter != 0x7F) {
    // Values from 0x10000 up do not fit one char16_t, so they become '?' instead of being cut to
    // an unrelated character.
    const char byte = layoutCharacter < 0x10000 ? cp1252::fromUtf16(static_cast<char16_t>(layoutCharacter)) : '?';
    // Without the unsigned cast, a byte such as 0xE9 could come back negative instead of as 233.
    return static_cast<unsigned char>(byte);
  }
  return plainCharacter(vk, shift);
}

UINT scanCodeOf(UINT vk, bool &extended) {
  extended = false;
  static const char *kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static const UINT kRowStart[] = {0x10, 0x1E, 0x2C};
  // Scan codes run consecutively along each letter row: S is at index 1 of the second row, giving
  // 0x1E + 1 = 0x1F.
  if (vk >= 'A' && vk <= 'Z')
    for (int r = 0; r < 3; ++r)
      if (const char *p = std::strchr(kRows[r], static_cast<int>(vk)))
        return kRowStart[r] + static_cast<UINT>(p - kRows[r]);
  if (vk >= '1' && vk <= '9') return 0x02 + vk - '1';
  // On the keyboard 0 follows 9, so its code comes after 0x0A and not before the code of 1.
  if (vk == '0') return 0x0B;
  if (vk >= VK_F1 && vk <= VK_F10) return 0x3B + vk - VK_F1;
  struct Code {
    UINT vk, scan;
    bool extended;
  };
  // The extended flag separates keys that share a code: VK_NUMPAD7 and VK_HOME both have 0x47, and
  // only Home is extended.
  static const Code kCodes[] = {
      {VK_ESCAPE, 0x01, false},  {VK_OEM_MINUS, 0x0C, false}, {VK_OEM_PLUS, 0x0D, false},   {VK_BACK, 0x0E, false},
      {VK_TAB, 0x0F, false},     {VK_OEM_4, 0x1A, false},     {VK_OEM_6, 0x1B, false},      {VK_RETURN, 0x1C, false},
      {VK_CONTROL, 0x1D, false}, {VK_LCONTROL, 0x1D, false},  {VK_RCONTROL, 0x1D, true},    {VK_OEM_1, 0x27, false},
      {VK_OEM_7, 0x28, false},   {VK_OEM_3, 0x29, false},     {VK_SHIFT, 0x2A, false},      {VK_LSHIFT, 0x2A, false},
      {VK_OEM_5, 0x2B, false},   {VK_OEM_COMMA, 0x33, false}, {VK_OEM_PERIOD, 0x34, false}, {VK_OEM_2, 0x35, false},
      {VK_DIVIDE, 0x35, true},   {VK_RSHIFT, 0x36, false},    {VK_MULTIPLY, 0x37, false},   {VK_MENU, 0x38, false},
      {VK_LMENU, 0x38, false},   {VK_RMENU, 0x38, true},      {VK_SPACE, 0x39, false},      {VK_CAPITAL, 0x3A, false},
      {VK_NUMLOCK, 0x45, false}, {VK_SCROLL, 0x46, false},    {VK_NUMPAD7, 0x47, false},    {VK_NUMPAD8, 0x48, false},
      {VK_NUMPAD9, 0x49, false}, {VK_SUBTRACT, 0x4A, false},  {VK_NUMPAD4, 0x4B, false},    {VK_NUMPAD5, 0x4C, false},
      {VK_NUMPAD6, 0x4D, false}, {VK_ADD, 0x4E, false},       {VK_NUMPAD1, 0x4F, false},    {VK_NUMPAD2, 0x50, false},
      {VK_NUMPAD3, 0x51, false}, {VK_NUMPAD0, 0x52, false},   {VK_DECIMAL, 0x53, false},    {VK_F11, 0x57, false},
      {VK_F12, 0x58, false},     {VK_HOME, 0x47, true},       {VK_UP, 0x48, true},          {VK_PRIOR, 0x49, true},
      {VK_LEFT, 0x4B, true},     {VK_RIGHT, 0x4D, true},      {VK_END, 0x4F, true},         {VK_DOWN, 0x50, true},
      {VK_NEXT, 0x51, true},     {VK_INSERT, 0x52, true},     {VK_DELETE, 0x53, true},      {VK_APPS, 0x5D, true},
  };
  for (const Code &c : kCodes)
    if (c.vk == vk) {
      extended = c.extended;
      return c.scan;
    }
  // An unlisted key gives 0, with `extended` still false from the start.
  return 0;
}

}  // namespace wp::user
