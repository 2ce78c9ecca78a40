#include "dde/text_reply.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "dde/topic_handles.h"

char g_DdeReplyText[kReplyTextSize];

HDDEDATA kv_TextReply(HSZ item) {
  size_t length = strnlen(g_DdeReplyText, kReplyTextSize);
  if (length == kReplyTextSize) {
    while (length > 0 && g_DdeReplyText[length - 1] == ' ') --length;
    if (length == kReplyTextSize) --length;
    g_DdeReplyText[length] = '\0';
  }
  return DdeCreateDataHandle(g_DdeInstance, reinterpret_cast<LPBYTE>(g_DdeReplyText), static_cast<DWORD>(length + 1), 0,
                             item, CF_TEXT, 0);
}

HDDEDATA kv_FieldReply(HSZ item, const char *field, size_t width) {
  const size_t length = std::min(width, kReplyTextSize);
  std::memcpy(g_DdeReplyText, field, length);
  std::memset(g_DdeReplyText + length, ' ', kReplyTextSize - length);
  return kv_TextReply(item);
}

HDDEDATA kv_FormatReply(HSZ item, const char *format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_DdeReplyText, kReplyTextSize, format, args);
  va_end(args);
  return kv_TextReply(item);
}
