// Server conversations: accepting connections of the user's processes, XTYP_CONNECT / XTYP_WILDCONNECT /
// XTYP_CONNECT_CONFIRM, and the transactions clients send.
#include "dde/server.h"

#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "base/process_ids.h"
#include "dde/atoms.h"
#include "dde/conversation.h"
#include "dde/data_handles.h"
#include "dde/formats.h"
#include "dde/payload.h"
#include "dde/rendezvous.h"
#include "user/publish_batch.h"
#include "user/sweep_timer.h"
#include "user/wait_descriptors.h"
#include "winport/base.h"
#include "winport/dde_limits.h"

namespace wp::dde {
namespace {

// Connections an instance holds at most; past this, or when the process is out of descriptors, the one quiet
// longest makes room for a new one (unconnected ones first), so idle peers cannot shut new clients out.
constexpr size_t kMaxConversations = 512;
// How long a connection may stay without a byte: one in the middle of a frame, or whose answer the peer does not
// take; one that has not connected to a service (or that its client keeps for another conversation). A conversation
// once established is never ended for being quiet: its client may keep it open between calls as long as it likes.
QuietLimits &quietLimits() {
  static QuietLimits limits{10000, 60000};
  return limits;
}

// Ends a conversation whose partner broke the protocol.
void drop(const ConversationPtr &c) {
  closeConversation(c, true);
  forgetConversation(c);
}

// A server connection the layer may end: nothing of it is being served, waits or is looped.
bool mayEnd(const Conversation &c) {
  return c.role == Conversation::Role::Server && c.state != Conversation::State::Closed && !c.serving &&
         !c.dispatching && !c.blocked && c.links.empty() && c.incoming.empty();
}

// Whether the connection has been quiet past its limit.
bool quietTooLong(const Conversation &c, DWORD now) {
  const DWORD quiet = now - c.lastActive;
  if (c.channel.midFrame()) return quiet >= quietLimits().midFrame;
  return c.state == Conversation::State::Opening && quiet >= quietLimits().unconnected;
}

void end(const ConversationPtr &c, const char *why) {
  winport_log("DDE: a client's connection is closed, %s", why);
  drop(c);
}

// Ends the connection quiet longest, unconnected ones first; false when none may be ended.
bool makeRoom(Instance &inst) {
  ConversationPtr chosen;
  const auto rank = [](const Conversation &c) { return c.state == Conversation::State::Opening ? 0 : 1; };
  for (const ConversationPtr &c : inst.conversations) {
    if (!mayEnd(*c)) continue;
    if (!chosen || rank(*c) < rank(*chosen) ||
        (rank(*c) == rank(*chosen) && static_cast<int32_t>(c->lastActive - chosen->lastActive) < 0))
      chosen = c;
  }
  if (!chosen) return false;
  end(chosen, "to make room for a new one");
  return true;
}

std::vector<std::weak_ptr<Instance>> &servers() {
  static auto *list = new std::vector<std::weak_ptr<Instance>>;
  return *list;
}

void sweepQuietConversations();

user::SweepTimer &quietSweep() {
  static auto *timer = new user::SweepTimer(1000, false, sweepQuietConversations);
  return *timer;
}

void sweepQuietConversations() {
  auto &list = servers();
  const DWORD now = GetTickCount();
  for (auto server = list.begin(); server != list.end();) {
    const std::shared_ptr<Instance> inst = server->lock();
    if (!inst || !inst->alive || !inst->listener) {
      server = list.erase(server);
      continue;
    }
    ++server;
    std::vector<ConversationPtr> quiet;
    for (const ConversationPtr &c : inst->conversations)
      if (mayEnd(*c) && quietTooLong(*c, now)) quiet.push_back(c);
    for (const ConversationPtr &c : quiet)
      end(c, c->channel.midFrame() ? "its frame did not come whole (or its answer was not taken) in time"
                                   : "it was quiet too long");
  }
  if (list.empty()) quietSweep().disarm();
}

void onListen(const std::weak_ptr<Instance> &weak) {
  const std::shared_ptr<Instance> inst = weak.lock();
  if (!inst || !inst->alive || !inst->listener) return;
  if (inst->conversations.size() >= kMaxConversations && !makeRoom(*inst)) return;
  // One connection a turn: the loop finds the socket readable again while more wait.
  int fd = accept4(inst->listener->fd(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (fd < 0 && (errno == EMFILE || errno == ENFILE) && makeRoom(*inst))
    fd = accept4(inst->listener->fd(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (fd < 0) return;
  if (!peerHasUid(fd, base::userId())) {
    close(fd);
    return;
  }
  openConversation(inst, fd, Conversation::Role::Server);
}

bool registered(const Instance &inst, const std::string &service) {
  return std::any_of(inst.services.begin(), inst.services.end(),
                     [&](const std::string &s) { return strcasecmp(s.c_str(), service.c_str()) == 0; });
}

// Frees a data handle a callback returned, which the layer owns unless the program kept it.
void consume(HDDEDATA h) {
  const DataObject *d = findData(h);
  if (d && !d->appOwned) freeData(h);
}

// The first pair of a wild connect's answer; false when it names none.
bool firstPair(HDDEDATA pairs, std::string &service, std::string &topic) {
  const DataObject *d = findData(pairs);
  HSZPAIR first{};
  if (!d || d->bytes->size() < sizeof first) return false;
  std::memcpy(&first, d->bytes->data(), sizeof first);
  return first.hszSvc && first.hszTopic && atomName(first.hszSvc, service) && atomName(first.hszTopic, topic);
}

void onConnect(Instance &inst, const ConversationPtr &c, const Frame &frame) {
  MetaReader in(frame.meta);
  uint32_t pid = 0, instance = 0;
  std::string service, topic;
  if (!in.u32(pid) || !in.u32(instance) || !in.name(service) || !in.name(topic) || !in.complete()) return drop(c);
  c->self = pid == static_cast<uint32_t>(base::processId()) && instance == inst.id;
  const bool allowed = !(inst.flags & (CBF_FAIL_CONNECTIONS | APPCMD_CLIENTONLY)) &&
                       !(c->self && (inst.flags & CBF_FAIL_SELFCONNECTIONS)) &&
                       (service.empty() || registered(inst, service));
  std::string chosenService, chosenTopic;
  if (allowed) {
    const HeldAtom svc(service), top(topic);
    CONVCONTEXT context{};
    context.cb = sizeof context;
    context.iCodePage = CP_WINANSI;
    const auto contextArg = reinterpret_cast<ULONG_PTR>(&context);
    if (!service.empty() && !topic.empty()) {
      if (callBack(inst, XTYP_CONNECT, 0, nullptr, top.get(), svc.get(), nullptr, contextArg, c->self)) {
        chosenService = service;
        chosenTopic = topic;
      }
    } else {
      const HDDEDATA pairs =
          callBack(inst, XTYP_WILDCONNECT, 0, nullptr, top.get(), svc.get(), nullptr, contextArg, c->self);
      if (!firstPair(pairs, chosenService, chosenTopic)) chosenService.clear();
      consume(pairs);
    }
  }
  if (c->state == Conversation::State::Closed || !inst.alive) return;
  MetaWriter out;
  if (chosenService.empty()) {  // refused: the connection stays for the client's next Connect
    out.name("");
    out.name("");
    return sendFrame(*c, FrameKind::ConnectReply, frame.id, out.take());
  }
  if (!assignHandle(*c)) return drop(c);
  c->service = addAtom(kLayer, chosenService);
  c->topic = addAtom(kLayer, chosenTopic);
  c->state = Conversation::State::Connected;
  out.name(chosenService);
  out.name(chosenTopic);
  sendFrame(*c, FrameKind::ConnectReply, frame.id, out.take());
  if (!(inst.flags & CBF_SKIP_CONNECT_CONFIRMS))
    callBack(inst, XTYP_CONNECT_CONFIRM, 0, c->handle, c->topic, c->service, nullptr, 0, c->self);
}

// The client ended the conversation and keeps the connection for another one: the conversation ends as it would
// with the connection, and its object waits for the next Connect.
void onDisconnect(Instance &inst, const ConversationPtr &c) {
  releaseLinks(*c);
  c->state = Conversation::State::Opening;
  if (!(inst.flags & CBF_SKIP_DISCONNECTS))
    callBack(inst, XTYP_DISCONNECT, 0, c->handle, nullptr, nullptr, nullptr, 0, c->self);
  if (c->state == Conversation::State::Closed) return;  // the callback ended the connection too
  releaseConversation(*c);
  c->self = false;
  c->endAfterAnswer = false;
}

struct Answer {
  uint32_t status = 0;
  uint32_t flags = 0;
  UINT format = 0;
  SharedBytes data;
};

// A request's reply data: the handle the callback returned, written out in its format.
void takeReplyData(HDDEDATA h, UINT requested, Answer &answer) {
  const DataObject *d = findData(h);
  if (!d) return;
  answer.format = d->format ? d->format : requested;
  answer.data = outgoingBytes(*d, answer.format, answer.flags);
  if (answer.data) {
    answer.flags |= kHasData | kAccepted;
    releaseSentObject(*d, answer.format);
  }
  consume(h);
}

Link *findLink(Conversation &c, HSZ item, UINT format) {
  for (Link &l : c.links)
    if (l.item == item && l.format == format) return &l;
  return nullptr;
}

// Marks a conversation as served while it lives.
class Serving {
 public:
  explicit Serving(Conversation &c) : c_(c) { c_.serving = true; }
  ~Serving() { c_.serving = false; }
  Serving(const Serving &) = delete;
  Serving &operator=(const Serving &) = delete;

 private:
  Conversation &c_;
};

// The callback blocked the conversation: the frame waits at the head of its queue.
void block(Conversation &c, Frame &frame) {
  c.blocked = true;
  c.incoming.push_front(std::move(frame));
}

void serveTransaction(Instance &inst, const ConversationPtr &c, Frame &frame) {
  MetaReader in(frame.meta);
  uint32_t type = 0, flags = 0;
  UINT format = 0;
  std::string item;
  if (!in.u32(type) || !getFormat(in, format) || !in.name(item) || !in.u32(flags) || !in.complete()) return drop(c);
  const UINT base = type & ~UINT{XTYPF_NODATA | XTYPF_ACKREQ};
  const HeldAtom itemAtom(item);
  const HSZ hszItem = itemAtom.get();
  // The program's window changes are listed once per transaction, before the reply.
  const user::PublishBatch batch;
  Answer answer;
  answer.format = format;
  const Serving serving(*c);
  switch (base) {
    case XTYP_POKE:
    case XTYP_EXECUTE: {
      if (!(flags & kHasData) || type != base) return drop(c);
      if (inst.flags & (base == XTYP_POKE ? CBF_FAIL_POKES : CBF_FAIL_EXECUTES)) break;
      const LentData data(inst.id, incomingBytes(frame.data, format, flags), format);
      const HDDEDATA r = callBack(inst, base, format, c->handle, c->topic, hszItem, data.get());
      if (r == CBR_BLOCK) return block(*c, frame);
      answer.status = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(r) & 0xFFFF);
      if (answer.status & DDE_FACK) answer.flags |= kAccepted;
      break;
    }
    case XTYP_REQUEST:
      if (type != base) return drop(c);
      if (inst.flags & CBF_FAIL_REQUESTS) break;
      if (const HDDEDATA r = callBack(inst, XTYP_REQUEST, format, c->handle, c->topic, hszItem, nullptr);
          r == CBR_BLOCK) {
        return block(*c, frame);
      } else {
        takeReplyData(r, format, answer);
      }
      break;
    case XTYP_ADVSTART:
      if (inst.flags & CBF_FAIL_ADVISES) break;
      if (callBack(inst, XTYP_ADVSTART, format, c->handle, c->topic, hszItem, nullptr) &&
          c->state == Conversation::State::Connected) {
        const bool warm = (type & XTYPF_NODATA) != 0;
        if (Link *l = findLink(*c, hszItem, format))
          l->warm = warm;
        else if (keepAtom(kLayer, hszItem))
          c->links.push_back(Link{hszItem, format, warm});
        answer.flags |= kAccepted;
      }
      break;
    case XTYP_ADVSTOP:
      if (type != base) return drop(c);
      if (Link *l = findLink(*c, hszItem, format)) {
        releaseAtom(kLayer, l->item);
        c->links.erase(c->links.begin() + (l - c->links.data()));
        callBack(inst, XTYP_ADVSTOP, format, c->handle, c->topic, hszItem, nullptr);
        answer.flags |= kAccepted;
      }
      break;
    default: return drop(c);
  }
  if (c->state != Conversation::State::Connected || !inst.alive) return;
  user::publishHeldWindows();
  MetaWriter out;
  out.u32(answer.status);
  out.u32(answer.flags);
  putFormat(out, answer.format);
  sendFrame(*c, FrameKind::Reply, frame.id, out.take(), answer.data);
  if (c->endAfterAnswer) endAfterAnswer(c);
}

}  // namespace

QuietLimits setQuietLimits(const QuietLimits &limits) { return std::exchange(quietLimits(), limits); }

bool startServing(const std::shared_ptr<Instance> &inst) {
  if (inst->listener) return true;
  inst->listener = Listener::open(inst->id);
  if (!inst->listener) return false;
  std::weak_ptr<Instance> weak = inst;
  user::addWaitDescriptor(inst->listener->fd(), POLLIN, [weak](int, short) { onListen(weak); });
  servers().push_back(weak);
  quietSweep().arm();
  return true;
}

void stopServing(Instance &inst) {
  if (!inst.listener) return;
  user::removeWaitDescriptor(inst.listener->fd());
  inst.listener.reset();
}

void serveFrame(const ConversationPtr &c, Frame &frame) {
  const std::shared_ptr<Instance> inst = c->instance.lock();
  if (!inst || !inst->alive) return drop(c);
  if (frame.kind == FrameKind::Connect && c->state == Conversation::State::Opening) return onConnect(*inst, c, frame);
  if (frame.kind == FrameKind::Transaction && c->state == Conversation::State::Connected)
    return serveTransaction(*inst, c, frame);
  if (frame.kind == FrameKind::Disconnect && c->state == Conversation::State::Connected) return onDisconnect(*inst, c);
  drop(c);
}

}  // namespace wp::dde

using namespace wp::dde;

extern "C" BOOL WINAPI DdeEnableCallback(DWORD idInst, HCONV hConv, UINT wCmd) {
  const std::shared_ptr<Instance> inst = findInstance(idInst);
  if (!inst) return FALSE;
  if (wCmd != EC_ENABLEALL) {
    winport_log("DdeEnableCallback: command 0x%X is not supported", wCmd);
    setError(idInst, DMLERR_INVALIDPARAMETER);
    return FALSE;
  }
  bool found = hConv == nullptr;
  for (const ConversationPtr &c : inst->conversations) {
    if (hConv != nullptr && c->handle != hConv) continue;
    found = true;
    if (!c->blocked) continue;
    c->blocked = false;
    resumeConversation(*c);
  }
  if (!found) setError(idInst, DMLERR_INVALIDPARAMETER);
  return found;
}

extern "C" BOOL WINAPI winport_dde_limit_data(DWORD idInst, UINT wType, DWORD cbMax) {
  const std::shared_ptr<Instance> inst = findInstance(idInst);
  if (!inst || (wType != XTYP_EXECUTE && wType != XTYP_POKE)) {
    if (inst) setError(idInst, DMLERR_INVALIDPARAMETER);
    return FALSE;
  }
  (wType == XTYP_EXECUTE ? inst->executeLimit : inst->pokeLimit) = cbMax;
  return TRUE;
}

extern "C" BOOL WINAPI winport_dde_partner_gone(HCONV hConv) {
  const ConversationPtr c = findConversation(hConv);
  if (!c) return FALSE;
  return partnerGone(*c);
}
