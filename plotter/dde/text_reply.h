// Text replies of DDE requests: built in one buffer and handed over as CF_TEXT data for the request's item.
#ifndef KORVEX_DDE_TEXT_REPLY_H
#define KORVEX_DDE_TEXT_REPLY_H

#include <cstddef>

#include <winport.h>

constexpr size_t kReplyTextSize = 8192;
extern char g_DdeReplyText[kReplyTextSize];

// The data of the reply in g_DdeReplyText for the item: the text up to and with its first NUL; a text without a
// NUL is cut after its last non-blank character and ended there. nullptr when no data handle can be made.
HDDEDATA kv_TextReply(HSZ item);
// g_DdeReplyText becomes the fixed-width field (blank-padded when shorter than the buffer), then kv_TextReply.
HDDEDATA kv_FieldReply(HSZ item, const char *field, size_t width);
// g_DdeReplyText becomes the formatted text, then kv_TextReply.
HDDEDATA kv_FormatReply(HSZ item, const char *format, ...) __attribute__((format(printf, 2, 3)));

#endif
