// A call on a window of another process, as it travels on the owner's window socket ("windows-<pid>.sock" in the
// runtime folder): one request a connection, answered by one reply.
#pragma once

#include <cstdint>

namespace wp::user {

enum class RemoteOp : uint32_t { Show = 1, SetForeground, BringToTop, Post, Send };

struct WindowRequest {
  uint32_t op;   // a RemoteOp
  uint32_t id;   // the window, by its handle's id in the owner
  uint32_t msg;  // the message of Post and Send; the show command of Show
  uint32_t reserved;
  uint64_t wParam;
  int64_t lParam;
};

struct WindowReply {
  int64_t result;
  uint32_t ok;
  uint32_t error;  // the owner's last error after the call
};

static_assert(sizeof(WindowRequest) == 32 && sizeof(WindowReply) == 16, "the sizes on the socket");

}  // namespace wp::user
