/*
 * Keeps one global history of type cells in step with the table's rows. comboisupdated maps each
 * table event to an operation on type_history and then traces the whole history; push_loaded_types
 * does the pushes for a loaded chain and traces once at the end.
 */
#include "type_history.h"

#include "trace.h"

pila type_history;

namespace {

void writemylog() {
  for (const pila::Entry &e : type_history.entries()) trace("writemylog: %d %s", e.posizione + 1, e.testo.c_str());
  trace("writemylog: ********************");
}

}  // namespace

int comboisupdated(int row, const std::string &text, int op) {
  switch (op) {
    case history_push:
      trace("comboisupdated(1): insert element on top");
      type_history.push(row, text);
      break;
    case history_clear:
      trace("comboisupdated(2): clear all after command New");
      type_history.clear();
      break;
    case history_replaced: {
      if (type_history.empty()) {
        trace("comboisupdated(3):This should happen only with pretty new data file");
        type_history.push(row, text);
        break;
      }
      // The result picks the action: -1 adds the row, 0 replaces its text, and 1 changes nothing
      // and is passed on to the caller. This path returns directly, so the history is not traced.
      const int r = type_history.lookup(row, text);
      trace("comboisupdated(3): returned=%d, row=%d, ComboItem=%s", r, row, text.c_str());
      if (r == -1) type_history.push(row, text);
      if (r == 0) type_history.substitute(row, text);
      return r == 1 ? 1 : 0;
    }
    case history_deleted:
      if (type_history.empty())
        trace("comboisupdated(4): Empty history(4)");
      else
        type_history.cancella(row);
      break;
    case history_inserted:
      trace("comboisupdated(5): insert element");
      type_history.inserisci(row, text);
      break;
    default: trace("comboisupdated(ERROR): while addressing history buffer"); break;
  }
  writemylog();
  return 0;
}

void push_loaded_types(const std::vector<std::string> &types) {
  for (std::size_t row = 0; row < types.size(); ++row) {
    trace("comboisupdated(1): insert element on top");
    type_history.push(static_cast<int>(row), types[row]);
  }
  writemylog();
}
