#include "colors/colors_commands.h"

#include <cstring>

#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "files/color_table.h"
#include "support/document_refresh.h"
#include "support/menu_state.h"
#include "support/preferences.h"
#include "undo/undo.h"

namespace {

// Gives the document's palette the curve colours: made when the document has none, else its entries animated.
void SetPalette(HWND window, PlotDocument &d) {
  PALETTEENTRY entries[kMaxCurves];
  for (int k = 1; k <= kMaxCurves; ++k) {
    const uint32_t colour = static_cast<uint32_t>(d.CurveColor[k]);
    entries[k - 1] = PALETTEENTRY{static_cast<BYTE>(colour), static_cast<BYTE>(colour >> 8),
                                  static_cast<BYTE>(colour >> 16), PC_RESERVED};
  }
  if (d.Palette == 0) {
    kv_RebuildPalette(d);
  } else {
    AnimatePalette(kv_HandleFrom<HPALETTE>(d.Palette), 0, kMaxCurves, entries);
  }
  HDC dc = GetDC(window);
  if (dc == nullptr) return;
  HPALETTE previous = SelectPalette(dc, kv_HandleFrom<HPALETTE>(d.Palette), FALSE);
  RealizePalette(dc);
  SelectPalette(dc, previous, FALSE);
  ReleaseDC(window, dc);
}

}  // namespace

void kv_ColorsDialog(HWND owner, int command) {
  const int n = kv_Document(g_ActiveDocument) != nullptr ? g_ActiveDocument : 1;
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  PlotDocument &d = *doc;
  switch (command) {
    case kCmdColorsEdit:
      // The dialog's colour buttons are controls of the option dialogs, which the program does not hold yet.
      winport_log("Colors: the COLORXY dialog cannot be shown; its colour buttons are not available");
      return;
    case kCmdColorsRestoreDefaults:
      if (g_AllowUndo != 0) kv_UndoSaveState(n, kUndoColors, "Colors");
      std::memcpy(d.CurveColor + 1, g_DefaultColorTable + 1, sizeof(int32_t) * kMaxCurves);
      SetPalette(owner, d);
      d.AxisColor = 0;
      d.GridColor = 0xC0C0C0;
      d.Changed = 1;
      kv_RefreshDocument(n);
      break;
    case kCmdColorsPrintBW:
      g_PrintBW = g_PrintBW != 0 ? 0 : 1;
      d.Changed = 1;
      break;
    default:
      return;
  }
  if (g_AllowUndo != 0) kv_UpdateMenus();
}
