#include "styledialogs/text_style_buttons.h"

#include <cstdio>
#include <string>
#include <vector>

#include "dialogs/char_picker.h"
#include "dialogs/color_picker.h"
#include "support/frame_state.h"

namespace {

// The codes of buttons 16..22; the symbol button's is a prefix of the picked characters.
constexpr const char *kCodes[] = {"{\\d", "{\\u", "{\\s", "{\\b", "{\\i", "{\\_", "{\\2"};
constexpr int kColorRoom = 70;

int colour_edit = 0;  // the edit the colour button was pressed for

struct Selection {
  std::string text;
  DWORD start = 0, end = 0;
};

Selection Selected(HWND edit) {
  Selection s;
  std::vector<char> text(static_cast<size_t>(GetWindowTextLengthA(edit)) + 1);
  GetWindowTextA(edit, text.data(), static_cast<int>(text.size()));
  s.text = text.data();
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s.start), reinterpret_cast<LPARAM>(&s.end));
  return s;
}

// Replaces the selection; the caret goes to the start of the insertion, or after it.
void Insert(HWND edit, const Selection &s, const std::string &insertion, bool caret_after) {
  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(insertion.c_str()));
  const DWORD caret = caret_after ? s.start + static_cast<DWORD>(insertion.size()) : s.start;
  SendMessageA(edit, EM_SETSEL, caret, caret);
  SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
  SetFocus(edit);
}

std::string Wrapped(const std::string &code, const Selection &s) {
  return code + s.text.substr(s.start, s.end - s.start) + "}";
}

void PickSymbols(HWND dialog, HWND edit, const Selection &s) {
  const INT_PTR count = DialogBoxParamA(g_hInstance, "GREEK", dialog, kv_CharPickerDlgProc, 0);
  if (count < 1) {
    SetFocus(edit);
    return;
  }
  Insert(edit, s, std::string("{\\s") + g_PickedText + "}", true);
}

}  // namespace

void kv_TextStyleButton(HWND dialog, int button, int edit, int limit) {
  HWND field = GetDlgItem(dialog, edit);
  const Selection s = Selected(field);
  if (button == kSymbolTextButton) {
    PickSymbols(dialog, field, s);
    return;
  }
  const bool selection = s.end > s.start && s.end <= s.text.size();
  if (button == kColorTextButton) {
    if (!selection || static_cast<int>(s.text.size()) >= kColorRoom) {
      MessageBeep(static_cast<UINT>(-1));
      return;
    }
    colour_edit = edit;
    kv_ShowColorGrid(GetDlgItem(dialog, kTextColorPicker));
    return;
  }
  if (!selection || static_cast<int>(s.text.size()) + 4 >= limit) {
    MessageBeep(static_cast<UINT>(-1));
    return;
  }
  Insert(field, s, Wrapped(kCodes[button - kFirstTextStyleButton], s), false);
}

void kv_TextColorChosen(HWND dialog) {
  if (colour_edit == 0) return;
  HWND field = GetDlgItem(dialog, colour_edit);
  colour_edit = 0;
  const Selection s = Selected(field);
  if (s.end <= s.start || s.end > s.text.size()) return;
  const auto colour = static_cast<unsigned>(SendDlgItemMessageA(dialog, kTextColorPicker, kPickerGetColor, 0, 0));
  char code[16];
  std::snprintf(code, sizeof code, "{\\c%06x", colour & 0xFFFFFFu);
  Insert(field, s, Wrapped(code, s), false);
}
