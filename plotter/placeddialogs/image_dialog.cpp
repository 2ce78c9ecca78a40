// IMAGE: one picture of the run's copy at a time. Pictures the dialog loads belong to the working copy until OK;
// a picture is released only once neither the document nor the working copy holds it.
#include "placeddialogs/image_dialog.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "axes/length_units.h"
#include "text/value_text.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/dialog_controls.h"
#include "documents/document_table.h"
#include "files/file_names.h"
#include "pictures/image_library.h"
#include "pictures/pictures.h"
#include "pictures/placed_pictures.h"
#include "placeddialogs/image_dialog_ids.h"
#include "text/dialog_values.h"
#include "files/picture_files.h"
#include "support/loop_hold.h"

inline namespace kv_placeddialogs {

namespace {

// Each mask covers one direction of alignment. With both of its bits clear the picture is aligned
// left, or top.
constexpr int32_t kHorizontalBits = kImgAlignCenter | kImgAlignRight;
constexpr int32_t kVerticalBits = kImgAlignMiddle | kImgAlignBottom;

// A picture and how it is released.
struct Held {
  uint32_t handle;
  bool metafile;
};

// One instance serves the dialog, and Fill resets it whole when the dialog opens. The two lists
// decide what is released: StoredByOk goes through the original pictures, WM_DESTROY through the
// loaded ones, each against what the document holds at that moment. Entries of the working copy
// can therefore drop or overwrite a handle without releasing it.
struct DialogState {
  int document = 0;
  int current = 1;
  bool lock = true;
  // True while the code itself writes to the controls. An edit sends EN_CHANGE for such writes
  // too, and Other ignores commands while this is set.
  bool filling = false;
  int pictureWidth = 0, pictureHeight = 0;  // pixels, or the metafile's frame; 0 unknown
  std::vector<Held> original;               // the document's pictures when the dialog opened
  std::vector<Held> loaded;                 // the pictures the dialog loaded
} g_State;

// The reference stays with the entry that was current when it was taken, so it must be fetched
// again after g_State.current changes.
PlacedImage &Current(PlotDocument &scratch) { return scratch.Settled.PlacedImages[g_State.current]; }

// Cuts the text at 255 characters; an empty control gives an empty string.
std::string Text(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

void StorePath(PlacedImage &p, const std::string &name) {
  std::snprintf(p.ImagePath, sizeof p.ImagePath, "%s", name.c_str());
}

// An empty string counts as blank too; tabs do not.
bool Blank(const std::string &text) { return text.find_first_not_of(' ') == std::string::npos; }

double LengthOf(HWND dialog, int id) {
  const std::string text = Text(dialog, id);
  double inches = 0;
  kv_ParseLengthInches(text.c_str(), text.size() + 1, inches);
  return inches;
}

void ShowLength(HWND dialog, int id, double inches) {
  char text[64];
  kv_FormatLength(inches, text, 0);
  SetDlgItemTextA(dialog, id, text);
}

// Entries count from 1, so entry 0 is not searched. A handle of 0 would match an empty entry;
// callers pass handles that are not 0.
bool Holds(const PlotDocument &d, uint32_t handle) {
  for (int n = 1; n <= kMaxPlacedImages; ++n)
    if (d.Settled.PlacedImages[n].ImageHandle == handle) return true;
  return false;
}

// The release function takes an entry, so a temporary one is made with the handle and the metafile
// flag. This works even when the entry that held the picture has been moved or overwritten.
void Release(const Held &held) {
  PlacedImage entry{};
  entry.ImageHandle = held.handle;
  entry.ImageFlags = held.metafile ? kImgMetafile : 0;
  kv_ReleasePlacedPicture(entry);
}

// The size of the current picture into the statics: pixels for an image, inches for a metafile; empty without one.
void ShowPictureSize(HWND dialog, PlotDocument &scratch) {
  const PlacedImage &p = Current(scratch);
  // Cleared first, so that an entry without a picture leaves no old size behind and SizeKnown
  // answers false.
  g_State.pictureWidth = g_State.pictureHeight = 0;
  char width[32] = "", height[32] = "";
  const bool metafile = (p.ImageFlags & kImgMetafile) != 0;
  if (p.ImageHandle != 0 && metafile) {
    int32_t w = 0, h = 0;
    kv_GetEmfFrameSize(p.ImageHandle, w, h);
    g_State.pictureWidth = w, g_State.pictureHeight = h;
    // Metafile frames are measured in hundredths of a millimetre, 2540 to the inch: a frame 5080
    // wide shows as 2.
    std::snprintf(width, sizeof width, "%g", w / 2540.0);
    std::snprintf(height, sizeof height, "%g", h / 2540.0);
  } else if (p.ImageHandle != 0) {
    kv_GetDIBDims_(p.ImageHandle, g_State.pictureWidth, g_State.pictureHeight);
    std::snprintf(width, sizeof width, "%d", g_State.pictureWidth);
    std::snprintf(height, sizeof height, "%d", g_State.pictureHeight);
  }
  SetDlgItemTextA(dialog, IDC_IMAGE_PIXEL_WIDTH, width);
  SetDlgItemTextA(dialog, IDC_IMAGE_PIXEL_HEIGHT, height);
  SetDlgItemTextA(dialog, IDC_IMAGE_WIDTH_LABEL, metafile ? "Image width, inches:" : "Image width, pixels:");
  SetDlgItemTextA(dialog, IDC_IMAGE_HEIGHT_LABEL, metafile ? "Image height, inches:" : "Image height, pixels:");
}

// Guards the divisions in FollowProportions: with either dimension at 0 there is no usable ratio.
bool SizeKnown(PlotDocument &scratch) {
  return Current(scratch).ImageHandle != 0 && g_State.pictureWidth > 0 && g_State.pictureHeight > 0;
}

// Rounds away from zero to a multiple of 0.01.
double HundredthsUp(double v) { return std::copysign(std::ceil(std::fabs(v) * 100 - 1e-9) / 100, v); }

// Data anchors are formatted with the document's axis number formats, page anchors as lengths.
// Showing a page anchor also changes the working copy: 1.231 is stored back as 1.24, and -1.231 as
// -1.24, so the record agrees with the rounded value.
void ShowAnchor(HWND dialog, PlotDocument &scratch) {
  PlacedImage &p = Current(scratch);
  if (p.ImageFlags & kImgDataAnchor) {
    char text[64];
    kv_FormatValueByCode(scratch, p.ImageX, scratch.NumberFormatX, text);
    SetDlgItemTextA(dialog, IDC_IMAGE_X, text);
    kv_FormatValueByCode(scratch, p.ImageY, scratch.NumberFormatY, text);
    SetDlgItemTextA(dialog, IDC_IMAGE_Y, text);
    return;
  }
  p.ImageX = HundredthsUp(p.ImageX);
  p.ImageY = HundredthsUp(p.ImageY);
  ShowLength(dialog, IDC_IMAGE_X, p.ImageX);
  ShowLength(dialog, IDC_IMAGE_Y, p.ImageY);
}

// Loads every control from the current entry. Anything typed but not yet stored is lost, which is
// why NumberChanged calls StoreFields before it moves to another entry.
void FillControls(HWND dialog, PlotDocument &scratch) {
  g_State.filling = true;
  const PlacedImage &p = Current(scratch);
  SetDlgItemInt(dialog, IDC_IMAGE_NUMBER, static_cast<UINT>(g_State.current), FALSE);
  // The length is bounded by the field's size, so a path that fills the field without a terminator
  // is not read past its end.
  SetDlgItemTextA(dialog, IDC_IMAGE_FILE, std::string(p.ImagePath, strnlen(p.ImagePath, sizeof p.ImagePath)).c_str());
  ShowPictureSize(dialog, scratch);
  const bool data = (p.ImageFlags & kImgDataAnchor) != 0;
  CheckRadioButton(dialog, IDC_IMAGE_PAGE, IDC_IMAGE_DATA, data ? IDC_IMAGE_DATA : IDC_IMAGE_PAGE);
  ShowAnchor(dialog, scratch);
  ShowLength(dialog, IDC_IMAGE_WIDTH, p.ImageWidth);
  ShowLength(dialog, IDC_IMAGE_HEIGHT, p.ImageHeight);
  const int32_t f = Current(scratch).ImageFlags;
  CheckRadioButton(dialog, IDC_IMAGE_LEFT, IDC_IMAGE_RIGHT,
                   f & kImgAlignCenter  ? IDC_IMAGE_CENTER
                   : f & kImgAlignRight ? IDC_IMAGE_RIGHT
                                        : IDC_IMAGE_LEFT);
  CheckRadioButton(dialog, IDC_IMAGE_TOP, IDC_IMAGE_BOTTOM,
                   f & kImgAlignMiddle   ? IDC_IMAGE_MIDDLE
                   : f & kImgAlignBottom ? IDC_IMAGE_BOTTOM
                                         : IDC_IMAGE_TOP);
  CheckDlgButton(dialog, IDC_IMAGE_BEHIND, f & kImgBehind ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_IMAGE_LOCK, g_State.lock ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(dialog, IDC_IMAGE_OPACITY, static_cast<UINT>(p.Opacity), TRUE);
  g_State.filling = false;
}

// The anchor, size and opacity of the current picture from the edits.
void StoreFields(HWND dialog, PlotDocument &scratch) {
  PlacedImage &p = Current(scratch);
  // The flag decides how the X and Y edits are read, as axis values or as lengths. It must still
  // match what the edits show when this runs.
  if (p.ImageFlags & kImgDataAnchor) {
    int ok = 0;
    double x = 0, y = 0;
    kv_GetDlgItemValue(dialog, scratch, IDC_IMAGE_X, x, 0, ok);
    kv_GetDlgItemValue(dialog, scratch, IDC_IMAGE_Y, y, 0, ok);
    p.ImageX = x, p.ImageY = y;
  } else {
    p.ImageX = LengthOf(dialog, IDC_IMAGE_X);
    p.ImageY = LengthOf(dialog, IDC_IMAGE_Y);
  }
  p.ImageWidth = LengthOf(dialog, IDC_IMAGE_WIDTH);
  p.ImageHeight = LengthOf(dialog, IDC_IMAGE_HEIGHT);
  p.Opacity = static_cast<int32_t>(GetDlgItemInt(dialog, IDC_IMAGE_OPACITY, nullptr, TRUE));
}

bool NamesMetafile(const std::string &name) {
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string extension = name.substr(dot + 1);
  // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
  // and a char above 127 may be negative.
  for (char &c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension.find("emf") != std::string::npos;
}

// The file name into the current entry and, when not blank, its picture loaded as the extension says.
void LoadCurrent(HWND dialog, PlotDocument &scratch) {
  PlacedImage &p = Current(scratch);
  StorePath(p, Text(dialog, IDC_IMAGE_FILE));
  if (!Blank(p.ImagePath)) {
    const bool metafile = NamesMetafile(p.ImagePath);
    // The flag is set before the load because the loader is handed this entry, and ShowPictureSize
    // later reads the flag to choose between pixels and inches.
    p.ImageFlags = metafile ? p.ImageFlags | kImgMetafile : p.ImageFlags & ~kImgMetafile;
    const HeldDocument edited(g_State.document);
    // The previous handle is overwritten, not released: it is already in the original or the
    // loaded list. A failed load leaves 0, so the entry then has no picture.
    p.ImageHandle = kv_LoadPlacedPicture(dialog, p);
    if (p.ImageHandle != 0) g_State.loaded.push_back({p.ImageHandle, metafile});
  }
  ShowPictureSize(dialog, scratch);
}

// The other dimension of a locked picture follows its proportions.
void FollowProportions(HWND dialog, PlotDocument &scratch, bool fromWidth) {
  PlacedImage &p = Current(scratch);
  // Both callers have checked SizeKnown, so neither the width nor the ratio is 0. A 600 x 400
  // picture has a ratio of 2/3: a width of 3 gives a height of 2, and a height of 2 gives a width
  // of 3.
  const double ratio = static_cast<double>(g_State.pictureHeight) / g_State.pictureWidth;
  if (fromWidth) {
    p.ImageHeight = p.ImageWidth * ratio;
    ShowLength(dialog, IDC_IMAGE_HEIGHT, p.ImageHeight);
  } else {
    p.ImageWidth = p.ImageHeight / ratio;
    ShowLength(dialog, IDC_IMAGE_WIDTH, p.ImageWidth);
  }
}

void SizeFieldLeft(HWND dialog, PlotDocument &scratch, int id) {
  if (!g_State.lock || !SizeKnown(scratch)) return;
  const bool width = id == IDC_IMAGE_WIDTH;
  const int other = width ? IDC_IMAGE_HEIGHT : IDC_IMAGE_WIDTH;
  // Here just the other edit changes; the record keeps its size until StoreFields reads both
  // edits.
  if (Blank(Text(dialog, id))) {
    SetDlgItemTextA(dialog, other, "0");
    return;
  }
  const double typed = LengthOf(dialog, id);
  PlacedImage &image = Current(scratch);
  // The record is packed: its doubles are read by value and stored by name, never bound to a reference.
  const double stored = width ? image.ImageWidth : image.ImageHeight;
  // Leaving a field without a real change must not recompute the other one. The tolerance is
  // relative: for 5 inches typed, a difference up to 0.000005 counts as no change. A typed 0
  // differs from any other stored size.
  if (std::fabs(typed - stored) <= 0.000001 * std::fabs(typed)) return;
  if (width)
    image.ImageWidth = typed;
  else
    image.ImageHeight = typed;
  FollowProportions(dialog, scratch, width);
}

void NumberChanged(HWND dialog, PlotDocument &scratch) {
  BOOL read = FALSE;
  const int n = static_cast<int>(GetDlgItemInt(dialog, IDC_IMAGE_NUMBER, &read, TRUE));
  // An empty, unreadable or out-of-range number is replaced by the current one. The flag keeps the
  // EN_CHANGE from that write from coming back here.
  if (!read || n < 1 || n > kMaxPlacedImages) {
    g_State.filling = true;
    SetDlgItemInt(dialog, IDC_IMAGE_NUMBER, static_cast<UINT>(g_State.current), FALSE);
    g_State.filling = false;
    return;
  }
  if (n == g_State.current) return;
  // Must come before current changes, or the edits of the old picture would be written into the
  // new one.
  StoreFields(dialog, scratch);
  g_State.current = n;
  kv_SetUpDownPos(GetDlgItem(dialog, IDC_IMAGE_NUMBER_SPIN), n);
  FillControls(dialog, scratch);
}

// Closes the gap by moving later entries down: deleting picture 2 puts picture 3 in its place, and
// the dialog then shows that one. The deleted picture itself is released later through the lists,
// since Cancel must leave the document's pictures intact.
void DeleteCurrent(HWND dialog, PlotDocument &scratch) {
  PlacedImage *entries = scratch.Settled.PlacedImages;
  entries[g_State.current].ImageHandle = 0;
  for (int n = g_State.current; n < kMaxPlacedImages; ++n) entries[n] = entries[n + 1];
  entries[kMaxPlacedImages] = PlacedImage{};
  // A cleared entry would have opacity 0, so the free last entry gets the top of the opacity
  // range.
  entries[kMaxPlacedImages].Opacity = 255;
  g_State.lock = true;
  FillControls(dialog, scratch);
}

void Browse(HWND dialog, PlotDocument &scratch) {
  // The folder must exist to serve as the starting folder below. If it is there already the call
  // merely fails, and the result is not used.
  CreateDirectoryA(kv_FileNames().ImagesFolder, nullptr);
  PlacedImage &p = Current(scratch);
  char file[256] = {};
  std::snprintf(file, sizeof file, "%s", Text(dialog, IDC_IMAGE_FILE).c_str());
  // Pairs of description and pattern, each ended by a null character. The list ends with an empty
  // string, made by the written null at the end and the literal's own.
  static const char kFilter[] =
      "All supported image types\0*.bmp;*.emf;*.gif;*.jpg;*.png;*.tif\0BMP Picture (*.bmp)\0*.bmp\0"
      "Enhanced Metafile (*.emf)\0*.emf\0Graphics Interchange Format (*.gif)\0*.gif\0JPEG Picture (*.jpg)\0*.jpg\0"
      "Portable Network Graphics (*.png)\0*.png\0Tagged Image File Format (*.tif)\0*.tif\0";
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = dialog;
  ofn.lpstrFilter = kFilter;
  ofn.lpstrFile = file;
  ofn.nMaxFile = 255;
  ofn.lpstrTitle = "Insert Image";
  ofn.lpstrInitialDir = Blank(file) ? kv_FileNames().ImagesFolder : nullptr;
  ofn.Flags = OFN_EXPLORER;
  if (!GetOpenFileNameA(&ofn)) return;
  // LoadCurrent reads the name from the edit, so the chosen name must be put there first.
  SetDlgItemTextA(dialog, IDC_IMAGE_FILE, file);
  LoadCurrent(dialog, scratch);
  // Without a picture there is no size to take over, so the entry keeps its width and height.
  if (p.ImageHandle == 0) return;
  if (p.ImageFlags & kImgMetafile) {
    p.ImageWidth = g_State.pictureWidth / 2540.0;
    p.ImageHeight = g_State.pictureHeight / 2540.0;
  } else {
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    // The starting size is the natural one: at 96 dots per inch, 600 pixels become 6.25 inches.
    // The horizontal resolution serves both directions, which keeps the proportions.
    p.ImageWidth = static_cast<double>(g_State.pictureWidth) / dpi;
    p.ImageHeight = static_cast<double>(g_State.pictureHeight) / dpi;
  }
  ShowLength(dialog, IDC_IMAGE_WIDTH, p.ImageWidth);
  ShowLength(dialog, IDC_IMAGE_HEIGHT, p.ImageHeight);
}

void SetAlignment(PlotDocument &scratch, int id) {
  int32_t &f = Current(scratch).ImageFlags;
  // Relies on the order of the control ids: left, center and right must be numbered below top,
  // middle and bottom. Clearing one direction's bits leaves the other direction as it was.
  if (id <= IDC_IMAGE_RIGHT) {
    f &= ~kHorizontalBits;
    f |= id == IDC_IMAGE_CENTER ? kImgAlignCenter : id == IDC_IMAGE_RIGHT ? kImgAlignRight : 0;
  } else {
    f &= ~kVerticalBits;
    f |= id == IDC_IMAGE_MIDDLE ? kImgAlignMiddle : id == IDC_IMAGE_BOTTOM ? kImgAlignBottom : 0;
  }
}

void LockClicked(HWND dialog, PlotDocument &scratch) {
  g_State.lock = IsDlgButtonChecked(dialog, IDC_IMAGE_LOCK) == BST_CHECKED;
  if (!g_State.lock || !SizeKnown(scratch)) return;
  if (Blank(Text(dialog, IDC_IMAGE_WIDTH))) {
    SetDlgItemTextA(dialog, IDC_IMAGE_HEIGHT, "0");
    return;
  }
  // When the lock is switched on the width wins: it is taken from its edit and the height is
  // computed from it.
  Current(scratch).ImageWidth = LengthOf(dialog, IDC_IMAGE_WIDTH);
  FollowProportions(dialog, scratch, true);
}

BOOL Fill(HWND dialog, PlotDocument &scratch, LPARAM parameter) {
  g_State = DialogState{};
  g_State.document = kv_DialogDocumentNumber(dialog);
  // A parameter outside the range, such as 0, opens the dialog on picture 1.
  g_State.current = parameter >= 1 && parameter <= kMaxPlacedImages ? static_cast<int>(parameter) : 1;
  // Noted before any edit, since the working copy may later lose these handles and StoredByOk
  // needs them with their kind.
  for (const PlacedImage &p : scratch.Settled.PlacedImages)
    if (p.ImageHandle != 0) g_State.original.push_back({p.ImageHandle, (p.ImageFlags & kImgMetafile) != 0});
  kv_AttachUpDown(dialog, IDC_IMAGE_NUMBER, IDC_IMAGE_NUMBER_SPIN, 1, kMaxPlacedImages, g_State.current, 1);
  kv_AttachUpDown(dialog, IDC_IMAGE_OPACITY, IDC_IMAGE_OPACITY_SPIN, 0, 255, Current(scratch).Opacity, 1);
  char note[768];
  std::snprintf(note, sizeof note,
                "Please note: For best results, save images to %s OR to the folder where you will subsequently save "
                "your Korvex file. Doing so makes copying Korvex files from one system to another much easier, "
                "without being forced to hunt for images and/or restore the same folder structure on a different "
                "system.",
                kv_FileNames().ImagesFolder);
  SetDlgItemTextA(dialog, IDC_IMAGE_NOTE, note);
  FillControls(dialog, scratch);
  return TRUE;
}

bool Read(HWND dialog, PlotDocument &scratch) {
  PlacedImage &p = Current(scratch);
  const std::string name = Text(dialog, IDC_IMAGE_FILE);
  StorePath(p, name);
  const PlotDocument *doc = kv_Document(g_State.document);
  // A picture that the document does not hold can be released at once, before the file is read
  // again. One it does hold must survive until the working copy is stored; StoredByOk then
  // releases it if it was replaced.
  if (p.ImageHandle != 0 && (doc == nullptr || !Holds(*doc, p.ImageHandle))) {
    const Held held{p.ImageHandle, (p.ImageFlags & kImgMetafile) != 0};
    // Taken off the list first, or WM_DESTROY would release the same handle a second time.
    std::erase_if(g_State.loaded, [&held](const Held &h) { return h.handle == held.handle; });
    Release(held);
    p.ImageHandle = 0;
  }
  if (!Blank(name)) LoadCurrent(dialog, scratch);
  StoreFields(dialog, scratch);
  // The count is the number of the last entry with a picture, not how many there are: pictures in
  // entries 1 and 3 give 3, so gaps stay covered.
  int last = 0;
  for (int n = 1; n <= kMaxPlacedImages; ++n)
    if (scratch.Settled.PlacedImages[n].ImageHandle != 0) last = n;
  scratch.NumPlacedImages = last;
  return true;
}

// After OK: the pictures the document held before and holds no more are released.
void StoredByOk(PlotDocument &doc) {
  for (const Held &held : g_State.original)
    if (!Holds(doc, held.handle)) Release(held);
  g_State.original.clear();
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_DESTROY) {
    // Pictures the dialog loaded that the document does not hold (Cancel, or replaced before OK).
    const PlotDocument *doc = kv_Document(g_State.document);
    // After OK the document holds the loaded pictures that were kept, and those are spared; after
    // Cancel it holds none that were newly loaded, and they go.
    for (const Held &held : g_State.loaded)
      if (doc == nullptr || !Holds(*doc, held.handle)) Release(held);
    g_State.loaded.clear();
    return FALSE;
  }
  if (message != WM_COMMAND || g_State.filling) return FALSE;
  const int id = LOWORD(wparam), code = HIWORD(wparam);
  switch (id) {
    case IDC_IMAGE_NUMBER:
      if (code == EN_CHANGE) NumberChanged(dialog, scratch);
      return TRUE;
    case IDC_IMAGE_DELETE: DeleteCurrent(dialog, scratch); return TRUE;
    case IDC_IMAGE_FILE:
      // Leaving the edit loads the file again even when the name is unchanged; the earlier copy
      // waits in the loaded list.
      if (code == EN_KILLFOCUS) LoadCurrent(dialog, scratch);
      return TRUE;
    case IDC_IMAGE_BROWSE: Browse(dialog, scratch); return TRUE;
    case IDC_IMAGE_PAGE:
    case IDC_IMAGE_DATA:
      // The edits are stored while the old flag still says how to read them. ShowAnchor then shows
      // the same numbers under the new flag without converting them: 2.5 inches becomes the axis
      // value 2.5.
      StoreFields(dialog, scratch);
      Current(scratch).ImageFlags = id == IDC_IMAGE_DATA ? Current(scratch).ImageFlags | kImgDataAnchor
                                                         : Current(scratch).ImageFlags & ~kImgDataAnchor;
      ShowAnchor(dialog, scratch);
      return TRUE;
    case IDC_IMAGE_LEFT:
    case IDC_IMAGE_CENTER:
    case IDC_IMAGE_RIGHT:
    case IDC_IMAGE_TOP:
    case IDC_IMAGE_MIDDLE:
    case IDC_IMAGE_BOTTOM: SetAlignment(scratch, id); return TRUE;
    case IDC_IMAGE_BEHIND:
      Current(scratch).ImageFlags = IsDlgButtonChecked(dialog, id) == BST_CHECKED
                                        ? Current(scratch).ImageFlags | kImgBehind
                                        : Current(scratch).ImageFlags & ~kImgBehind;
      return TRUE;
    case IDC_IMAGE_LOCK: LockClicked(dialog, scratch); return TRUE;
    case IDC_IMAGE_WIDTH:
    case IDC_IMAGE_HEIGHT:
      if (code == EN_KILLFOCUS) SizeFieldLeft(dialog, scratch, id);
      return TRUE;
    default: return FALSE;
  }
}

// The hooks tie the parts together: Fill loads the controls, Other handles further messages, Read
// brings the working copy up to date, and StoredByOk cleans up once the document has it.
const OptionDialog kImage = [] {
  OptionDialog parts{"Insert/edit image(s)", Fill, Read};
  parts.other = Other;
  parts.apply_button = 0;
  parts.stored_by_ok = StoredByOk;
  return parts;
}();

}  // namespace

INT_PTR CALLBACK kv_ImageDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kImage, dialog, message, wparam, lparam);
}

}  // namespace kv_placeddialogs
