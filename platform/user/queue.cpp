// The message queue of the user-interface thread. Messages are retrieved in the Windows order: messages sent from
// other threads, posted messages, input, WM_QUIT, WM_PAINT for windows with something to paint, then WM_TIMER for
// timers that are due. Every retrieval first services the wait descriptors.
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "base/process_ids.h"
#include "user/descriptors.h"
#include "user/display_link.h"
#include "user/input_queue.h"
#include "user/internal.h"
#include "winport/base.h"
#include "winport/hooks.h"

namespace wp::user {
namespace {

// Lives on the stack of the thread blocked in SendMessageA, while the queue holds only a pointer
// to it. It stays valid until done is set, because the sender can't return before then.
struct SentItem {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result = 0;
  bool done = false;
};

// hwnd is null for a timer that belongs to no window. due is an absolute time on the nowMs clock,
// which is steady, so setting the system time doesn't move it.
struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  uint64_t due;
};

struct Queue {
  std::mutex mutex;  // guards posted, sent and quit: other threads post
  std::condition_variable sentDone;
  std::deque<MSG> posted;
  std::deque<SentItem *> sent;
  bool quit = false;
  int quitCode = 0;
  // Wakes add up in this counter and a single read clears them, so many posts in a row cost the
  // loop one wake-up.
  int wakeFd = -1;
  std::vector<Timer> timers;
  UINT_PTR nextTimerId = 1;
  DWORD lastTime = 0;
  POINT lastPos{};
  // A depth rather than a flag: a send handled inside another one must not clear the state of the
  // outer one.
  int inSend = 0;
};

// Created on first use and never deleted, so threads that still post while the process exits don't
// meet a destroyed mutex.
Queue &queue() {
  static Queue *q = [] {
    auto *created = new Queue;
    created->wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return created;
  }();
  return *q;
}

std::atomic<DWORD> g_uiThread{0};

DWORD currentThreadId() { return static_cast<DWORD>(base::threadId()); }

uint64_t nowMs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

// A range of 0 to 0 means no range at all, so every message passes.
bool inRange(UINT msg, UINT min, UINT max) { return (min == 0 && max == 0) || (msg >= min && msg <= max); }

// Runs the messages other threads sent to this thread's windows.
void processSent() {
  Queue &q = queue();
  for (;;) {
    SentItem *item;
    {
      // The lock covers only the removal of one item. The window procedure runs without it, since
      // it may post or send itself, and those calls take this same non-recursive mutex.
      std::lock_guard<std::mutex> lock(q.mutex);
      if (q.sent.empty()) return;
      item = q.sent.front();
      q.sent.pop_front();
    }
    ++q.inSend;
    // The window is looked up again because it may have gone since the sender checked it.
    const LRESULT result = sendTo(findWindow(item->hwnd), item->msg, item->wParam, item->lParam);
    --q.inSend;
    {
      std::lock_guard<std::mutex> lock(q.mutex);
      // Set under the mutex the sender tests it with, so the notification can't slip in between
      // its test and its wait. Once this block ends the sender may return and the item is gone, so
      // nothing below may touch it.
      item->result = result;
      item->done = true;
    }
    q.sentDone.notify_all();
  }
}

// Takes the oldest message that passes both filters. Those skipped keep their place for a later
// call with a wider filter.
bool takePosted(MSG &out, HWND filter, UINT min, UINT max, bool remove) {
  Queue &q = queue();
  std::lock_guard<std::mutex> lock(q.mutex);
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (!inRange(it->message, min, max) || !matchesFilter(filter, it->hwnd)) continue;
    out = *it;
    if (remove) q.posted.erase(it);
    return true;
  }
  return false;
}

// Quit is a flag, not a queued message: two PostQuitMessage calls before a retrieval give one
// WM_QUIT with the later code. Neither the window filter nor the message range applies to it.
bool takeQuit(MSG &out, bool remove) {
  Queue &q = queue();
  std::lock_guard<std::mutex> lock(q.mutex);
  if (!q.quit) return false;
  out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, GetTickCount(), q.lastPos};
  if (remove) q.quit = false;
  return true;
}

// Has no remove argument because nothing is queued: the message is made up anew for as long as
// windowNeedingPaint finds a window. A filter of -1 asks for messages without a window, which a
// paint message can't be.
bool takePaint(MSG &out, HWND filter, UINT min, UINT max) {
  if (!inRange(WM_PAINT, min, max)) return false;
  Window *f = nullptr;
  if (filter && filter != reinterpret_cast<HWND>(-1)) f = findWindow(filter);
  if (filter == reinterpret_cast<HWND>(-1)) return false;
  Window *w = windowNeedingPaint(f);
  if (!w) return false;
  out = MSG{w->handle, WM_PAINT, 0, 0, GetTickCount(), cursorPosition()};
  return true;
}

