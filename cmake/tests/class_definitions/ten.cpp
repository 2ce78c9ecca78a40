/*
 * Adds the shared object's width to a new panel's rows: by default 1 + 2 = 3.
 */
#include "ten/shared.h"

inline namespace kv_ten {
int Width(const kv_documents::ProbeSharedD2 &shared) {
  ProbeSharedPanel panel;
  return shared.width + panel.Rows();
}
}  // namespace kv_ten
