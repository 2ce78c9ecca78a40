/*
 * Runs the modal dialog that edits the bitmap and metafile sizes kept in the shared record
 * kv_PictureSizes. Opening fills the fields from that record, and OK reads them back after
 * checking them. Bitmap sizes are plain integers, while metafile sizes are stored in hundredths of
 * a millimetre and pass through inches on their way to and from the text fields.
 */
#include "menucommands/copy_dimensions_dialog.h"

#include <cmath>
#include <initializer_list>
#include <iterator>

#include "axes/length_units.h"
#include "dialogs/dialog_controls.h"
#include "menucommands/copy_dimensions_ids.h"
#include "output/document_pictures.h"
#include "support/program_setup.h"
#include "support/help.h"
#include "support/messages.h"
#include "support/window_utils.h"
#include "support/help_contexts.h"

inline namespace kv_menucommands {

namespace {

// 3 x 2540 = 7620. A size of 0, which an empty field gives, is exempt from this minimum both on
// opening and on OK.
constexpr int32_t kLeastPicture = 7620;  // three inches in hundredths of a millimetre
constexpr double kPerInch = 2540.0;

constexpr HelpIdPair kHelpIds[] = {{IDOK, 0x10001},
                                   {IDCANCEL, 0x10002},
                                   {IDC_DIMS_BITMAP_W, 0x13700},
                                   {IDC_DIMS_BITMAP_H, 0x13701},
                                   {IDC_DIMS_PICTURE_W, 0x13702},
                                   {IDC_DIMS_PICTURE_H, 0x13703},
                                   {IDC_DIMS_HELP, 0x10003}};

void ShowLength(HWND dialog, int id, int32_t hundredths) {
  char text[64];
  kv_FormatLength(hundredths / kPerInch, text, 1);
  SetDlgItemTextA(dialog, id, text);
}

// A metafile length field: empty gives 0, otherwise hundredths of a millimetre.
int32_t ReadLength(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  if (text[0] == '\0') return 0;
  double inches = 0;
  kv_ParseLengthInches(text, inches);
  // Rounded rather than truncated, so a product just below a whole number is not stored one unit
  // short; 3.5 inches gives 8890.
  return static_cast<int32_t>(std::lround(inches * kPerInch));
}

BOOL Open(HWND dialog) {
  PictureSizes &sizes = kv_PictureSizes();
  SetDlgItemInt(dialog, IDC_DIMS_BITMAP_W, static_cast<UINT>(sizes.BitmapW), TRUE);
  SetDlgItemInt(dialog, IDC_DIMS_BITMAP_H, static_cast<UINT>(sizes.BitmapH), TRUE);
  // A positive size below the minimum is raised in the shared record itself, not just in the
  // field, so the raised value remains after Cancel. A size of 0 stays 0.
  for (int32_t *size : {&sizes.PictureW, &sizes.PictureH})
    if (*size > 0 && *size <= kLeastPicture) *size = kLeastPicture;
  ShowLength(dialog, IDC_DIMS_PICTURE_W, sizes.PictureW);
  ShowLength(dialog, IDC_DIMS_PICTURE_H, sizes.PictureH);
  // The table is global and also serves the help messages in the dialog procedure, so it is
  // cleared before this dialog's pairs are copied in.
  kv_ClearHelpIdTable();
  for (size_t i = 0; i < std::size(kHelpIds); ++i) g_HelpIdTable[i] = kHelpIds[i];
  kv_AddContextHelpStyle(dialog);
  return TRUE;
}

// OK: the four sizes are stored at once; a metafile side under three inches is refused and the dialog stays.
void Accept(HWND dialog, UINT message, WPARAM wparam) {
  PictureSizes &sizes = kv_PictureSizes();
  // Both bitmap fields are read before anything is stored, so an illegal number in either one
  // leaves the four sizes as they were. GetDlgItemInt reports failure through the flag, because 0
  // is also a valid result.
  BOOL read_w = FALSE, read_h = FALSE;
  const int width = static_cast<int>(GetDlgItemInt(dialog, IDC_DIMS_BITMAP_W, &read_w, TRUE));
  if (!read_w) return kv_RejectIllegalNumber(dialog, message, wparam, IDC_DIMS_BITMAP_W);
  const int height = static_cast<int>(GetDlgItemInt(dialog, IDC_DIMS_BITMAP_H, &read_h, TRUE));
  if (!read_h) return kv_RejectIllegalNumber(dialog, message, wparam, IDC_DIMS_BITMAP_H);
  sizes.BitmapW = width;
  sizes.BitmapH = height;
  sizes.PictureW = ReadLength(dialog, IDC_DIMS_PICTURE_W);
  sizes.PictureH = ReadLength(dialog, IDC_DIMS_PICTURE_H);
  // 7619 is refused and 7620 accepted; each side is tested by itself, so one may be 0 while the
  // other is set.
  if ((sizes.PictureW > 0 && sizes.PictureW < kLeastPicture) ||
      (sizes.PictureH > 0 && sizes.PictureH < kLeastPicture)) {
    kv_MessageBox(dialog, "Korvex will not create a metafile whose total width and/or height are less than 3 inches.",
                  "Copy Dimensions", MB_ICONEXCLAMATION);
    return;
  }
  EndDialog(dialog, 1);
}

}  // namespace

INT_PTR CALLBACK kv_CopyDimsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // Passes the address of the help table as an integer, the form in which kv_ShowHelp takes its
  // data.
  const auto table = reinterpret_cast<DWORD_PTR>(g_HelpIdTable);
  switch (message) {
    case WM_INITDIALOG: return Open(dialog);
    case WM_CONTEXTMENU:
      kv_ShowHelp(reinterpret_cast<HWND>(wparam), g_ContextHelpFile, kHelpContextMenu, table);
      return TRUE;
    case WM_HELP:
      kv_ShowHelp(reinterpret_cast<HWND>(reinterpret_cast<const HELPINFO *>(lparam)->hItemHandle), g_ContextHelpFile,
                  kHelpWmHelp, table);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK: Accept(dialog, message, wparam); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case IDC_DIMS_HELP: kv_ShowHelp(dialog, kv_Setup().HelpFile, kHelpContext, kCopyDimsHelpContext); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

void kv_CopyDimensionsCommand(HWND frame) {
  // Must be a named object: it keeps the help context in force until the modal dialog has closed,
  // where a temporary would end at once.
  const HelpContextScope help(kCopyDimsHelpContext);
  // The results 0 and 1 need no handling because OK has already stored the sizes; -1 means that
  // the dialog could not be created.
  if (DialogBoxParamA(kv_Setup().Instance, "COPYDIMS", frame, kv_CopyDimsDlgProc, 0) == -1)
    winport_log("The Picture Dimensions dialog could not be opened (error %u)", GetLastError());
}

}  // namespace kv_menucommands
