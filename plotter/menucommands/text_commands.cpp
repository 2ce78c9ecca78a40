/*
 * Carries out the Text menu's ids on the document in g_ActiveDocument. kv_TextMenuCommand first
 * tests whether an id belongs here, then takes the title area and font slot ranges by arithmetic
 * and the single commands by a switch. Most dialogs go through kv_OpenOptionDialog, which is
 * handed the follow-up to use; the font and point label choices return a result instead, and a
 * positive one leads to Changed. The date and horizontal title toggles save an undo state before
 * they touch the document.
 */
#include "menucommands/text_commands.h"

#include "axes/serial_dates.h"
#include "commands/active_document.h"
#include "dialogkit/option_dialog.h"
#include "documents/document_table.h"
#include "support/command_ids.h"
#include "framebase/configuration.h"
#include "framebase/document_windows.h"
#include "labeldialogs/point_labels_dialog.h"
#include "support/document_refresh.h"
#include "support/menu_state.h"
#include "support/preferences.h"
#include "textdialogs/axis_labels_dialog.h"
#include "textdialogs/font_choice.h"
#include "textdialogs/fonts_dialog.h"
#include "textdialogs/legend_dialogs.h"
#include "textdialogs/titles_dialog.h"
#include "undo/undo.h"

inline namespace kv_menucommands {

namespace {

// Title area ids count up from kNewAxisLabel, so subtracting 4200 gives the area: 4201 is area 1
// and 4215 is area 15.
constexpr int kHorizontalYTitle = 4189, kNewAxisLabel = 4200, kFirstTitleArea = 4201, kLastTitleArea = 4215;
constexpr int kFirstFontSlot = 4191, kLastFontSlot = 4198;

// The follow-up of a dialog that changed the document: marked, menus when undo is allowed, drawn again.
void Changed(PlotDocument &d) {
  d.Changed = 1;
  if (g_AllowUndo != 0) kv_UpdateMenus();
  kv_RefreshDocument(g_ActiveDocument);
}

// A Date of 0 means no date, so the command clears a date that is set and otherwise stores today's
// as a serial number. The menus are updated whether or not undo is allowed, unlike in Changed.
void DateCommand(PlotDocument &d) {
  if (g_AllowUndo != 0) kv_UndoSaveState(g_ActiveDocument, kUndoRecord, "Date");
  if (d.Date != 0) {
    d.Date = 0;
  } else {
    SYSTEMTIME today{};
    GetLocalTime(&today);
    d.Date = kv_DateToSerial(today.wMonth, today.wDay, today.wYear);
  }
  kv_UpdateMenus();
  d.Changed = 1;
  kv_RefreshDocument(g_ActiveDocument);
}

void HorizontalYTitle(PlotDocument &d) {
  if (g_AllowUndo != 0) kv_UndoSaveState(g_ActiveDocument, kUndoRecord, "Horizontal Y Axis");
  // Flips between 0 and 1, which relies on the field holding no other value.
  d.HorzYAxis = 1 - d.HorzYAxis;
  Changed(d);
}

void FontsCommand(HWND frame, PlotDocument &d) {
  const INT_PTR result = kv_OpenOptionDialog(g_ActiveDocument, "KORVEXFONT", frame, kv_FontsDlgProc, 0,
                                             kFontsHelpContext, kFollowMarkModified);
  // In Data Processing mode the fonts chosen become those of new documents as well; colours stay per document.
  if (result > 0 && d.DataProcessMode != 0)
    for (int k = 1; k <= 8; ++k) kv_Configuration().DefaultFonts[k] = d.FontSlot[k];
}

// The active document is looked up afresh before the font is chosen, so the document marked
// afterwards is the one whose number went to the chooser.
void OneFont(HWND frame, int slot) {
  g_ActiveDocument = kv_GetActiveDocument();
  PlotDocument *d = kv_Document(g_ActiveDocument);
  if (d == nullptr) return;
  int result = 0;
  kv_ChooseDocumentFont(frame, slot, result, g_ActiveDocument);
  if (result > 0) Changed(*d);
}

}  // namespace

void kv_TitlesCommand(HWND owner, int area) {
  kv_OpenOptionDialog(g_ActiveDocument, "TITLES", owner, kv_TitlesDlgProc, area, kTitlesHelpContext,
                      kFollowMarkModified);
}

void kv_AxisLabelsCommand(HWND owner, int label) {
  kv_OpenOptionDialog(g_ActiveDocument, "XLABEL", owner, kv_AxisLabelsDlgProc, label, kAxisLabelsHelpContext,
                      kFollowMarkModified);
}

// The kind's dataSets trait is tested before the one-dimensional kind. The curve in first reaches
// the XY legend dialog alone; the other two open with 0.
void kv_LegendCommand(HWND owner, int first) {
  const PlotDocument *d = kv_Document(g_ActiveDocument);
  if (d == nullptr) return;
  if (kv_KindTraits(d->DocumentKind).dataSets)
    kv_OpenOptionDialog(g_ActiveDocument, "LEGEND3", owner, kv_LegendDlgProc, 0, kLegendHelpContext,
                        kFollowMarkModified);
  else if (d->DocumentKind == kKindOneD)
    kv_OpenOptionDialog(g_ActiveDocument, "LEGEND1D", owner, kv_Legend1DDlgProc, 0, kLegendHelpContext,
                        kFollowMarkModified);
  else
    kv_OpenOptionDialog(g_ActiveDocument, "LEGEND", owner, kv_LegendXYDlgProc, first, kLegendHelpContext,
                        kFollowMarkModified);
}

bool kv_TextMenuCommand(HWND frame, int id) {
  const bool text_command = (id >= IDM_TITLES && id <= IDM_LEGEND) || (id >= IDM_LABELPOINTS && id <= IDM_NOTE) ||
                            (id >= kHorizontalYTitle && id <= kLastTitleArea);
  PlotDocument *d = kv_Document(g_ActiveDocument);
  // An id from elsewhere gives false so that the caller can try other handlers; a Text id with no
  // document gives true, handled with nothing to do.
  if (!text_command || d == nullptr) return text_command;
  // The title areas are the top of the id range, so one lower bound is enough here.
  if (id >= kFirstTitleArea) {
    kv_TitlesCommand(frame, id - kNewAxisLabel);
    g_ActiveDocument = kv_GetActiveDocument();
    return true;
  }
  if (id >= kFirstFontSlot && id <= kLastFontSlot) {
    OneFont(frame, id - IDM_FONTS);
    return true;
  }
  switch (id) {
    case IDM_TITLES: kv_TitlesCommand(frame, 0); return true;
    case IDM_LEGEND: kv_LegendCommand(frame, 0); return true;
    case IDM_DATE: DateCommand(*d); return true;
    case IDM_FONTS: FontsCommand(frame, *d); return true;
    case kHorizontalYTitle: HorizontalYTitle(*d); return true;
    case IDM_PRINTCAPTION:
      d->Caption = 1 - d->Caption;
      kv_UpdateMenus();
      kv_RefreshDocument(g_ActiveDocument);
      return true;
    case IDM_LABELPOINTS:
      // This dialog is owned by the document's window rather than the frame, and its follow-up is
      // made here when the result is positive.
      if (kv_OpenPointLabelsDialog(g_DocumentWindows[g_ActiveDocument], g_ActiveDocument, 0) > 0) Changed(*d);
      return true;
    case kNewAxisLabel: kv_AxisLabelsCommand(frame, 0); return true;
    default: return false;
  }
}

}  // namespace kv_menucommands
