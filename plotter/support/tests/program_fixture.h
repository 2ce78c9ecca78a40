// Test fixture of the program-wide services: a fresh temporary home per test, interactive mode, and recorded
// message boxes and beeps.
#ifndef KORVEX_SUPPORT_TESTS_PROGRAM_FIXTURE_H
#define KORVEX_SUPPORT_TESTS_PROGRAM_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <winport.h>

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

// The bytes of a width x height 24-bit bitmap file whose pixels all hold the byte value.
std::string BitmapFileBytes(int width, int height, char value = 0);

// The whole content of a file; empty when it cannot be read.
std::string ReadFileText(const std::string &path);

#endif
