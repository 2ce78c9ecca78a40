// Test fixture of the program-wide services: a fresh temporary home per test, interactive mode, and recorded
// message boxes and beeps.
#ifndef KORVEX_SUPPORT_TESTS_PROGRAM_FIXTURE_H
#define KORVEX_SUPPORT_TESTS_PROGRAM_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <winport.h>

#include "support/program_setup.h"

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // What the platform layer's log received during the test.
  std::string LayerLog() const;

  std::string home_;
  std::vector<std::string> boxes_;  // texts of the message boxes shown
  std::vector<UINT> box_styles_;
  std::vector<HWND> box_owners_;
  std::vector<int> box_help_contexts_;
  int beeps_ = 0;
  int log_fd_ = -1;

 private:
  static int OnBox(const WINPORT_MESSAGEBOX *box, void *context);
  static void OnBeep(UINT type, void *context);
};

// The program fixture with the desktop's opener replaced by a script on PATH that records each argument it gets on
// a line of its own in Opened().
class OpenerTest : public ProgramTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string Opened() const { return home_ + "/opened"; }

 private:
  std::string saved_path_;
};

// Hands down the start-up set-up in force as change edits it, as the frame hands down its own.
template <typename Change>
void ChangeSetup(Change change) {
  ProgramSetup setup = kv_Setup();
  change(setup);
  kv_HandDownSetup(setup);
}

// Connects the window as the frame window that folders below the frame reach through support/frame_link.h, as the
// frame connects its own: messages, visibility, enabling, restoring and bringing forward act on it. nullptr leaves
// no frame connected.
void ConnectTestFrame(HWND frame);

// A window of a class of its own whose procedure is the test's: made at once, destroyed with its class at the end.
class ProcedureWindow {
 public:
  ProcedureWindow(const char *class_name, WNDPROC procedure);
  ~ProcedureWindow();
  ProcedureWindow(const ProcedureWindow &) = delete;
  ProcedureWindow &operator=(const ProcedureWindow &) = delete;
  HWND get() const { return window_; }

 private:
  std::string class_name_;
  HWND window_ = nullptr;
};

// The bytes of a width x height 24-bit bitmap file whose pixels all hold the byte value.
std::string BitmapFileBytes(int width, int height, char value = 0);

// The whole content of a file; empty when it cannot be read.
std::string ReadFileText(const std::string &path);

#endif
