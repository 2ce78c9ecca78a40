#include "dde/text_reply.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "dde/dde_names.h"

inline namespace kv_dde {

namespace {

char g_DdeReplyText[kReplyTextSize];  // the reply being made

// The data of the reply for the item: the text up to and with its first NUL; a text without a NUL is cut after its
// last non-blank character and ended there.
HDDEDATA TextReply(HSZ item) {
  size_t length = strnlen(g_DdeReplyText, kReplyTextSize);
  if (length == kReplyTextSize) {
    while (length > 0 && g_DdeReplyText[length - 1] == ' ') --length;
    if (length == kReplyTextSize) --length;
    g_DdeReplyText[length] = '\0';
  }
  return DdeCreateDataHandle(kv_Dde().Instance, reinterpret_cast<LPBYTE>(g_DdeReplyText),
                             static_cast<DWORD>(length + 1), 0, item, CF_TEXT, 0);
}

}  // namespace

HDDEDATA kv_FieldReply(HSZ item, const char *field, size_t width) {
  const size_t length = std::min(width, kReplyTextSize);
  std::memcpy(g_DdeReplyText, field, length);
  std::memset(g_DdeReplyText + length, ' ', kReplyTextSize - length);
  return TextReply(item);
}

HDDEDATA kv_FormatReply(HSZ item, const char *format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_DdeReplyText, kReplyTextSize, format, args);
  va_end(args);
  return TextReply(item);
}

}  // namespace kv_dde
