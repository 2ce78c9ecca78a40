/*
 * Turns pointer moves, presses, releases and double-clicks in a document window into actions on
 * what was last drawn there, using the boxes stored in the document. The steps share the state
 * from kv_Mouse: a move shows a corner handle that the next press uses to resize, and a press
 * starts a pan whose arrow the moves draw and the release carries out. Each press or double-click
 * tests its targets in a fixed order and the first that takes it wins. A result of true ends the
 * message, while false sends it on to default processing.
 */
#include "frame/document_window_mouse.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "commands/active_document.h"
#include "documents/document_table.h"
#include "support/command_ids.h"
#include "framebase/configuration.h"
#include "menucommands/context_commands.h"
#include "menucommands/context_menus.h"
#include "menucommands/help_contexts.h"
#include "menucommands/plot_hits.h"
#include "menucommands/text_commands.h"
#include "labeldialogs/point_labels_dialog.h"
#include "notedialogs/note_dialog.h"
#include "mouse/label_popup.h"
#include "annotations/note_position.h"
#include "mouse/drag_rect.h"
#include "mouse/label_drag.h"
#include "mouse/mouse_state.h"
#include "mouse/pan.h"
#include "mouse/plot_resize.h"
#include "mouse/pointer_readout.h"
#include "pictures/placed_pictures.h"
#include "preferences/preference_values.h"
#include "support/document_refresh.h"
#include "framebase/frame_state.h"
#include "support/help.h"
#include "support/launch.h"
#include "support/menu_state.h"
#include "support/preferences.h"
#include "support/status_bar.h"
#include "text/note_chain.h"
#include "undo/undo.h"
#include "documents/scale_type_names.h"

