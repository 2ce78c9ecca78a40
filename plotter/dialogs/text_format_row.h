// The row of eight text-format buttons (ids 16..23) of the dialogs that edit formatted texts, with the hidden colour
// picker under the last one. Each button acts on the dialog's current edit: wraps its selection in a style group,
// inserts characters of the symbol picker, or wraps the selection in a colour group. While the dialog is open the
// TEXTATTR keys typed in its fields arrive as these button commands.
#ifndef KORVEX_DIALOGS_TEXT_FORMAT_ROW_H
#define KORVEX_DIALOGS_TEXT_FORMAT_ROW_H

#include <cstddef>

#include <winport.h>

inline namespace kv_dialogs {

constexpr int kFirstFormatButton = 16;  // subscript; 17 superscript, 18 symbol, 19 bold, 20 italic, 21 underline,
constexpr int kLastFormatButton = 23;   // 22 double size, 23 colour
constexpr int kSymbolButton = 18;
constexpr int kColorButton = 23;

// At WM_INITDIALOG: the button icons, the picker set to black, the text-attribute keys routed to the dialog.
void kv_BeginTextFormatRow(HWND dialog, int picker);
// At WM_DESTROY: the icons destroyed and the keys released.
void kv_EndTextFormatRow(HWND dialog);

// A command of the row (a button, or the picker's choice) for the current edit; false for any other command.
bool kv_TextFormatCommand(HWND dialog, int id, int code, HWND edit, int limit, int picker);

// A button command (16..23) for the current edit (nullptr: none), whose texts may hold limit characters; beeps
// when the button cannot act.
void kv_TextFormatButton(HWND dialog, int button, HWND edit, int limit, int picker);
// The picker's choice (its WM_COMMAND with notification 1): the selection of the current edit wrapped in the
// colour's group.
void kv_TextFormatColor(HWND dialog, HWND edit, int picker);

// A record's fixed-width text (blank-padded or NUL-ended) shown in the dialog's field.
void kv_ShowFieldText(HWND dialog, int id, const char *field, size_t width);
template <size_t N>
void kv_ShowFieldText(HWND dialog, int id, const char (&field)[N]) {
  kv_ShowFieldText(dialog, id, field, N);
}
// The field's text (at most most characters) stored blank-padded over the record's whole width.
void kv_ReadFieldText(HWND dialog, int id, char *field, size_t width, int most);
template <size_t N>
void kv_ReadFieldText(HWND dialog, int id, char (&field)[N], int most) {
  kv_ReadFieldText(dialog, id, field, N, most);
}

}  // namespace kv_dialogs

#endif
