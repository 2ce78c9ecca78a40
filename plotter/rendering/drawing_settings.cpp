#include "rendering/drawing_settings.h"

HPALETTE g_DefaultPalette;
HPALETTE g_ProgramPalette;

int32_t g_DefaultClipOn;
int32_t g_AntiAliasPreference;
int32_t g_AntiAliasMaxPoints = 5000;
int32_t g_PrintBlackAndWhite;
