// Test fixture of the option dialogs of one-dimensional documents: the document fixture with the colour buttons
// registered and lengths shown in inches.
#ifndef KORVEX_ONEDDIALOGS_TESTS_ONED_DIALOG_FIXTURE_H
#define KORVEX_ONEDDIALOGS_TESTS_ONED_DIALOG_FIXTURE_H

#include "axes/length_units.h"
#include "dialog_driver.h"
#include "document_fixture.h"
#include "documents/document_table.h"

class OneDDialogTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterColorPickerClasses();
    g_LengthUnit = kLengthInches;
  }
  void TearDown() override {
    g_LengthUnit = -1;
    DocumentTest::TearDown();
  }
  static PlotDocument &Doc() { return *g_DocTable[1]; }
};

#endif
