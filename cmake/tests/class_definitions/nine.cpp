/*
 * Returns 3, read back from the level of a Dial.
 */
#include "dial.h"

inline namespace kv_nine {
int Level() {
  Dial d;
  d.level = 3;
  return d.level;
}
}  // namespace kv_nine
