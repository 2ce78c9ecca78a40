/*
 * Runs a modal dialog in which clicks on the plot mark triangles and a button removes the marked
 * ones. Init sizes the selection and starts the plot pick, which sends each press to the dialog
 * procedure as a command; Click then flips one flag, and Delete hands the flags to
 * kv_RemoveTriangles. The selection is a single file-level object, reset when the dialog opens and
 * again when it is destroyed.
 */
#include "meshedit/delete_triangles.h"

#include <new>
#include <vector>

#include "axes/scale_transforms.h"
#include "commands/active_document.h"
#include "contour/z_at_point.h"
#include "dialogs/plot_pick.h"
#include "documents/document_table.h"
#include "scattered/mesh_edit.h"
#include "support/program_setup.h"
#include "support/preferences.h"
#include "undo/undo.h"

inline namespace kv_meshedit {

namespace {

// The selection while the dialog is open: one flag per triangle, their count and the document picked in.
struct Selection {
  std::vector<int> flags;
  // Follows the flags click by click and decides whether the button is enabled and whether a
  // repaint is needed.
  int count = 0;
  int document = 0;
};
Selection g_Selection;

// Null for a number outside 1..kMaxDocuments, which includes the 0 of a reset selection.
HWND DocumentWindow() {
  const int n = g_Selection.document;
  return n >= 1 && n <= kMaxDocuments ? g_DocumentWindows[n] : nullptr;
}

// Inverts triangle m (from 1) on the document window; drawing it twice restores the screen.
void Invert(int m) {
  const PlotDocument *doc = kv_Document(g_Selection.document);
  HWND window = DocumentWindow();
  if (doc == nullptr || window == nullptr || m < 1 || m > doc->NumTriangles) return;
  POINT corner[3];
  for (int c = 0; c < 3; ++c) {
    // Node numbers count from 1, and all three are checked before any drawing, so a bad one leaves
    // the screen untouched.
    const int node = doc->TriangleData[m - 1].Node[c];
    if (node < 1 || node > doc->NumNodes) return;
    const double *p = doc->PointData + static_cast<size_t>(node - 1) * 3;
    corner[c] = POINT{kv_DataToPlotX(*doc, p[0]), kv_DataToPlotY(*doc, 1, p[1])};
  }
  HDC dc = GetDC(window);
  // R2_NOT ignores the colours, but the brush must be a solid one for the inside to be inverted
  // too.
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  SelectObject(dc, GetStockObject(WHITE_PEN));
  SetROP2(dc, R2_NOT);
  Polygon(dc, corner, 3);
  SetROP2(dc, R2_COPYPEN);
  ReleaseDC(window, dc);
}

void Repaint() {
  HWND window = DocumentWindow();
  if (window == nullptr) return;
  InvalidateRect(window, nullptr, TRUE);
  // Paints at once; a paint left for later would wipe out triangles inverted after this call.
  UpdateWindow(window);
}

// Turns the client point into data coordinates and looks up the triangle there; a miss only beeps.
void Click(HWND dialog, LPARAM lparam) {
  const int n = g_Selection.document;
  const double x = kv_PlotToDataX(n, static_cast<short>(LOWORD(lparam)));
  const double y = kv_PlotToDataY(n, 1, static_cast<short>(HIWORD(lparam)));
  const int m = kv_FindTriangleAt(n, x, y);
  if (m < 1 || m > static_cast<int>(g_Selection.flags.size())) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  Invert(m);
  int &flag = g_Selection.flags[static_cast<size_t>(m - 1)];
  // Three clicks on one triangle give 1, 0, 1 and leave the count at 1.
  flag = 1 - flag;
  g_Selection.count += flag == 1 ? 1 : -1;
  if (g_Selection.count < 1) g_Selection.count = 0;
  EnableWindow(GetDlgItem(dialog, kDeleteTrianglesButton), g_Selection.count > 0);
}

// Adds up the flags afresh and returns the sum, which becomes the result of the dialog. The undo
// state is saved first, while the triangles are still there.
int Delete() {
  int selected = 0;
  for (int flag : g_Selection.flags) selected += flag;
  if (selected > 0) {
    if (g_AllowUndo != 0) kv_UndoSaveState(g_Selection.document, kUndoDataChange, "Delete Triangles");
    kv_RemoveTriangles(g_Selection.document, selected, g_Selection.flags.data());
  }
  return selected;
}

BOOL Init(HWND dialog) {
  g_Selection = Selection{};
  g_Selection.document = g_ActiveDocument;
  const PlotDocument *doc = kv_Document(g_ActiveDocument);
  try {
    g_Selection.flags.assign(doc != nullptr && doc->NumTriangles > 0 ? static_cast<size_t>(doc->NumTriangles) : 0, 0);
  } catch (const std::bad_alloc &) {
    // Without room for the flags the dialog ends with 0 before a pick is started.
    EndDialog(dialog, 0);
    return TRUE;
  }
  EnableWindow(GetDlgItem(dialog, kDeleteTrianglesButton), FALSE);
  kv_BeginPlotPick(dialog, 0, 0, 1);
  return TRUE;
}

}  // namespace

int kv_OpenDeleteTriangles(HWND owner) {
  return static_cast<int>(DialogBoxParamA(kv_Setup().Instance, "DELETETRI", owner, kv_DeleteTrianglesDlgProc, 0));
}

INT_PTR CALLBACK kv_DeleteTrianglesDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: return Init(dialog);
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE && g_Selection.count > 0) {
        // The repaint clears old inversions first; inverting a triangle that is still inverted
        // would make it look deselected.
        Repaint();
        for (size_t m = 0; m < g_Selection.flags.size(); ++m)
          if (g_Selection.flags[m] != 0) Invert(static_cast<int>(m) + 1);
      }
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case kPlotPickLeftPress: Click(dialog, lparam); return TRUE;
        case IDCANCEL:
          if (g_Selection.count > 0) Repaint();
          EndDialog(dialog, 0);
          return TRUE;
        case kDeleteTrianglesButton: EndDialog(dialog, Delete()); return TRUE;
        default: return FALSE;
      }
    // Closing takes the path of Cancel, so the marks are wiped from the plot as well.
    case WM_CLOSE: PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); return TRUE;
    case WM_DESTROY:
      kv_EndPlotPick(dialog);
      g_Selection = Selection{};
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace kv_meshedit
