// A command that waits in the message loop for work done elsewhere (a picture decoding in a process of its own)
// holds the loop while it waits: what the loop serves meanwhile must not close or change the documents the command
// works on. The loop's own filter holds window messages back; the DDE server asks kv_LoopHeld() and has its clients'
// transactions wait until the hold ends.
#ifndef KORVEX_SUPPORT_LOOP_HOLD_H
#define KORVEX_SUPPORT_LOOP_HOLD_H

inline namespace kv_support {

// Called when the last hold ends: the DDE server serves the transactions that waited. Registered at start-up.
extern void (*g_LoopReleasedRoutine)();

class LoopHold {
 public:
  LoopHold();
  ~LoopHold();
  LoopHold(const LoopHold &) = delete;
  LoopHold &operator=(const LoopHold &) = delete;
};

// Whether a command waits in the loop now.
bool kv_LoopHeld();

}  // namespace kv_support

#endif
