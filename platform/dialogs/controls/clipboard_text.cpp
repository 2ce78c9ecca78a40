/*
 * Carries plain text between a std::string and the clipboard, with each call opening and closing
 * the clipboard itself. Outgoing text is copied into a movable block before the clipboard is
 * opened, so a failed allocation leaves its contents alone.
 */
#include "dialogs/controls/clipboard_text.h"

#include <cstring>

#include "winport/clipboard.h"
#include "winport/memory.h"

namespace wp::controls {

bool putClipboardText(HWND owner, const std::string &text) {
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  char *p = block ? static_cast<char *>(GlobalLock(block)) : nullptr;
  if (!p) {
    if (block) GlobalFree(block);
    return false;
  }
  std::memcpy(p, text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  if (!OpenClipboard(owner)) {
    GlobalFree(block);
    return false;
  }
  const bool put = EmptyClipboard() && SetClipboardData(CF_TEXT, block);
  // A successful SetClipboardData gives the block to the system; on failure it is still ours to
  // free.
  if (!put) GlobalFree(block);
  return CloseClipboard() && put;
}

bool clipboardText(HWND owner, std::string &text) {
  if (!OpenClipboard(owner)) return false;
  const HGLOBAL block = GetClipboardData(CF_TEXT);
  const char *p = block ? static_cast<const char *>(GlobalLock(block)) : nullptr;
  if (p) {
    const size_t size = GlobalSize(block);
    // The block's size bounds the search should the NUL be absent.
    const size_t length = strnlen(p, size);
    text.clear();
    for (size_t i = 0; i < length; ++i) {
      if (p[i] == '\n' && (i == 0 || p[i - 1] != '\r')) text.push_back('\r');
      text.push_back(p[i]);
    }
    GlobalUnlock(block);
  }
  CloseClipboard();
  return p != nullptr;
}

}  // namespace wp::controls
