/*
 * Changes the plot settings of the active document on menu commands. kv_OptionsMenuCommand turns
 * an id into a direct change or a dialog and tells whether it took the id; extents, grid type,
 * axes at zero and square log cycles have entry points of their own. A direct change saves the
 * undo state first, then sets the field, updates the menus and refreshes the document. Dialogs
 * opened with kv_OpenOptionDialog are given their follow-up work as flags, while
 * kv_RunOptionDialog returns a result and its callers do that work here.
 */
#include "menucommands/plot_option_commands.h"

#include <winport.h>

#include "axes/scale_types.h"
#include "backgrounddialog/background_dialog.h"
#include "commands/active_document.h"
#include "contourdialogs/contour_options_dialog.h"
#include "contourdialogs/extents3d_dialog.h"
#include "contourdialogs/scatter_options_dialog.h"
#include "dialogkit/option_dialog.h"
#include "documents/document_table.h"
#include "menucommands/client_area_dialog.h"
#include "support/command_ids.h"
#include "menucommands/context_menus.h"
#include "oneddialogs/oned_dialogs.h"
#include "placeddialogs/image_dialog.h"
#include "scalechecks/plot_option_checks.h"
#include "scaledialogs/scale_dialogs.h"
#include "styledialogs/bar_chart_dialog.h"
#include "styledialogs/symbols_dialog.h"
#include "styledialogs/ohlc_dialog.h"
#include "support/command_mode.h"
#include "support/document_refresh.h"
#include "support/menu_state.h"
#include "support/preferences.h"
#include "undo/undo.h"
#include "documents/scale_type_names.h"
#include "support/help_contexts.h"

