#include "documents/drawing_settings.h"

inline namespace kv_documents {

namespace {

thread_local DrawingSettings *t_SettingsInForce = nullptr;

}  // namespace

DrawingSettings &kv_DrawingSettings() {
  static DrawingSettings settings;
  return t_SettingsInForce != nullptr ? *t_SettingsInForce : settings;
}

DrawingSettingsInForce::DrawingSettingsInForce(DrawingSettings &settings) : before_(t_SettingsInForce) {
  t_SettingsInForce = &settings;
}

DrawingSettingsInForce::~DrawingSettingsInForce() { t_SettingsInForce = before_; }

}  // namespace kv_documents
