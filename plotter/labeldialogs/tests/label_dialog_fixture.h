// The point-label dialogs' fixture: document 1 with a window, undo allowed, default read-out formats and
// backgrounds.
#ifndef KORVEX_LABELDIALOGS_TESTS_LABEL_DIALOG_FIXTURE_H
#define KORVEX_LABELDIALOGS_TESTS_LABEL_DIALOG_FIXTURE_H

#include "axes/number_format.h"
#include "dialog_driver.h"
#include "document_fixture.h"
#include "documents/document_table.h"
#include "labeldialogs/point_labels_dialog.h"
#include "support/preferences.h"
#include "undo/undo.h"

// Derived fixtures give the document its kind and data; Open then runs the whole dialog and
// returns its result.
class LabelDialogTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterColorPickerClasses();
    g_AllowUndo = 1;
    // The window is never made visible. It stands in g_DocumentWindows because the picker draws
    // its crosshair there.
    window_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    g_DocumentWindows[1] = window_;
    PlotDocument &d = Doc();
    d.NumberFormatX = d.NumberFormatY = kFormatDefault;
    for (int slot = 1; slot <= 4; ++slot) d.ThousandsSeparators[slot] = 0, d.decimalplaces[slot] = -1;
    d.bkColor = d.bkPlotColor = -1;
  }
  void TearDown() override {
    // The undo files go while the document still exists.
    kv_UndoPurgeFiles(1);
    // The table entry is cleared before the window is destroyed, so it does not point to a dead
    // window.
    g_DocumentWindows[1] = nullptr;
    DestroyWindow(window_);
    DocumentTest::TearDown();
  }
  static PlotDocument &Doc() { return *g_DocTable[1]; }
  static INT_PTR Open(int label = 0) { return kv_OpenPointLabelsDialog(nullptr, 1, label); }
  HWND window_ = nullptr;
};

#endif