inline namespace kv_menucommands {

namespace {

// Null when there is no active document. The direct commands reached through kv_OptionsMenuCommand
// use the result untested because that function has already turned null away; a new caller must do
// the same.
PlotDocument *ActiveDocument() { return kv_Document(g_ActiveDocument); }

// The snapshot that a change of the active document's settings takes first.
void TakeSnapshot(const char *action) {
  // Has to run before the field is written, or the saved state would already hold the new value.
  if (g_AllowUndo != 0) kv_UndoSaveState(g_ActiveDocument, kUndoRecord, action);
}

constexpr int kScatterPlot = 4275, kAxisNumberFormats = 4271, kBackgroundImage = 4279, kPlacedImage = 4280;
constexpr int32_t kDefaultSymbol = 288;

// Marked, menus, drawn again: the end of a direct command.
void Redraw(PlotDocument &d) {
  kv_UpdateMenus();
  d.Changed = 1;
  kv_RefreshDocument(g_ActiveDocument);
}

void ScaleTypeCommand(int id) {
  const PlotDocument *d = ActiveDocument();
  const int type = kv_ScaleTypeFromCommand(id);
  // Choosing the type already in use ends here, so it adds no undo step and no redraw.
  if (d == nullptr || d->ScaleType == type) return;
  TakeSnapshot("Scaling");
  // ScaleType is not written here; the wanted type is handed over as an argument, to be validated
  // first.
  kv_ValidateAndRedraw(g_ActiveDocument, type);
}

void LogTicksCommand(int ticks) {
  PlotDocument *d = ActiveDocument();
  TakeSnapshot("Logarithmic tick marks");
  // The value is the command's distance from IDM_LOGTICKS_FIRST, so the first item stores 0, the
  // next id 1, and so on. The ids must stay consecutive and in the order of the stored values.
  d->LogTicks = ticks;
  Redraw(*d);
}

void ArrowheadsCommand() {
  PlotDocument *d = ActiveDocument();
  TakeSnapshot("Arrowheads");
  // Swaps 0 and 1, which relies on the field holding nothing else.
  d->Arrowheads = 1 - d->Arrowheads;
  Redraw(*d);
}

void OneDPlotTypeCommand(int type) {
  PlotDocument *d = ActiveDocument();
  if (d->stat_plottype == type) return;
  TakeSnapshot("Plot type");
  d->stat_plottype = type;
  Redraw(*d);
}

// Every curve loses its line and gets the default symbol unless it has one; outlined symbols when none had one.
void ScatterPlotCommand() {
  PlotDocument *d = ActiveDocument();
  if (d->DocumentKind != kKindXY) return;
  TakeSnapshot("Scatter plot");
  // Records only symbols that were there before the command, since a curve given the default
  // symbol takes the other branch. With every SymbolType at 0 it stays false and the symbols
  // become outlined; a single curve that had one leaves OutlineSymbols as it was.
  bool any_symbol = false;
  // Covers the whole arrays and not just the curves in use, so a symbol stored for an unused curve
  // also sets any_symbol.
  for (int c = 1; c <= kMaxCurves; ++c) {
    d->LineType[c] = 0;
    if (d->SymbolType[c] == 0)
      d->SymbolType[c] = kDefaultSymbol;
    else
      any_symbol = true;
  }
  if (!any_symbol) d->OutlineSymbols = 1;
  d->Changed = 1;
  if (g_AllowUndo != 0) kv_UpdateMenus();
  kv_RefreshDocument(g_ActiveDocument);
}

// Scale-specific options: the dialog of the scale type; the linear, logarithmic, hydraulic and Mercator scales
// have none.
void ScaleOptionsCommand(HWND frame) {
  // The follow flags differ by dialog: the tripartite one passes none, and the polar one asks for
  // a check of the extents besides the modified mark. Bar charts go to a command of their own
  // instead of opening a dialog here.
  switch (ActiveDocument()->ScaleType) {
    case kTripartiteScale:
      kv_OpenOptionDialog(g_ActiveDocument, "TRIPARTITEUNITS", frame, kv_TripartiteDlgProc, 0, kTripartiteHelpContext,
                          0);
      return;
    case kGrainSizeScale:
      kv_OpenOptionDialog(g_ActiveDocument, "GRAINSIZEFLAGS", frame, kv_GrainSizeDlgProc, 0, kGrainSizeHelpContext,
                          kFollowMarkModified);
      return;
    case kPolarScale:
      kv_OpenOptionDialog(g_ActiveDocument, "POLAROPTIONS", frame, kv_PolarOptionsDlgProc, 0, kPolarHelpContext,
                          kFollowMarkModified | kFollowCheckExtents);
      return;
    case kBarChartScale: kv_BarChartOptionsCommand(g_ActiveDocument, frame); return;
    case kLinearProbabilityScale:
    case kLogProbabilityScale:
    case kProbabilityLinearScale:
    case kProbabilityLogScale:
    case kProbabilityProbabilityScale:
      kv_OpenOptionDialog(g_ActiveDocument, "PROBFLAGS", frame, kv_ProbabilityDlgProc, 0, 0, kFollowMarkModified);
      return;
    case kTriangleScale:
      kv_OpenOptionDialog(g_ActiveDocument, "TRIANGLEFLAGS", frame, kv_TriangleOptionsDlgProc, 0, kTriangleHelpContext,
                          kFollowMarkModified);
      return;
    default: return;
  }
}

// Number formats, opened on the axis (0 X, 1 Y, 2 Z or X2, 3 Y2 or A); after OK the extents are checked again.
void NumberFormatsCommand(HWND frame, int axis) {
  // The dialog's parameter counts axes from 1, so X is passed as 1 and the last axis, 3, as 4.
  if (kv_RunOptionDialog(g_ActiveDocument, "NUMBERFORMATS", frame, kv_NumberFormatsDlgProc, axis + 1,
                         kNumberFormatsHelpContext) != 1)
    return;
  // Looked up only after the dialog has ended, because the active document may have changed or
  // gone meanwhile.
  PlotDocument *d = ActiveDocument();
  if (d == nullptr) return;
  kv_CheckPlotOptions(g_ActiveDocument);
  d->Changed = 1;
  if (g_AllowUndo != 0) kv_UpdateMenus();
  kv_RefreshDocument(g_ActiveDocument);
}

// SYMBOLS3 for documents of data sets, SYMBOLS for the others.
void SymbolsCommand(HWND frame, const PlotDocument &d) {
  if (kv_KindTraits(d.DocumentKind).dataSets)
    kv_OpenOptionDialog(g_ActiveDocument, "SYMBOLS3", frame, kv_Symbols3DlgProc, 0, kSymbols3HelpContext,
                        kFollowMarkModified);
  else
    kv_OpenOptionDialog(g_ActiveDocument, "SYMBOLS", frame, kv_SymbolsDlgProc, 0, kSymbolsHelpContext,
                        kFollowMarkModified);
}

}  // namespace

// With g_CommandMode at 0 a dialog sets the extents first, chosen by document kind and scale type,
// and giving it up leaves without further work. Otherwise no dialog opens and the extents already
// in Settled go straight to the common ending, for one-dimensional documents too.
void kv_ExtentsCommand(HWND frame) {
  PlotDocument *doc = ActiveDocument();
  if (doc == nullptr) return;
  const int32_t kind = doc->DocumentKind;
  if (g_CommandMode == 0 && kind == kKindOneD) {
    // This dialog and the 3D one go on after any positive result, while the manual and triangle
    // scale dialogs need exactly 1.
    if (kv_RunOptionDialog(g_ActiveDocument, "MSCALE1D", frame, kv_Extents1DDlgProc, 0, kExtentsHelpContext) <= 0)
      return;
    kv_UpdateMenus();
    kv_RefreshDocument(g_ActiveDocument);
    return;
  }
  if (g_CommandMode == 0) {
    if (kv_HoldsZValues(kind)) {
      if (kv_RunOptionDialog(g_ActiveDocument, "MSCALE3D", frame, kv_Extents3DDlgProc, 0, kExtentsHelpContext) <= 0)
        return;
    } else {
      // One test picks both the template and the procedure, since a dialog procedure works with
      // the controls of its own template.
      const bool triangle = doc->ScaleType == kTriangleScale;
      if (kv_RunOptionDialog(g_ActiveDocument, triangle ? "MSCALETRI" : "MANUALSCALE", frame,
                             triangle ? kv_TriangleScaleDlgProc : kv_ManualScaleDlgProc, 0, kExtentsHelpContext) != 1)
        return;
    }
    // The pointer taken before the dialog may be out of date by now, so it is fetched and tested
    // again before the fields below are used.
    doc = ActiveDocument();
    if (doc == nullptr) return;
  }
  // Comes before the copy, so that the working extents receive the settled ones as the check left
  // them.
  if (!kv_HoldsZValues(kind) && kind != kKindOneD) kv_CheckPlotOptions(g_ActiveDocument);
  kv_UpdateMenus();
  doc->WorkingXLow = doc->Settled.ExtentXLow;
  doc->WorkingXHigh = doc->Settled.ExtentXHigh;
  // Y axes are numbered from 1, so entry 0 of these arrays is not copied.
  for (int k = 1; k <= kMaxYAxes; ++k) {
    doc->WorkingYLow[k] = doc->Settled.ExtentYLow[k];
    doc->WorkingYHigh[k] = doc->Settled.ExtentYHigh[k];
  }
  doc->Changed = 1;
  kv_RefreshDocument(g_ActiveDocument);
}

void kv_GridTypeCommand(int type) {
  PlotDocument *doc = ActiveDocument();
  // As with the scale type, picking the current grid type leaves before the snapshot and costs no
  // undo step.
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
  // Any nonzero value counts as on, so the result is 0 or 1 whatever was stored.
  doc->AxesAtZero = doc->AxesAtZero != 0 ? 0 : 1;
  kv_UpdateMenus();
  const int s = doc->ScaleType;
  // The redraw is limited to these scale types. For the others the new setting is stored and the
  // menus are updated, but the plot is not refreshed.
  if (s == kLinearScale || s == kLinearLogScale || s == kLogLinearScale || s == kLinearProbabilityScale ||
      s == kProbabilityLinearScale || s == kHydraulicScale)
    kv_RefreshDocument(g_ActiveDocument);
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

// Gives false for an id it does not know and also when no document is active, so a true result
// means the command was taken, not that something changed: a scatter plot command on a document
// that is not XY still returns true.
bool kv_OptionsMenuCommand(HWND frame, int id) {
  const PlotDocument *d = ActiveDocument();
  if (d == nullptr) return false;
  // The scale and log tick ids are tested as ranges ahead of the switch, because their position in
  // the range selects the value.
  if (id >= IDM_SCALE_FIRST && id <= IDM_SCALE_MERCATOR) {
    ScaleTypeCommand(id);
    return true;
  }
  if (id >= IDM_LOGTICKS_FIRST && id <= IDM_LOGTICKS_MINOR) {
    LogTicksCommand(id - IDM_LOGTICKS_FIRST);
    return true;
  }
  switch (id) {
    case IDM_ARROWHEADS: ArrowheadsCommand(); return true;
    case IDM_BOXWHISKER:
    // The box plot stores 0 and the dot graph its distance from IDM_BOXWHISKER. IDM_ONEDFORMAT
    // below relies on this when it takes any nonzero type for a dot graph.
    case IDM_DOTGRAPH: OneDPlotTypeCommand(id - IDM_BOXWHISKER); return true;
    case kScatterPlot: ScatterPlotCommand(); return true;
    case IDM_SCALEOPTIONS: ScaleOptionsCommand(frame); return true;
    case IDM_NUMBERFORMATS: NumberFormatsCommand(frame, 0); return true;
    case IDM_CLIENTAREA: kv_ClientAreaCommand(frame); return true;
    // The same dialog as IDM_NUMBERFORMATS, but opened on the axis held in the context menu's
    // target instead of on X.
    case kAxisNumberFormats: NumberFormatsCommand(frame, kv_ContextTarget().ContextAxis); return true;
    case IDM_SYMBOLS: SymbolsCommand(frame, *d); return true;
    case IDM_TICKMARKS:
      // No follow flags are passed, unlike the other dialogs opened in this switch.
      kv_OpenOptionDialog(g_ActiveDocument, "TICKMARKS", frame, kv_TickMarksDlgProc, 0, 0, 0);
      return true;
    case IDM_OHLC:
      kv_OpenOptionDialog(g_ActiveDocument, "OHLC", frame, kv_OhlcDlgProc, 0, kOhlcHelpContext, kFollowMarkModified);
      return true;
    case IDM_MULTIPLEAXES:
      kv_OpenOptionDialog(g_ActiveDocument, "MULTIPLEAXES", frame, kv_MultipleAxesDlgProc, 0, kMultipleAxesHelpContext,
                          kFollowMarkModified | kFollowCheckExtents);
      return true;
    case IDM_CONTOUROPTIONS:
      // One menu command serves two dialogs: documents of data sets get the scatter options, the
      // others the contour options.
      if (kv_KindTraits(d->DocumentKind).dataSets)
        kv_OpenOptionDialog(g_ActiveDocument, "SCATTER", frame, kv_ScatterOptionsDlgProc, 0, kScatterHelpContext,
                            kFollowMarkModified);
      else
        kv_OpenOptionDialog(g_ActiveDocument, "CONTOUR", frame, kv_ContourOptionsDlgProc, 0, kContourHelpContext,
                            kFollowMarkModified);
      return true;
    case IDM_ONEDFORMAT:
      // The format dialog follows the plot type in use, and both ask for an extents check
      // afterwards.
      if (d->stat_plottype != 0)
        kv_OpenOptionDialog(g_ActiveDocument, "DOTGRAPH", frame, kv_DotGraphOptionsDlgProc, 0, kDotGraphHelpContext,
                            kFollowMarkModified | kFollowCheckExtents);
      else
        kv_OpenOptionDialog(g_ActiveDocument, "BOXWHISKER1", frame, kv_BoxWhiskerOptionsDlgProc, 0,
                            kBoxWhiskerHelpContext, kFollowMarkModified | kFollowCheckExtents);
      return true;
    case kPlacedImage:
      kv_OpenOptionDialog(g_ActiveDocument, "IMAGE", frame, kv_ImageDlgProc, 1, kImageDialogHelpContext,
                          kFollowMarkModified);
      return true;
    case kBackgroundImage:
      kv_OpenOptionDialog(g_ActiveDocument, "BGIMAGE", frame, kv_BackgroundImageDlgProc, 0, kBackgroundImageHelpContext,
                          kFollowMarkModified);
      return true;
    case IDM_GROUPSUMMARY:
      kv_OpenOptionDialog(g_ActiveDocument, "ONEDGROUP", frame, kv_GroupSummaryOptionsDlgProc, 0,
                          kGroupSummaryHelpContext, kFollowMarkModified);
      return true;
    default: break;
  }
  return false;
}

}  // namespace kv_menucommands
