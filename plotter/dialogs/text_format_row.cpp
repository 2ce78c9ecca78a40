/*
 * Puts style, symbol and colour codes into the text of an edit control for a row of format
 * buttons, and moves text between edits and fixed-width fields. kv_BeginTextFormatRow loads the
 * icons and routes the accelerator keys to the dialog, kv_TextFormatCommand then passes button and
 * colour-picker notifications on, and kv_EndTextFormatRow frees what was set up. The key routing
 * is one shared record, so it serves one dialog at a time, the last to begin. Colouring takes two
 * steps: the button opens the grid, and the code is inserted when the picker reports a choice.
 */
#include "dialogs/text_format_row.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "dialogs/char_picker.h"
#include "dialogs/color_picker.h"
#include "support/program_setup.h"
#include "support/text_utils.h"

inline namespace kv_dialogs {

namespace {

// The order is that of the button ids, starting at kFirstFormatButton, and must match the code
// table below.
constexpr std::array<const char *, 8> kIcons = {"ISUBSCRIPT", "ISUPERSCRIPT", "ISYMBOL", "IBOLD",
                                                "IITALIC",    "IUNDERLINE",   "IDOUBLE", "ICRAYONS"};
// The style codes of the wrap buttons, by button - 16 (the symbol and colour buttons have their own).
constexpr std::array<const char *, 8> kCodes = {"{\\d", "{\\u", nullptr, "{\\b", "{\\i", "{\\_", "{\\2", nullptr};

// The dialog whose fields receive the text-attribute keys, its key table and the message filter that routes them.
struct KeyRoute {
  HWND dialog = nullptr;
  HACCEL keys = nullptr;
  HHOOK hook = nullptr;
};
KeyRoute route;

// Called for messages in this thread's modal loops. Only those aimed at the routed dialog or its
// children are tried as accelerators, so keys typed in a picker opened on top stay there.
// Returning 1 marks the message as handled, and the dialog manager does not process it again.
LRESULT CALLBACK KeyFilter(int code, WPARAM wparam, LPARAM lparam) {
  MSG *msg = reinterpret_cast<MSG *>(lparam);
  if (code == MSGF_DIALOGBOX && msg != nullptr && route.dialog != nullptr && route.keys != nullptr &&
      (msg->hwnd == route.dialog || IsChild(route.dialog, msg->hwnd)) &&
      TranslateAcceleratorA(route.dialog, route.keys, msg) != 0)
    return 1;
  return CallNextHookEx(route.hook, code, wparam, lparam);
}

std::string EditText(HWND edit) {
  const int n = GetWindowTextLengthA(edit);
  // The extra character leaves room for the terminator GetWindowTextA writes, and the resize cuts
  // it off again.
  std::string text(static_cast<size_t>(n) + 1, '\0');
  GetWindowTextA(edit, text.data(), n + 1);
  text.resize(static_cast<size_t>(n));
  return text;
}

void Selection(HWND edit, DWORD &start, DWORD &end) {
  start = end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
}

// The selection wrapped as code + selection + "}"; false (nothing done) when it is empty or out of the text.
bool Wrap(HWND edit, const std::string &code) {
  DWORD s = 0, e = 0;
  Selection(edit, s, e);
  std::string text = EditText(edit);
  if (s >= e || e > text.size()) return false;
  // With "abc", selection 1 to 2 and the code "{\\b" as written in the table, the result is a, the
  // code, b, a closing brace and c. The text grows by the code's length plus 1.
  text = text.substr(0, s) + code + text.substr(s, e - s) + "}" + text.substr(e);
  SetWindowTextA(edit, text.c_str());
  // SetWindowTextA clears the modify flag, so it is set again to have the change seen as an edit.
  SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
  return true;
}

void Beep() { MessageBeep(static_cast<UINT>(-1)); }

void InsertSymbol(HWND dialog, HWND edit) {
  const INT_PTR m = DialogBoxParamA(kv_Setup().Instance, "GREEK", dialog, kv_CharPickerDlgProc, 0);
  if (m == -1) winport_log("The character picker GREEK could not be opened (error %u)", GetLastError());
  // A positive result is the number of characters waiting in g_PickedText; 0 means nothing was
  // picked and -1 that the dialog failed to open.
  if (m > 0) {
    DWORD s = 0, e = 0;
    Selection(edit, s, e);
    const std::string group = "{\\s" + std::string(g_PickedText, static_cast<size_t>(m)) + "}";
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(group.c_str()));
    SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
    // The group adds four characters around the symbols, three in front and the closing brace.
    // With s = 5 and m = 3 the caret lands at 12, just behind the brace.
    const auto caret = static_cast<WPARAM>(s + static_cast<DWORD>(m) + 4);
    SendMessageA(edit, EM_SETSEL, caret, static_cast<LPARAM>(caret));
  }
  SetFocus(edit);
}

}  // namespace

