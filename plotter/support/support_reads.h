// What a routine that may not change them (a drawing) reads of the support folder's program-wide state, by value.
#ifndef KORVEX_SUPPORT_SUPPORT_READS_H
#define KORVEX_SUPPORT_SUPPORT_READS_H

#include <winport.h>

inline namespace kv_support {

// The decimal symbol in force on the calling thread: that of a DecimalSymbolInForce living on it, else
// g_DecimalSymbol[0].
char kv_DecimalSymbol();

// While it lives, kv_DecimalSymbol on the thread that made it gives `symbol` (a print drawn beside the message loop
// writes its numbers as its job began while the loop may change the symbol).
class DecimalSymbolInForce {
 public:
  explicit DecimalSymbolInForce(char symbol);
  ~DecimalSymbolInForce();
  DecimalSymbolInForce(const DecimalSymbolInForce &) = delete;
  DecimalSymbolInForce &operator=(const DecimalSymbolInForce &) = delete;

 private:
  char before_;
};
// The frame's MDI client (g_MdiClient).
HWND kv_MdiClient();

}  // namespace kv_support

#endif
