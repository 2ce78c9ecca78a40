#include "rendering/drawing_settings.h"

DrawingSettings &kv_DrawingSettings() {
  static DrawingSettings settings;
  return settings;
}
