// The program's window classes.
#ifndef KORVEX_FRAME_WINDOW_CLASSES_H
#define KORVEX_FRAME_WINDOW_CLASSES_H

inline namespace kv_frame {

// Registers the eight classes in their order. On a failure its message box (no owner, the program's caption) is
// shown and false returned.
bool kv_RegisterWindowClasses();

// Unregisters the eight classes, so that the frame can start again in the same process. A class that still has
// windows stays registered, with a line in the log; false then.
bool kv_UnregisterWindowClasses();

}  // namespace kv_frame

#endif
