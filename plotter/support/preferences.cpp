#include "support/preferences.h"

int g_SavePrompt = 1;
int g_Maximized = 0;
int g_StartNoSymbols = 1;
int g_DelineateThousands = 1;
int g_AllowUndo = 1;
int g_RecalcExtents = 0;
int g_3DSquareExtents = 1;
int g_ForceTriSymbols = 0;
int g_DefaultCurveColors[101] = {};
int g_MaxHeaderLines = 30;
int g_CsvLabels = 0;
int g_SequentialTime = 1;
int g_LabelDefaultFlags = 0;
double g_LabelDefaultOffsetX = 0.0;
double g_LabelDefaultOffsetY = 0.0;
