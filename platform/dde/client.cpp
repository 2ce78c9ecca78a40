// Client conversations: DdeConnect, DdeDisconnect, DdeClientTransaction and the advise data servers send.
#include <unistd.h>

#include <algorithm>

#include "base/peer_wait.h"
#include "base/process_ids.h"
#include "dde/atoms.h"
#include "dde/conversation.h"
#include "dde/data_handles.h"
#include "dde/formats.h"
#include "dde/idle_connections.h"
#include "dde/payload.h"
#include "dde/rendezvous.h"
#include "user/wait_descriptors.h"
#include "winport/base.h"

namespace wp::dde {
namespace {

// Ends a client conversation; its connection is kept for the next conversation with the same server when nothing
// of this one can still arrive on it.
void keepConnection(const ConversationPtr &c) {
  if (c->reusable && !c->peerGone && c->incoming.empty() && c->answers.empty() && c->channel.idle() &&
      !c->endpoint.empty()) {
    const int fd = c->channel.fd();
    user::removeWaitDescriptor(fd);
    keepIdleConnection(c->endpoint, c->channel.release());
  }
  closeConversation(c, false);
  forgetConversation(c);
}

enum class Asked { Accepted, Refused, Unanswered, Silent };

// Asks one server for the conversation on the connection `fd`.
Asked ask(const std::shared_ptr<Instance> &inst, const Endpoint &e, int fd, const std::string &service,
          const std::string &topic, HCONV &result) {
  const ConversationPtr c = openConversation(inst, fd, Conversation::Role::Client);
  c->endpoint = e.socketPath;
  MetaWriter out;
  out.u32(static_cast<uint32_t>(base::processId()));
  out.u32(inst->id);
  out.name(service);
  out.name(topic);
  const uint32_t id = c->nextId++;
  sendFrame(*c, FrameKind::Connect, id, out.take());
  Frame answer;
  std::string acceptedService, acceptedTopic;
  // DdeConnect has no time-out of its own: a server that does not answer within the peer wait is passed over.
  const Awaited awaited = awaitAnswer(*c, id, base::peerWait(), answer);
  Asked asked = awaited == Awaited::Ended      ? Asked::Unanswered
                : awaited == Awaited::TimedOut ? Asked::Silent
                                               : Asked::Refused;
  if (awaited == Awaited::Answered && inst->alive && c->state == Conversation::State::Opening) {
    MetaReader in(answer.meta);
    if (in.name(acceptedService) && in.name(acceptedTopic) && in.complete() && !acceptedService.empty() &&
        assignHandle(*c)) {
      c->service = addAtom(kLayer, acceptedService);
      c->topic = addAtom(kLayer, acceptedTopic);
      c->self = e.pid == base::processId() && e.instance == inst->id;
      c->state = Conversation::State::Connected;
      result = c->handle;
      return Asked::Accepted;
    }
    // A refusal leaves the connection for another Connect.
    if (acceptedService.empty() && acceptedTopic.empty() && in.complete()) {
      keepConnection(c);
      return Asked::Refused;
    }
  }
  closeConversation(c, false);
  forgetConversation(c);
  return asked;
}

// Asks one server for the conversation, on a kept connection when there is one; true when it accepted. A kept
// connection that its server closed meanwhile is replaced by a new one. `busy` tells that the server could not take
// the connection now, `silent` that it did not answer within the peer wait (it is stopped or hung).
bool tryEndpoint(const std::shared_ptr<Instance> &inst, const Endpoint &e, const std::string &service,
                 const std::string &topic, HCONV &result, bool &busy, bool &silent) {
  busy = silent = false;
  const int kept = takeIdleConnection(e.socketPath);
  if (kept >= 0) {
    const Asked asked = ask(inst, e, kept, service, topic, result);
    silent = asked == Asked::Silent;
    if (asked != Asked::Unanswered || !inst->alive) return asked == Asked::Accepted;
  }
  const int fd = connectEndpoint(e, busy);
  const Asked asked = fd >= 0 ? ask(inst, e, fd, service, topic, result) : Asked::Refused;
  silent = asked == Asked::Silent;
  return asked == Asked::Accepted;
}

struct Reply {
  uint32_t status = 0;
  uint32_t flags = 0;
  UINT format = 0;
};

// The error a refused transaction reports.
UINT refusal(const Reply &r) { return (r.status & DDE_FBUSY) ? DMLERR_BUSY : DMLERR_NOTPROCESSED; }

bool validType(UINT type) {
  switch (type & ~UINT{XTYPF_NODATA | XTYPF_ACKREQ}) {
    case XTYP_ADVSTART: return true;
    case XTYP_POKE:
    case XTYP_EXECUTE:
    case XTYP_REQUEST:
    case XTYP_ADVSTOP: return (type & (XTYPF_NODATA | XTYPF_ACKREQ)) == 0;
    default: return false;
  }
}

// The bytes a poke or execute sends: a data handle given with cbData -1 (the layer owns it from here on) or the
// caller's bytes. Null when they cannot travel.
SharedBytes transactionBytes(DWORD instance, LPBYTE pData, DWORD cbData, UINT format, uint32_t &flags) {
  if (cbData == 0xFFFFFFFF) {
    const HDDEDATA h = reinterpret_cast<HDDEDATA>(pData);
    const DataObject *d = findData(h);
    if (!d) return nullptr;
    SharedBytes bytes = outgoingBytes(*d, format, flags);
    if (bytes) releaseSentObject(*d, format);
    if (!d->appOwned) freeData(h);
    return bytes;
  }
  if (!pData && cbData) return nullptr;
  SharedBytes copy = copyBytes(pData, cbData);
  return copy ? outgoingBytes(DataObject{instance, copy, format, true}, format, flags) : nullptr;
}

}  // namespace

void takeClientFrame(const ConversationPtr &c, Frame &frame) {
  const std::shared_ptr<Instance> inst = c->instance.lock();
  MetaReader in(frame.meta);
  UINT format = 0;
  std::string item;
  uint32_t flags = 0;
  if (!inst || !inst->alive || frame.kind != FrameKind::AdviseData || c->state != Conversation::State::Connected ||
      !getFormat(in, format) || !in.name(item) || !in.u32(flags) || !in.complete()) {
    closeConversation(c, true);
    return;
  }
  const HeldAtom itemAtom(item);
  const LentData data(inst->id, (flags & kHasData) ? incomingBytes(frame.data, format, flags) : nullptr, format);
  callBack(*inst, XTYP_ADVDATA, format, c->handle, c->topic, itemAtom.get(), data.get());
}

}  // namespace wp::dde

