// Opening web addresses and help keywords named by text from menus, documents, macros or DDE clients.
#ifndef KORVEX_SUPPORT_LAUNCH_H
#define KORVEX_SUPPORT_LAUNCH_H

#include <cstddef>

inline namespace kv_support {

// Opens the text of the buffer (up to its NUL; without one, up to its last non-blank, and then at least two
// characters): an http:// or https:// address of printable characters without blanks goes to the desktop's
// opener; "helpkey:" followed by a keyword opens help on that keyword. Any other text (a program, a command line,
// a file, another scheme) is never run: it is refused with a message box over the frame, or an error-log line in
// command mode. An empty or all-blank text does nothing.
void kv_Launch(const char *text, size_t length);

}  // namespace kv_support

#endif
