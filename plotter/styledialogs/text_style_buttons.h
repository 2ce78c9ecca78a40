// The text-style buttons of the legend and label fields: subscript, superscript, symbol characters, bold, italic,
// underline, double and colour wrap the field's selection in a code of the formatted-text language.
#ifndef KORVEX_STYLEDIALOGS_TEXT_STYLE_BUTTONS_H
#define KORVEX_STYLEDIALOGS_TEXT_STYLE_BUTTONS_H

#include <winport.h>

inline namespace kv_styledialogs {

constexpr int kFirstTextStyleButton = 16;
constexpr int kSymbolTextButton = 18;
constexpr int kColorTextButton = 23;
constexpr int kLastTextStyleButton = 23;
constexpr int kTextColorPicker = 502;  // hidden over the colour button

// The button pressed for the edit whose text may hold limit characters: the selection is wrapped in the button's
// code; a beep when it cannot be (no selection, or no room). The colour button drops down the picker's grid, and
// the choice arrives as kv_TextColorChosen.
void kv_TextStyleButton(HWND dialog, int button, int edit, int limit);

// Picker 502 chose a colour: the selection of the edit the colour button was pressed for is wrapped in it.
void kv_TextColorChosen(HWND dialog);

}  // namespace kv_styledialogs

#endif
