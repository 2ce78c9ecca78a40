// The status bar's text: string-table texts shown while a routine works, and the text kept around them.
#ifndef KORVEX_SUPPORT_STATUS_BAR_H
#define KORVEX_SUPPORT_STATUS_BAR_H

#include <winport.h>

extern char g_StatusText[256];

// Shows string-table entry id (16-bit) in the status bar; 0 clears it.
void kv_ShowStatusString(UINT id);
// Shows a text of the caller's (at most 255 characters are kept) in the status bar.
void kv_ShowStatusMessage(const char *text);
void kv_SaveStatusText();
void kv_RestoreStatusText();

#endif
