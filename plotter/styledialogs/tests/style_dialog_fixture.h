// The fixture of the plot-style dialog tests: document 1 with three curves, undo allowed, the colour picker's
// classes registered, the redraws recorded.
#ifndef KORVEX_STYLEDIALOGS_TESTS_STYLE_DIALOG_FIXTURE_H
#define KORVEX_STYLEDIALOGS_TESTS_STYLE_DIALOG_FIXTURE_H

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "document_fixture.h"
#include "documents/document_table.h"

class StyleDialogTest : public DocumentTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Document 1 as a case begins: three curves, nothing else set, no undo entries.
  virtual void Fresh();
  static PlotDocument &Doc() { return *g_DocTable[1]; }
  // Whether the document is byte for byte what it was.
  static bool Unchanged(const PlotDocument &before) { return std::memcmp(&Doc(), &before, sizeof before) == 0; }

  // Chooses the colour at row, column of the picker's grid as a click does; the colour.
  static COLORREF PickColour(HWND dialog, int picker, int row, int column);

  // An OK the dialog refuses: the steps before it, the box's text, the curve the list shows and the control that
  // has the focus afterwards.
  struct RefusedOk {
    const char *name;
    std::function<void(DialogControls &)> steps;
    std::string message;
    int current_curve;
    int focus;
  };
  // Each case on a fresh document: OK shows the one box and keeps the dialog open on the curve and control, and
  // Cancel ends the command with 0 and the document as it was.
  void ExpectRefusedOks(const char *dialog, INT_PTR (*command)(int, HWND), const std::vector<RefusedOk> &cases);

  static inline std::vector<int> refreshed_;
};

#endif
