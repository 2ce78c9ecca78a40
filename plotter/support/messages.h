// Message boxes, string-table messages and the error log of command mode.
#ifndef KORVEX_SUPPORT_MESSAGES_H
#define KORVEX_SUPPORT_MESSAGES_H

#include <winport.h>

#include "support/help.h"
#include "support/help_contexts.h"

inline namespace kv_support {

extern char g_AppTitle[40];       // caption of every message box
extern char g_ErrorLogPath[256];  // the error log file

// MessageBoxA with the low 16 bits of the style; g_HelpContext is 0x4404 while the box is open. Where nobody sees the
// program (kv_NobodySees) the text goes to the error log too, and the box answers itself with its default button.
int kv_MessageBox(HWND window, const char *text, const char *caption, UINT style);

// Loads string-table entry id (low 16 bits) into the buffer; a missing entry gives a fixed text that says so.
void kv_LoadStringText(UINT id, char *buffer, int size);

// String-table entry id in a box over the window, or in command mode a beep and an error-log line.
void kv_ShowStringMessage(HWND window, UINT id);

// Beeps and appends "YYYY-MM-DD HH:MM:SS text" to the error log, the text's lines joined into one line of sentences
// ("Error writing to or opening a.grf. This message is probably the result of: 1) ..."). An empty text only beeps. When the error log
// cannot be opened, the text goes to the program's own log (winport_log).
void kv_LogMessage(const char *text);

// The program's boxes are written to the error log instead of shown: in command mode, and while nobody sees the
// program (kv_NobodySees).
bool kv_BoxesLogged();

// A box over the window, or where boxes are logged a beep and an error-log line: the rule every reporter follows, so
// that nothing run for a client or for nobody waits for a click. The box has the caption (the program's title when none) and the style;
// the result is the box's answer, 0 when the text was logged.
int kv_ReportMessage(HWND window, const char *text, const char *caption = nullptr, UINT style = MB_ICONEXCLAMATION);

// A question with Yes and No over the window; true for Yes. Where boxes are logged nobody is asked and the answer is
// No.
bool kv_AskYesNo(HWND window, const char *text, const char *caption, UINT style = 0);

// The text for a failed compression call code (writing: a file was being written).
const char *kv_CompressionErrorText(const char *source, const char *target, int code, int writing);
// Reports a failed compression call: a box over the frame, or an error-log line in command mode.
void kv_CompressionError(const char *source, const char *target, int code, int writing);

// After a common dialog ended without a result: nothing for a plain cancel; otherwise the dialog's error in a box
// captioned "Common Dialog Box Error" (an error-log line in command mode).
void kv_ShowCommDlgError(HWND owner);

// Makes sure no file of that name exists. 1 when it did not exist or was deleted; 0 after a reported failure.
int kv_DeleteExisting(const char *name);

}  // namespace kv_support

#endif
