/*
 * Passes a text-style button on to the shared format row with the edit it works on. Colour takes
 * two calls: the press notes the edit, and the picker's later choice uses that note once.
 */
#include "styledialogs/text_style_buttons.h"

#include "dialogs/text_format_row.h"

inline namespace kv_styledialogs {

namespace {

int colour_edit = 0;  // the edit the colour button was pressed for

}  // namespace

void kv_TextStyleButton(HWND dialog, int button, int edit, int limit) {
  if (button == kColorTextButton) colour_edit = edit;
  kv_TextFormatButton(dialog, button, GetDlgItem(dialog, edit), limit, kTextColorPicker);
}

void kv_TextColorChosen(HWND dialog) {
  // A choice without a press before it changes nothing.
  if (colour_edit == 0) return;
  HWND field = GetDlgItem(dialog, colour_edit);
  colour_edit = 0;
  kv_TextFormatColor(dialog, field, kTextColorPicker);
}

}  // namespace kv_styledialogs
