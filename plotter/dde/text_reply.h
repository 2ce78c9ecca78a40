// Text replies of DDE requests: built in one buffer and handed over as CF_TEXT data for the request's item.
#ifndef KORVEX_DDE_TEXT_REPLY_H
#define KORVEX_DDE_TEXT_REPLY_H

#include <cstddef>

#include <winport.h>

inline namespace kv_dde {

constexpr size_t kReplyTextSize = 8192;  // the reply's buffer, its NUL included

// The reply for the item is the fixed-width field, blank-padded to the buffer's end when shorter, then cut after
// its last non-blank character. nullptr when no data handle can be made.
HDDEDATA kv_FieldReply(HSZ item, const char *field, size_t width);
// The reply for the item is the formatted text, cut to the buffer.
HDDEDATA kv_FormatReply(HSZ item, const char *format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace kv_dde

#endif
