#include "document_fixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "commands/command_mode.h"
#include "documents/document_table.h"
#include "documents/messages.h"
#include "frame/frame_state.h"

void DocumentTest::SetUp() {
  char pattern[] = "/tmp/kvdocXXXXXX";
  home_ = mkdtemp(pattern);
  setenv("HOME", home_.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home_ + "/.config").c_str(), 1);
  setenv("TMPDIR", home_.c_str(), 1);
  std::snprintf(g_ErrorLogPath, sizeof g_ErrorLogPath, "%s/errlog.txt", home_.c_str());
  g_CommandMode = 0;
  g_HelpContext = 0;
  g_ActiveDocument = 1;
  g_DefaultCurveCapacity = 10;
  g_DefaultCurvePoints = 16;
  winport_set_message_box_hook(&DocumentTest::OnBox, this);
  winport_set_beep_hook(&DocumentTest::OnBeep, this);
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  std::memset(g_DocTable[1], 0, sizeof(PlotDocument));
}

void DocumentTest::TearDown() {
  CloseAll();
  winport_set_message_box_hook(nullptr, nullptr);
  winport_set_beep_hook(nullptr, nullptr);
  std::filesystem::remove_all(home_);
}

void DocumentTest::CloseAll() {
  for (int n = 1; n <= kMaxDocuments; ++n)
    if (g_DocTable[n] != nullptr) kv_OpenDocumentSlot(kSlotCloseAlways, n);
}

int DocumentTest::OnBox(const WINPORT_MESSAGEBOX *box, void *context) {
  auto *self = static_cast<DocumentTest *>(context);
  self->boxes_.push_back(box->text);
  self->box_styles_.push_back(box->type);
  self->box_help_contexts_.push_back(g_HelpContext);
  return 0;
}

void DocumentTest::OnBeep(UINT, void *context) { ++static_cast<DocumentTest *>(context)->beeps_; }

std::string ReadFileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
