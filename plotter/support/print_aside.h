// A print whose pages are drawn beside the message loop: while one runs, executes that print wait for it, since they
// would set the printer, the driver and the output file its job still writes with.
#ifndef KORVEX_SUPPORT_PRINT_ASIDE_H
#define KORVEX_SUPPORT_PRINT_ASIDE_H

#include <cstdint>

inline namespace kv_support {

// Marks a print under way for as long as it lives.
class PrintAside {
 public:
  PrintAside();
  ~PrintAside();
  PrintAside(const PrintAside &) = delete;
  PrintAside &operator=(const PrintAside &) = delete;
};

// Whether a print's pages are being drawn beside the loop.
bool kv_PrintAside();

// Whether a command text of length bytes names a print ("print" in any case).
bool kv_TextPrints(const char *text, int32_t length);

}  // namespace kv_support

#endif
