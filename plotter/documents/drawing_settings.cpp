#include "documents/drawing_settings.h"

inline namespace kv_documents {

namespace {

thread_local const DrawingSettings *t_SettingsInForce = nullptr;

}  // namespace

DrawingSettings &kv_ChangeDrawingSettings() {
  static DrawingSettings settings;
  return settings;
}

const DrawingSettings &kv_DrawingSettings() {
  return t_SettingsInForce != nullptr ? *t_SettingsInForce : kv_ChangeDrawingSettings();
}

DrawingSettingsInForce::DrawingSettingsInForce(const DrawingSettings &settings) : before_(t_SettingsInForce) {
  t_SettingsInForce = &settings;
}

DrawingSettingsInForce::~DrawingSettingsInForce() { t_SettingsInForce = before_; }

}  // namespace kv_documents
