#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/command_table.h"
#include "commandwords/command_words.h"

// Every handler the groups install names a word of the language: a misspelt or a retired name fails here.
TEST(CommandWordsInstallTest, EveryHandlerNamesAWordOfTheLanguage) {
  const size_t before = kv_UnknownHandlerNames().size();
  kv_InstallCommandWords();
  const std::vector<std::string> &unknown = kv_UnknownHandlerNames();
  EXPECT_EQ(std::vector<std::string>(unknown.begin() + static_cast<std::ptrdiff_t>(before), unknown.end()),
            std::vector<std::string>{});
}
