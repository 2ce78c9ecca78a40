// The command text of a run: the text as received, and the working copy the commands are matched and read in.
#ifndef KORVEX_COMMANDS_COMMAND_TEXT_H
#define KORVEX_COMMANDS_COMMAND_TEXT_H

#include <cstdint>

inline namespace kv_commands {

// The longest command text accepted, its terminating NUL included.
constexpr int32_t kCommandTextSize = 32768;

// The working copy: blanks outside double quotes dropped, each command word lower-cased, the rest blanks.
extern char g_CommandText[kCommandTextSize];

// The lower case of a Windows-1252 character, as command words and document names are compared.
char kv_LowerAnsi(char c);

// Builds the working copy from the first length characters of the text, stopping after its first NUL. Returns the
// working copy's end (the index of its first NUL), or -1 when no NUL lies within length.
int32_t kv_MakeWorkingCopy(const char *text, int32_t length);

// The balance check of brackets and parentheses outside double quotes over the working copy up to end: nullptr
// when it passes, else the caption of the report ("Unmatched brackets", "Unmatched parentheses").
const char *kv_CheckBrackets(int32_t end);

}  // namespace kv_commands

#endif
