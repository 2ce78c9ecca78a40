// Text on the clipboard for the edit controls: CF_TEXT, lines ending in CR LF.
#pragma once

#include <string>

#include "winport/types.h"

namespace wp::controls {

// Empties the clipboard as `owner` and puts the text; false when the clipboard cannot be opened or written.
bool putClipboardText(HWND owner, const std::string &text);
// The clipboard's text up to its first NUL, bare line feeds made CR LF; false when it holds no text.
bool clipboardText(HWND owner, std::string &text);

}  // namespace wp::controls