inline namespace kv_frame {

namespace {

// Distances below 4 pixels count as near, so an edge at 100 is reached from 97 to 103.
constexpr int kHandleReach = 4;

int DocumentOf(HWND window) { return static_cast<int>(GetWindowLongA(window, 0)); }

// Where the pointer was when the message being handled was sent: under load the pointer may be far on by now.
POINT Pointer(HWND window) {
  const DWORD at = GetMessagePos();
  // The position packs two signed words in screen coordinates. Without the casts to short, a
  // monitor left of or above the primary one would give large positive values: 0xFFF6 must become
  // -10.
  POINT p{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  ScreenToClient(window, &p);
  return p;
}

// Bit 4 of LegendFlags rules the legend out, and so does an empty box, which leaves nothing to
// hit.
bool LegendShown(const PlotDocument &doc) {
  return (doc.LegendFlags & 4) == 0 && doc.Drawn.LegendBox.right > doc.Drawn.LegendBox.left;
}

// Whether the legend is what the pointer is over: a note drawn over the legend takes the pointer where it lies.
bool LegendUnder(const PlotDocument &doc, POINT p) {
  return LegendShown(doc) && kv_InRect(doc.Drawn.LegendBox, p) && kv_ShownNoteAt(doc, p, false) == 0;
}

// The inverting square of a corner handle.
void DrawHandle(HWND window, POINT at) {
  HDC dc = GetDC(window);
  SetROP2(dc, R2_NOT);
  HGDIOBJ brush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  // Rectangle leaves out the right and bottom edges, so a corner at 100 is covered from 97 to 103,
  // the same pixels that Near accepts. Drawing a second time at the same point inverts them back
  // and removes the handle.
  Rectangle(dc, at.x - 3, at.y - 3, at.x + 4, at.y + 4);
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  SetROP2(dc, R2_COPYPEN);
  ReleaseDC(window, dc);
}

bool Near(double a, LONG b) { return std::abs(b - a) < kHandleReach; }

// Shows, keeps or removes the corner handle of the plot area; true when a new one was drawn.
bool CornerHandles(HWND window, const PlotDocument &doc, POINT p) {
  // CornerHandle is 0 with no handle shown and 1 to 4 for the corners (x0, y0), (x1, y0), (x0, y1)
  // and (x1, y1). A negative value is set back to 0 by the next move without drawing, so no square
  // is inverted by mistake.
  MouseState &mouse = kv_Mouse();
  if (!(kv_HoldsCurves(doc.DocumentKind) || doc.Settled.View3D == 0)) return false;
  const double x0 = doc.Drawn.PlotRect[0], y0 = doc.Drawn.PlotRect[1], x1 = doc.Drawn.PlotRect[2],
               y1 = doc.Drawn.PlotRect[3];
  if (mouse.CornerHandle == 0) {
    int corner = 0;
    if (Near(x0, p.x) && Near(y0, p.y))
      corner = 1;
    else if (Near(x0, p.x) && Near(y1, p.y))
      corner = 3;
    else if (Near(x1, p.x) && Near(y0, p.y))
      corner = 2;
    else if (Near(x1, p.x) && Near(y1, p.y))
      corner = 4;
    if (corner == 0) return false;
    mouse.CornerHandle = corner;
    mouse.CornerHandlePoint = {static_cast<LONG>(corner == 1 || corner == 3 ? x0 : x1),
                               static_cast<LONG>(corner == 1 || corner == 2 ? y0 : y1)};
    DrawHandle(window, mouse.CornerHandlePoint);
    return true;
  }
  if (mouse.CornerHandle < 0) {
    mouse.CornerHandle = 0;
    return false;
  }
  // Near a corner the handle stays as it is; away from them it is inverted once more at its stored
  // point, not at the pointer.
  if ((Near(x0, p.x) || Near(x1, p.x)) && (Near(y0, p.y) || Near(y1, p.y))) return false;
  DrawHandle(window, mouse.CornerHandlePoint);
  mouse.CornerHandle = 0;
  return false;
}

// The arrow is drawn by inversion, so the old one must be drawn again before PanEnd changes, as
// kv_DrawPanArrow takes its ends from the shared state. On the first move there is no old arrow.
// Shift or the preference restricts the direction.
void PanArrow(HWND window, int n, POINT p) {
  MouseState &mouse = kv_Mouse();
  if (mouse.PanDocument == 0) return;
  if (mouse.PanDocument != n) {
    kv_ErasePanArrow();
    return;
  }
  HDC dc = GetDC(window);
  SetROP2(dc, R2_NOT);
  if (mouse.PanArrowShown != 0) kv_DrawPanArrow(dc);
  mouse.PanArrowShown = 1;
  const bool constrained = (GetKeyState(VK_SHIFT) & 0x8000) != 0 || g_Preferences.PanningRestricted != 0;
  mouse.PanEnd = kv_PanEndPoint(mouse.PanStart, p, constrained);
  kv_DrawPanArrow(dc);
  SetROP2(dc, R2_COPYPEN);
  ReleaseDC(window, dc);
}

// A change made with the mouse: the document is changed, the menus and the picture follow.
void Changed(int n) {
  kv_Document(n)->Changed = 1;
  if (g_AllowUndo != 0) kv_UpdateMenus();
  kv_RefreshDocument(n);
}

void Help(int context) {
  g_HelpMode = 0;
  kv_ShowCommandHelp(g_FrameWindow, context);
}

// A press on a point label: help, or a drag of the label; true when the press ends there.
bool LabelPressed(HWND window, int n, const PlotDocument &doc, POINT p) {
  // The count is limited to the capacity of the label data. Labels are numbered from 1, but their
  // drawn boxes are looked up from 0.
  const int labels = doc.LabelData != nullptr ? std::min(doc.NumPointLabels, doc.PointLabelCapacity) : 0;
  for (int i = 1; i <= labels; ++i) {
    if (!kv_InRect(kv_DrawnLabelBox(doc, i - 1), p)) continue;
    // Stays set even when the drag comes to nothing, so that a press on a label cannot go on to
    // start a zoom or a pan.
    kv_Mouse().ClickConsumed = 1;
    if (g_HelpMode != 0) {
      Help(17158);
      return true;
    }
    if (kv_DragPointLabel(window, n, i, p)) return true;
  }
  return false;
}

// A press on a note drawn on the plot: help, or a drag of the note; true when the press ends there.
bool NotePressed(HWND window, int n, const PlotDocument &doc, POINT p) {
  bool ended = false;
  // The walk over the notes cannot be stopped from here, so ended makes the remaining calls do
  // nothing. Only notes with text that are neither buttons nor hidden respond. If a drag has no
  // result, a note lying underneath may still take the press.
  kv_ForEachNote(*kv_Document(n), [&](NoteRecord &note, uint32_t handle) {
    const RECT old = kv_DrawnNoteBox(doc, handle);
    if (ended || (note.Flags & (kNoteHasText | kNoteButton | kNoteHidden)) != kNoteHasText || !kv_InRect(old, p))
      return;
    kv_Mouse().ClickConsumed = 1;
    if (g_HelpMode != 0) {
      Help(17154);
      ended = true;
      return;
    }
    RECT moved = old;
    if (!kv_TrackDragRect(window, p, moved)) return;
    if (g_AllowUndo != 0) {
      // The undo state has to be saved before the note moves, or undoing would bring back the new
      // position.
      kv_UndoSaveState(n, kUndoNotes, "Move note");
      kv_UpdateMenus();
    }
    kv_PositionNoteWindow(n, note, moved);
    kv_Document(n)->Changed = 1;
    kv_RefreshDocument(n);
    ended = true;
  });
  return ended;
}

// A press on a placed picture: a drag of its rectangle; the press ends there whether the picture moved or not.
bool PicturePressed(HWND window, int n, const PlotDocument &doc, POINT p) {
  const int k = kv_PlacedPictureAt(doc, p);
  if (k == 0) return false;
  kv_Mouse().ClickConsumed = 1;
  RECT moved = doc.Settled.PlacedImages[k].ScreenRect;
  if (kv_TrackDragRect(window, p, moved)) {
    if (g_AllowUndo != 0) kv_UndoSaveState(n, 1, "Move image");
    PlacedImage &entry = kv_Document(n)->Settled.PlacedImages[k];
    entry.ScreenRect = moved;
    HDC screen = GetDC(window);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(window, screen);
    // The anchor is worked out again from the new screen rectangle and the screen's resolution, so
    // both must be set before the redraw.
    kv_UpdateImageAnchor(*kv_Document(n), pixelsPerInch, entry);
    Changed(n);
  }
  return true;
}

// A double-click on the legend: the legend dialog of the kind, an XY document's opened at the curve clicked.
void LegendDoubleClick(HWND window, const PlotDocument &doc, POINT p) {
  if (doc.DocumentKind == kKindXY) {
    ContextTarget &target = kv_ContextTarget();
    target.ContextCurve = kv_LegendCurveAt(doc, p);
    kv_LegendCommand(window, target.ContextCurve);
    // The curve is the target only while the dialog runs; clearing it keeps a later command from
    // picking up a stale curve.
    target.ContextCurve = 0;
  } else if (doc.DocumentKind == kKindOneD || kv_KindTraits(doc.DocumentKind).dataSets) {
    kv_LegendCommand(window, 0);
  }
}

// A double-click on a note: the note dialog at that note.
void EditNote(HWND window, uint32_t handle) {
  const NoteRecord *note = kv_NoteAt(handle);
  if (note == nullptr) return;
  // The number is copied while the note's memory is still locked. The unlock pairs with the lock
  // taken by kv_NoteAt, and the pointer must not be used after it.
  const int number = note->Number;
  GlobalUnlock(kv_HandleFrom<HGLOBAL>(handle));
  kv_OpenNoteDialog(g_ActiveDocument, window, number);
}

}  // namespace

bool kv_DocumentMouseMove(HWND window) {
  HWND front = GetForegroundWindow();
  // Moves count only while the frame, or a window directly belonging to it, is in the foreground,
  // so passing over the plot from another program changes nothing.
  if (front == nullptr || (front != g_FrameWindow && GetParent(front) != g_FrameWindow)) return false;
  if (kv_Mouse().Tracking != 0) return false;
  const int n = DocumentOf(window);
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || doc->ExtentsState == 0) return false;
  const POINT p = Pointer(window);
  if (doc->NumCurves < 1) {
    kv_ShowStatusString(0);
    PanArrow(window, n, p);
    return true;
  }
  bool link = false;
  const int id = kv_PointerStatus(n, p, link);
  if (link) SetCursor(LoadCursorA(nullptr, IDC_HAND));
  // Over a link the handles are not looked at. When a new handle has just been drawn, the status
  // text, the pan arrow and the label pop-ups wait for the next move.
  if (!link && CornerHandles(window, *doc, p)) return false;
  kv_ShowStatusString(static_cast<UINT>(id));
  PanArrow(window, n, p);
  kv_TrackLabelPopups(window, n, p);
  return true;
}

// The order of the tests decides who gets a press where things overlap: links, corner handle,
// legend, point labels, then in help mode the layout areas, then notes and pictures, and last the
// click zoom or a pan.
bool kv_DocumentLeftDown(HWND window) {
  MouseState &mouse = kv_Mouse();
  if (mouse.Tracking != 0) return false;
  const int n = DocumentOf(window);
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return false;
  g_ActiveDocument = n;
  const POINT p = Pointer(window);
  mouse.ClickConsumed = 0;
  const bool data = doc->NumCurves >= 1;
  if (data)
    for (int k = 1; k <= std::min(doc->Drawn.LinkCount, kMaxLinkTargets); ++k)
      if (kv_InRect(doc->Drawn.LinkTargets[k].Rect, p)) {
        kv_Launch(doc->Drawn.LinkTargets[k].Target,
                  strnlen(doc->Drawn.LinkTargets[k].Target, sizeof doc->Drawn.LinkTargets[k].Target));
        return true;
      }
  if (data && mouse.CornerHandle > 0) {
    // The press belongs to the resize whether or not it changed the plot: it starts no pan after it.
    if (kv_DragResizePlot(n) != 0) Changed(n);
    return true;
  }
  const int kind = doc->DocumentKind;
  // A contour map's legend is not dragged, so a press there goes on to the tests below.
  if (data && LegendUnder(*doc, p) && !kv_KindTraits(kind).contourMap) {
    mouse.ClickConsumed = 1;
    if (g_HelpMode != 0) {
      Help(17153);
      return true;
    }
    RECT box = doc->Drawn.LegendBox;
    if (kv_TrackDragRect(window, p, box)) {
      if (g_AllowUndo != 0) kv_UndoSaveState(n, 1, "Move legend");
      kv_DeviceToLegendPos(n, box);
      Changed(n);
    }
    // The press ends here even if the box was not moved, so that it cannot begin a pan under the
    // legend.
    return true;
  }
  if (data && LabelPressed(window, n, *doc, p)) return true;
  if (data && g_HelpMode != 0) {
    for (int k = 1; k <= 15; ++k)
      if (kv_InRect(doc->Drawn.LayoutRect[k], p)) {
        Help(17156);
        return true;
      }
  }
  if (data && NotePressed(window, n, *doc, p)) return true;
  if (data && g_HelpMode == 0 && PicturePressed(window, n, *doc, p)) return true;
  mouse.PanDocument = 0;
  if (!IsWindowEnabled(window) || !kv_InRect(doc->Drawn.PlotArea, p) || mouse.ClickConsumed != 0) return false;
  if (g_Preferences.ClickZoom != 0) {
    // Zooming starts from the screen position of the cursor. The command is posted, not sent, so
    // it runs after this press has been handled.
    GetCursorPos(&mouse.ZoomStartPoint);
    PostMessageA(g_FrameWindow, WM_COMMAND, IDM_CLICKZOOM, 0);
    return true;
  }
  // Panning applies to XY plots and to surfaces seen flat; polar and triangle scales are left out.
  const bool pans = kind == kKindXY || (kv_KindTraits(kind).zSurface && doc->Settled.View3D == 0);
  if (!data || !pans || doc->ScaleType == kPolarScale || doc->ScaleType == kTriangleScale) return false;
  kv_StartPan(n, p);
  return true;
}

// Returns false on every path, so default processing also sees the release.
bool kv_DocumentLeftUp(HWND window) {
  MouseState &mouse = kv_Mouse();
  const int n = DocumentOf(window);

  g_ActiveDocument = n;
  if (mouse.PanDocument != n) {
    kv_ErasePanArrow();
    return false;
  }
  if (mouse.PanArrowShown != 0) {
    const int dx = mouse.PanEnd.x - mouse.PanStart.x, dy = mouse.PanEnd.y - mouse.PanStart.y;
    // A drag shorter than 10 pixels in both directions counts as a click: 9 across and 9 down does
    // nothing, while 10 across and 0 down pans.
    if (std::abs(dx) < 10 && std::abs(dy) < 10) {
      kv_ErasePanArrow();
      return false;
    }
    if (kv_PanByDrag(n)) {
      mouse.PanArrowShown = 0;  // the drawing that follows removes it
      kv_RefreshDocument(n);
    } else {
      kv_ErasePanArrow();
    }
  }
  mouse.PanDocument = 0;
  mouse.PanArrowShown = 0;
  return false;
}

bool kv_DocumentDoubleClick(HWND window) {
  if (kv_Mouse().Tracking != 0) return false;
  const int n = DocumentOf(window);
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return false;
  g_ActiveDocument = n;
  // The first press of the double-click may have started a pan, whose arrow must not stay on the
  // plot.
  kv_ErasePanArrow();
  const POINT p = Pointer(window);
  // Everything but the pictures answers only in a document with data and outside help mode.
  const bool editable = doc->NumCurves >= 1 && g_HelpMode == 0;
  if (editable && LegendUnder(*doc, p)) {
    LegendDoubleClick(window, *doc, p);
    return true;
  }
  if (const uint32_t note = editable ? kv_ShownNoteAt(*doc, p, false) : 0; note != 0) {
    EditNote(window, note);
    return true;
  }
  if (const int picture = kv_PlacedPictureAt(*doc, p); picture != 0) {
    // Stored before the command is posted, because the frame handles the command later and needs
    // to know which picture was meant.
    kv_ContextTarget().ContextImage = picture;
    PostMessageA(g_FrameWindow, WM_COMMAND, kPictureEdit, 0);
    return true;
  }
  if (!editable) return false;
  for (int k = 1; k <= 15; ++k)
    if (kv_InRect(doc->Drawn.LayoutRect[k], p)) {
      kv_TitlesCommand(window, k);
      return true;
    }
  if (const int label = kv_PointLabelAt(*doc, p); label != 0) {
    if (kv_OpenPointLabelsDialog(window, n, label) > 0) Changed(n);
    return true;
  }
  for (int k = 1; k <= std::min(doc->NumAxisTextLabels, kMaxAxisTextLabels); ++k)
    if (kv_InRect(doc->Drawn.AxisLabelHitRects[k], p)) {
      kv_AxisLabelsCommand(window, k);
      return true;
    }
  return false;
}

}  // namespace kv_frame
