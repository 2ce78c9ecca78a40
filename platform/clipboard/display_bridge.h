// What the clipboard asks of the display presenter above it, which registers these calls when it shows windows:
// the clipboard of the other programs on the display comes in before the store is read, the queries made while
// the clipboard is closed see what those programs offer, and the display learns when this process has written the
// store. Every call may be missing (headless), and then the store alone counts.
#pragma once

#include <vector>

#include "winport/types.h"

namespace wp::clipboard {

struct DisplayBridge {
  // Another program of the display holds the clipboard: true, with the formats its text or picture can be read as
  // (none when it offers neither). False when the store is the clipboard.
  bool (*foreignFormats)(std::vector<UINT> &formats) = nullptr;
  // Another program of the display holds the clipboard: its text or picture becomes the store.
  void (*importForeign)() = nullptr;
  // This process wrote the store: it now holds the display's clipboard.
  void (*storeWritten)() = nullptr;
};

void setDisplayBridge(const DisplayBridge &bridge);
const DisplayBridge &displayBridge();

}  // namespace wp::clipboard
