// LEGEND3: the legend of a document of XYZ data sets: heading, each set's legend text, rows, box and background.
#include <algorithm>
#include <utility>

#include "dialogkit/option_dialog.h"
#include "dialogs/text_format_row.h"
#include "documents/document_table.h"
#include "textdialogs/legend_dialogs.h"
#include "textdialogs/legend_parts.h"
#include "textdialogs/text_dialog_ids.h"

inline namespace kv_textdialogs {

namespace {

constexpr int kTextLimit = 80;

struct LegendSets {
  LegendCurveField set{1, false};
  int current_edit = 1;  // 1 heading, 2 legend text; any other: the format buttons beep
};
LegendSets state;

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM) {
  // The state outlives the dialog, so each run starts again at set 1 with the heading as the
  // current field.
  state = LegendSets{};
  kv_ShowFieldText(dialog, IDC_LEGEND_HEADING, d.Lname);
  SetDlgItemInt(dialog, IDC_LEGEND_ROWS, static_cast<UINT>(d.MaxLegendRows), TRUE);
  for (const auto &[id, limit] : {std::pair{IDC_LEGEND_HEADING, 81}, {IDC_LEGEND_TEXT, 80}, {IDC_LEGEND_ROWS, 20}})
    SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
  kv_ShowLegendFlags(dialog, d, 3);
  kv_AttachLegendCurve(dialog, d, state.set);
  kv_ShowLegendCurve(dialog, d, state.set);
  kv_ShowLegendBackground(dialog, d);
  kv_BeginTextFormatRow(dialog, IDC_TEXT_PICKER);
  return TRUE;
}

bool Read(HWND dialog, PlotDocument &d) {
  kv_ReadFieldText(dialog, IDC_LEGEND_HEADING, d.Lname, kTextLimit - 1);
  // Sets shown earlier were stored when the user switched away; only the one on screen is still
  // pending.
  kv_StoreLegendCurve(dialog, d, state.set);
  // A refused row count comes after the heading and text have reached the copy, but before the
  // flags do.
  if (!kv_ReadLegendRows(dialog, d, "")) return false;
  kv_ReadLegendFlags(dialog, d, 3);
  return true;
}

const OptionDialog kLegendSets = {"Legend", Fill, Read, nullptr, nullptr, nullptr, kPlaceAsTemplate};

HWND CurrentEdit(HWND dialog) {
  // Relies on the legend text id following the heading id directly.
  return state.current_edit == 1 || state.current_edit == 2
             ? GetDlgItem(dialog, IDC_LEGEND_HEADING + state.current_edit - 1)
             : nullptr;
}

bool Command(HWND dialog, PlotDocument &scratch, int id, int code) {
  // A format button takes the focus when clicked, so the row gets the text field that last had it,
  // not the focused window.
  if (kv_TextFormatCommand(dialog, id, code, CurrentEdit(dialog), kTextLimit, IDC_TEXT_PICKER) ||
      kv_LegendBoxCommand(dialog, scratch, id, code))
    return true;
  // The heading gives 1 and the legend text 2; fields further on give higher numbers, for which
  // CurrentEdit returns null. The command is not claimed here, so the kit sees it too.
  if (id >= IDC_LEGEND_HEADING && id <= IDC_LEGEND_CURVE && code == EN_SETFOCUS) state.current_edit = id - 143;
  if (id == IDC_LEGEND_CURVE && code == EN_CHANGE) {
    kv_ChangeLegendCurve(dialog, scratch, state.set);
    return true;
  }
  return false;
}

}  // namespace

INT_PTR CALLBACK kv_LegendDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // Commands are offered to Command before the kit, and only while the dialog has a document copy.
  if (PlotDocument *scratch = kv_DialogDocument(dialog);
      message == WM_COMMAND && scratch != nullptr && Command(dialog, *scratch, LOWORD(wparam), HIWORD(wparam)))
    return TRUE;
  // The format row is ended here, and the message still goes on to the kit.
  if (message == WM_DESTROY) kv_EndTextFormatRow(dialog);
  return kv_OptionDialogMessage(kLegendSets, dialog, message, wparam, lparam);
}

}  // namespace kv_textdialogs
