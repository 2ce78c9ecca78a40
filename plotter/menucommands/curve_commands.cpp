/*
 * Dispatches the frame's commands on curves and triangle meshes to the code that carries them out,
 * acting on g_ActiveDocument. The helpers add what surrounds an edit: checking that it applies,
 * marking the document changed where needed, updating the menus and redrawing. Moving a curve up
 * or down also depends on the curve that the last legend right click stored in the context target.
 */
#include "menucommands/curve_commands.h"

#include "commands/active_document.h"
#include "curveedit/erase_curves.h"
#include "curveedit/move_curves.h"
#include "curveedit/reorder_curves.h"
#include "documents/document_table.h"
#include "support/command_ids.h"
#include "menucommands/context_menus.h"
#include "menucommands/copy_dimensions_dialog.h"
#include "meshedit/delete_triangles.h"
#include "meshedit/thin_triangles.h"
#include "support/document_refresh.h"
#include "support/program_setup.h"
#include "support/menu_state.h"
#include "support/preferences.h"

inline namespace kv_menucommands {

namespace {

// Move/Copy Curves: a source left without curves closes without a save prompt.
void MoveCurves(HWND frame) {
  if (kv_Document(g_ActiveDocument) == nullptr) return;
  if (DialogBoxParamA(kv_Setup().Instance, "MOVECURVES", frame, kv_MoveCurvesDlgProc, g_ActiveDocument) == 0) return;
  // Looked up again because the dialog may have changed the documents in the meantime.
  PlotDocument *source = kv_Document(g_ActiveDocument);
  if (source == nullptr || source->NumCurves > 0) return;
  source->Changed = 0;
  SendMessageA(g_DocumentWindows[g_ActiveDocument], WM_CLOSE, 0, 0);
}

void MoveContextCurve(int delta) {
  // delta is -1 for up and 1 for down. Without a curve under the last legend click, or when the
  // reordering reports 0 or less, nothing is redrawn.
  if (kv_ContextTarget().ContextCurve == 0 ||
      kv_ReorderCurves(g_ActiveDocument, kv_ContextTarget().ContextCurve, delta) <= 0)
    return;
  if (g_AllowUndo != 0) kv_UpdateMenus();
  kv_RefreshDocument(g_ActiveDocument);
}

// Delete Triangles and Delete Thin Triangles work on the mesh of a scattered-point document with curves.
void DeleteTriangles(HWND frame, int id) {
  const PlotDocument *doc = kv_Document(g_ActiveDocument);
  const bool mesh = doc != nullptr && doc->DocumentKind == kKindScattered && doc->NumCurves >= 1;
  // Deleting chosen triangles is refused in the 3D view, while deleting thin ones is allowed
  // there.
  if (!mesh || (id == IDM_DELETETRIANGLES && doc->Settled.View3D != 0)) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  const int deleted = id == IDM_DELETETRIANGLES ? kv_OpenDeleteTriangles(g_ActiveDocument, frame)
                                                : kv_DeleteThinTriangles(g_ActiveDocument);
  // With no triangle deleted, the document is neither marked as changed nor redrawn.
  if (deleted == 0) return;
  PlotDocument *changed = kv_Document(g_ActiveDocument);
  changed->Changed = 1;
  changed->MeshEdited = 1;
  if (g_AllowUndo != 0) kv_UpdateMenus();
  kv_RefreshDocument(g_ActiveDocument);
}

}  // namespace

// True means that the id belongs here, even if the command was refused or cancelled; false leaves
// the id to the caller.
bool kv_CurveCommand(HWND frame, int id) {
  switch (id) {
    case IDM_COPYDIMS: kv_CopyDimensionsCommand(frame); return true;
    case IDM_ERASECURVE: kv_EraseCurves(g_ActiveDocument, frame); return true;
    case IDM_MOVECURVES: MoveCurves(frame); return true;
    case IDM_HIDECURVES: kv_OpenHideCurves(g_ActiveDocument); return true;
    case IDM_CURVEUP: MoveContextCurve(-1); return true;
    case IDM_CURVEDOWN: MoveContextCurve(1); return true;
    case IDM_NUMBERTRIANGLES:
      // Switches between 0 and 1, which relies on the field holding no other value.
      if (PlotDocument *doc = kv_Document(g_ActiveDocument)) doc->NumberTriangles = 1 - doc->NumberTriangles;
      kv_UpdateMenus();
      kv_RefreshDocument(g_ActiveDocument);
      return true;
    case IDM_DELETETRIANGLES:
    case IDM_DELETETHIN: DeleteTriangles(frame, id); return true;
    default: return false;
  }
}

}  // namespace kv_menucommands
