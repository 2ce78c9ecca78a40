/*
 * Carries out the three colour menu commands on one document. Editing and restoring the defaults
 * both end by loading the curve colours into the document's palette, marking the document changed
 * and refreshing it, while the black-and-white command flips a program-wide flag without a
 * refresh. The colour tables are used from index 1, the palette entries from 0.
 */
#include "colors/colors_commands.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "colors/colors_dialog.h"
#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "files/color_table.h"
#include "documents/drawing_settings.h"
#include "support/program_setup.h"
#include "support/messages.h"
#include "support/document_refresh.h"
#include "support/menu_state.h"
#include "support/preferences.h"
#include "undo/undo.h"
#include "support/frame_link.h"

inline namespace kv_colors {

namespace {

// Gives the document's palette the curve colours: made when the document has none, else its entries animated.
void SetPalette(HWND window, PlotDocument &d) {
  PALETTEENTRY entries[kMaxCurves];
  for (int k = 1; k <= kMaxCurves; ++k) {
    const uint32_t colour = static_cast<uint32_t>(d.CurveColor[k]);
    // The low byte is red: 0x0000C0FF gives red 255, green 192 and blue 0. AnimatePalette changes
    // only palette entries marked PC_RESERVED.
    entries[k - 1] = PALETTEENTRY{static_cast<BYTE>(colour), static_cast<BYTE>(colour >> 8),
                                  static_cast<BYTE>(colour >> 16), PC_RESERVED};
  }
  if (d.Palette == 0) {
    kv_RebuildPalette(d);
  } else {
    // The palette handle stays the same here; only its entries change.
    AnimatePalette(kv_HandleFrom<HPALETTE>(d.Palette), 0, kMaxCurves, entries);
  }
  HDC dc = GetDC(window);
  if (dc == nullptr) return;
  HPALETTE previous = SelectPalette(dc, kv_HandleFrom<HPALETTE>(d.Palette), FALSE);
  RealizePalette(dc);
  // The former palette has to be selected back before the DC is released.
  SelectPalette(dc, previous, FALSE);
  ReleaseDC(window, dc);
}

// Writes the document's colours as the [Colors] section of the default settings file; false after its message.
bool WriteDefaultColors(const PlotDocument &d) {
  const char *file = kv_Setup().DefaultSettingsPath;
  auto put = [file](const char *key, const std::string &value) {
    return WritePrivateProfileStringA("Colors", key, value.c_str(), file) != 0;
  };
  // Both formatters write into this buffer and return a copy of it. The colour 0xC0C0C0 becomes
  // 0x00c0c0c0 with prefixed and 00C0C0C0 with plain.
  char hex[16];
  auto prefixed = [&hex](int32_t colour) {
    return std::snprintf(hex, sizeof hex, "0x%08x", static_cast<unsigned>(colour)), std::string(hex);
  };
  auto plain = [&hex](int32_t colour) {
    return std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(colour)), std::string(hex);
  };
  // This first key also tests whether the file can be written: on failure the message appears and
  // no other key is tried.
  if (!put("WindowBackground", prefixed(d.bkColor))) {
    char text[512];
    std::snprintf(text, sizeof text, "Failed writing to %s, error code=0x%08x.", file,
                  static_cast<unsigned>(GetLastError()));
    kv_MessageBox(kv_ActiveOwner(), text, "Save Default Colors", MB_ICONEXCLAMATION);
    return false;
  }
  put("PlotBackground", prefixed(d.bkPlotColor));
  for (int k = 1; k <= kMaxCurves; ++k) {
    char key[16];
    std::snprintf(key, sizeof key, "Color%03d", k);
    put(key, prefixed(d.CurveColor[k]));
  }
  put("gridcolor", plain(d.GridColor));
  put("minorgridcolor", plain(d.MinorGridColor));
  put("axiscolor", plain(d.AxisColor));
  return true;
}

// After the dialog's OK: the defaults follow the document when asked, and the document shows its colours.
void AfterEdit(HWND window, int n, PlotDocument &d) {
  if (g_MakeDefaultColors != 0) {
    std::memcpy(g_DefaultColorTable + 1, d.CurveColor + 1, sizeof(int32_t) * kMaxCurves);
    // The old default palette is deleted before its handle is overwritten, or it would leak.
    if (kv_DrawingSettings().DefaultPalette != nullptr) DeleteObject(kv_DrawingSettings().DefaultPalette);
    kv_ChangeDrawingSettings().DefaultPalette = kv_CurveColorPalette(g_DefaultColorTable + 1, kMaxCurves);
    WriteDefaultColors(d);
  }
  SetPalette(window, d);
  d.Changed = 1;
  kv_RefreshDocument(n);
}

}  // namespace

void kv_ColorsDialog(int document, HWND owner, int command) {
  const int n = kv_Document(document) != nullptr ? document : 1;
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  PlotDocument &d = *doc;
  switch (command) {
    case IDM_COLORS_EDIT:
      // Only a positive result counts as OK; 0, or the -1 of a dialog that could not be created,
      // skips AfterEdit. A document without a window of its own uses the owner's for the palette.
      if (DialogBoxParamA(kv_Setup().Instance, "COLORXY", owner, kv_ColorsDlgProc, n) > 0)
        AfterEdit(n >= 1 && g_DocumentWindows[n] != nullptr ? g_DocumentWindows[n] : owner, n, d);
      break;
    case IDM_COLORS_DEFAULTS:
      // The state is saved before the copy below overwrites the curve colours, so that undo has
      // the former ones.
      if (g_AllowUndo != 0) kv_UndoSaveState(n, kUndoColors, "Colors");
      std::memcpy(d.CurveColor + 1, g_DefaultColorTable + 1, sizeof(int32_t) * kMaxCurves);
      SetPalette(owner, d);
      d.AxisColor = 0;
      d.GridColor = 0xC0C0C0;
      d.Changed = 1;
      kv_RefreshDocument(n);
      break;
    case IDM_COLORS_BW:
      g_PrintBW = g_PrintBW != 0 ? 0 : 1;
      d.Changed = 1;
      break;
    // An unknown command leaves without the menu update.
    default: return;
  }
  if (g_AllowUndo != 0) kv_UpdateMenus();
}

}  // namespace kv_colors
