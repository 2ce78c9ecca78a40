// Argument steps that the command words share, on top of the interpreter's own (commands/command_run.h).
#ifndef KORVEX_COMMANDWORDS_WORD_ARGUMENTS_H
#define KORVEX_COMMANDWORDS_WORD_ARGUMENTS_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include <winport.h>

#include "commands/command_run.h"
#include "commands/command_text.h"
#include "commands/command_table.h"

inline namespace kv_commandwords {

// Where a word's argument list ends: at the first ")]" after its matched prefix, or at the first ")".
enum class ListEnd { kParenBracket, kParen };

// The index of the first character after the word's matched prefix.
int32_t kv_AfterPrefix(const CommandRun &run, const CommandWord &word);

// Ends a word whose matched prefix ends in "()]": the position moves past it and the command succeeds.
CommandOutcome kv_EndBareWord(CommandRun &run, const CommandWord &word);

// The index of the first occurrence of the text from first on within the run; -1 when there is none.
int32_t kv_FindInRun(const CommandRun &run, int32_t first, const char *text);

// The index of the first ")" from first on within the run; -1 when there is none.
int32_t kv_FindCloseParen(const CommandRun &run, int32_t first);

// The argument list of a word whose list ends at its first ")" rather than at ")]": false when there is no ")" or
// the list is empty.
bool kv_ListToParen(const CommandRun &run, const CommandWord &word, int32_t &first, int32_t &length, int32_t &close);

// The text from first up to (not including) index end of the working copy.
std::string kv_CommandSpan(int32_t first, int32_t end);

// A whole number as the window words read one: an optional sign and the digits after it; anything after the
// digits is ignored, and no digits give 0.
int kv_LeadingNumber(const std::string &text);

// A quoted argument that starts at first and ends at the first double quote followed by ")]": its text and the
// index of that quote. False when there is no such end or the text is empty.
bool kv_QuotedText(const CommandRun &run, int32_t first, std::string &text, int32_t &close_quote);

// Reads the list into the integers, each of which must be given (an empty value fails): false when the list does
// not read or leaves one of them out; the integers are changed only on success.
// List-directed reading of a list that ends at the word's first ")" into the variables; false when it is missing,
// empty or does not read.
bool kv_ReadParenList(const CommandRun &run, const CommandWord &word, std::initializer_list<ListVariable> variables,
                      int32_t &close);

// Ends a command whose list ended at the ")" at index close: the position moves past it and the one character
// that follows it.
void kv_EndAfterParen(CommandRun &run, int32_t close);

// The end of a handler that succeeded: marks the document for redraw when asked, and moves the position past the
// command (past the ")" at close and one character for a list that ends at ")", else past the "]" after close).
CommandOutcome kv_WordDone(CommandRun &run, int32_t close, ListEnd end, bool marks);

// red + 256 green + 65536 blue in 32-bit integers, unchecked: a component above 255 carries into the next.
inline int32_t kv_RgbValue(int32_t red, int32_t green, int32_t blue) {
  return static_cast<int32_t>(static_cast<uint32_t>(red) + 256u * static_cast<uint32_t>(green) +
                              65536u * static_cast<uint32_t>(blue));
}

inline int32_t kv_Clamp(int32_t n, int32_t low, int32_t high) { return n < low ? low : n > high ? high : n; }

// A word of one required integer in a list that ends at ")", clamped to 0..1 and stored in the command's document;
// it marks the document only when the field changes.
CommandOutcome kv_SwitchWord(CommandRun &run, const CommandWord &word, int32_t PlotDocument::*field);

// The command's document with its data extents settled as a drawing settles them, for a word whose empty values
// start from them: a plot record's own commands run before its first drawing. Null when there is no document.
PlotDocument *kv_CommandDocumentSettled(CommandRun &run);

// Value-by-value reading of an argument list: its first 511 characters copied into a work text, read from the
// left. Each read gives the reader's status: 1 read, 0 nothing (empty value or the list used up; the variable
// keeps its value), -1 not a value (the command fails).
class ArgumentValues {
 public:
  ArgumentValues(const char *list, size_t length);
  // The word's argument list up to its first ")]"; Found() is false when there is none or the list is empty.
  ArgumentValues(const CommandRun &run, const CommandWord &word);

  bool Found() const { return found_; }
  int32_t Close() const { return close_; }    // index of the list's ")"
  int32_t Length() const { return length_; }  // characters of the list read (at most 511)

  int32_t Int(int32_t &value);
  int32_t Real(double &value);
  // Whether the reading position still lies inside the list.
  bool More() const { return position_ <= length_; }
  // The characters of the list from the reading position on, and the first of them (NUL at the end).
  int32_t Remaining() const { return length_ - position_ + 1; }
  char Next() const { return More() ? work_[position_ - 1] : '\0'; }

 private:
  char work_[kArgumentWorkSize] = {};
  int32_t position_ = 1;
  int32_t length_ = 0;
  bool found_ = true;
  int32_t close_ = -1;
};

// Reads the word's list that ends at its first ")" into the integers, each of which must be given; false when the
// list is missing or empty, does not read or leaves one out.
template <size_t N>
bool kv_ReadParenIntegers(const CommandRun &run, const CommandWord &word, std::array<int32_t, N> &values,
                          int32_t &close);

// Stores the text of length characters in the blank-padded field of size characters: cut to the field, padded
// with blanks; an empty text, whose pointer may be null, leaves a field of blanks.
void kv_StoreFieldText(char *field, size_t size, const char *text, size_t length);

// The frame's menu command sent for the command's document: its window is brought to the front first, as the menu
// commands work on the active document.
void kv_SendFrameCommand(const CommandRun &run, WPARAM id);

template <size_t N>
bool kv_ReadRequiredIntegers(const char *list, size_t length, std::array<int32_t, N> &values);

// One required integer from the word's argument list, which ends at ")]" or at its first ")".
bool kv_ReadOneInteger(const CommandRun &run, const CommandWord &word, ListEnd end, int32_t &value, int32_t &close);

// The window of document n (1..32) when it exists; nullptr otherwise.
HWND kv_DocumentWindowOf(int n);

// Brings the window of the slot's document in front (WM_MDIACTIVATE to the MDI client), which makes it the active
// document; false when it has no window.
bool kv_ActivateCommandDocument(const CommandRun &run);

// A handler's own report: the message under the caption, when the conversation's error mode asks for reports.
void kv_ReportCommandMessage(const CommandRun &run, const char *caption, const std::string &message);

// A command that wrote or could use nothing: the message goes to the error log and, while somebody sees the program,
// to the handler's report under the caption; the client is told the reason (a kResult... code) and the run stops.
CommandOutcome kv_RefuseWrite(CommandRun &run, const char *caption, const std::string &message, uint16_t reason);

// "The folder <folder> does not exist." with the reason the system gives when it names another.
std::string kv_FolderRefusal(const std::string &folder);

// A value refused where it comes in: the handler's report under the caption, then the command fails.
CommandOutcome kv_RefuseValue(const CommandRun &run, const char *caption, const std::string &message);

// "<what> must be numbers between -limit and limit." for a refused value.
std::string kv_RangeText(const char *what, double limit);

// Cuts the text to size - 1 characters and copies it with its NUL into the field.
void kv_StoreText(char *field, size_t size, const std::string &text);

template <size_t N>
bool kv_ReadRequiredIntegers(const char *list, size_t length, std::array<int32_t, N> &values) {
  // Read twice over different presets: a value left out keeps its preset, so the two readings differ there.
  std::array<int32_t, N> zeros{}, ones{};
  ones.fill(1);
  auto read = [&]<size_t... I>(std::array<int32_t, N> & into, std::index_sequence<I...>) {
    return kv_ReadList(list, length, {into[I]...});
  };
  if (!read(zeros, std::make_index_sequence<N>()) || !read(ones, std::make_index_sequence<N>()) || zeros != ones)
    return false;
  values = zeros;
  return true;
}

template <size_t N>
bool kv_ReadParenIntegers(const CommandRun &run, const CommandWord &word, std::array<int32_t, N> &values,
                          int32_t &close) {
  int32_t first = 0, length = 0;
  return kv_ListToParen(run, word, first, length, close) &&
         kv_ReadRequiredIntegers(g_CommandText + first, static_cast<size_t>(length), values);
}

}  // namespace kv_commandwords

#endif
