/*
 * Carries out commands that change settings of the active document; without one they return at
 * once. The grid type, axes-at-zero and square-log commands take their undo snapshot before they
 * alter the field, so that it holds the old value, and then update the menus.
 */
#include "frame/plot_option_commands.h"

#include <winport.h>

#include "documents/document_table.h"
#include "plotaxes/plot_option_checks.h"
#include "support/command_mode.h"
#include "support/document_refresh.h"
#include "support/menu_state.h"
#include "support/preferences.h"
#include "undo/undo.h"

namespace {

PlotDocument *ActiveDocument() { return kv_Document(g_ActiveDocument); }

// The snapshot that a change of the active document's settings takes first.
void TakeSnapshot(const char *action) {
  if (g_AllowUndo != 0) kv_UndoSaveState(g_ActiveDocument, kUndoRecord, action);
}

bool Is3DKind(int32_t kind) { return kind == 3 || kind == 4 || kind == 7 || kind == 8 || kind == 9; }

}  // namespace

void kv_ExtentsCommand() {
  PlotDocument *doc = ActiveDocument();
  if (doc == nullptr) return;
  if (g_CommandMode == 0) {
    winport_log("The Extents menu command is not carried out: its dialog box is not built");
    return;
  }
  // One-D documents and kinds 3, 4, 7, 8 and 9 skip the plot option check.
  if (!Is3DKind(doc->DocumentKind) && doc->DocumentKind != kKindOneD) kv_CheckPlotOptions();
  kv_UpdateMenus();
  doc->WorkingXLow = doc->ExtentXLow;
  doc->WorkingXHigh = doc->ExtentXHigh;
  // Y axes are numbered from 1, so slot 0 of the arrays is left alone.
  for (int k = 1; k <= kMaxYAxes; ++k) {
    doc->WorkingYLow[k] = doc->ExtentYLow[k];
    doc->WorkingYHigh[k] = doc->ExtentYHigh[k];
  }
  doc->Changed = 1;
  kv_RefreshDocument(g_ActiveDocument);
}

void kv_GridTypeCommand(int type) {
  PlotDocument *doc = ActiveDocument();
  // Choosing the type already set returns before the snapshot, so it adds no undo step and causes
  // no redraw.
  if (doc == nullptr || doc->GridType == type) return;
  TakeSnapshot("Axes type");
  doc->GridType = type;
  kv_UpdateMenus();
  doc->Changed = 1;
  kv_RefreshDocument(g_ActiveDocument);
}

void kv_AxesAtZeroCommand() {
  PlotDocument *doc = ActiveDocument();
  if (doc == nullptr) return;
  TakeSnapshot("Axes at 0 toggle");
  doc->AxesAtZero = doc->AxesAtZero != 0 ? 0 : 1;
  kv_UpdateMenus();
  const int s = doc->ScaleType;
  // The flag changes for every scale type, but only these six are drawn again.
  if (s == 1 || s == 2 || s == 3 || s == 6 || s == 11 || s == 15) kv_RefreshDocument(g_ActiveDocument);
}

void kv_SquareLogCyclesCommand() {
  PlotDocument *doc = ActiveDocument();
  if (doc == nullptr) return;
  TakeSnapshot("Square log cycle toggle");
  doc->SquareLogs = doc->SquareLogs != 0 ? 0 : 1;
  kv_UpdateMenus();
  doc->Changed = 1;
  kv_RefreshDocument(g_ActiveDocument);
}
