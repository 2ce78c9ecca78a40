// The fixture of the curve-picker tests: document 1 with blank legends, curve labels and axis titles.
#ifndef KORVEX_DIALOGS_TESTS_CURVE_LIST_FIXTURE_H
#define KORVEX_DIALOGS_TESTS_CURVE_LIST_FIXTURE_H

#include <cstring>

#include "document_fixture.h"
#include "documents/document_table.h"

class CurveListTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    for (auto &legend : Doc().Legend) std::memset(legend, ' ', sizeof legend);
    for (auto &label : Doc().CurveLabel) std::memset(label, ' ', sizeof label);
    for (auto &axis : Doc().YAxis) std::memset(axis, ' ', sizeof axis);
  }
  static PlotDocument &Doc() { return *g_DocTable[1]; }
};

#endif
