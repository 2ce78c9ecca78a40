/*
 * Defines the shared preferences with their start-up values; the curve colours start at zero.
 */
#include "support/preferences.h"

inline namespace kv_support {

int g_Maximized = 0;
int g_StartNoSymbols = 1;
int g_DelineateThousands = 1;
int g_AllowUndo = 1;
int g_RecalcExtents = 0;
int g_3DSquareExtents = 1;
int g_ForceTriSymbols = 0;
int g_DefaultCurveColors[101] = {};

}  // namespace kv_support
