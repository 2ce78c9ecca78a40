// A command that waits in the message loop for work done elsewhere (a picture decoding in a process of its own)
// holds the loop while it waits: what the loop serves meanwhile must not close or change the documents the command
// works on. The loop's own filter holds window messages back; the DDE server asks kv_LoopHeld() and has its clients'
// transactions wait until the hold ends.
#ifndef KORVEX_SUPPORT_LOOP_HOLD_H
#define KORVEX_SUPPORT_LOOP_HOLD_H

#include <vector>

#include <winport.h>

inline namespace kv_support {

// Called when the last hold ends: the DDE server serves the transactions that waited. Registered at start-up.
extern void (*g_LoopReleasedRoutine)();

class LoopHold {
 public:
  // input: keyboard and mouse messages wait too, where no window on screen is there to take them.
  explicit LoopHold(bool input);
  // Posts the messages kept again, in their order.
  ~LoopHold();
  LoopHold(const LoopHold &) = delete;
  LoopHold &operator=(const LoopHold &) = delete;

  // Whether the message the loop got waits for the hold's end (kept, to be posted again then): one that closes or
  // destroys a window or ends the session, a command (WM_COMMAND, WM_SYSCOMMAND), and with input, keyboard and mouse
  // messages.
  bool Keep(const MSG &msg);

 private:
  bool input_;
  std::vector<MSG> kept_;
};

// Whether a command waits in the loop now.
bool kv_LoopHeld();

// The hold begun last that has not ended, or null.
LoopHold *kv_InnermostLoopHold();

}  // namespace kv_support

#endif
