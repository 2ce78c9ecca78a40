/*
 * Searches the table of one plug-in kind in order and returns the position of the first match plus
 * one, which leaves 0 free to mean a failure already reported.
 */
#include "commandwords/plugin_choice.h"

#include <cstring>

#include "commandwords/word_arguments.h"
#include "plugins/plugin_table.h"

inline namespace kv_commandwords {

int kv_ChoosePlugin(const CommandRun &run, int kind, const std::string &description, const PluginChoiceTexts &texts) {
  PluginTable &plugins = kv_PluginTable();
  const int count = plugins.PluginCounts[kind];
  if (count <= 0) {
    kv_ReportCommandMessage(run, texts.caption, texts.none_detected);
    return 0;
  }
  for (int i = 0; i < count && i < kMaxPlugins; ++i) {
    const char *name = plugins.Plugins[kind][i].Description;
    // The length is bounded by the field, so a description that fills it without a NUL compares
    // whole.
    if (description == std::string(name, strnlen(name, sizeof plugins.Plugins[kind][i].Description))) return i + 1;
  }
  kv_ReportCommandMessage(run, texts.caption, std::string(texts.no_match) + " \"" + description + "\"");
  return 0;
}

}  // namespace kv_commandwords