bool takeTimer(MSG &out, HWND filter, UINT min, UINT max, bool remove) {
  if (!inRange(WM_TIMER, min, max)) return false;
  Queue &q = queue();
  const uint64_t now = nowMs();
  // The longest overdue timer wins, so one with a short period can't starve the others. On a tie
  // the one set first is taken.
  Timer *best = nullptr;
  for (Timer &t : q.timers)
    if (t.due <= now && matchesFilter(filter, t.hwnd) && (!best || t.due < best->due)) best = &t;
  if (!best) return false;
  out = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), GetTickCount(), cursorPosition()};
  // The next period counts from now, not from the missed time, so late retrieval doesn't pile up
  // messages. With a period of 100 due at 1000 and taken at 1350, one message results and the next
  // is due at 1450.
  if (remove) best->due = now + best->elapse;
  return true;
}

// Milliseconds until the next timer is due (-1: none).
int nextTimerWait() {
  const uint64_t now = nowMs();
  int64_t best = -1;
  for (const Timer &t : queue().timers) {
    // An overdue timer gives 0, so the caller polls without sleeping; the subtraction is avoided
    // because it would wrap around.
    const int64_t wait = t.due > now ? static_cast<int64_t>(t.due - now) : 0;
    if (best < 0 || wait < best) best = wait;
  }
  return static_cast<int>(std::min<int64_t>(best, 0x7FFFFFFF));
}

// One read takes the whole count of the event file.
void drainWake() {
  uint64_t value;
  [[maybe_unused]] const ssize_t n = read(queue().wakeFd, &value, sizeof value);
}

// One pass over the queue. True with a message in `out`.
bool fetch(MSG &out, HWND filter, UINT min, UINT max, UINT flags) {
  const bool remove = flags & PM_REMOVE;
  // The high word of flags selects the kinds of message to look at; 0 there means all of them.
  // PM_REMOVE | (QS_PAINT << 16) leaves posted messages, input and timers alone, and sent messages
  // aren't run either, but WM_QUIT is still reported.
  const UINT mask = (flags >> 16) ? (flags >> 16) : (QS_INPUT | QS_POSTMESSAGE | QS_PAINT | QS_TIMER | QS_SENDMESSAGE);
  if (mask & QS_SENDMESSAGE) processSent();
  bool found = false;
  if ((mask & QS_POSTMESSAGE) && takePosted(out, filter, min, max, remove)) found = true;
  if (!found && (mask & QS_INPUT) && takeInputMessage(out, filter, min, max, remove, mask)) found = true;
  if (!found && takeQuit(out, remove)) found = true;
  if (!found && (mask & QS_PAINT) && takePaint(out, filter, min, max)) found = true;
  if (!found && (mask & QS_TIMER) && takeTimer(out, filter, min, max, remove)) found = true;
  if (!found) return false;
  Queue &q = queue();
  // Recorded for a mere peek as well, so GetMessageTime and GetMessagePos follow the last message
  // seen, removed or not.
  q.lastTime = out.time;
  q.lastPos = out.pt;
  // The hooks get the address of the caller's message, so a change they make to it is what the
  // caller sees.
  callHooks(WH_GETMESSAGE, HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(&out));
  return true;
}

// Probing is a full fetch without removal, so it also runs pending sent messages and calls the
// hooks.
bool anythingWaiting() {
  MSG probe;
  return fetch(probe, nullptr, 0, 0, PM_NOREMOVE);
}

// Services the descriptors that are ready now.
void serviceDescriptors() {
  if (pollDescriptors(0, queue().wakeFd, false)) drainWake();
}

void idle() {
  signalIdle();
  if (!displayLink().idle) return;
  reportHeldDcs();
  displayLink().idle();
}

// Waits up to timeoutMs (-1: no limit) for the queue to be woken, a descriptor (serviced) or the next timer.
void waitAtMost(int timeoutMs) {
  const int timer = nextTimerWait();
  // The shorter limit wins, with -1 as none: a timer in 40 and no time-out wait 40, no timer and a
  // time-out of 100 wait 100, and neither gives -1.
  const int wait = timer < 0 ? timeoutMs : timeoutMs < 0 ? timer : std::min(timer, timeoutMs);
  if (pollDescriptors(wait, queue().wakeFd, false)) drainWake();
}

// Blocks until the queue is woken, a descriptor is serviced or the next timer is due.
void block() {
  // Returns after a single wait, which may have ended for something the caller's filter rejects,
  // so callers fetch again in a loop.
  idle();
  waitAtMost(-1);
}

bool validFilter(HWND filter) { return !filter || filter == reinterpret_cast<HWND>(-1) || findWindow(filter); }

}  // namespace

