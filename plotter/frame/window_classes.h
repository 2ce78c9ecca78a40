// The program's window classes.
#ifndef KORVEX_FRAME_WINDOW_CLASSES_H
#define KORVEX_FRAME_WINDOW_CLASSES_H

// Registers the eight classes in their order. On a failure its message box (no owner, the program's caption) is
// shown and false returned.
bool kv_RegisterWindowClasses();

#endif
