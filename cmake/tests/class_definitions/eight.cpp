/*
 * Returns 2 through a cast that suits either type of level.
 */
#include "dial.h"

inline namespace kv_eight {
int Level() {
  Dial d;
  d.level = 2;
  return static_cast<int>(d.level);
}
}  // namespace kv_eight
