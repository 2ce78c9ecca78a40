// Injected mouse and keyboard input. Events wait in the input queue as the presenter (or a test) delivered them and
// become window messages when the loop retrieves them: routed by capture or hit testing, with double clicks,
// WH_MOUSE / WH_KEYBOARD hooks, mouse activation and WM_SETCURSOR, and the key state of the retrieved message.
#pragma once

#include "winport/messages.h"

namespace wp::user {

enum class MouseButton { Left, Right, Middle };

void injectMouseMove(POINT screen, DWORD time);
void injectMouseButton(MouseButton button, bool down, DWORD time);
void injectMouseWheel(int delta, DWORD time);
// What the display's keyboard layout gave for a key press: a character (Unicode), 0 for none, or kLayoutUnknown
// (injected input), when the layer's own layout decides.
inline constexpr int kLayoutUnknown = -1;
void injectKey(UINT vk, bool down, DWORD time, int layoutCharacter = kLayoutUnknown);

// The next input message within the filter; swallowed and unroutable events are consumed on the way.
bool takeInputMessage(MSG &out, HWND filter, UINT min, UINT max, bool remove, UINT qsMask);
// Drops queued input already routed to a window being destroyed.
void dropInputFor(HWND hwnd);
// QS_KEY, QS_MOUSEMOVE and QS_MOUSEBUTTON bits of what is queued.
UINT pendingInputKinds();
POINT cursorPosition();

// The layout's character of a key message taken from the queue, or kLayoutUnknown.
int layoutCharacterOf(const MSG &msg);
// The character (Windows-1252) a key gives with the current key state, or -1: the layout's character where the
// display gave a printable one (Ctrl alone keeps the control characters), else the US layout's.
int characterOfKey(UINT vk, int layoutCharacter);
// Set-1 scan code of a virtual key, and whether it is an extended key.
UINT scanCodeOf(UINT vk, bool &extended);

}  // namespace wp::user
