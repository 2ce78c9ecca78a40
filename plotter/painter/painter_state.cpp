/*
 * Holds the painter's shared state; numbers and handles without an initializer start at zero,
 * meaning off or none.
 */
#include "painter/painter_state.h"

int32_t g_EmfOutput;
int32_t g_PrinterScale = 1;
COLORREF g_CurveColors[101];
COLORREF g_GridDrawColor;
HPALETTE g_DefaultPalette;
HPALETTE g_ProgramPalette;

int32_t g_DefaultClipOn;
int32_t g_AntiAliasPreference;
int32_t g_AntiAliasMaxPoints = 5000;
int32_t g_PrintBlackAndWhite;

PlotDocument g_SavedDocument;
PlotDocument g_OverlayBase;
