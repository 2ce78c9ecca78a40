// A command that waits in the message loop for work done elsewhere (a picture decoding in a process of its own)
// holds the loop while it waits: what the loop serves meanwhile must not close or change the documents the command
// works on. The loop's own filter holds window messages back; the DDE server asks kv_LoopHeld() and has its clients'
// transactions wait until the hold ends, or, where every hold serves others (kv_LoopServesOthers()), serves the
// transactions of other conversations on other documents meanwhile. A command a person started (a dialog, a menu
// command) names the document it works on with a HeldDocument; until it does, its holds serve no conversation.
#ifndef KORVEX_SUPPORT_LOOP_HOLD_H
#define KORVEX_SUPPORT_LOOP_HOLD_H

#include <functional>
#include <vector>

#include <winport.h>

inline namespace kv_support {

// Called when the last hold ends: the DDE server serves the transactions that waited. Registered at start-up.
extern void (*g_LoopReleasedRoutine)();

class LoopHold {
 public:
  // input: keyboard and mouse messages wait too, where no window on screen is there to take them. serveOthers: the
  // work waited for touches no document, so other conversations' transactions on documents the waiting command does
  // not work on are served meanwhile.
  explicit LoopHold(bool input, bool serveOthers = false);
  // Posts the messages kept again, in their order.
  ~LoopHold();
  LoopHold(const LoopHold &) = delete;
  LoopHold &operator=(const LoopHold &) = delete;

  // Whether the message the loop got waits for the hold's end (kept, to be posted again then): one that closes or
  // destroys a window or ends the session, a command (WM_COMMAND, WM_SYSCOMMAND), and with input, keyboard and mouse
  // messages.
  bool Keep(const MSG &msg);
  // Keeps the message, whatever it is, for the hold's end.
  void Postpone(const MSG &msg) { kept_.push_back(msg); }

  bool serves_others() const { return serveOthers_; }

 private:
  bool input_;
  bool serveOthers_;
  std::vector<MSG> kept_;
};

// A document the command in progress works on, named for as long as the object lives (where the command may wait in
// the loop). While the command waits there, no transaction on the document is served; a command that a person
// started (no DDE transaction is being served) lets other conversations on other documents be served only once it
// has named its document.
class HeldDocument {
 public:
  explicit HeldDocument(int document);
  ~HeldDocument();
  HeldDocument(const HeldDocument &) = delete;
  HeldDocument &operator=(const HeldDocument &) = delete;
};

// Whether a command in progress has named a document it works on.
bool kv_HeldDocumentNamed();

// Whether a command in progress named the document (0 is no document).
bool kv_DocumentHeld(int document);

// Whether a command waits in the loop now.
bool kv_LoopHeld();

// Whether a command waits in the loop now and every hold serves others.
bool kv_LoopServesOthers();

// The hold begun last that has not ended, or null.
LoopHold *kv_InnermostLoopHold();

// Marks the calling thread, while it lives, as one that works beside the message loop (a print drawn on a thread of
// its own): what it would say in a box goes to the error log, and it shows no status text.
class BesideLoop {
 public:
  BesideLoop();
  ~BesideLoop();
  BesideLoop(const BesideLoop &) = delete;
  BesideLoop &operator=(const BesideLoop &) = delete;
};

// Whether the calling thread works beside the message loop.
bool kv_BesideLoop();

// Whether the calling thread runs the message loop: it can post to itself (which makes it the loop's thread when
// there is none yet). Work done elsewhere for it wakes it with PostThreadMessageA(thread, WM_NULL, 0, 0) once done.
bool kv_ThreadRunsLoop();

// Runs the thread's message loop, under a hold that serves others (LoopHold(true, true)), until done() holds, as
// asked again after each message. A WM_QUIT met, or the program stopping (kv_Stopping), calls stop(), which must see
// to it that done() holds soon; a WM_QUIT is posted again afterwards. False when either came.
bool kv_ServeLoopUntil(const std::function<bool()> &done, const std::function<void()> &stop);

// The program is stopping: a command waiting in the loop gives its work up where it can (a decoding is stopped).
void kv_MarkStopping();
bool kv_Stopping();

}  // namespace kv_support

#endif
