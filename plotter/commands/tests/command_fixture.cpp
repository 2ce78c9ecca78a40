/*
 * Puts the interpreter's global state into a known condition before each test and takes the test's
 * changes out afterwards. SetUp creates a temporary home, resets the document table and the
 * conversation slot, and hooks message boxes and redraws; Run and RunBytes then hand texts to
 * kv_ExecuteCommands. Tests judge the outcome by the result word, boxes_, refreshed_ and LogText.
 * Documents, slots and hooks belong to the whole process, so only one such test can run in it at a
 * time.
 */
#include "command_fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "commands/active_document.h"
#include "support/command_mode.h"
#include "commands/command_table.h"
#include "commands/execute_commands.h"
#include "commands/conversation_slots.h"
#include "documents/document_table.h"
#include "support/messages.h"
#include "support/document_refresh.h"

// Static because OnRefresh gets only a document number and no fixture pointer; SetUp has to clear
// it between tests.
std::vector<int> CommandTest::refreshed_;

void CommandTest::SetUp() {
  char pattern[] = "/tmp/kvcmdXXXXXX";
  home_ = mkdtemp(pattern);
  setenv("HOME", home_.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home_ + "/.config").c_str(), 1);
  std::snprintf(g_ErrorLogPath, sizeof g_ErrorLogPath, "%s/errlog.txt", home_.c_str());
  log_fd_ = open((home_ + "/program.log").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
  ASSERT_GE(log_fd_, 0);
  winport_set_log_fd(log_fd_);
  winport_set_message_box_hook(&CommandTest::OnBox, this);
  g_CommandMode = 0;
  g_DefaultCurveCapacity = 10;
  g_DefaultCurvePoints = 16;
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  // Document 1 is zeroed in place, as TearDown closes only documents 2 and up.
  std::memset(g_DocTable[1], 0, sizeof(PlotDocument));
  g_ActiveDocument = 1;
  std::memset(g_ConversationSlots, 0, sizeof g_ConversationSlots);
  kv_StartConversationSlot(g_ConversationSlots[1], kTestConversation, 1);
  refreshed_.clear();
  g_RefreshDocumentRoutine = &CommandTest::OnRefresh;
}

void CommandTest::TearDown() {
  for (const std::string &word : installed_) kv_SetCommandHandler(word.c_str(), nullptr);
  g_RefreshDocumentRoutine = nullptr;
  winport_set_message_box_hook(nullptr, nullptr);
  // The log goes back to standard error before its file is closed, or later messages would go to a
  // closed descriptor.
  winport_set_log_fd(2);
  close(log_fd_);
  for (int n = 2; n <= kMaxDocuments; ++n)
    if (g_DocTable[n] != nullptr) kv_OpenDocumentSlot(kSlotCloseAlways, n);
  std::filesystem::remove_all(home_);
}

uint16_t CommandTest::Run(const std::string &text) { return RunBytes(text, static_cast<int32_t>(text.size()) + 1); }

uint16_t CommandTest::RunBytes(const std::string &bytes, int32_t length) {
  // No result word the tests expect, so a run that sets none is noticed.
  uint16_t result = 0x1111;
  kv_ExecuteCommands(kTestConversation, bytes.c_str(), length, result);
  return result;
}

void CommandTest::Install(const char *word, CommandHandler handler) {
  ASSERT_TRUE(kv_SetCommandHandler(word, handler)) << word;
  installed_.push_back(word);
}

std::string CommandTest::LogText() const {
  std::ifstream in(home_ + "/program.log", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

PlotDocument &CommandTest::Doc() const { return *g_DocTable[1]; }

DdeConversationSlot &CommandTest::Slot() const { return g_ConversationSlots[1]; }

int CommandTest::OnBox(const WINPORT_MESSAGEBOX *box, void *context) {
  // Copies the strings, so tests can read them after the call has returned.
  static_cast<CommandTest *>(context)->boxes_.push_back({box->caption, box->text, box->type});
  return 0;
}

void CommandTest::OnRefresh(int document) { refreshed_.push_back(document); }
