/*
 * Adds the defaults of both shared classes: 3 + 4 = 7.
 */
#include "eleven/shared.h"

inline namespace kv_eleven {
int Width() {
  kv_documents::ProbeSharedD2 shared;
  ProbeSharedPanel panel;
  return shared.width + panel.Rows();
}
}  // namespace kv_eleven
