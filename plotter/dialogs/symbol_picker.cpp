/*
 * Runs a dialog that shows one symbol face at a time as a character grid and ends with a code for
 * the chosen glyph. The state sits in the single `picker`, shared by the dialog procedure and its
 * helpers, so one such dialog can be open at a time. Initialize lays out the grid before creating
 * the fonts, whose heights come from the cells. The face on view and the face of the selection are
 * kept apart, so browsing another face does not lose the choice. WM_DESTROY releases the GDI
 * objects however the dialog ends.
 */
#include "dialogs/symbol_picker.h"

#include <cstdio>
#include <initializer_list>

#include "dialogs/glyph_grid.h"

inline namespace kv_dialogs {

namespace {

constexpr const char *kFaces[] = {"Wingdings", "Wingdings 2", "Wingdings 3"};
constexpr int kColumns = 16;
constexpr int kRows = 14;

struct SymbolPicker {
  GlyphGrid grid;
  int face_shown = 0;
  int selected_face = 0;
  int selected_glyph = 0;  // 0: none
};

SymbolPicker picker;

HFONT SymbolFont(int height, int face) {
  return CreateFontA(height, 0, 0, 0, 0, FALSE, FALSE, FALSE, SYMBOL_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, FF_DECORATIVE, kFaces[face]);
}

void CreateFonts() {
  GlyphGrid &grid = picker.grid;
  for (HFONT font : {grid.font, grid.magnifier_font})
    if (font != nullptr) DeleteObject(font);
  // For cells 16 high the grid font is 15 high and the magnifier font (80 - 5) / 2 = 37, inside a
  // box of 40.
  grid.font = SymbolFont(grid.cell_height - 1, picker.face_shown);
  grid.magnifier_font = SymbolFont((5 * grid.cell_height - 5) / 2, picker.face_shown);
}

// Character 65 of face 1 gives 512 + 256 + 65 = 833, shown as 0x0341.
int SelectedCode() { return kFirstGlyphSymbol + 256 * picker.selected_face + picker.selected_glyph; }

void ShowCodeLine(HWND dialog) {
  char line[32];
  std::snprintf(line, sizeof line, "Symbol code: 0x%04X", static_cast<unsigned>(SelectedCode()));
  SetDlgItemTextA(dialog, kSymbolCodeLineId, line);
}

bool HasSelectionInFaceShown() { return picker.selected_glyph != 0 && picker.selected_face == picker.face_shown; }

void Initialize(HWND dialog, LPARAM code) {
  picker = SymbolPicker{};
  kv_LayOutGlyphGrid(dialog, kColumns, kRows, picker.grid);
  if (code >= kFirstGlyphSymbol) {
    // 833 splits into face (833 - 512) / 256 = 1 and character 833 % 256 = 65; the remainder needs
    // no subtraction because 512 is a multiple of 256.
    picker.selected_face = static_cast<int>((code - kFirstGlyphSymbol) / 256);
    picker.selected_glyph = static_cast<int>(code % 256);
    // A code of 1280 or more would otherwise index past the three faces.
    if (picker.selected_face > 2) picker.selected_face = 2;
    if (picker.selected_glyph < kFirstGlyph) picker.selected_glyph = 0;
    picker.face_shown = picker.selected_face;
    ShowCodeLine(dialog);
  } else {
    SetDlgItemTextA(dialog, kSymbolCodeLineId, "");
  }
  for (const char *face : kFaces)
    SendDlgItemMessageA(dialog, kSymbolFaceListId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face));
  SendDlgItemMessageA(dialog, kSymbolFaceListId, CB_SETCURSEL, static_cast<WPARAM>(picker.face_shown), 0);
  CreateFonts();
}

void Paint(HWND dialog) {
  kv_PaintGlyphGrid(dialog, picker.grid);
  // Painting took the box off the screen, so it is put back when the selection belongs to this
  // face.
  if (HasSelectionInFaceShown()) kv_ShowMagnifier(dialog, picker.grid, picker.selected_glyph);
}

void Click(HWND dialog, int glyph) {
  kv_ShowMagnifier(dialog, picker.grid, glyph);
  picker.selected_face = picker.face_shown;
  picker.selected_glyph = glyph;
  ShowCodeLine(dialog);
}

void ChangeFace(HWND dialog) {
  const LRESULT face = SendDlgItemMessageA(dialog, kSymbolFaceListId, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL returns -1 when nothing is selected.
  if (face < 0 || face > 2 || face == picker.face_shown) return;
  kv_HideMagnifier(dialog, picker.grid);
  picker.face_shown = static_cast<int>(face);
  CreateFonts();
  InvalidateRect(dialog, nullptr, FALSE);
  UpdateWindow(dialog);
}

}  // namespace

INT_PTR CALLBACK kv_SymbolPickerDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: Initialize(dialog, lparam); return TRUE;
    case WM_PAINT: Paint(dialog); return FALSE;
    case WM_LBUTTONDOWN:
      if (const int glyph = kv_GlyphAt(picker.grid, lparam); glyph != 0) Click(dialog, glyph);
      return TRUE;
    case WM_LBUTTONDBLCLK:
      if (const int glyph = kv_GlyphAt(picker.grid, lparam); glyph != 0) {
        Click(dialog, glyph);
        EndDialog(dialog, SelectedCode());
      }
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case kSymbolFaceListId:
          if (HIWORD(wparam) == CBN_SELCHANGE) ChangeFace(dialog);
          return TRUE;
        case IDOK: EndDialog(dialog, SelectedCode()); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      }
      return FALSE;
    case WM_DESTROY: kv_ReleaseGlyphGrid(picker.grid); return FALSE;
  }
  return FALSE;
}

}  // namespace kv_dialogs
