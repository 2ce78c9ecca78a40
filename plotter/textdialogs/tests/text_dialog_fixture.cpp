/*
 * Brings document 1 into a known state for the text dialog tests and gives them the means to open
 * a dialog and compare texts, selections and whole records. SetUp fills the record through the
 * document table after the base fixture has run, and the helpers then work on that same record.
 * TearDown drops the undo steps before the base fixture cleans up.
 */
#include "text_dialog_fixture.h"

#include <cstring>
#include <memory>

#include "dialogkit/option_dialog.h"
#include "documents/document_table.h"
#include "support/preferences.h"
#include "undo/undo.h"

void TextDialogTest::SetUp() {
  DocumentTest::SetUp();
  g_AllowUndo = 1;
  RegisterColorPickerClasses();
  PlotDocument &d = Doc();
  d.NumCurves = 3;
  d.ScaleType = 1;
  // These arrays reach the loop as plain pointers, so their width of 200 has to be given by hand;
  // sizeof would give the pointer's size.
  for (char *field : {d.Title1, d.Title2, d.Title3, d.Title4, d.XAxis, d.X2Axis}) Blank(field, 200);
  for (auto &axis : d.YAxis) Blank(axis, sizeof axis);
  Blank(d.Lname, sizeof d.Lname);
  for (auto &legend : d.Legend) Blank(legend, sizeof legend);
  for (auto &label : d.CurveLabel) Blank(label, sizeof label);
  d.bkColor = d.bkPlotColor = d.Legend_bkColor = -1;
  d.MaxLegendRows = 10;
  d.LegendFlags = 3;
  d.LegendLineLength = 0.5;
  d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 10, d.Settled.ExtentYLow[1] = 0, d.Settled.ExtentYHigh[1] = 100;
}

void TextDialogTest::TearDown() {
  kv_UndoPurgeFiles(1);
  DocumentTest::TearDown();
}

PlotDocument &TextDialogTest::Doc() { return *g_DocTable[1]; }

INT_PTR TextDialogTest::Open(const char *name, DLGPROC procedure, LPARAM parameter) {
  return kv_OpenOptionDialog(1, name, nullptr, procedure, parameter, 0x5404, kFollowMarkModified);
}

std::string TextDialogTest::Trimmed(const char *field, size_t width) {
  // Takes the full width, so a zero byte in the padding stays in the result and makes a comparison
  // fail.
  std::string text(field, width);
  const size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? "" : text.substr(0, end + 1);
}

void TextDialogTest::Blank(char *field, size_t width) { std::memset(field, ' ', width); }

void TextDialogTest::Select(DialogControls &d, int id, int start, int end) {
  SendMessageA(d.Item(id), EM_SETSEL, static_cast<WPARAM>(start), end);
}

std::string TextDialogTest::Selection(DialogControls &d, int id) {
  DWORD s = 0, e = 0;
  SendMessageA(d.Item(id), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  return std::to_string(s) + ".." + std::to_string(e);
}

bool TextDialogTest::SameAfterUndo(const PlotDocument &before) {
  // Works on a copy, in which the two fields that an undo marks are set equal; the rest must match
  // byte for byte.
  auto now = std::make_unique<PlotDocument>(Doc());
  now->Changed = before.Changed;
  std::memcpy(now->AdviseCurveChanged, before.AdviseCurveChanged, sizeof now->AdviseCurveChanged);
  return std::memcmp(now.get(), &before, sizeof before) == 0;
}
