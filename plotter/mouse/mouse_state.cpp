#include "mouse/mouse_state.h"

int g_Tracking = 0;
int g_PanDocument = 0;
int g_PanArrowShown = 0;
POINT g_PanStart{0, 0}, g_PanEnd{0, 0};
double g_PanStartDataX = 0, g_PanStartDataY = 0;
int g_ClickConsumed = 0;
int g_CornerHandle = 0;
POINT g_CornerHandlePoint{0, 0};
POINT g_ZoomStartPoint{0, 0};
int g_NotePicking = 0;
double g_PickedX = 0, g_PickedY = 0, g_PickedZ = 0;
