// The MOVECURVES dialog: the curves of the active document to move or copy, and the document they go to.
#include <algorithm>

#include "commands/active_document.h"
#include "curveedit/curveedit_ids.h"
#include "curveedit/move_curves.h"
#include "dialogs/curve_list_lines.h"
#include "dialogs/curve_picker.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/plot_pick.h"
#include "documents/document_request.h"
#include "documents/document_table.h"
#include "support/frame_windows.h"
#include "support/messages.h"
#include "documents/string_ids.h"

inline namespace kv_curveedit {

namespace {

// One past the last document number, so the line "New document" cannot be mistaken for an open
// document.
constexpr int kNewDocument = kMaxDocuments + 1;

struct MoveLayout {
  SIZE outer;  // the dialog's opening size, its least
  int client_width;
  int list_width;  // the document list's opening width
};
// Measured once in Open and read by WM_SIZE and WM_SIZING, which work out sizes from the opening
// state and not from the previous step.
MoveLayout layout;

bool HasWindow(int n) { return g_DocumentWindows[n] != nullptr && IsWindow(g_DocumentWindows[n]); }

void Open(HWND dialog) {
  const int active = g_ActiveDocument;
  const PlotDocument &doc = *kv_Document(active);
  kv_FillCurveListBox(active, dialog, IDC_CURVE_LIST, 1);
  HWND list = GetDlgItem(dialog, IDC_DOCUMENT_LIST);
  int open = 0;
  for (int n = 1; n <= kMaxDocuments; ++n) {
    const PlotDocument *other = kv_Document(n);
    if (other == nullptr || !HasWindow(n)) continue;
    // Counts every open document, the active one and those of another kind included, because it
    // decides whether a slot is left for a new one. Only the others of the same kind get a line.
    ++open;
    if (n == active || other->DocumentKind != doc.DocumentKind) continue;
    const LRESULT line = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(other->FileTitle));
    SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(line), n);
  }
  if (open < kMaxDocuments) {
    const LRESULT line = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("New document"));
    SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(line), kNewDocument);
    // With just the active document open, "New document" is the only line, so it is chosen
    // beforehand and the list is disabled.
    if (open <= 1) {
      SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
      EnableWindow(list, FALSE);
    }
  }
  // No curve is selected yet; IDC_CURVE_LIST enables the button as soon as one is.
  EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
  CheckRadioButton(dialog, IDC_MOVE_COPY, IDC_MOVE_MOVE, IDC_MOVE_COPY);
  kv_BeginPlotPick(dialog, 1, 0, 0);
  RECT outer{}, client{}, box{};
  GetWindowRect(dialog, &outer);
  GetClientRect(dialog, &client);
  GetWindowRect(list, &box);
  // The client area starts at 0, so its right edge is its width.
  layout = {{outer.right - outer.left, outer.bottom - outer.top}, client.right, box.right - box.left};
}

// The chosen destination: an open document, or a new one made now; 0 when there is none.
int Destination(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_DOCUMENT_LIST);
  const LRESULT line = SendMessageA(list, LB_GETCURSEL, 0, 0);
  // No line is chosen, which Accept treats like a cancelled dialog.
  if (line == LB_ERR) return 0;
  const int chosen = static_cast<int>(SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(line), 0));
  // The item data of an open document is its number, and nothing needs to be made for it.
  if (chosen <= kMaxDocuments) return chosen;
  const int source = g_ActiveDocument;
  const int n = kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0);
  // Only a result of 0 brings up the message; a negative one ends the attempt silently.
  if (n == 0) kv_ShowStringMessage(dialog, kStrTooManyDocuments);
  if (n <= 0) return 0;
  if (!HasWindow(n) && g_CreateDocumentWindowRoutine != nullptr) g_CreateDocumentWindowRoutine(n);
  // Making the window may activate the new document, but Accept still reads the source from
  // g_ActiveDocument. The number is put back first, then the source's window is brought to the
  // front again.
  g_ActiveDocument = source;
  if (HasWindow(source))
    SendMessageA(g_MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(g_DocumentWindows[source]), 0);
  return n;
}

void Accept(HWND dialog) {
  // The selection goes into the document's own list, because kv_MoveCurves takes the curves from
  // there and not from an argument.
  PickedCurveList &picked = kv_Document(g_ActiveDocument)->PickedCurves;
  int lines[kMaxCurves];
  const LRESULT count =
      SendDlgItemMessageA(dialog, IDC_CURVE_LIST, LB_GETSELITEMS, kMaxCurves, reinterpret_cast<LPARAM>(lines));
  picked.Count = count == LB_ERR ? 0 : static_cast<int32_t>(count);
  for (int k = 0; k < picked.Count; ++k)
    picked.Curves[k + 1] =
        static_cast<int32_t>(SendDlgItemMessageA(dialog, IDC_CURVE_LIST, LB_GETITEMDATA, lines[k], 0));
  if (picked.Count <= 0) return (void)EndDialog(dialog, 0);
  // Asked for only once curves are known to be picked, so an empty selection does not leave a new
  // document behind.
  const int destination = Destination(dialog);
  if (destination <= 0) return (void)EndDialog(dialog, 0);
  const int move = IsDlgButtonChecked(dialog, IDC_MOVE_MOVE) == BST_CHECKED ? 1 : 0;
  EndDialog(dialog, kv_MoveCurves(g_ActiveDocument, destination, move));
}

}  // namespace

INT_PTR CALLBACK kv_MoveCurvesDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: Open(dialog); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_CURVE_LIST:
          if (HIWORD(wparam) == LBN_SELCHANGE)
            EnableWindow(GetDlgItem(dialog, IDOK),
                         SendDlgItemMessageA(dialog, IDC_CURVE_LIST, LB_GETSELCOUNT, 0, 0) > 0);
          return TRUE;
        case kPlotPickLeftPress: kv_SelectCurveInList(dialog, IDC_CURVE_LIST, 1); return TRUE;
        case IDOK: Accept(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    case WM_SIZE: {
      // The document list takes up all the width gained: opened at 200 in a client area of 400, it
      // becomes 260 when the area is 460 wide. It never gets narrower than at the start.
      const int width = layout.list_width + std::max(LOWORD(lparam) - layout.client_width, 0);
      HWND list = GetDlgItem(dialog, IDC_DOCUMENT_LIST);
      RECT box{};
      GetWindowRect(list, &box);
      // Position and order are left alone by the flags, so the zeros and the null have no effect.
      SetWindowPos(list, nullptr, 0, 0, width, box.bottom - box.top, SWP_NOMOVE | SWP_NOZORDER);
      return TRUE;
    }
    case WM_SIZING:
      // A dialog procedure returns only whether it handled the message; the result proper has to
      // be stored in DWLP_MSGRESULT. The opening size is the lower limit, and there is no upper
      // one.
      SetWindowLongPtrA(
          dialog, DWLP_MSGRESULT,
          kv_KeepSizeWithin(wparam, *reinterpret_cast<RECT *>(lparam), layout.outer, {INT32_MAX, INT32_MAX}));
      return TRUE;
    case WM_DRAWITEM:
      if (wparam != IDC_CURVE_LIST) return FALSE;
      kv_DrawCurveListLine(*reinterpret_cast<const DRAWITEMSTRUCT *>(lparam), g_ActiveDocument);
      return TRUE;
    case WM_DESTROY: kv_EndPlotPick(dialog); return FALSE;
    default: return FALSE;
  }
}

}  // namespace kv_curveedit