DWORD uiThreadId() {
  DWORD id = g_uiThread.load();
  if (id == 0) {
    const DWORD mine = currentThreadId();
    // The first thread to ask becomes the user-interface thread for good. If two ask at once, one
    // exchange succeeds and both read back the winner.
    g_uiThread.compare_exchange_strong(id, mine);
    id = g_uiThread.load();
  }
  return id;
}

// A window filter also lets through messages for its descendants. If either window no longer
// exists, only an exact handle match counts.
bool matchesFilter(HWND filter, HWND hwnd) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return hwnd == nullptr;
  if (hwnd == filter) return true;
  Window *f = findWindow(filter), *w = findWindow(hwnd);
  return f && w && w != f && isDescendant(f, w);
}

// The count stays in the descriptor until read, so a wake that arrives between an empty fetch and
// the poll ends that poll at once.
void wakeLoop() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = write(queue().wakeFd, &one, sizeof one);
}

// Items in sent are left alone: their senders are blocked until processSent marks them done.
void dropWindowMessages(HWND hwnd) {
  Queue &q = queue();
  {
    std::lock_guard<std::mutex> lock(q.mutex);
    q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(), [hwnd](const MSG &m) { return m.hwnd == hwnd; }),
                   q.posted.end());
  }
  q.timers.erase(std::remove_if(q.timers.begin(), q.timers.end(), [hwnd](const Timer &t) { return t.hwnd == hwnd; }),
                 q.timers.end());
  dropInputFor(hwnd);
}

bool postToQueue(const MSG &msg) {
  Queue &q = queue();
  {
    std::lock_guard<std::mutex> lock(q.mutex);
    q.posted.push_back(msg);
  }
  wakeLoop();
  return true;
}

bool takeQueuedMessage(MSG &msg) {
  if (fetch(msg, nullptr, 0, 0, PM_REMOVE)) return true;
  idle();
  return false;
}

void waitForQueue(int timeoutMs) { waitAtMost(timeoutMs); }

// Must be paired with leaveCrossSend. It raises the same count as processSent, so InSendMessage is
// true in between.
void enterCrossSend() { ++queue().inSend; }
void leaveCrossSend() { --queue().inSend; }

}  // namespace wp::user

using namespace wp::user;

extern "C" {

BOOL WINAPI PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!hwnd) return PostThreadMessageA(uiThreadId(), msg, wParam, lParam);
  if (findWindow(hwnd)) return postToQueue(MSG{hwnd, msg, wParam, lParam, GetTickCount(), cursorPosition()});
  if (Window *r = findRemote(hwnd)) {
    LRESULT ignored;
    return remoteCall(*r->remote, RemoteOp::Post, msg, wParam, lParam, ignored);
  }
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return FALSE;
}

BOOL WINAPI PostThreadMessageA(DWORD thread, UINT msg, WPARAM wParam, LPARAM lParam) {
  // There is one queue, owned by the user-interface thread, so any other thread id is refused.
  if (thread != uiThreadId()) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  return postToQueue(MSG{nullptr, msg, wParam, lParam, GetTickCount(), cursorPosition()});
}

void WINAPI PostQuitMessage(int code) {
  Queue &q = queue();
  {
    std::lock_guard<std::mutex> lock(q.mutex);
    q.quit = true;
    q.quitCode = code;
  }
  wakeLoop();
}

LRESULT WINAPI SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (Window *w = findWindow(hwnd)) {
    // On the user-interface thread the procedure is called directly, ahead of anything queued.
    // Queueing here would deadlock, as this thread would wait for itself.
    if (currentThreadId() == uiThreadId()) return sendTo(w, msg, wParam, lParam);
    SentItem item{hwnd, msg, wParam, lParam};
    Queue &q = queue();
    std::unique_lock<std::mutex> lock(q.mutex);
    q.sent.push_back(&item);
    lock.unlock();
    wakeLoop();
    lock.lock();
    // The condition is tested before sleeping, so an answer given before the lock was retaken
    // isn't missed. There is no time limit: the sender waits until the loop next runs sent
    // messages.
    q.sentDone.wait(lock, [&item] { return item.done; });
    return item.result;
  }
  if (Window *r = findRemote(hwnd)) {
    LRESULT result = 0;
    remoteCall(*r->remote, RemoteOp::Send, msg, wParam, lParam, result);
    return result;
  }
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return 0;
}

BOOL WINAPI InSendMessage(void) { return queue().inSend > 0; }

