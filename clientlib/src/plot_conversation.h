// Transactions that plot calls and picture calls run on the conversation they hold open.
#ifndef KORVEXLIB_PLOT_CONVERSATION_H
#define KORVEXLIB_PLOT_CONVERSATION_H

#include <winport.h>

#include "korvexlib.h"

// The reply of item "DocumentNumber" read as a decimal number; 0 when no data came.
int RequestDocumentNumber();
// The 120-byte metrics record in format "Binary"; the text forms by the record's size field.
void RequestBinaryMetrics(KORVEX_METRICS *metrics);
void ParseMetricsReply(KORVEX_METRICS *metrics);
// Sends the size, requests the document's bitmap and returns the caller's copy, or null.
HBITMAP Korvex_GetHBITMAP(int width, int height);
// Copies bitmap to (x, y) of the device context.
void DrawBitmapAt(HDC dc, int x, int y, HBITMAP bitmap);

#endif
