// Test fixture of the command interpreter: a fresh temporary home, document 1 open and active, conversation
// 0x1234 on slot 1, recorded message boxes, the program's log in a file, and recorded redraws.
#ifndef KORVEX_COMMANDS_TESTS_COMMAND_FIXTURE_H
#define KORVEX_COMMANDS_TESTS_COMMAND_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <winport.h>

#include "commands/command_run.h"

constexpr uint32_t kTestConversation = 0x1234;

struct RecordedBox {
  std::string caption;
  std::string text;
  UINT type;
};

class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the text (its NUL counted in the length) on the test conversation; returns the result word.
  uint16_t Run(const std::string &text);
  // Runs exactly length bytes of the text.
  uint16_t RunBytes(const std::string &bytes, int32_t length);
  // Installs a handler for the word until the test ends.
  void Install(const char *word, CommandHandler handler);
  // What the program wrote to its log (debugger output included) since the test began.
  std::string LogText() const;

  PlotDocument &Doc() const;
  DdeConversationSlot &Slot() const;

  std::string home_;
  std::vector<RecordedBox> boxes_;
  std::vector<std::string> installed_;
  int log_fd_ = -1;

  static std::vector<int> refreshed_;  // documents redrawn at the end of runs

 private:
  static int OnBox(const WINPORT_MESSAGEBOX *box, void *context);
  static void OnRefresh(int document);
};

#endif
