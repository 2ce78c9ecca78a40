// The check that an axis with a date number format has data that dates can show (-115859..2958465, that is
// 15 Oct 1582 .. 31 Dec 9999).
#ifndef KORVEX_DIALOGS_DATE_FORMAT_CHECK_H
#define KORVEX_DIALOGS_DATE_FORMAT_CHECK_H

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_dialogs {

// Flags of kv_CheckDateFormatExtents.
constexpr int kDateCheckWarn = 1;     // show the message over the owner
constexpr int kDateCheckResetXY = 2;  // a failing X or Y format becomes 0
constexpr int kDateCheckResetZ = 4;   // a failing Z format becomes 0

// Tests X (documents other than one-dimensional ones), Y, and Z (three- and four-dimensional documents) of
// document `document` in that order against the whole-document data ranges (entry 0); only the first failing axis
// is handled by the flags. Returns 0 when an axis failed, else 1 (also for a number without a document).
int kv_CheckDateFormatExtents(HWND owner, int document, int flags);
// The same on a record (the scratch copy of a dialog).
int kv_CheckDateFormats(HWND owner, PlotDocument &record, int flags);

}  // namespace kv_dialogs

#endif