void kv_BeginTextFormatRow(HWND dialog, int picker) {
  bool missing = false;
  for (size_t k = 0; k < kIcons.size(); ++k) {
    // Loaded without LR_SHARED, so these icons belong to the dialog and kv_EndTextFormatRow has to
    // destroy them.
    HANDLE icon = LoadImageA(kv_Setup().Instance, kIcons[k], IMAGE_ICON, 16, 16, 0);
    if (icon == nullptr) {
      missing = true;
      continue;
    }
    SendDlgItemMessageA(dialog, kFirstFormatButton + static_cast<int>(k), BM_SETIMAGE, IMAGE_ICON,
                        reinterpret_cast<LPARAM>(icon));
  }
  if (missing) winport_log("The text-format icons are not in the resources: the buttons keep their captions");
  SendDlgItemMessageA(dialog, picker, kPickerSetColor, 0, 0);
  // Removes a filter left by a dialog that did not end its row, before its handle is overwritten
  // and lost.
  if (route.hook != nullptr) UnhookWindowsHookEx(route.hook);
  route.dialog = dialog;
  route.keys = LoadAcceleratorsA(kv_Setup().Instance, "TEXTATTR");
  route.hook = SetWindowsHookExA(WH_MSGFILTER, KeyFilter, nullptr, GetCurrentThreadId());
  if (route.keys == nullptr || route.hook == nullptr)
    winport_log("The text-attribute keys are not routed to the dialog: %s",
                route.keys == nullptr ? "the TEXTATTR keys are missing" : "the message filter could not be set");
}

void kv_EndTextFormatRow(HWND dialog) {
  for (int id = kFirstFormatButton; id <= kLastFormatButton; ++id) {
    HANDLE icon = reinterpret_cast<HANDLE>(SendDlgItemMessageA(dialog, id, BM_GETIMAGE, IMAGE_ICON, 0));
    if (icon != nullptr) DestroyIcon(static_cast<HICON>(icon));
  }
  // Another dialog may have taken over the routing since; its hook must then stay. The icons above
  // are this dialog's own and are freed either way.
  if (route.dialog != dialog) return;
  if (route.hook != nullptr) UnhookWindowsHookEx(route.hook);
  route = KeyRoute{};
}

void kv_TextFormatButton(HWND dialog, int button, HWND edit, int limit, int picker) {
  if (edit == nullptr) return Beep();
  if (button == kSymbolButton) return InsertSymbol(dialog, edit);
  const int n = GetWindowTextLengthA(edit);
  DWORD s = 0, e = 0;
  Selection(edit, s, e);
  if (button == kColorButton) {
    // A colour group costs 10 characters: three for the code, six digits and the closing brace.
    // The grid needs a selection to colour, and the text does not change until kv_TextFormatColor
    // runs.
    if (n + 10 >= limit || s == e || kv_ShowColorGrid(GetDlgItem(dialog, picker)) == 0) Beep();
    return;
  }
  // The wrap buttons add 4 characters, so with a limit of 80 a text of 75 is accepted and one of
  // 76 beeps. The symbol and colour buttons must have returned earlier, because their table
  // entries are null.
  if (n + 4 >= limit || button < kFirstFormatButton || button > kLastFormatButton ||
      !Wrap(edit, kCodes[static_cast<size_t>(button - kFirstFormatButton)]))
    return Beep();
  // Replacing the whole text loses the caret, so it is put at the start of the new group.
  SendMessageA(edit, EM_SETSEL, s, static_cast<LPARAM>(s));
  SetFocus(edit);
}

void kv_TextFormatColor(HWND dialog, HWND edit, int picker) {
  if (edit == nullptr) return;
  const auto colour = static_cast<unsigned>(SendDlgItemMessageA(dialog, picker, kPickerGetColor, 0, 0));
  char digits[16];
  // Eight digits are printed and the first two skipped, which drops the top byte: 0x000000ff
  // becomes "0000ff".
  std::snprintf(digits, sizeof digits, "%08x", colour);
  if (Wrap(edit, std::string("{\\c") + (digits + 2))) SetFocus(edit);
}

void kv_ShowFieldText(HWND dialog, int id, const char *field, size_t width) {
  // The field need not end in a null, so its length is measured within the width and a terminated
  // copy is made.
  SetDlgItemTextA(dialog, id, std::string(field, static_cast<size_t>(kv_TextLength(field, width))).c_str());
}

void kv_ReadFieldText(HWND dialog, int id, char *field, size_t width, int most) {
  std::string text(static_cast<size_t>(most) + 1, '\0');
  GetDlgItemTextA(dialog, id, text.data(), most + 1);
  const size_t n = std::min(std::strlen(text.c_str()), width);
  // The field is padded with spaces and gets no terminator: "ab" in a width of 5 is stored with
  // three spaces after it, and longer text is cut at the width.
  std::memset(field, ' ', width);
  std::memcpy(field, text.data(), n);
}

// The result tells the caller whether the id belongs to this row, not whether anything was
// changed; a refused button still gives true, as does a picker notification other than a choice.
bool kv_TextFormatCommand(HWND dialog, int id, int code, HWND edit, int limit, int picker) {
  if (id >= kFirstFormatButton && id <= kLastFormatButton) {
    kv_TextFormatButton(dialog, id, edit, limit, picker);
    return true;
  }
  if (id != picker) return false;
  if (code == kPickerChosen) kv_TextFormatColor(dialog, edit, picker);
  return true;
}

}  // namespace kv_dialogs
