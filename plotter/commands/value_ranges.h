// The ranges of the numeric arguments of the command words, in one table: before a word's handler runs, every
// value its list gives at a position the table names is read, and a value outside its range refuses the command
// with the reason, so no field of the document changes.
#ifndef KORVEX_COMMANDS_VALUE_RANGES_H
#define KORVEX_COMMANDS_VALUE_RANGES_H

#include <cstddef>
#include <string>

#include "commands/command_run.h"
#include "commands/command_table.h"

inline namespace kv_commands {

// The arguments first..last of the word (counted from 1, split at the commas outside quotes and parentheses) must
// lie within low..high. A held row's handler brings a value outside to the nearer end instead of refusing it.
struct ValueRange {
  const char *word;
  int first;
  int last;
  double low;
  double high;
  const char *what;  // the arguments, as the refusal names them: "<what> must be numbers between low and high."
  bool held = false;
};

// Every row, in the order of the words' table.
const ValueRange *kv_ValueRanges(size_t &count);

// The row that names argument n of the word; nullptr when none does.
const ValueRange *kv_RangeOf(const char *word, int n);

// The value brought within the row of argument n of the word; unchanged when no row names it.
double kv_HeldToRange(const char *word, int n, double value);

// "<what> must be numbers between low and high."
std::string kv_RangeMessage(const char *what, double low, double high);

// Whether the word's arguments at the run's position keep to their rows: a value that does not read as a number, or
// that a held row names, is left to the handler. False after the refusal has been reported under the word's name and logged.
bool kv_ValuesInRange(const CommandRun &run, const CommandWord &word);

}  // namespace kv_commands

#endif
