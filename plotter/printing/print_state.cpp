#include "printing/print_state.h"

PrintState &kv_PrintState() {
  static PrintState state;
  return state;
}
