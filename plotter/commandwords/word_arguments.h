// Argument helpers the command words share: lists that end at the first ")", value-by-value reading of an argument
// list, the stored-text rule of fixed-length texts, and the report of a handler's own message.
#ifndef KORVEX_COMMANDWORDS_WORD_ARGUMENTS_H
#define KORVEX_COMMANDWORDS_WORD_ARGUMENTS_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include <winport.h>

#include "commands/command_run.h"
#include "commands/command_table.h"

// A working variable of a list-directed reading whose value is required: the handler presets it with this and
// fails when the list left it so (an empty value).
constexpr int32_t kRequiredInt = INT32_MIN;

// The argument list of a word whose list ends at the first ")" after its matched prefix; false when there is no
// ")" or the list is empty. first is the list's index in g_CommandText; close the index of the ")".
bool kv_ParenArgumentList(const CommandRun &run, const CommandWord &word, int32_t &first, int32_t &length,
                          int32_t &close);

// List-directed reading of that list into the variables; false when it is missing, empty or does not read.
bool kv_ReadParenList(const CommandRun &run, const CommandWord &word, std::initializer_list<ListVariable> variables,
                      int32_t &close);

// Ends a command whose list ended at the ")" at index close: the position moves past it and the one character
// that follows it.
void kv_EndAfterParen(CommandRun &run, int32_t close);

// The end of a handler that succeeded: marks the document for redraw when asked, and moves the position past the
// command (past the ")" at close and one character for a list that ends at ")", else past the "]" after close).
enum class ListEnd { kParen, kParenBracket };
CommandOutcome kv_WordDone(CommandRun &run, int32_t close, ListEnd end, bool marks);

inline int32_t kv_Clamp(int32_t n, int32_t low, int32_t high) { return n < low ? low : n > high ? high : n; }

// A word of one required integer in a list that ends at ")", clamped to 0..1 and stored in the command's document;
// it marks the document only when the field changes.
CommandOutcome kv_SwitchWord(CommandRun &run, const CommandWord &word, int32_t PlotDocument::*field);

// Value-by-value reading of an argument list: its first 511 characters copied into a work text, read from the
// left. Each read gives the reader's status: 1 read, 0 nothing (empty value or the list used up; the variable
// keeps its value), -1 not a value (the command fails).
class ArgumentValues {
 public:
  ArgumentValues(const char *list, size_t length);

  int32_t Int(int32_t &value);
  int32_t Real(double &value);
  // Whether the reading position still lies inside the list.
  bool More() const { return position_ <= length_; }

 private:
  char work_[kArgumentWorkSize] = {};
  int32_t position_ = 1;
  int32_t length_ = 0;
};

// Stores the text of length characters in the blank-padded field of size characters: cut to the field, padded
// with blanks; an empty text leaves a field of blanks.
void kv_StoreFieldText(char *field, size_t size, const char *text, size_t length);

// A handler's own message: shown by the conversation's error mode (none when it is 0).
void kv_ReportCommandMessage(const CommandRun &run, const char *caption, const char *text);

// The document window of the command's document brought to the front (WM_MDIACTIVATE to the MDI client).
void kv_ActivateCommandWindow(const CommandRun &run);

// The frame's menu command sent for the command's document: its window is brought to the front first, as the menu
// commands work on the active document.
void kv_SendFrameCommand(const CommandRun &run, WPARAM id);

#endif
