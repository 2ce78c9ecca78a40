// The report of a command error in the way the conversation's error mode asks for.
#ifndef KORVEX_COMMANDS_DEBUG_TRACE_H
#define KORVEX_COMMANDS_DEBUG_TRACE_H

inline namespace kv_commands {

constexpr int kTraceTextSize = 32768;
constexpr int kTraceCaptionSize = 128;

// Reports the text, cut to kTraceTextSize - 1 characters: mode 1 a message box over the frame window captioned with
// the caption (cut to kTraceCaptionSize - 1 characters) with an exclamation icon and an OK button (also in command
// mode), or where nobody sees the program (kv_NobodySees) the caption and the text as an error-log line; mode 2 the text and a line feed as debugger output, without the caption; any other mode nothing.
void kv_MacroDebugTrace(int mode, const char *caption, const char *text);

}  // namespace kv_commands

#endif
