// Pieces the two symbol-style dialogs share: the screen's pixels per thousandth of an inch, the ordinal after a
// symbol frequency, the frequency spinner, the anti-aliasing of symbols switched off while a dialog is open, and
// what their procedures take before the option-dialog frame.
#ifndef KORVEX_STYLEDIALOGS_SYMBOL_STYLE_PARTS_H
#define KORVEX_STYLEDIALOGS_SYMBOL_STYLE_PARTS_H

#include <cstdint>

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_styledialogs {

// Pixels per thousandth of an inch of the screen, P / (M x 39.37) from its width in pixels P and millimetres M;
// the two numbers also become the device metrics of the line drawing.
double kv_ScreenPixelsPerMil();

// Label 96: "st point", "nd point", "rd point" or "th point" after the frequency n.
void kv_ShowFrequencyOrdinal(HWND dialog, int32_t n);

// The frequency edit's up-down control: 1..32767, stepping 1 at once, 10 after one second, 100 after two.
void kv_AttachFrequencySpinner(HWND dialog, int edit, int id, int32_t frequency);

// A signed whole number typed into the edit; 0 when it holds none.
int32_t kv_EditInt(HWND dialog, int edit);

// The anti-aliasing of symbols as it was when the dialog opened; the dialog draws its own symbols without it.
struct SavedAntiAlias {
  int32_t value = 0;
  bool active = false;   // between Suspend and End
  void Suspend();        // saved, and off
  void Restore() const;  // the saved value back while the dialog is open, for a drawing of the document
  void Resume() const;   // off again
  void End();            // the saved value back for good
};

// What a symbol dialog's procedure takes before the option-dialog frame: a WM_COMMAND its commands handle (true),
// and at WM_DESTROY the saved anti-aliasing back for good (false: the frame goes on).
bool kv_SymbolDialogTakes(HWND dialog, UINT message, WPARAM wparam, SavedAntiAlias &anti_alias,
                          bool (*command)(HWND dialog, PlotDocument &scratch, int id, int code));

}  // namespace kv_styledialogs

#endif
