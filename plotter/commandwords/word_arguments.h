// Argument steps that the command words share, on top of the interpreter's own (commands/command_run.h).
#ifndef KORVEX_COMMANDWORDS_WORD_ARGUMENTS_H
#define KORVEX_COMMANDWORDS_WORD_ARGUMENTS_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include <winport.h>

#include "commands/command_run.h"
#include "commands/command_table.h"

// The index of the first character after the word's matched prefix.
int32_t kv_AfterPrefix(const CommandRun &run, const CommandWord &word);

// Ends a word whose matched prefix ends in "()]": the position moves past it and the command succeeds.
CommandOutcome kv_EndBareWord(CommandRun &run, const CommandWord &word);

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
template <size_t N>
bool kv_ReadRequiredIntegers(const char *list, size_t length, std::array<int32_t, N> &values);

// One required integer from the word's argument list, which ends at ")]" or at its first ")".
enum class ListEnd { kParenBracket, kParen };
bool kv_ReadOneInteger(const CommandRun &run, const CommandWord &word, ListEnd end, int32_t &value, int32_t &close);

// The window of document n (1..32) when it exists; nullptr otherwise.
HWND kv_DocumentWindowOf(int n);

// Brings the window of the slot's document in front (WM_MDIACTIVATE to the MDI client), which makes it the active
// document; false when it has no window.
bool kv_ActivateCommandDocument(const CommandRun &run);

// A handler's own report: the message under the caption, when the conversation's error mode asks for reports.
void kv_ReportCommandMessage(const CommandRun &run, const char *caption, const std::string &message);

// Cuts the text to size - 1 characters and copies it with its NUL into the field.
void kv_StoreText(char *field, size_t size, const std::string &text);

template <size_t N>
bool kv_ReadRequiredIntegers(const char *list, size_t length, std::array<int32_t, N> &values) {
  // Read twice over different presets: a value left out keeps its preset, so the two readings differ there.
  std::array<int32_t, N> zeros{}, ones{};
  ones.fill(1);
  auto read = [&]<size_t... I>(std::array<int32_t, N> &into, std::index_sequence<I...>) {
    return kv_ReadList(list, length, {into[I]...});
  };
  if (!read(zeros, std::make_index_sequence<N>()) || !read(ones, std::make_index_sequence<N>()) || zeros != ones)
    return false;
  values = zeros;
  return true;
}

#endif
