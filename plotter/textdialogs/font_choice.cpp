/*
 * Lets the user choose the font and colour of one font slot through the system font dialog. Both
 * document entry points lead to ChooseSlot, which works on local copies and writes them back only
 * after OK, so cancelling changes nothing. kv_RunFontDialog converts the height from points to
 * pixels and back, and its hook fills a shared buffer with sample text when the dialog opens and
 * shows it on painting.
 */
#include "textdialogs/font_choice.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "commands/active_document.h"
#include "documents/document_table.h"
#include "files/font_line.h"
#include "support/program_setup.h"
#include "support/preferences.h"
#include "textdialogs/legend_dialogs.h"
#include "undo/undo.h"

inline namespace kv_textdialogs {

namespace {

constexpr int kSampleControl = 1092;
constexpr DWORD kFontDialogFlags =
    CF_SCREENFONTS | CF_SHOWHELP | CF_ENABLEHOOK | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_SCALABLEONLY;

char sample[81];

std::string Trimmed(const char *field, size_t width) {
  std::string text(field, strnlen(field, width));
  // For a field of blanks the search returns npos, and npos + 1 is 0, so the whole text is erased
  // and MakeSample uses its default.
  text.erase(text.find_last_not_of(' ') + 1);
  return text.substr(0, 80);
}

void MakeSample(int slot) {
  // The sample comes from the active document, even when the font being chosen belongs to another
  // one or to a copy.
  const PlotDocument *d = kv_Document(g_ActiveDocument);
  std::string text;
  switch (slot) {
    case 1: text = "0123456789"; break;
    case 6: text = "Legend"; break;
    case 7: text = "Note"; break;
    case 2: text = d != nullptr ? Trimmed(d->Title1, sizeof d->Title1) : ""; break;
    case 3: text = d != nullptr ? Trimmed(d->Title2, sizeof d->Title2) : ""; break;
    case 4: text = d != nullptr ? Trimmed(d->XAxis, sizeof d->XAxis) : ""; break;
    case 5: text = d != nullptr ? Trimmed(d->YAxis[1], sizeof d->YAxis[1]) : ""; break;
    default: break;
  }
  if (text.empty()) text = "AaBbYyZz";
  std::snprintf(sample, sizeof sample, "%s", text.c_str());
}

int PixelsPerInch(HWND owner) {
  HDC dc = GetDC(owner);
  const int p = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(owner, dc);
  // The result is later a divisor, so a failed query falls back to 96.
  return p > 0 ? p : 96;
}

// The sign flips each way because a negative height asks Windows for character height: 12 points
// at 96 per inch give -(12 * 96) / 72 = -16 pixels, and -16 converts back to 12.
LONG Converted(LONG value, float numerator, float denominator) {
  return static_cast<LONG>(std::lround(static_cast<float>(-(static_cast<float>(value) * numerator) / denominator)));
}

}  // namespace

UINT_PTR CALLBACK kv_ChooseFontHook(HWND dialog, UINT message, WPARAM, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    const auto *choice = reinterpret_cast<const CHOOSEFONTA *>(lparam);
    MakeSample(choice != nullptr ? static_cast<int>(choice->lCustData) : 0);
    return 1;
  }
  // Set again at each paint, so the sample replaces what the dialog has put there itself.
  if (message == WM_PAINT) SetDlgItemTextA(dialog, kSampleControl, sample);
  return 0;
}

int kv_RunFontDialog(HWND owner, int slot, LOGFONTA &record, int32_t &colour) {
  const auto p = static_cast<float>(PixelsPerInch(owner));
  LOGFONTA work{};
  kv_CopyLogFont(record, work);
  work.lfHeight = Converted(work.lfHeight, p, 72.0F);
  work.lfWidth = work.lfEscapement = work.lfOrientation = 0;
  char style[32] = "";
  CHOOSEFONTA choice{};
  choice.lStructSize = sizeof choice;
  choice.hwndOwner = owner;
  choice.lpLogFont = &work;
  choice.Flags = kFontDialogFlags;
  choice.rgbColors = static_cast<COLORREF>(colour);
  choice.lCustData = static_cast<LPARAM>(slot);
  choice.lpfnHook = kv_ChooseFontHook;
  choice.hInstance = kv_Setup().Instance;
  choice.lpszStyle = style;
  if (!ChooseFontA(&choice)) {
    // An error code of 0 means the user cancelled; only a real failure is logged.
    if (const DWORD error = CommDlgExtendedError(); error != 0)
      winport_log("The font dialog could not be opened (error %u)", static_cast<unsigned>(error));
    return 0;
  }
  colour = static_cast<int32_t>(choice.rgbColors);
  kv_CopyLogFont(work, record);
  // Must follow the copy, which brings in the height in pixels.
  record.lfHeight = Converted(work.lfHeight, 72.0F, p);
  record.lfClipPrecision |= CLIP_LH_ANGLES;
  return 1;
}

namespace {

// The font dialog for one slot (1..8) of the record; after OK the chosen font and colour are stored, after an undo
// step "Font" of document undo_n when undo is allowed (0: none).
void ChooseSlot(HWND owner, PlotDocument *d, int slot, int &result, int undo_n) {
  result = 0;
  // Only the low 16 bits count, read as signed: 0x10002 becomes slot 2. The range test below then
  // protects the array access.
  slot = static_cast<int16_t>(slot & 0xFFFF);
  if (d == nullptr || slot < 1 || slot > 8) return;
  LOGFONTA record = d->FontSlot[slot];
  int32_t colour = d->FontColor[slot];
  result = kv_RunFontDialog(owner, slot, record, colour);
  if (result <= 0) return;
  // Saved after OK, so cancelling leaves no undo step, and before the assignments, so the step
  // holds the old font.
  if (undo_n > 0 && g_AllowUndo != 0) kv_UndoSaveState(undo_n, kUndoRecord, "Font");
  d->FontSlot[slot] = record;
  d->FontColor[slot] = colour;
}

}  // namespace

void kv_ChooseDocumentFont(HWND owner, int slot, int &result, int n) {
  ChooseSlot(owner, kv_Document(n), slot, result, n);
}

void kv_ChooseCopyFont(HWND owner, PlotDocument &copy, int slot, int &result) {
  // Document number 0 suppresses the undo step, as changes to a copy aren't yet changes to a
  // document.
  ChooseSlot(owner, &copy, slot, result, 0);
}

int kv_ChooseLegendFont(HWND owner, PlotDocument &scratch) {
  int result = 0;
  kv_ChooseCopyFont(owner, scratch, kLegendFontSlot, result);
  return result > 0 ? 1 : 0;
}

}  // namespace kv_textdialogs
