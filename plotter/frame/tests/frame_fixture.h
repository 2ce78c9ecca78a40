// The program fixture with the frame of the program started in this process: its classes, menus and DDE server,
// the first document made, and every wait bounded.
#ifndef KORVEX_FRAME_TESTS_FRAME_FIXTURE_H
#define KORVEX_FRAME_TESTS_FRAME_FIXTURE_H

#include <functional>

#include "program_fixture.h"

class FrameTest : public ProgramTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs after the temporary home is made and before the frame starts.
  virtual void BeforeStart() {}

  // Serves messages until the condition holds or the time is up; the condition's last value.
  static bool PumpUntil(const std::function<bool()> &condition, DWORD milliseconds = 5000);
  // Serves the messages that are waiting.
  static void Pump();

  HWND frame_ = nullptr;
  int box_answer_ = 0;  // the button message boxes get (0 their default)

 private:
  static int Answer(const WINPORT_MESSAGEBOX *box, void *context);
};

#endif
