// Advise loops, server side: DdePostAdvise queues a notice; at the next message retrieval every link that matches
// gets its data from XTYP_ADVREQ (or none, for a warm link) and the client an advise data frame.
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <deque>

#include "dde/atoms.h"
#include "dde/conversation.h"
#include "dde/data_handles.h"
#include "dde/formats.h"
#include "dde/payload.h"
#include "user/wait_descriptors.h"

namespace wp::dde {
namespace {

struct Notice {
  DWORD instance;
  HSZ topic;  // nullptr: every topic
  HSZ item;   // nullptr: every item
};

struct Target {
  ConversationPtr conversation;
  Link link;
};

struct Queue {
  std::deque<Notice> notices;
  int fd = -1;
};

Queue &queue() {
  static Queue q;
  return q;
}

bool matches(HSZ wanted, HSZ have) { return !wanted || wanted == have; }

std::vector<Target> targetsOf(const Instance &inst, const Notice &n) {
  std::vector<Target> out;
  for (const ConversationPtr &c : inst.conversations) {
    if (c->role != Conversation::Role::Server || c->state != Conversation::State::Connected ||
        !matches(n.topic, c->topic))
      continue;
    for (const Link &l : c->links)
      if (matches(n.item, l.item)) out.push_back(Target{c, l});
  }
  return out;
}

// Sends one link its notice. `remaining`: the requests that follow for the same item and format.
void notify(Instance &inst, const Target &t, size_t remaining) {
  Conversation &c = *t.conversation;
  std::string item;
  if (!atomName(t.link.item, item)) return;
  uint32_t flags = 0;
  SharedBytes bytes;
  if (!t.link.warm) {
    const HDDEDATA h =
        callBack(inst, XTYP_ADVREQ, t.link.format, c.handle, c.topic, t.link.item, nullptr, remaining & 0xFFFF);
    const DataObject *d = findData(h);
    if (!d) return;
    bytes = outgoingBytes(*d, t.link.format, flags);
    if (bytes) releaseSentObject(*d, t.link.format);
    if (!d->appOwned) freeData(h);
    if (!bytes) return;
    flags |= kHasData;
  }
  if (c.state != Conversation::State::Connected || !inst.alive) return;
  MetaWriter out;
  if (!putFormat(out, t.link.format)) return;
  out.name(item);
  out.u32(flags);
  sendFrame(c, FrameKind::AdviseData, 0, out.take(), bytes);
}

void deliver(int fd, short) {
  uint64_t count;
  [[maybe_unused]] const ssize_t got = read(fd, &count, sizeof count);  // one read takes the event file's whole count
  std::deque<Notice> batch;
  batch.swap(queue().notices);  // notices posted from here on wait for the next round
  for (const Notice &n : batch) {
    const std::shared_ptr<Instance> inst = findInstance(n.instance);
    if (!inst) continue;
    const std::vector<Target> targets = targetsOf(*inst, n);
    for (size_t i = 0; i < targets.size() && inst->alive; ++i) {
      size_t remaining = 0;
      for (size_t j = i + 1; j < targets.size(); ++j)
        remaining += targets[j].link.item == targets[i].link.item && targets[j].link.format == targets[i].link.format;
      notify(*inst, targets[i], remaining);
    }
  }
}

}  // namespace

}  // namespace wp::dde

using namespace wp::dde;

extern "C" {

BOOL WINAPI DdePostAdvise(DWORD idInst, HSZ hszTopic, HSZ hszItem) {
  const std::shared_ptr<Instance> inst = findInstance(idInst);
  if (!inst) return FALSE;
  std::string name;
  if ((hszTopic && !atomName(hszTopic, name)) || (hszItem && !atomName(hszItem, name))) {
    setError(idInst, DMLERR_INVALIDPARAMETER);
    return FALSE;
  }
  Queue &q = queue();
  if (q.fd < 0) {
    q.fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (q.fd < 0 || !wp::user::addWaitDescriptor(q.fd, POLLIN, deliver)) {
      setError(idInst, DMLERR_SYS_ERROR);
      return FALSE;
    }
  }
  for (const Notice &n : q.notices)
    if (n.instance == idInst && n.topic == hszTopic && n.item == hszItem) return TRUE;
  q.notices.push_back(Notice{idInst, hszTopic, hszItem});
  // Only the first notice of a round wakes the loop: its delivery takes every notice queued by then.
  if (q.notices.size() == 1) {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t put = write(q.fd, &one, sizeof one);
  }
  return TRUE;
}

}  // extern "C"
