/*
 * Holds the process-wide store of brushes, built on first use.
 */
#include "gdi/brush.h"

namespace wp::gdi {

HandleStore<Brush, HandleKind::Brush> &brushes() {
  static HandleStore<Brush, HandleKind::Brush> store;
  return store;
}

}  // namespace wp::gdi
