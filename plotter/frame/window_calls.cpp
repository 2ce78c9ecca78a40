/*
 * No window exists here: the query answers false, the others do nothing.
 */
#include "frame/window_calls.h"

bool kv_WindowExists(HWND) { return false; }

void kv_DestroyWindowIfAlive(HWND) {}

void kv_RedrawStatusField() {}

void kv_CloseFrame() {}