BOOL WINAPI PeekMessageA(LPMSG msg, HWND filter, UINT min, UINT max, UINT flags) {
  if (!validFilter(filter)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  serviceDescriptors();
  MSG out;
  if (!fetch(out, filter, min, max, flags)) {
    idle();
    return FALSE;
  }
  // msg may be null; with PM_REMOVE the message is then taken and dropped.
  if (msg) *msg = out;
  return TRUE;
}

BOOL WINAPI GetMessageA(LPMSG msg, HWND filter, UINT min, UINT max) {
  if (!msg || !validFilter(filter)) {
    SetLastError(msg ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    // -1 counts as true, so a caller's loop must test for a result above 0 to stop on an error.
    return -1;
  }
  serviceDescriptors();
  for (;;) {
    if (fetch(*msg, filter, min, max, PM_REMOVE)) return msg->message != WM_QUIT;
    block();
  }
}

BOOL WINAPI WaitMessage(void) {
  serviceDescriptors();
  while (!anythingWaiting()) block();
  return TRUE;
}

BOOL WINAPI TranslateMessage(const MSG *msg) {
  if (!msg) return FALSE;
  switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      // A negative result means the key gives no character. Otherwise the character is posted, and
      // as fetch looks at posted messages before input, it arrives ahead of the next key. TRUE is
      // returned either way.
      const int ch = characterOfKey(static_cast<UINT>(msg->wParam), layoutCharacterOf(*msg));
      if (ch >= 0)
        postToQueue(MSG{msg->hwnd, msg->message == WM_KEYDOWN ? static_cast<UINT>(WM_CHAR) : WM_SYSCHAR,
                        static_cast<WPARAM>(ch), msg->lParam, msg->time, msg->pt});
      return TRUE;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: return TRUE;
    default: return FALSE;
  }
}

LRESULT WINAPI DispatchMessageA(const MSG *msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    // The timer may have been killed since the message was taken.
    for (const Timer &t : queue().timers)
      if (t.hwnd == msg->hwnd && t.id == msg->wParam) {
        // Returns straight after the call, since the procedure may set or kill timers and so
        // invalidate the loop over them.
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
      }
    return 0;
  }
  Window *w = findWindow(msg->hwnd);
  if (!w) {
    if (msg->hwnd) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return sendTo(w, msg->message, msg->wParam, msg->lParam);
}

DWORD WINAPI GetQueueStatus(UINT flags) {
  Queue &q = queue();
  UINT status = 0;
  {
    std::lock_guard<std::mutex> lock(q.mutex);
    // A pending quit is reported as a posted message.
    if (!q.posted.empty() || q.quit) status |= QS_POSTMESSAGE;
    if (!q.sent.empty()) status |= QS_SENDMESSAGE;
  }
  status |= pendingInputKinds();
  if (windowNeedingPaint(nullptr)) status |= QS_PAINT;
  if (nextTimerWait() == 0) status |= QS_TIMER;
  status &= flags;
  return MAKELONG(status, status);
}

LONG WINAPI GetMessageTime(void) { return static_cast<LONG>(queue().lastTime); }

DWORD WINAPI GetMessagePos(void) {
  const POINT p = queue().lastPos;
  // Each coordinate keeps its low 16 bits: x 100 and y 50 give 0x00320064.
  return MAKELONG(p.x, p.y);
}

UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd && !checkWindow(hwnd)) return 0;
  Queue &q = queue();
  // Clamped first, so that the due time and the stored period agree.
  elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  const uint64_t due = nowMs() + elapse;
  if (hwnd) {
    for (Timer &t : q.timers)
      if (t.hwnd == hwnd && t.id == id) {
        // Setting a window's timer again under the same id replaces it and starts a full new
        // period.
        t.elapse = elapse;
        t.proc = proc;
        t.due = due;
        return id ? id : 1;
      }
  } else {
    // Without a window the caller's id is ignored and the next number is given out, from 1 to
    // 0x7FFF and then from 1 again.
    id = q.nextTimerId++;
    if (q.nextTimerId > 0x7FFF) q.nextTimerId = 1;
  }
  q.timers.push_back(Timer{hwnd, id, elapse, proc, due});
  // The loop's own thread works out its next wait before it waits again.
  if (currentThreadId() != uiThreadId()) wakeLoop();
  return hwnd ? (id ? id : 1) : id;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id) {
  Queue &q = queue();
  for (auto it = q.timers.begin(); it != q.timers.end(); ++it)
    if (it->hwnd == hwnd && it->id == id) {
      q.timers.erase(it);
      // Timer messages already posted go too, so none turns up after the kill.
      std::lock_guard<std::mutex> lock(q.mutex);
      q.posted.erase(
          std::remove_if(q.posted.begin(), q.posted.end(),
                         [&](const MSG &m) { return m.message == WM_TIMER && m.hwnd == hwnd && m.wParam == id; }),
          q.posted.end());
      return TRUE;
    }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

}  // extern "C"
