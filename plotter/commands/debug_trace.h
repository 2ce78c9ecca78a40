// The report of a command error in the way the conversation's error mode asks for.
#ifndef KORVEX_COMMANDS_DEBUG_TRACE_H
#define KORVEX_COMMANDS_DEBUG_TRACE_H

constexpr int kTraceTextSize = 32768;
constexpr int kTraceCaptionSize = 128;

extern char g_TraceText[kTraceTextSize];        // body of the next report, NUL-terminated
extern char g_TraceCaption[kTraceCaptionSize];  // its caption, NUL-terminated

// Fills both, cutting each to its buffer.
void kv_SetTrace(const char *caption, const char *text);

// Reports g_TraceText: mode 1 a message box over the frame window captioned g_TraceCaption with an exclamation
// icon and an OK button (also in command mode); mode 2 the text and a line feed as debugger output, without the
// caption; any other mode nothing.
void kv_MacroDebugTrace(int mode);

#endif
