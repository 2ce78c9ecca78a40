// The palettes and the preferences every drawing follows.
#ifndef KORVEX_DOCUMENTS_DRAWING_SETTINGS_H
#define KORVEX_DOCUMENTS_DRAWING_SETTINGS_H

#include <cstdint>

#include <winport.h>

inline namespace kv_documents {

struct DrawingSettings {
  HPALETTE DefaultPalette = nullptr;  // the palette of documents without one; 0 none
  HPALETTE ProgramPalette = nullptr;  // the program's palette of its default colours; 0 none

  int32_t DefaultClipOn = 0;          // "UseKORVEXClipping"
  int32_t AntiAliasPreference = 0;    // "AntiAliasSymbols"
  int32_t AntiAliasMaxPoints = 5000;  // "AntiAliasMaxPoints"
  double PatternLengthMM = 9.0;       // "PatternLengthMM": the preferred length of one dash pattern
};

// The settings in force on the calling thread, to read: those handed to a DrawingSettingsInForce living on it, else
// the program's. A print drawn beside the message loop reads them as its job began while the loop may change them.
const DrawingSettings &kv_DrawingSettings();
// The program's settings, to change: the preferences, the options and start-up; never a drawing.
DrawingSettings &kv_ChangeDrawingSettings();

// A palette of its own holding the colours of `palette`; nullptr for none. The caller deletes it.
HPALETTE kv_CopyPalette(HPALETTE palette);

// The settings in force as they are when it is made, with palettes of their own holding the same colours (deleted
// with it): the loop may delete or replace the program's palettes while a print is drawn by the copy.
class DrawingSettingsCopy {
 public:
  DrawingSettingsCopy();
  ~DrawingSettingsCopy();
  DrawingSettingsCopy(const DrawingSettingsCopy &) = delete;
  DrawingSettingsCopy &operator=(const DrawingSettingsCopy &) = delete;

  DrawingSettings &settings() { return settings_; }

 private:
  DrawingSettings settings_;
};

// While it lives, kv_DrawingSettings on the thread that made it gives `settings`, which outlive it.
class DrawingSettingsInForce {
 public:
  explicit DrawingSettingsInForce(const DrawingSettings &settings);
  ~DrawingSettingsInForce();
  DrawingSettingsInForce(const DrawingSettingsInForce &) = delete;
  DrawingSettingsInForce &operator=(const DrawingSettingsInForce &) = delete;

 private:
  const DrawingSettings *before_;
};

}  // namespace kv_documents

#endif