using namespace wp::dde;

extern "C" {

HCONV WINAPI DdeConnect(DWORD idInst, HSZ hszService, HSZ hszTopic, PCONVCONTEXT) {
  const std::shared_ptr<Instance> inst = findInstance(idInst);
  if (!inst) return nullptr;
  std::string service, topic;
  if ((hszService && !atomName(hszService, service)) || (hszTopic && !atomName(hszTopic, topic))) {
    setError(idInst, DMLERR_INVALIDPARAMETER);
    return nullptr;
  }
  HCONV result = nullptr;
  // A server whose queue of connections is full is asked again, as a blocking connect would wait for room, until
  // the peer wait runs out.
  const DWORD start = GetTickCount(), limit = wp::base::peerWait();
  DWORD pause = 1;
  // A server that did not answer within the peer wait is told as busy too: it did not take the conversation in
  // time, where DMLERR_NO_CONV_ESTABLISHED says that no server took it.
  for (;;) {
    bool anyBusy = false, anySilent = false;
    for (const Endpoint &e : findEndpoints(service)) {
      bool busy = false, silent = false;
      if (tryEndpoint(inst, e, service, topic, result, busy, silent)) return result;
      if (!inst->alive) return nullptr;
      anyBusy = anyBusy || busy;
      anySilent = anySilent || silent;
    }
    if (!anyBusy || GetTickCount() - start + pause >= limit) {
      setError(idInst, anyBusy || anySilent ? DMLERR_BUSY : DMLERR_NO_CONV_ESTABLISHED);
      return nullptr;
    }
    Sleep(pause);
    pause = std::min<DWORD>(pause * 2, 20);
  }
}

BOOL WINAPI DdeDisconnect(HCONV hConv) {
  const ConversationPtr c = findConversation(hConv);
  if (!c) return FALSE;
  if (c->serving) {
    c->endAfterAnswer = true;
    return TRUE;
  }
  if (c->role == Conversation::Role::Client && c->state == Conversation::State::Connected) {
    sendFrame(*c, FrameKind::Disconnect, c->nextId++, std::string());
    keepConnection(c);
    return TRUE;
  }
  closeConversation(c, false);
  forgetConversation(c);
  return TRUE;
}

HDDEDATA WINAPI DdeClientTransaction(LPBYTE pData, DWORD cbData, HCONV hConv, HSZ hszItem, UINT wFmt, UINT wType,
                                     DWORD dwTimeout, LPDWORD pdwResult) {
  const ConversationPtr c = findConversation(hConv);
  const std::shared_ptr<Instance> inst = c ? c->instance.lock() : nullptr;
  if (!inst || !inst->alive) return nullptr;
  const auto fail = [&](UINT error) -> HDDEDATA {
    setError(inst->id, error);
    return nullptr;
  };
  if (pdwResult) *pdwResult = 0;
  const UINT base = wType & ~UINT{XTYPF_NODATA | XTYPF_ACKREQ};
  const bool sendsData = base == XTYP_POKE || base == XTYP_EXECUTE;
  uint32_t flags = 0;
  SharedBytes bytes;
  if (sendsData && !(bytes = transactionBytes(inst->id, pData, cbData, wFmt, flags)))
    return fail(DMLERR_INVALIDPARAMETER);
  if (sendsData) flags |= kHasData;
  std::string item;
  if (c->role != Conversation::Role::Client || dwTimeout == TIMEOUT_ASYNC || !validType(wType) ||
      (hszItem && !atomName(hszItem, item)) || (base != XTYP_EXECUTE && item.empty()))
    return fail(DMLERR_INVALIDPARAMETER);
  if (base == XTYP_EXECUTE) item.clear();
  if (c->state != Conversation::State::Connected) return fail(DMLERR_NO_CONV_ESTABLISHED);
  MetaWriter out;
  out.u32(wType);
  if (!putFormat(out, wFmt)) return fail(DMLERR_INVALIDPARAMETER);
  out.name(item);
  out.u32(flags);
  const uint32_t id = c->nextId++;
  sendFrame(*c, FrameKind::Transaction, id, out.take(), bytes);
  Frame answer;
  if (base == XTYP_ADVSTART) c->reusable = false;  // advise data may follow the conversation's end
  switch (awaitAnswer(*c, id, dwTimeout, answer)) {
    case Awaited::TimedOut: c->reusable = false; return fail(DMLERR_POKEACKTIMEOUT);
    case Awaited::Ended: return fail(DMLERR_SERVER_DIED);
    case Awaited::Answered: break;
  }
  if (!inst->alive) return nullptr;
  Reply r;
  MetaReader in(answer.meta);
  const bool read = in.u32(r.status) && in.u32(r.flags) && getFormat(in, r.format) && in.complete();
  // Only a picture the layer reads at once may come in a lent file.
  const bool lentObject = base == XTYP_REQUEST && (r.flags & kObject) && (r.flags & kHasData);
  if (!read || (answer.lent && !lentObject)) {
    closeConversation(c, true);
    return fail(DMLERR_SERVER_DIED);
  }
  if (pdwResult) *pdwResult = r.status & 0xFFFF;
  if (!(r.flags & kAccepted)) return fail(refusal(r));
  if (base != XTYP_REQUEST) return reinterpret_cast<HDDEDATA>(uintptr_t{1});
  if (!(r.flags & kHasData) || !answer.data) return fail(DMLERR_NOTPROCESSED);
  const HDDEDATA h = addData(DataObject{inst->id, incomingBytes(answer.data, r.format, r.flags), r.format, false});
  if (answer.lent) {
    answer.data.reset();
    if (c->state == Conversation::State::Connected) sendFrame(*c, FrameKind::FileBack, id, std::string());
  }
  return h ? h : fail(DMLERR_MEMORY_ERROR);
}

}  // extern "C"
