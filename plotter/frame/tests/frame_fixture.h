// The program fixture with the frame of the program started in this process: its classes, menus and DDE server,
// the first document made, and every wait bounded.
#ifndef KORVEX_FRAME_TESTS_FRAME_FIXTURE_H
#define KORVEX_FRAME_TESTS_FRAME_FIXTURE_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
  // The frame's menu command, sent as the menu sends it.
  LRESULT Command(UINT id) const { return SendMessageA(frame_, WM_COMMAND, id, 0); }
  // The text and state of the current menu's item.
  static std::string MenuText(UINT id);
  static bool MenuEnabled(UINT id);
  // Puts the text on the clipboard as CF_TEXT; null empties the clipboard.
  static void OfferClipboardText(const char *text);
  // What the window shows now, row by row.
  static std::vector<uint32_t> WindowPixels(HWND window);
  // The pixels in which two pictures differ; each pixel one has and the other lacks counts too.
  static size_t PixelDifferences(const std::vector<uint32_t> &a, const std::vector<uint32_t> &b);

  // A visible 300 x 200 popup at the screen's corner, for a client's output window.
  static HWND MakeOutputWindow();

  // Document 1 holds one curve of two points and unsaved changes, to be saved under the file name.
  static void ChangeDocument1(const std::string &file);

  // Help is installed for the rest of the test: the program's folder is the one of the tests' help control.
  void InstallHelp();

  HWND frame_ = nullptr;
  int box_answer_ = 0;          // the button message boxes get (0 their default)
  std::string program_folder_;  // the program's own folder while help is installed

 private:
  static int Answer(const WINPORT_MESSAGEBOX *box, void *context);
};

#endif
