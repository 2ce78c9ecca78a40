// The layer's clipboard on the display's CLIPBOARD selection: text both ways (UTF-8 and Latin-1 on the display,
// Windows-1252 with CR LF in the store), pictures as PNG both ways (a packed DIB in the store), enhanced metafiles
// out as image/x-emf.
#pragma once

#include <X11/Xlib.h>

#include "display/connection.h"

namespace wp::display {

// Registers the bridge with the clipboard.
void connectClipboardBridge();
void answerSelectionRequest(Connection &c, const XSelectionRequestEvent &request);

}  // namespace wp::display
