/*
 * Brings the frame's menus in line with the active document. kv_UpdateFrameMenus attaches the menu
 * bar for the document's kind, indexes its items, sets their marks, states and texts, and then
 * updates the undo items and tool buttons before redrawing the bar. The index describes a single
 * menu, so it must be rebuilt after the bar is attached and before Enable, Check or SetCurrentText
 * runs. kv_FollowDocumentMenuBar only exchanges the bar.
 */
#include "menucommands/menu_update.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <unordered_map>

#include "commands/active_document.h"
#include "support/command_mode.h"
#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "support/command_ids.h"
#include "toolbar/toolbar.h"
#include "framebase/frame_state.h"
#include "support/program_setup.h"
#include "support/frame_windows.h"
#include "support/messages.h"
#include "support/status_bar.h"
#include "support/window_calls.h"
#include "undo/undo.h"
#include "documents/scale_type_names.h"

inline namespace kv_menucommands {

namespace {

// kv_ForgetFrameMenus clears this again, so the next update writes the title texts into whatever
// menus are there then.
bool menu_texts_set = false;

// Where each command item of the current menu lies, found in one walk per update instead of one per item: the
// first item with the id in depth-first order, as a lookup by command finds it. An id missing here is looked up by
// command.
struct ItemPlace {
  HMENU menu;
  UINT position;
};
std::unordered_map<UINT, ItemPlace> item_places;

void IndexItems(HMENU menu, int depth) {
  const int count = GetMenuItemCount(menu);
  // An invalid menu has a count of -1 and is passed over; the depth limit ends the recursion if
  // menus are nested too deeply.
  for (int i = 0; i < count && depth <= 32; ++i) {
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &item)) continue;
    // An item that opens a submenu is searched but not indexed itself; only the commands inside it
    // are.
    if (item.hSubMenu != nullptr) {
      IndexItems(item.hSubMenu, depth + 1);
    } else if (!(item.fType & MFT_SEPARATOR)) {
      // emplace leaves an existing entry alone, which is what makes the first item with an id win.
      item_places.emplace(item.wID, ItemPlace{menu, static_cast<UINT>(i)});
    }
  }
}

void IndexCurrentMenu() {
  item_places.clear();
  IndexItems(kv_FrameMenus().CurrentMenu, 0);
}

// The menu and the item argument with its MF_BYPOSITION or MF_BYCOMMAND flag for an item of the current menu.
HMENU Place(UINT id, UINT &item, UINT &by) {
  const auto found = item_places.find(id);
  if (found == item_places.end()) {
    item = id;
    by = MF_BYCOMMAND;
    return kv_FrameMenus().CurrentMenu;
  }
  item = found->second.position;
  by = MF_BYPOSITION;
  return found->second.menu;
}

