/*
 * Runs a dialog that shows a symbol face as a clickable grid and gathers the chosen characters in
 * an edit field. WM_INITDIALOG lays out the grid and makes its fonts; a click magnifies a glyph
 * and remembers it, and the button or a double click inserts it. One file-wide picker holds this
 * state between messages, so one such dialog can be open at a time. OK copies the field into
 * g_PickedText.
 */
#include "dialogs/char_picker.h"

#include <cstring>

#include "dialogs/glyph_grid.h"

inline namespace kv_dialogs {

char g_PickedText[256];

namespace {

constexpr int kColumns = 32;
constexpr int kRows = 7;

struct CharPicker {
  GlyphGrid grid;
  int selected_glyph = 0;  // 0: none
};

CharPicker picker;

// The dialog's font made a symbol font of the cell height, and its magnifier 5/2 as high.
void CreateFonts(HWND dialog, LPARAM wingdings) {
  LOGFONTA font{};
  HGDIOBJ dialog_font = reinterpret_cast<HGDIOBJ>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  if (dialog_font != nullptr) GetObjectA(dialog_font, sizeof font, &font);
  font.lfHeight = picker.grid.cell_height - 1;
  font.lfWidth = 0;
  font.lfCharSet = SYMBOL_CHARSET;
  std::strcpy(font.lfFaceName, wingdings ? "Wingdings" : "Symbol");
  if (wingdings) font.lfPitchAndFamily = VARIABLE_PITCH;
  picker.grid.font = CreateFontIndirectA(&font);
  // Integer steps: a cell height of 17 gives a font of 16 and a magnifier of 40.
  font.lfHeight = font.lfHeight * 5 / 2;
  picker.grid.magnifier_font = CreateFontIndirectA(&font);
}

void Initialize(HWND dialog, LPARAM wingdings) {
  g_PickedText[0] = '\0';
  picker = CharPicker{};
  // The layout comes before CreateFonts, which takes its height from picker.grid.cell_height.
  kv_LayOutGlyphGrid(dialog, kColumns, kRows, picker.grid);
  CreateFonts(dialog, wingdings);
  SendDlgItemMessageA(dialog, kPickedTextId, WM_SETFONT, reinterpret_cast<WPARAM>(picker.grid.font), FALSE);
}

void Click(HWND dialog, int glyph) {
  kv_ShowMagnifier(dialog, picker.grid, glyph);
  picker.selected_glyph = glyph;
}

void InsertSelected(HWND dialog) {
  if (picker.selected_glyph < kFirstGlyph || picker.selected_glyph > kLastGlyph) return;
  const char text[2] = {static_cast<char>(picker.selected_glyph), '\0'};
  SendDlgItemMessageA(dialog, kPickedTextId, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}

}  // namespace

INT_PTR CALLBACK kv_CharPickerDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: Initialize(dialog, lparam); return TRUE;
    case WM_PAINT: kv_PaintGlyphGrid(dialog, picker.grid); return FALSE;
    case WM_LBUTTONDOWN:
      if (const int glyph = kv_GlyphAt(picker.grid, lparam); glyph != 0) Click(dialog, glyph);
      return TRUE;
    case WM_LBUTTONDBLCLK:
      if (const int glyph = kv_GlyphAt(picker.grid, lparam); glyph != 0) {
        Click(dialog, glyph);
        InsertSelected(dialog);
      }
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case kCharSelectId: InsertSelected(dialog); return TRUE;
        case IDOK:
          // GetDlgItemTextA cuts the text to 255 characters and the NUL and returns its length, so
          // OK on an empty field ends with 0, as Cancel does.
          EndDialog(dialog, GetDlgItemTextA(dialog, kPickedTextId, g_PickedText, sizeof g_PickedText));
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      }
      return FALSE;
    case WM_DESTROY: kv_ReleaseGlyphGrid(picker.grid); return FALSE;
  }
  return FALSE;
}

}  // namespace kv_dialogs
