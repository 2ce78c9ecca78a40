// The fixture of the plot-style dialog tests: document 1 with three curves, undo allowed, the colour picker's
// classes registered, the redraws recorded.
#ifndef KORVEX_STYLEDIALOGS_TESTS_STYLE_DIALOG_FIXTURE_H
#define KORVEX_STYLEDIALOGS_TESTS_STYLE_DIALOG_FIXTURE_H

#include <cstring>
#include <vector>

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

  static inline std::vector<int> refreshed_;
};

#endif
