// The report of a command error in the way the conversation's error mode asks for.
#ifndef KORVEX_COMMANDS_DEBUG_TRACE_H
#define KORVEX_COMMANDS_DEBUG_TRACE_H

inline namespace kv_commands {

constexpr int kTraceTextSize = 32768;
constexpr int kTraceCaptionSize = 128;

// Reports the text, cut to kTraceTextSize - 1 characters: mode 1 a message box over the frame window captioned with
// the caption (cut to kTraceCaptionSize - 1 characters) with an exclamation icon and an OK button (also in command
// mode), a long text shown by its start and its end (the program's log has it whole), or where nobody sees the program
// (kv_NobodySees) the caption and the text as an error-log line; mode 2 the text and a line feed as debugger output,
// without the caption; any other mode nothing.
void kv_MacroDebugTrace(int mode, const char *caption, const char *text);

// While one lives, a client waits for the answer to what it sent: the boxes kv_MacroDebugTrace shows meanwhile wait
// for that answer, and the message loop shows them, in order, once it has gone out, so the client gets its refusal
// at once and the box stays for the person.
class TraceBoxesAfterAnswer {
 public:
  TraceBoxesAfterAnswer();
  ~TraceBoxesAfterAnswer();
  TraceBoxesAfterAnswer(const TraceBoxesAfterAnswer &) = delete;
  TraceBoxesAfterAnswer &operator=(const TraceBoxesAfterAnswer &) = delete;

 private:
  bool outer_;
};

}  // namespace kv_commands

#endif
