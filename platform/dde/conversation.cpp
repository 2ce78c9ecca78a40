#include "dde/conversation.h"

#include <poll.h>

#include <algorithm>

#include "base/handle_table.h"
#include "dde/atoms.h"
#include "dde/modal_wait.h"
#include "user/wait_descriptors.h"
#include "winport/base.h"

namespace wp::dde {
namespace {

KindRule serverRule(FrameKind kind) {
  switch (kind) {
    case FrameKind::Connect: return {true, false};
    case FrameKind::Transaction: return {true, true};
    case FrameKind::FileBack: return {true, false};
    case FrameKind::Disconnect: return {true, false};
    default: return {false, false};
  }
}

KindRule clientRule(FrameKind kind) {
  switch (kind) {
    case FrameKind::ConnectReply: return {true, false};
    case FrameKind::Reply: return {true, true, true};
    case FrameKind::AdviseData: return {true, true};
    default: return {false, false};
  }
}

// Whether the server's instance takes a transaction of the frame's type with data of the size (its description
// names the type); one it does not take is logged.
bool serverTakes(const Conversation &c, const Frame &frame, uint64_t size) {
  const std::shared_ptr<Instance> inst = c.instance.lock();
  MetaReader in(frame.meta);
  uint32_t type = 0;
  if (!inst || frame.kind != FrameKind::Transaction || !in.u32(type)) return true;  // the description is judged later
  const bool execute = type == XTYP_EXECUTE;
  const uint64_t limit = execute ? inst->executeLimit : type == XTYP_POKE ? inst->pokeLimit : UINT64_MAX;
  if (size <= limit) return true;
  winport_log("DDE: a client's connection is closed, its %s of %llu bytes is longer than the %llu the program takes",
              execute ? "execute" : "poke", static_cast<unsigned long long>(size),
              static_cast<unsigned long long>(limit));
  return false;
}

void onReady(const std::weak_ptr<Conversation> &weak, short revents);

// (Re)registers the connection with the loop. Registering anew also lets loops nested in a callback of this
// conversation keep reading it: the loop does not enter a descriptor's callback again while it runs.
void watch(Conversation &c) {
  const int fd = c.channel.fd();
  if (fd < 0) return;
  // A conversation to resume asks for POLLOUT, which a connection that can take data reports at once.
  c.events = static_cast<short>(POLLIN | (c.channel.pendingOutput() || c.resume ? POLLOUT : 0));
  user::removeWaitDescriptor(fd);
  if (c.paused || c.peerGone) return;  // a connection that ended is not polled again while it waits to be closed
  std::weak_ptr<Conversation> weak = c.weak_from_this();
  user::addWaitDescriptor(fd, c.events, [weak](int, short revents) { onReady(weak, revents); });
}

void watchOutput(Conversation &c) {
  const bool wanted = c.channel.pendingOutput() || c.resume;
  if (wanted != ((c.events & POLLOUT) != 0)) watch(c);
}

bool queueFull(const Conversation &c) {
  if (c.incoming.size() >= kMaxQueuedFrames) return true;
  uint64_t bytes = 0;
  for (const Frame &f : c.incoming) bytes += f.data ? f.data->size() : 0;
  return bytes >= kMaxQueuedBytes;
}

// Reads and sends what the connection allows; answers go aside, other frames to `incoming`.
// Once the peer has hung up, everything it sent is read at once, so that what waits for dispatch is known to be
// of a partner that left.
void pump(Conversation &c, bool hungUp) {
  std::deque<Frame> frames;
  const bool client = c.role == Conversation::Role::Client;
  const Channel::Status status =
      client ? c.channel.receive(frames, clientRule, hungUp)
             : c.channel.receive(frames, serverRule, hungUp,
                                 [&c](const Frame &frame, uint64_t size) { return serverTakes(c, frame, size); });
  for (Frame &f : frames) {
    if (f.kind == FrameKind::FileBack) {  // the server's side of the frame: nothing waits for it
      c.channel.takeBack(f.id);
      continue;
    }
    if (client && (f.kind == FrameKind::Reply || f.kind == FrameKind::ConnectReply)) {
      if (c.awaited.count(f.id)) c.answers[f.id] = std::move(f);  // a late answer is dropped
      continue;
    }
    c.incoming.push_back(std::move(f));
  }
  if (status != Channel::Status::Open || !c.channel.flush()) c.peerGone = true;
  if (c.dispatching && queueFull(c)) c.paused = true;
  watch(c);
}

void dispatch(const ConversationPtr &c) {
  if (c->dispatching) return;
  c->dispatching = true;
  watch(*c);
  while (c->state != Conversation::State::Closed && !c->blocked && !c->incoming.empty()) {
    Frame f = std::move(c->incoming.front());
    c->incoming.pop_front();
    // A client that ended the conversation no longer waits for the answer: what it asked for is not done. The
    // hang-up is looked for again here: the loop may have learnt of the data before it, and callbacks of other
    // conversations may have run since.
    if (c->role == Conversation::Role::Server && f.kind == FrameKind::Transaction && partnerGone(*c)) {
      c->peerGone = true;
      continue;
    }
    if (c->paused && !queueFull(*c)) {
      c->paused = false;
      watch(*c);
    }
    if (c->role == Conversation::Role::Server)
      serveFrame(c, f);
    else
      takeClientFrame(c, f);
  }
  c->dispatching = false;
  if (c->peerGone && c->state != Conversation::State::Closed) {
    closeConversation(c, true);
    if (c->role == Conversation::Role::Server) forgetConversation(c);
  }
}

void onReady(const std::weak_ptr<Conversation> &weak, short revents) {
  const ConversationPtr c = weak.lock();
  if (!c || c->state == Conversation::State::Closed) return;
  c->resume = false;
  c->lastActive = GetTickCount();
  pump(*c, revents & (POLLHUP | POLLERR));
  dispatch(c);
}

}  // namespace

Conversation::Conversation(const std::shared_ptr<Instance> &inst, int fd, Role r)
    : instance(inst), role(r), channel(fd), lastActive(GetTickCount()) {}

Conversation::~Conversation() {
  if (channel.fd() >= 0) user::removeWaitDescriptor(channel.fd());
}

ConversationPtr findConversation(HCONV h) {
  auto *c = static_cast<Conversation *>(handles::find(handleId(h), HandleKind::DdeConversation));
  return c ? c->shared_from_this() : nullptr;
}

ConversationPtr openConversation(const std::shared_ptr<Instance> &inst, int fd, Conversation::Role role) {
  auto c = std::make_shared<Conversation>(inst, fd, role);
  inst->conversations.push_back(c);
  watch(*c);
  return c;
}

bool assignHandle(Conversation &c) {
  const uint32_t id = handles::add(HandleKind::DdeConversation, &c);
  c.handle = makeHandle<HCONV>(id);
  return id != 0;
}

void sendFrame(Conversation &c, FrameKind kind, uint32_t id, const std::string &meta, SharedBytes data) {
  if (!c.channel.send(kind, id, meta, std::move(data))) c.peerGone = true;
  c.lastActive = GetTickCount();
  watchOutput(c);
}

void closeConversation(const ConversationPtr &c, bool notify) {
  if (c->state == Conversation::State::Closed) return;
  const bool wasConnected = c->state == Conversation::State::Connected;
  c->state = Conversation::State::Closed;
  if (c->channel.fd() >= 0) user::removeWaitDescriptor(c->channel.fd());
  c->channel.close();
  c->incoming.clear();
  releaseLinks(*c);
  const std::shared_ptr<Instance> inst = c->instance.lock();
  if (notify && wasConnected && c->handle && inst && inst->alive && !(inst->flags & CBF_SKIP_DISCONNECTS))
    callBack(*inst, XTYP_DISCONNECT, 0, c->handle, nullptr, nullptr, nullptr, 0, c->self);
}

void releaseLinks(Conversation &c) {
  for (const Link &l : c.links) releaseAtom(kLayer, l.item);
  c.links.clear();
}

void releaseConversation(Conversation &c) {
  if (c.handle) handles::remove(handleId(c.handle), HandleKind::DdeConversation);
  c.handle = nullptr;
  for (HSZ *name : {&c.service, &c.topic}) {
    if (*name) releaseAtom(kLayer, *name);
    *name = nullptr;
  }
  releaseLinks(c);
}

void forgetConversation(const ConversationPtr &c) {
  releaseConversation(*c);
  if (const std::shared_ptr<Instance> inst = c->instance.lock()) {
    auto &list = inst->conversations;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
  }
}

bool partnerGone(const Conversation &c) {
  if (c.peerGone || c.state == Conversation::State::Closed || c.channel.fd() < 0) return true;
  pollfd p{c.channel.fd(), POLLRDHUP, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

void resumeConversation(Conversation &c) {
  c.resume = true;
  watch(c);
}

void endAfterAnswer(const ConversationPtr &c) {
  constexpr DWORD kAnswerWait = 1000;
  const DWORD start = GetTickCount();
  while (c->channel.pendingOutput() && c->channel.flush() && GetTickCount() - start < kAnswerWait) {
    pollfd p{c->channel.fd(), POLLOUT, 0};
    poll(&p, 1, 10);
  }
  closeConversation(c, false);
  forgetConversation(c);
}

Awaited awaitAnswer(Conversation &c, uint32_t id, DWORD timeoutMs, Frame &answer) {
  c.awaited.insert(id);
  runModalLoop([&] { return c.answers.count(id) || c.peerGone || c.state == Conversation::State::Closed; }, timeoutMs);
  c.awaited.erase(id);
  auto it = c.answers.find(id);
  if (it != c.answers.end()) {
    answer = std::move(it->second);
    c.answers.erase(it);
    return Awaited::Answered;
  }
  return c.peerGone || c.state == Conversation::State::Closed ? Awaited::Ended : Awaited::TimedOut;
}

}  // namespace wp::dde