void Enable(UINT id, bool enabled) {
  UINT item, by;
  const HMENU menu = Place(id, item, by);
  EnableMenuItem(menu, item, by | (enabled ? MF_ENABLED : MF_GRAYED));
}
void Check(UINT id, bool checked) {
  UINT item, by;
  const HMENU menu = Place(id, item, by);
  CheckMenuItem(menu, item, by | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// The mask covers only type and text, so an item keeps its check mark and its enabled or greyed
// state.
void SetText(HMENU menu, UINT id, const char *text, bool by_position = false) {
  MENUITEMINFOA item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_TYPE;
  item.fType = MFT_STRING;
  item.dwTypeData = const_cast<char *>(text);
  SetMenuItemInfoA(menu, id, by_position, &item);
}

// The text of an item of the current menu.
void SetCurrentText(UINT id, const char *text) {
  UINT item, by;
  const HMENU menu = Place(id, item, by);
  SetText(menu, item, text, by == MF_BYPOSITION);
}

// The home-page and About texts carry the program title, in all six menus, once.
void SetTitleTexts() {
  char home[128];
  char about[128];
  std::snprintf(home, sizeof home, "%s &Home Page", g_AppTitle);
  std::snprintf(about, sizeof about, "&About %s...", g_AppTitle);
  // These items are found by command id because the position index covers only the current menu.
  for (HMENU menu : kv_FrameMenus().Menus) {
    if (menu == nullptr) continue;
    SetText(menu, IDM_HOMEPAGE, home);
    SetText(menu, IDM_ABOUT, about);
  }
  menu_texts_set = true;
}

// A null result means the scale has no options; SetItems then shows a general text and greys the
// item.
const char *ScaleOptionsText(int scale) {
  switch (scale) {
    case kTripartiteScale: return "Tripartite Op&tions";
    case kLinearProbabilityScale:
    case kLogProbabilityScale:
    case kProbabilityLinearScale:
    case kProbabilityLogScale:
    case kProbabilityProbabilityScale: return "Probability Scale Op&tions";
    case kGrainSizeScale: return "Grain Size Op&tions";
    case kPolarScale: return "Polar Op&tions";
    case kBarChartScale: return "Bar Chart Op&tions";
    case kTriangleScale: return "Triangle Plot Op&tions";
    default: return nullptr;
  }
}

// All, Zoom In and Zoom Out by the document's kind, scale and zoom state.
void SetZoomItems(const PlotDocument &doc, bool data) {
  const int kind = doc.DocumentKind;
  // The zoom items are left as they are for this kind.
  if (kind == kKindOneD) return;
  if (doc.ScaleType == kTriangleScale || kind == kKindXYZVSets) {
    Enable(IDM_VIEWALL, false);
    Enable(IDM_ZOOMIN, false);
    Enable(IDM_ZOOMOUT, false);
    return;
  }
  if (kv_HoldsZValues(kind)) {
    const bool zoomed = doc.Zoomed != 0;
    // A 3D view offers no zooming in; the other two items only lead back from a zoomed state and
    // need data.
    if (doc.Settled.View3D != 0) {
      Enable(IDM_ZOOMIN, false);
      Enable(IDM_VIEWALL, zoomed && data);
      Enable(IDM_ZOOMOUT, zoomed && data);
      return;
    }
    // True once the visible range on either axis is below a hundred-thousandth of the data range.
    // With x data from 0 to 1000 the bound is 0.01, so a view 0.005 wide reaches the limit.
    const bool limit = (doc.DataXMax - doc.DataXMin) * 0.00001 > doc.Settled.ExtentXHigh - doc.Settled.ExtentXLow ||
                       (doc.Settled.YDataHigh[1] - doc.Settled.YDataLow[1]) * 0.00001 >
                           doc.Settled.ExtentYHigh[1] - doc.Settled.ExtentYLow[1];
    Enable(IDM_VIEWALL, zoomed);
    Enable(IDM_ZOOMOUT, zoomed);
    // Zooming in is refused only when the view is zoomed and also at the limit; an unzoomed view
    // can always start.
    Enable(IDM_ZOOMIN, !zoomed || !limit);
    return;
  }
  Enable(IDM_VIEWALL, doc.Zoomed != 0 && data);
  Enable(IDM_ZOOMIN, data);
  Enable(IDM_ZOOMOUT, doc.ZoomState > 0 && data);
}

void SetItems(PlotDocument &doc, int menu) {
  // A document without curves has nothing to save, print or edit, so most items below depend on
  // this flag.
  const bool data = doc.NumCurves >= 1;
  const int kind = doc.DocumentKind;
  for (UINT id : {IDM_SAVE, IDM_SAVEAS, IDM_PRINT, IDM_COPYPICTURE, IDM_COPYDATA, IDM_ERASECURVE, IDM_TITLES,
                  IDM_LEGEND, IDM_LABELPOINTS, IDM_NOTE, IDM_FONTS, IDM_SYMBOLS, IDM_FILL, IDM_LISTPEAKS,
                  IDM_INTERPOLATE, IDM_SCAN, IDM_BASELINE, IDM_NUMPOINTS})
    Enable(id, data);
  Enable(IDM_DATE, data);
  Check(IDM_DATE, doc.Date > 0);
  Enable(IDM_PRINTCAPTION, data);
  Check(IDM_PRINTCAPTION, doc.Caption != 0);

  const bool mesh = kv_KindTraits(kind).triangulated && data;
  Enable(IDM_NUMBERTRIANGLES, mesh && doc.Settled.View3D == 0);
  // The mark repeats the conditions that enable the item, so a greyed item is not shown checked.
  Check(IDM_NUMBERTRIANGLES, mesh && doc.Settled.View3D == 0 && doc.NumberTriangles != 0);
  Enable(IDM_DELETETRIANGLES, mesh && doc.Settled.View3D == 0);
  Enable(IDM_DELETETHIN, mesh);

  // The sixteen scale ids follow the scale types in order, counted from 1: type 3 checks
  // IDM_SCALE_FIRST + 2.
  for (int s = 1; s <= 16; ++s) Check(IDM_SCALE_FIRST + s - 1, doc.ScaleType == s);
  const char *options = ScaleOptionsText(doc.ScaleType);
  SetCurrentText(IDM_SCALEOPTIONS, options != nullptr ? options : "Scale-specific Op&tions");
  Enable(IDM_SCALEOPTIONS, options != nullptr);
  Check(IDM_SCALEOPTIONS, false);

  if (menu == kMenuXY || menu == kMenuOneD) {
    // This writes to the document, not only to the menu. The axes-only grid is disabled for a
    // grain size scale, so type 0 becomes 1 and the check mark lands on an item that can be
    // chosen.
    if (doc.ScaleType == kGrainSizeScale && doc.GridType == 0) doc.GridType = 1;
    Enable(IDM_GRID_AXESONLY, doc.ScaleType != kGrainSizeScale);
    for (int g = 0; g <= 4; ++g) Check(IDM_GRID_AXESONLY + g, doc.GridType == g);
  }
  Check(IDM_AXESATZERO, doc.AxesAtZero > 0);
  Check(IDM_ARROWHEADS, doc.Arrowheads != 0);
  Enable(IDM_SQUARELOGS, doc.UserSize == 0);
  Check(IDM_SQUARELOGS, doc.SquareLogs != 0);
  for (int t = 0; t <= 3; ++t) Check(IDM_LOGTICKS_FIRST + t, doc.LogTicks == t);
  Check(IDM_COLORS_BW, g_PrintBW != 0);
  Enable(IDM_ERRORBARS, data && doc.ScaleType != kPolarScale && doc.ScaleType != kTriangleScale);
  // These three plot types differ in the number of curves they need: at least 2, 3 and 4.
  Enable(IDM_BUBBLES, doc.NumCurves >= 2);
  Enable(IDM_VECTORS, doc.NumCurves >= 3);
  Enable(IDM_OHLC, doc.NumCurves >= 4);
  Check(IDM_BOXWHISKER, doc.stat_plottype == 0);
  Check(IDM_DOTGRAPH, doc.stat_plottype != 0);
  // The 3D view greys this item only under the contour menu; with the other menus it stays
  // enabled.
  Enable(IDM_PEAKSINRANGE, menu != kMenuContour || doc.Settled.View3D == 0);
  SetZoomItems(doc, data);

  bool hidden = false;
  // The second bound keeps the index within kMaxCurves even if the document's count is larger.
  for (int c = 1; c <= doc.NumCurves && c <= kMaxCurves; ++c) hidden = hidden || doc.CurveHidden[c] != 0;
  Enable(IDM_UNHIDEALL, hidden);
  Check(IDM_STATUSBAR, kv_StatusBar().StatusBarShown != 0);
  Check(IDM_TOOLBAR, g_Toolbar.Visible != 0);
  Check(IDM_LARGEBUTTONS, (g_Toolbar.Style & 2) != 0);
  HDC screen = GetDC(nullptr);
  // The 32-bit icons need more than 8 bits per pixel as well as the WinXPOrLater flag; the check
  // mark below also requires both.
  const bool icons = GetDeviceCaps(screen, BITSPIXEL) > 8 && kv_Setup().WinXPOrLater != 0;
  ReleaseDC(nullptr, screen);
  Enable(IDM_32BITICONS, icons);
  Check(IDM_32BITICONS, icons && g_Toolbar.Icons32 != 0);
}

// The Undo or Redo item: its text and state from the document's book.
void SetUndoItem(UINT id, const std::string &text, bool enabled) {
  SetCurrentText(id, text.c_str());
  Enable(id, enabled);
}

}  // namespace

int kv_MenuForKind(int kind) { return kv_KindTraits(kind).menuBar; }

void kv_AttachFrameMenu(int index) {
  FrameMenus &menus = kv_FrameMenus();
  menus.CurrentMenu = menus.Menus[index];
  // Cleared first, so that no slot keeps a handle from the previous bar when the new one is
  // missing or lacks that popup.
  for (HMENU &popup : menus.MenuPopups) popup = nullptr;
  if (menus.CurrentMenu == nullptr) return;
  const bool has_info = index == kMenuXY || index == kMenuContour;
  // Each entry is the popup's position in the bar for that slot, or -1 if it has none. With the
  // extra popup, slots 5 to 8 take positions 4 to 7; without it, slot 5 is empty and slots 6 to 8
  // take positions 4 to 6.
  const int order[kMenuPopups] = {
      0, 1, 2, 3, -1, has_info ? 4 : -1, has_info ? 5 : 4, has_info ? 6 : 5, has_info ? 7 : 6};
  for (int slot = 0; slot < kMenuPopups; ++slot)
    if (order[slot] >= 0) menus.MenuPopups[slot] = GetSubMenu(menus.CurrentMenu, order[slot]);
}

// Only the handles are dropped; the menus themselves are not destroyed here.
void kv_ForgetFrameMenus() {
  kv_FrameMenus().CurrentMenu = nullptr;
  for (HMENU &popup : kv_FrameMenus().MenuPopups) popup = nullptr;
  menu_texts_set = false;
}

namespace {

// The number of the document whose menus the frame shows; 0 while the frame has no menu, is iconic, or is disabled
// by a dialog outside command mode.
int MenuDocument() {
  if (g_FrameWindow == nullptr || IsIconic(g_FrameWindow) || kv_FrameMenus().CurrentMenu == nullptr) return 0;
  if (!IsWindowEnabled(g_FrameWindow) && g_CommandMode == 0) return 0;
  // With no active document, document 1 stands in, so the menus still have a state to show.
  return g_ActiveDocument < 1 ? 1 : g_ActiveDocument;
}

// Puts the menu bar of the document's kind on the frame when another one is there; true when it did.
bool AttachMenuOfKind(const PlotDocument &doc) {
  const int menu = kv_MenuForKind(doc.DocumentKind);
  const FrameMenus &menus = kv_FrameMenus();
  // If no menu exists for this kind, the current bar stays, just as when the right one is already
  // attached.
  if (menus.Menus[menu] == nullptr || menus.CurrentMenu == menus.Menus[menu]) return false;
  kv_AttachFrameMenu(menu);
  // The MDI client needs the window popup along with the bar, because it adds the list of child
  // windows there. Redrawing the bar is left to the caller.
  SendMessageA(g_MdiClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(menus.CurrentMenu),
               reinterpret_cast<LPARAM>(menus.MenuPopups[kPopupWindow]));
  return true;
}

}  // namespace

void kv_FollowDocumentMenuBar() {
  const PlotDocument *doc = kv_Document(MenuDocument());
  if (doc != nullptr && AttachMenuOfKind(*doc)) DrawMenuBar(g_FrameWindow);
}

void kv_UpdateFrameMenus() {
  const int n = MenuDocument();
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  if (!menu_texts_set) SetTitleTexts();
  AttachMenuOfKind(*doc);
  const int menu = kv_MenuForKind(doc->DocumentKind);
  IndexCurrentMenu();
  SetItems(*doc, menu);
  bool enabled = false;
  // Both text calls report through the same flag, so the undo item has to be set before the redo
  // text is requested.
  const std::string undo = kv_UndoMenuText(n, enabled);
  SetUndoItem(IDM_UNDO, undo, enabled);
  const std::string redo = kv_RedoMenuText(n, enabled);
  SetUndoItem(IDM_REDO, redo, enabled);
  kv_UpdateToolButtons(doc->GridType);
  // Comes last, so that the bar is drawn once with all the changes made above.
  DrawMenuBar(g_FrameWindow);
}

}  // namespace kv_menucommands
