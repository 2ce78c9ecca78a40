// The palettes and the preferences every drawing follows.
#ifndef KORVEX_RENDERING_DRAWING_SETTINGS_H
#define KORVEX_RENDERING_DRAWING_SETTINGS_H

#include <cstdint>

#include <winport.h>

extern HPALETTE g_DefaultPalette;  // the palette of documents without one; 0 none
extern HPALETTE g_ProgramPalette;  // the program's palette of its default colours; 0 none

extern int32_t g_DefaultClipOn;        // "UseKORVEXClipping"
extern int32_t g_AntiAliasPreference;  // "AntiAliasSymbols"
extern int32_t g_AntiAliasMaxPoints;   // "AntiAliasMaxPoints"
extern int32_t g_PrintBlackAndWhite;   // "PrintBW"

#endif
