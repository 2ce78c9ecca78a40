/*
 * Gives the symbol dialogs their screen scale, frequency controls and the handling of
 * anti-aliasing while they are open. SavedAntiAlias works on the program's drawing settings:
 * Suspend comes first, Restore and Resume may alternate around a drawing, and End closes the
 * cycle.
 */
#include "styledialogs/symbol_style_parts.h"

#include <string>

#include "dialogkit/option_dialog.h"
#include "dialogs/dialog_controls.h"
#include "drawing/draw_context.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "documents/drawing_settings.h"
#include "styledialogs/style_dialog_ids.h"

inline namespace kv_styledialogs {

double kv_ScreenPixelsPerMil() {
  const double perMil = kv_ScreenDevice().PixelsPerMil();
  // A scale that is not positive becomes 1.0, so callers get a usable factor.
  return perMil > 0 ? perMil : 1.0;
}

void kv_ShowFrequencyOrdinal(HWND dialog, int32_t n) {
  const std::string text = std::string(kv_OrdinalSuffix(n)) + " point";
  SetDlgItemTextA(dialog, IDC_SYM_ORDINAL, text.c_str());
}

void kv_AttachFrequencySpinner(HWND dialog, int edit, int id, int32_t frequency) {
  HWND spinner = kv_AttachUpDown(dialog, edit, id, 1, 32767, frequency, 1);
  UDACCEL steps[] = {{0, 1}, {1, 10}, {2, 100}};
  if (spinner != nullptr) SendMessageA(spinner, UDM_SETACCEL, 3, reinterpret_cast<LPARAM>(steps));
}

int32_t kv_EditInt(HWND dialog, int edit) {
  BOOL read = FALSE;
  const auto value = static_cast<int32_t>(GetDlgItemInt(dialog, edit, &read, TRUE));
  return read ? value : 0;
}

// Must not run twice without End between: the second call would save the 0 written by the first.
void SavedAntiAlias::Suspend() {
  value = kv_DrawingSettings().AntiAliasPreference;
  kv_ChangeDrawingSettings().AntiAliasPreference = 0;
  active = true;
}

void SavedAntiAlias::Restore() const {
  if (active) kv_ChangeDrawingSettings().AntiAliasPreference = value;
}

void SavedAntiAlias::Resume() const {
  if (active) kv_ChangeDrawingSettings().AntiAliasPreference = 0;
}

// Once inactive, a further End changes nothing, so ending at OK and again at WM_DESTROY is
// harmless.
void SavedAntiAlias::End() {
  Restore();
  active = false;
}

bool kv_SymbolDialogTakes(HWND dialog, UINT message, WPARAM wparam, SavedAntiAlias &anti_alias,
                          bool (*command)(HWND dialog, PlotDocument &scratch, int id, int code)) {
  if (PlotDocument *scratch = kv_DialogDocument(dialog);
      message == WM_COMMAND && scratch != nullptr && command(dialog, *scratch, LOWORD(wparam), HIWORD(wparam)))
    return true;
  // False lets the caller and the frame still see WM_DESTROY.
  if (message == WM_DESTROY) anti_alias.End();
  return false;
}

}  // namespace kv_styledialogs
