// File plug-ins chosen by their description in the file-type words.
#ifndef KORVEX_COMMANDWORDS_PLUGIN_CHOICE_H
#define KORVEX_COMMANDWORDS_PLUGIN_CHOICE_H

#include <string>

#include "commands/command_run.h"

inline namespace kv_commandwords {

// The file type of files read or written through a plug-in (LastFileType).
constexpr int kPluginFileType = 12;

// The texts a word reports under its caption when no plug-in of the kind is there, and when none has the
// description.
struct PluginChoiceTexts {
  const char *caption;
  const char *none_detected;
  const char *no_match;  // followed by a blank and the description in double quotes
};

// The number (1-based) of the first plug-in of the kind whose whole description is the text, case kept; 0 after
// the report of the texts when there is none.
int kv_ChoosePlugin(const CommandRun &run, int kind, const std::string &description, const PluginChoiceTexts &texts);

}  // namespace kv_commandwords

#endif
