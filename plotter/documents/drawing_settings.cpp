/*
 * Keeps one settings object for the whole program and lets a thread put another in its place for a
 * scope. Readers get the thread's override while there is one, whereas kv_ChangeDrawingSettings
 * reaches the program's object regardless. A DrawingSettingsCopy duplicates what is in force on
 * the thread that constructs it.
 */
#include "documents/drawing_settings.h"

#include <vector>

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

HPALETTE kv_CopyPalette(HPALETTE palette) {
  const UINT count = palette == nullptr ? 0 : GetPaletteEntries(palette, 0, 0, nullptr);
  if (count == 0) return nullptr;
  // LOGPALETTE already contains one PALETTEENTRY, so for 256 colours the buffer has room for 257.
  std::vector<BYTE> bytes(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
  LOGPALETTE *colours = reinterpret_cast<LOGPALETTE *>(bytes.data());
  colours->palVersion = 0x300;
  colours->palNumEntries = static_cast<WORD>(GetPaletteEntries(palette, 0, count, colours->palPalEntry));
  HPALETTE copy = CreatePalette(colours);
  if (copy == nullptr) winport_log("kv_CopyPalette: a palette of %u colours could not be made", count);
  return copy;
}

DrawingSettingsCopy::DrawingSettingsCopy() : settings_(kv_DrawingSettings()) {
  // The initialiser copied the handles themselves; both must be replaced, because the destructor
  // deletes whatever they hold.
  settings_.DefaultPalette = kv_CopyPalette(settings_.DefaultPalette);
  settings_.ProgramPalette = kv_CopyPalette(settings_.ProgramPalette);
}

DrawingSettingsCopy::~DrawingSettingsCopy() {
  for (HPALETTE palette : {settings_.DefaultPalette, settings_.ProgramPalette})
    if (palette != nullptr) DeleteObject(palette);
}

DrawingSettingsInForce::DrawingSettingsInForce(const DrawingSettings &settings) : before_(t_SettingsInForce) {
  t_SettingsInForce = &settings;
}

DrawingSettingsInForce::~DrawingSettingsInForce() { t_SettingsInForce = before_; }

}  // namespace kv_documents
