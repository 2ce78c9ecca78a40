/*
 * Hands every caller the same settings object, created on the first call.
 */
#include "rendering/drawing_settings.h"

inline namespace kv_rendering {

DrawingSettings &kv_DrawingSettings() {
  static DrawingSettings settings;
  return settings;
}

}  // namespace kv_rendering
