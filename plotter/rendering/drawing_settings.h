// The palettes and the preferences every drawing follows.
#ifndef KORVEX_RENDERING_DRAWING_SETTINGS_H
#define KORVEX_RENDERING_DRAWING_SETTINGS_H

#include <cstdint>

#include <winport.h>

inline namespace kv_rendering {

struct DrawingSettings {
  HPALETTE DefaultPalette = nullptr;  // the palette of documents without one; 0 none
  HPALETTE ProgramPalette = nullptr;  // the program's palette of its default colours; 0 none

  int32_t DefaultClipOn = 0;          // "UseKORVEXClipping"
  int32_t AntiAliasPreference = 0;    // "AntiAliasSymbols"
  int32_t AntiAliasMaxPoints = 5000;  // "AntiAliasMaxPoints"
};

// The settings in force.
DrawingSettings &kv_DrawingSettings();

}  // namespace kv_rendering

#endif
