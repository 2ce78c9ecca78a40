/*
 * Runs the dialog for exported image settings: size, percentage, colour depth and options of the
 * file type. Opening it derives the extension from the type passed in, fills the controls from the
 * preferences and disables what the type cannot use. The depth lives in a variable of its own
 * while the radio buttons change it, and OK writes everything back, so Cancel leaves the
 * preferences as they were. This state is shared by the whole file and set anew at each opening.
 */
#include "plugins/image_properties_dialog.h"

#include <algorithm>
#include <string>

#include "plugins/image_properties_ids.h"
#include "plugins/plugin_table.h"
#include "preferences/preference_values.h"
#include "support/program_setup.h"
#include "support/help.h"
#include "support/help_contexts.h"

inline namespace kv_plugins {

namespace {

constexpr int32_t kRleBit = 1, kQuantizeBit = 2;

std::string g_Extension;  // the entry's file type after its dot, lower case
int32_t g_Depth = 24;     // the depth chosen, stored on OK

int32_t &Options() { return g_Preferences.ImageOptions[1]; }
int32_t &Percent() { return g_Preferences.ImageOptions[2]; }
// One slot with two meanings: the quality from 1 to 5 for JPEG, and an on/off flag for GIF.
int32_t &FormatOption() { return g_Preferences.ImageOptions[3]; }

// Testing the first two letters covers both jpg and jpeg.
bool IsJpeg() { return g_Extension.rfind("jp", 0) == 0; }

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// RLE only for BMP at 8 bits, quantization only at 8 bits.
void FollowDepth(HWND dialog, bool eight) {
  // Disabling a box leaves its tick in place, and Accept stores the tick either way.
  Enable(dialog, IDC_IMG_RLE, eight && g_Extension == "bmp");
  Enable(dialog, IDC_IMG_QUANTIZE, eight);
  Enable(dialog, IDC_IMG_QUANTIZE_NOTE, eight);
}

void Open(HWND dialog, const char *file_type) {
  g_Extension = kv_FileTypeExtension(file_type);
  ProgramPreferences &p = g_Preferences;
  SetDlgItemInt(dialog, IDC_IMG_WIDTH, static_cast<UINT>(std::max(p.ExportImageW, 0)), FALSE);
  SetDlgItemInt(dialog, IDC_IMG_HEIGHT, static_cast<UINT>(std::max(p.ExportImageH, 0)), FALSE);
  SetDlgItemInt(dialog, IDC_IMG_PERCENT, static_cast<UINT>(std::max(Percent(), 0)), FALSE);
  g_Depth = g_Preferences.ImageOptions[0];
  const bool gif = g_Extension == "gif";
  // The type overrides the stored depth: GIF forces 8, JPEG 24, and anything but PNG is capped at
  // 24, so a stored 32 opens as 24 for BMP.
  if (gif) g_Depth = 8;
  if (IsJpeg()) g_Depth = 24;
  if (gif || IsJpeg())
    for (int id : {IDC_IMG_DEPTH_GROUP, IDC_IMG_DEPTH8, IDC_IMG_DEPTH24}) Enable(dialog, id, false);
  if (g_Extension != "png") {
    Enable(dialog, IDC_IMG_DEPTH32, false);
    g_Depth = std::min(g_Depth, 24);
  }
  // A depth between the choices shows the 24 button, as 16 would, but g_Depth keeps its value
  // until a button is clicked.
  const int button = g_Depth <= 8 ? IDC_IMG_DEPTH8 : g_Depth < 32 ? IDC_IMG_DEPTH24 : IDC_IMG_DEPTH32;
  CheckRadioButton(dialog, IDC_IMG_DEPTH8, IDC_IMG_DEPTH32, button);
  Check(dialog, IDC_IMG_RLE, (Options() & kRleBit) != 0);
  Check(dialog, IDC_IMG_QUANTIZE, (Options() & kQuantizeBit) != 0);
  Check(dialog, IDC_IMG_CROP, p.CropBitmaps != 0);
  Enable(dialog, IDC_IMG_GIF, gif);
  Check(dialog, IDC_IMG_GIF, gif && FormatOption() != 0);
  if (IsJpeg()) {
    // Values outside 1 to 5, such as the 0 of an unticked GIF box, become 4.
    const int quality = FormatOption() >= 1 && FormatOption() <= 5 ? FormatOption() : 4;
    SendDlgItemMessageA(dialog, IDC_IMG_JPEG, TBM_SETRANGE, TRUE, MAKELONG(1, 5));
    SendDlgItemMessageA(dialog, IDC_IMG_JPEG, TBM_SETTICFREQ, 1, 0);
    SendDlgItemMessageA(dialog, IDC_IMG_JPEG, TBM_SETPOS, TRUE, quality);
  } else {
    Enable(dialog, IDC_IMG_JPEG_LABEL, false);
    Enable(dialog, IDC_IMG_JPEG, false);
  }
  // Comes last because it depends on the depth after the type's limits have been applied.
  FollowDepth(dialog, g_Depth <= 8);
}

// A number of the field read unsigned; what reads as negative is stored as 0.
int32_t Unsigned(HWND dialog, int id) {
  // An empty or unreadable field gives 0 as well.
  return std::max(static_cast<int32_t>(GetDlgItemInt(dialog, id, nullptr, FALSE)), 0);
}

void Accept(HWND dialog) {
  ProgramPreferences &p = g_Preferences;
  p.ExportImageW = Unsigned(dialog, IDC_IMG_WIDTH);
  p.ExportImageH = Unsigned(dialog, IDC_IMG_HEIGHT);
  Percent() = Unsigned(dialog, IDC_IMG_PERCENT);
  Options() = (Checked(dialog, IDC_IMG_RLE) ? kRleBit : 0) | (Checked(dialog, IDC_IMG_QUANTIZE) ? kQuantizeBit : 0);
  p.CropBitmaps = Checked(dialog, IDC_IMG_CROP) ? 1 : 0;
  p.ImageOptions[0] = g_Depth;
  // Which control Open left enabled decides what the shared slot receives; for other file types it
  // keeps its value.
  if (IsWindowEnabled(GetDlgItem(dialog, IDC_IMG_JPEG)))
    FormatOption() = static_cast<int32_t>(SendDlgItemMessageA(dialog, IDC_IMG_JPEG, TBM_GETPOS, 0, 0));
  else if (IsWindowEnabled(GetDlgItem(dialog, IDC_IMG_GIF)))
    FormatOption() = Checked(dialog, IDC_IMG_GIF) ? 1 : 0;
  EndDialog(dialog, 1);
}

}  // namespace

INT_PTR CALLBACK kv_ImageDimsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    // The creation parameter must point to the file type's text; it is read here and not kept.
    Open(dialog, reinterpret_cast<const char *>(lparam));
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wparam)) {
    case IDOK: Accept(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case 999: kv_ShowHelp(dialog, kv_Setup().HelpFile, kHelpContext, kImagePropertiesHelpContext); return TRUE;
    case IDC_IMG_DEPTH8:
    case IDC_IMG_DEPTH24:
    case IDC_IMG_DEPTH32: {
      const int id = LOWORD(wparam);
      g_Depth = id == IDC_IMG_DEPTH8 ? 8 : id == IDC_IMG_DEPTH24 ? 24 : 32;
      FollowDepth(dialog, id == IDC_IMG_DEPTH8);
      return TRUE;
    }
    default: return FALSE;
  }
}

}  // namespace kv_plugins
