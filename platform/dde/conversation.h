// Conversations: one connection each, on the message loop's wait descriptors. Incoming frames are read as they
// arrive and dispatched in order; the answers a synchronous call waits for are taken aside as soon as they are read,
// so a wait inside a callback of the same conversation still sees its answer.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "dde/channel.h"
#include "dde/instance.h"

namespace wp::dde {

// An advise loop a client started on a server conversation.
struct Link {
  HSZ item;  // a layer reference
  UINT format;
  bool warm;  // XTYPF_NODATA: notices carry no data
};

struct Conversation : std::enable_shared_from_this<Conversation> {
  enum class Role { Client, Server };
  enum class State { Opening, Connected, Closed };

  Conversation(const std::shared_ptr<Instance> &inst, int fd, Role role);
  ~Conversation();

  std::weak_ptr<Instance> instance;
  Role role;
  State state = State::Opening;
  Channel channel;
  HCONV handle = nullptr;
  HSZ service = nullptr;  // layer references
  HSZ topic = nullptr;
  bool self = false;  // the partner is the same instance
  std::deque<Frame> incoming;
  bool dispatching = false;
  bool paused = false;  // not read while a callback of this conversation runs and `incoming` is full
  bool peerGone = false;
  bool resume = false;  // dispatch what waits at the next turn of the loop
  short events = 0;
  // Client side: ids of the answers being waited for, and those that arrived.
  uint32_t nextId = 1;
  std::set<uint32_t> awaited;
  std::map<uint32_t, Frame> answers;
  std::string endpoint;  // the server's socket path
  bool reusable = true;  // no answer was given up on and no advise loop started: nothing unasked can still come
  // Server side.
  std::vector<Link> links;
  bool serving = false;         // the callback of one of its transactions runs
  bool endAfterAnswer = false;  // DdeDisconnect came meanwhile: it ends once that transaction is answered
  bool blocked = false;         // a callback returned CBR_BLOCK: its transactions wait until DdeEnableCallback
  DWORD lastActive = 0;         // tick of the last bytes read or frame queued
};

using ConversationPtr = std::shared_ptr<Conversation>;

// While a callback of a conversation runs, frames that arrive wait in `incoming`; past these bounds the connection
// is not read until the queue drains, so a peer cannot make the server hold more.
constexpr size_t kMaxQueuedFrames = 256;
constexpr uint64_t kMaxQueuedBytes = uint64_t{1} << 28;

// A live conversation handle's conversation.
ConversationPtr findConversation(HCONV h);
// A conversation on a connected socket, registered with its instance and the message loop.
ConversationPtr openConversation(const std::shared_ptr<Instance> &inst, int fd, Conversation::Role role);
// Gives a conversation its handle; false when the id space is exhausted.
bool assignHandle(Conversation &c);
// Queues a frame on the conversation's connection.
void sendFrame(Conversation &c, FrameKind kind, uint32_t id, const std::string &meta, SharedBytes data = nullptr);
// Closes the connection (the partner sees the conversation end). With notify, the instance's callback receives
// XTYP_DISCONNECT for a conversation that was connected.
void closeConversation(const ConversationPtr &c, bool notify);
// Releases a conversation's advise links.
void releaseLinks(Conversation &c);
// Releases a conversation's handle, names and advise links.
void releaseConversation(Conversation &c);
// Releases a closed conversation's handle and names and removes it from its instance.
void forgetConversation(const ConversationPtr &c);
// Has the message loop dispatch the frames that wait in `incoming` at its next turn.
void resumeConversation(Conversation &c);
// Whether the partner has ended the connection by now: gone, closed, or its end of the socket shut.
bool partnerGone(const Conversation &c);
// Ends a conversation once the answer just queued has gone out (the partner takes it, or a short wait ends).
void endAfterAnswer(const ConversationPtr &c);

enum class Awaited { Answered, TimedOut, Ended };
// Waits, running the message loop, for the answer with `id`; on Answered it is moved to `answer`.
Awaited awaitAnswer(Conversation &c, uint32_t id, DWORD timeoutMs, Frame &answer);

// server.cpp and client.cpp: what each role does with a frame.
void serveFrame(const ConversationPtr &c, Frame &frame);
void takeClientFrame(const ConversationPtr &c, Frame &frame);

}  // namespace wp::dde
