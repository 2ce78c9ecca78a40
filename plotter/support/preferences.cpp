#include "support/preferences.h"

int g_AllowUndo = 1;
int g_RecalcExtents = 0;
int g_3DSquareExtents = 1;
int g_ForceTriSymbols = 0;
