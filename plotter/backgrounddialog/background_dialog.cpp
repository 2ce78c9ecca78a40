/*
 * Lets the user pick, crop and blend a document's background image, editing a working copy that
 * reaches the document on commit. The shared option dialog code drives it through the kBackground
 * table: Fill shows the record, Other reacts to the controls, Read gathers the values and Stored
 * follows the copy into the document. Image handles need care because the working copy and the
 * document can hold the same one. g_DialogImage and g_ReplacedImage record which handle is to be
 * released when the dialog ends or a commit goes through. Both are file-wide, so they follow one
 * dialog at a time.
 */
#include "backgrounddialog/background_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>

#include "backgrounddialog/background_dialog_ids.h"
#include "commands/active_document.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/color_picker.h"
#include "dialogs/dialog_controls.h"
#include "documents/document_table.h"
#include "files/file_names.h"
#include "pictures/background_image.h"
#include "heldpictures/held_pictures.h"
#include "pictures/image_library.h"
#include "support/messages.h"
#include "files/picture_files.h"
#include "support/loop_hold.h"

inline namespace kv_backgrounddialog {

namespace {

constexpr char kProgramCaption[] = "Korvex Ondo";
// The order left, top, right, bottom is shared by each four-element array here and by the label
// and up-down ids, which are reached as the left one plus k and so must be consecutive.
constexpr int kCropEdits[4] = {IDC_BG_LEFT, IDC_BG_TOP, IDC_BG_RIGHT, IDC_BG_BOTTOM};

// The image this dialog loaded into the working copy that the document does not hold yet; released when the
// dialog ends without committing it.
uint32_t g_DialogImage = 0;
// The document's image when OK or Apply began: released after the commit unless the working copy kept it.
uint32_t g_ReplacedImage = 0;

BackgroundImage &Working(PlotDocument &scratch) { return scratch.Background; }

// Asked before a handle is released, since the document goes on using its own image while the
// dialog is open. Handle 0 or a missing document counts as not held.
bool DocumentHolds(uint32_t image) {
  const PlotDocument *doc = kv_Document(g_ActiveDocument);
  return image != 0 && doc != nullptr && doc->Background.ImageHandle == image;
}

struct ImageSize {
  int width = 0, height = 0;
};

ImageSize SizeOf(const BackgroundImage &bg) {
  ImageSize s;
  kv_GetDIBDims_(bg.ImageHandle, s.width, s.height);
  return s;
}

std::string FileName(const BackgroundImage &bg) {
  // The field is read with a bound, so a name that fills it without a NUL is still taken whole.
  std::string name(bg.ImagePath, strnlen(bg.ImagePath, sizeof bg.ImagePath));
  // For a name of blanks only, the search gives npos, npos + 1 wraps to 0 and the whole name is
  // erased.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

// The working copy's image replaced by the file named in the record (none for a blank name); the old one is
// released unless the document holds it.
void LoadWorkingImage(HWND dialog, PlotDocument &scratch) {
  BackgroundImage &bg = Working(scratch);
  // A handle shared with the document is only forgotten here; releasing it would take the image
  // from the document before anything is committed.
  if (DocumentHolds(bg.ImageHandle))
    bg.ImageHandle = 0;
  else
    kv_DeleteDIB_(bg.ImageHandle);
  g_DialogImage = 0;
  const std::string name = FileName(bg);
  if (name.empty()) return;
  const HeldDocument edited(g_ActiveDocument);
  kv_GetDIB_(dialog, bg.ImageHandle, name.c_str());
  // From here on the dialog answers for this handle, until Stored hands it to the document or
  // WM_DESTROY releases it.
  g_DialogImage = bg.ImageHandle;
}

// LoadWorkingImage takes the name from the record and not from the control, so this has to run
// before it. Text too long for the field is cut and still terminated.
void StoreFileName(HWND dialog, PlotDocument &scratch) {
  char name[256] = "";
  GetDlgItemTextA(dialog, IDC_BG_FILE, name, sizeof name);
  std::snprintf(Working(scratch).ImagePath, sizeof Working(scratch).ImagePath, "%s", name);
}

void EnableCrop(HWND dialog, bool on) {
  for (int k = 0; k < 4; ++k)
    kv_EnableItems(dialog, {kCropEdits[k], IDC_BG_LEFT_LABEL + k, IDC_BG_LEFT_UPDOWN + k}, on);
}

void SetCropRanges(HWND dialog, const ImageSize &s) {
  // Left and top stop one short of the last pixel and right and bottom start at 1, leaving room
  // for a crop. An image of 100 by 50 gives left 0 to 98, top 0 to 48, right 1 to 99 and bottom 1
  // to 49. The ranges limit each field alone; ReadCrop compares the fields with each other.
  const int low[4] = {0, 0, 1, 1}, high[4] = {s.width - 2, s.height - 2, s.width - 1, s.height - 1};
  for (int k = 0; k < 4; ++k)
    SendDlgItemMessageA(dialog, IDC_BG_LEFT_UPDOWN + k, UDM_SETRANGE32, static_cast<WPARAM>(low[k]),
                        static_cast<LPARAM>(high[k]));
}

void ShowCrop(HWND dialog, PlotDocument &scratch) {
  const BackgroundImage &bg = Working(scratch);
  const int32_t values[4] = {bg.CropX1, bg.CropY1, bg.CropX2, bg.CropY2};
  for (int k = 0; k < 4; ++k) SetDlgItemInt(dialog, kCropEdits[k], static_cast<UINT>(values[k]), TRUE);
}

// Size and depth of the working copy's image; empty without one.
void ShowImageFacts(HWND dialog, PlotDocument &scratch, const ImageSize &s) {
  const bool loaded = Working(scratch).ImageHandle != 0;
  const std::string depth = loaded ? std::to_string(kv_GetBPP_(Working(scratch).ImageHandle)) : "";
  // The temporary string lives until the end of the whole statement, so its c_str() is still valid
  // during the call.
  SetDlgItemTextA(dialog, IDC_BG_WIDTH, loaded ? std::to_string(s.width).c_str() : "");
  SetDlgItemTextA(dialog, IDC_BG_HEIGHT, loaded ? std::to_string(s.height).c_str() : "");
  SetDlgItemTextA(dialog, IDC_BG_DEPTH, depth.c_str());
}

// Brings the colour and opacity controls in line with the image, and adjusts the record too. It
// has to run again whenever the image changes, because the depth and the image's own background
// colour decide which controls may be used.
void SetUpColours(HWND dialog, PlotDocument &scratch) {
  BackgroundImage &bg = Working(scratch);
  const bool loaded = bg.ImageHandle != 0;
  const int depth = loaded ? kv_GetBPP_(bg.ImageHandle) : 0;
  // All four bytes at 255 stand for an image without a background colour of its own, so the value
  // must be set before the query.
  RGBQUAD own{255, 255, 255, 255};
  if (loaded) kv_GetBkColor_(bg.ImageHandle, own);
  const bool owned = !(own.rgbBlue == 255 && own.rgbGreen == 255 && own.rgbRed == 255 && own.rgbReserved == 255);
  if (owned) bg.TransparentColor = static_cast<int32_t>(RGB(own.rgbRed, own.rgbGreen, own.rgbBlue));
  // A negative TransparentColor means no colour is keyed out; the picker then shows 0, which is
  // black.
  kv_SetPicker(dialog, IDC_BG_COLOR, bg.TransparentColor >= 0 ? bg.TransparentColor : 0);
  if (!loaded) {
    kv_CheckBox(dialog, IDC_BG_TRANSPARENCY, false);
    kv_CheckBox(dialog, IDC_BG_COLOR_CHECK, false);
    kv_EnableItems(
        dialog, {IDC_BG_TRANSPARENCY, IDC_BG_COLOR_CHECK, IDC_BG_OPACITY, IDC_BG_OPACITY_UPDOWN, IDC_BG_COLOR}, false);
    // Full opacity and no keyed colour, so settings made for an earlier image do not pass to the
    // next one.
    bg.Opacity = 255;
    bg.TransparentColor = -1;
    return;
  }
  kv_EnableItems(dialog, {IDC_BG_TRANSPARENCY}, true);
  const bool fixed = owned || depth >= 32;  // the colour comes from the image or its alpha channel
  const bool keyed = !fixed && bg.TransparentColor >= 0;
  kv_CheckBox(dialog, IDC_BG_COLOR_CHECK, keyed);
  kv_EnableItems(dialog, {IDC_BG_COLOR_CHECK}, !fixed);
  kv_EnableItems(dialog, {IDC_BG_COLOR}, keyed);
  const bool blended = bg.Opacity < 255;
  kv_CheckBox(dialog, IDC_BG_TRANSPARENCY, blended);
  kv_EnableItems(dialog, {IDC_BG_OPACITY, IDC_BG_OPACITY_UPDOWN}, blended);
}

// After a file was typed or chosen: the image loaded, its facts shown and the crop controls set.
bool TakeFile(HWND dialog, PlotDocument &scratch) {
  // The order matters: the size, the facts and the crop ranges are taken from the handle that this
  // call leaves in the record.
  LoadWorkingImage(dialog, scratch);
  BackgroundImage &bg = Working(scratch);
  const ImageSize s = SizeOf(bg);
  ShowImageFacts(dialog, scratch, s);
  const bool loaded = bg.ImageHandle != 0;
  if (loaded) {
    SetCropRanges(dialog, s);
    // An image with 32 bits or more per pixel is not keyed by colour, so a colour left from an
    // earlier image is dropped.
    if (kv_GetBPP_(bg.ImageHandle) >= 32) bg.TransparentColor = -1;
  }
  EnableCrop(dialog, loaded && (bg.ImageFlags & kBgFullExtents) == 0);
  return loaded;
}

void FileTyped(HWND dialog, PlotDocument &scratch) {
  StoreFileName(dialog, scratch);
  if (TakeFile(dialog, scratch)) {
    BackgroundImage &bg = Working(scratch);
    // Raises the stored crop to the low ends used by SetCropRanges, so a CropX2 of 0 becomes 1.
    // The upper ends are left to ReadCrop, which checks them against the image size.
    bg.CropX1 = std::max(bg.CropX1, 0), bg.CropY1 = std::max(bg.CropY1, 0);
    bg.CropX2 = std::max(bg.CropX2, 1), bg.CropY2 = std::max(bg.CropY2, 1);
    ShowCrop(dialog, scratch);
  }
  // Also needed when no image was loaded, since this is what disables the colour controls then.
  SetUpColours(dialog, scratch);
}

void Browse(HWND dialog, PlotDocument &scratch) {
  // The call fails when the folder already exists, and that result is ignored.
  CreateDirectoryA(kv_FileNames().ImagesFolder, nullptr);
  BackgroundImage &bg = Working(scratch);
  char path[256] = "";
  std::snprintf(path, sizeof path, "%s", FileName(bg).c_str());
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = dialog;
  // Descriptions and patterns alternate, each ended by a NUL; the last written NUL and the
  // literal's own form the double NUL that closes the list.
  ofn.lpstrFilter =
      "All supported image types\0*.bmp;*.gif;*.jpg;*.png;*.tif\0BMP Picture (*.bmp)\0*.bmp\0"
      "Graphics Interchange Format (*.gif)\0*.gif\0JPEG Picture (*.jpg)\0*.jpg\0"
      "Portable Network Graphics (*.png)\0*.png\0Tagged Image File Format (*.tif)\0*.tif\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = path;
  ofn.nMaxFile = 255;
  // The images folder is offered only when there is no current name; otherwise the path in the
  // name leads the file dialog.
  ofn.lpstrInitialDir = path[0] == '\0' ? kv_FileNames().ImagesFolder : nullptr;
  ofn.lpstrTitle = "Background Image";
  ofn.Flags = OFN_EXPLORER;
  if (!GetOpenFileNameA(&ofn)) return;
  SetDlgItemTextA(dialog, IDC_BG_FILE, path);
  // The record is written directly as well, because TakeFile reads the name from there and must
  // not wait for the edit field to lose focus.
  std::snprintf(bg.ImagePath, sizeof bg.ImagePath, "%s", path);
  if (path[0] != '\0' && TakeFile(dialog, scratch)) {
    const ImageSize s = SizeOf(bg);
    // Narrow strips, such as 8 by 200, would force a very slender plot, so matching the aspect
    // ratio is switched off for them at once.
    if ((s.width <= 10 && s.height >= 100) || (s.height <= 10 && s.width >= 100)) {
      bg.ImageFlags &= ~kBgMatchAspect;
      kv_CheckBox(dialog, IDC_BG_ASPECT, false);
    }
  } else if (path[0] == '\0') {
    TakeFile(dialog, scratch);
  }
  SetUpColours(dialog, scratch);
}

BOOL Fill(HWND dialog, PlotDocument &scratch, LPARAM) {
  g_DialogImage = 0;
  BackgroundImage &bg = Working(scratch);
  SetDlgItemTextA(dialog, IDC_BG_FILE, FileName(bg).c_str());
  const ImageSize s = SizeOf(bg);
  ShowImageFacts(dialog, scratch, s);
  kv_CheckBox(dialog, IDC_BG_FULL, (bg.ImageFlags & kBgFullExtents) != 0);
  // Two zeros mean that no crop was set, so the full width is taken: an image 640 wide gets 0 to
  // 639. The height follows the same rule.
  if (s.width > 0 && bg.CropX1 == 0 && bg.CropX2 == 0) bg.CropX2 = s.width - 1;
  if (s.height > 0 && bg.CropY1 == 0 && bg.CropY2 == 0) bg.CropY2 = s.height - 1;
  const int32_t values[4] = {bg.CropX1, bg.CropY1, bg.CropX2, bg.CropY2};
  // The range 0 to 0 is only a start; SetCropRanges gives the real limits next.
  for (int k = 0; k < 4; ++k) kv_AttachUpDown(dialog, kCropEdits[k], IDC_BG_LEFT_UPDOWN + k, 0, 0, values[k], 1);
  SetCropRanges(dialog, s);
  ShowCrop(dialog, scratch);
  EnableCrop(dialog, bg.ImageHandle != 0 && (bg.ImageFlags & kBgFullExtents) == 0);
  kv_CheckBox(dialog, IDC_BG_ASPECT, (bg.ImageFlags & kBgMatchAspect) != 0);
  kv_CheckBox(dialog, IDC_BG_FOREGROUND, (bg.ImageFlags & kBgForeground) != 0);
  kv_AttachUpDown(dialog, IDC_BG_OPACITY, IDC_BG_OPACITY_UPDOWN, 0, 255, bg.Opacity, 1);
  SetDlgItemInt(dialog, IDC_BG_OPACITY, static_cast<UINT>(bg.Opacity), TRUE);
  // Comes after the opacity controls are attached and filled, as it decides whether they are
  // enabled.
  SetUpColours(dialog, scratch);
  char note[1024];
  std::snprintf(note, sizeof note,
                "Please note:%c%cBackground color is disabled for images with a specified transparent background "
                "(generally 8-bit GIF or PNG) and for 32-bit or greater color depth images, which generally have an "
                "alpha table.%c%cFor best results, save background images to %s OR to the folder where you will "
                "subsequently save your Korvex file. Doing so makes copying Korvex files from one system to another "
                "much easier, without being forced to hunt for images and/or restore the same folder structure on a "
                "different system.",
                '\n', '\n', '\n', '\n', kv_FileNames().ImagesFolder);
  SetDlgItemTextA(dialog, IDC_BG_NOTE, note);
  return TRUE;
}

// A very slender image asks before the plot follows it; false when the answer is No.
bool SlenderAccepted(HWND dialog, const ImageSize &s) {
  // Compares up to a ratio of 10 to 1 without division: 1000 by 100 passes, while 1010 by 100 asks
  // and is shown as 101:10.
  if (s.height * 10 >= s.width && s.width * 10 >= s.height) return true;
  const int g = std::max(std::gcd(s.width, s.height), 1);
  char text[300];
  std::snprintf(text, sizeof text,
                "The image has an aspect ratio (w:h) of %d:%d. Are you sure you want to use \"%s\"? (This will result "
                "in a very slender plot.",
                s.width / g, s.height / g, "Force plot extents to match aspect ratio of image");
  return kv_AskYesNo(dialog, text, "Background image");
}

// The crop fields checked in order; false after the first refusal, shown with the focus on its field.
bool ReadCrop(HWND dialog, PlotDocument &scratch, const ImageSize &s) {
  int32_t v[4];
  // Read as unsigned numbers; a field that cannot be read counts as 0, and a number above
  // 2147483647 turns negative in the cast.
  for (int k = 0; k < 4; ++k) v[k] = static_cast<int32_t>(GetDlgItemInt(dialog, kCropEdits[k], nullptr, FALSE));
  struct Check {
    bool refused;
    const char *text;
    int field;
  } checks[] = {
      {v[0] >= v[2], "Right value must be greater than Left value.", IDC_BG_LEFT},
      {v[1] >= v[3], "Bottom value must be greater than Top value.", IDC_BG_TOP},
      {v[0] < 0, "All image coordinates must be greater than or equal to 0.", IDC_BG_LEFT},
      {v[1] < 0, "All image coordinates must be greater than or equal to 0.", IDC_BG_TOP},
      {v[2] >= s.width, "Right value must be less than image width.", IDC_BG_RIGHT},
      {v[3] >= s.height, "Bottom value must be less than image height.", IDC_BG_BOTTOM},
  };
  // The table order decides which message appears when several rules are broken. Coordinates count
  // from 0, so in an image 100 wide a right value of 100 is refused and 99 is the last allowed.
  for (const Check &c : checks)
    if (c.refused) {
      kv_ReportMessage(dialog, c.text, kProgramCaption, MB_ICONEXCLAMATION);
      kv_SelectEditText(dialog, c.field);
      return false;
    }
  BackgroundImage &bg = Working(scratch);
  // Stored only after all checks pass, so a refusal leaves the former crop in the working copy.
  bg.CropX1 = v[0], bg.CropY1 = v[1], bg.CropX2 = v[2], bg.CropY2 = v[3];
  return true;
}

bool Read(HWND dialog, PlotDocument &scratch) {
  const PlotDocument *doc = kv_Document(g_ActiveDocument);
  // Noted before the commit puts a new handle in the document; afterwards Stored could no longer
  // find the old image.
  g_ReplacedImage = doc != nullptr ? doc->Background.ImageHandle : 0;
  StoreFileName(dialog, scratch);
  // Loads the file again even if the name is unchanged, so the working copy gets a handle apart
  // from the document's.
  LoadWorkingImage(dialog, scratch);
  BackgroundImage &bg = Working(scratch);
  // Without an image there is nothing to crop or blend, and returning true lets the commit go on
  // with none.
  if (bg.ImageHandle == 0) return true;
  const ImageSize s = SizeOf(bg);
  if (kv_BoxChecked(dialog, IDC_BG_ASPECT)) {
    bg.ImageFlags |= kBgMatchAspect;
    if (!SlenderAccepted(dialog, s)) {
      // The box is cleared along with the flag because Stored reads the box again. Answering No
      // does not stop the commit.
      kv_CheckBox(dialog, IDC_BG_ASPECT, false);
      bg.ImageFlags &= ~kBgMatchAspect;
    }
  } else {
    bg.ImageFlags &= ~kBgMatchAspect;
  }
  if (kv_BoxChecked(dialog, IDC_BG_FULL)) {
    bg.ImageFlags |= kBgFullExtents;
  } else {
    bg.ImageFlags &= ~kBgFullExtents;
    if (!ReadCrop(dialog, scratch, s)) return false;
  }
  bg.ImageFlags =
      kv_BoxChecked(dialog, IDC_BG_FOREGROUND) ? bg.ImageFlags | kBgForeground : bg.ImageFlags & ~kBgForeground;
  // A signed read and the clamp turn -5 into 0 and 300 into 255.
  bg.Opacity = kv_BoxChecked(dialog, IDC_BG_TRANSPARENCY)
                   ? std::clamp(static_cast<int>(GetDlgItemInt(dialog, IDC_BG_OPACITY, nullptr, TRUE)), 0, 255)
                   : 255;
  bg.TransparentColor = kv_BoxChecked(dialog, IDC_BG_COLOR_CHECK) ? kv_PickerColour(dialog, IDC_BG_COLOR) : -1;
  return true;
}

// After the copy: the document's former image released unless it is still the one drawn, and the proportions.
void Stored(HWND dialog, PlotDocument &) {
  PlotDocument *doc = kv_Document(g_ActiveDocument);
  if (doc == nullptr) return;
  // Different handles mean the document has moved to another image and the old one has no user
  // left here; equal handles mean it is still drawn.
  if (g_ReplacedImage != doc->Background.ImageHandle) kv_DeleteDIB_(g_ReplacedImage);
  g_ReplacedImage = 0;
  // The document owns the image now, so a later WM_DESTROY must not release it.
  g_DialogImage = 0;
  if (doc->Background.ImageHandle != 0 && kv_BoxChecked(dialog, IDC_BG_ASPECT)) {
    doc->Background.ImageFlags |= kBgMatchAspect;
    kv_ForceBackgroundProportions(*doc);
  } else {
    doc->Background.ImageFlags &= ~kBgMatchAspect;
  }
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_DESTROY) {
    if (g_DialogImage != 0 && !DocumentHolds(g_DialogImage)) {
      // The working copy lets go of the handle first, so that it does not keep one whose image is
      // gone.
      if (Working(scratch).ImageHandle == g_DialogImage) Working(scratch).ImageHandle = 0;
      kv_DeleteDIB_(g_DialogImage);
    }
    g_DialogImage = 0;
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wparam), code = HIWORD(wparam);
  BackgroundImage &bg = Working(scratch);
  switch (id) {
    case IDC_BG_FULL: {
      const bool full = kv_BoxChecked(dialog, IDC_BG_FULL);
      bg.ImageFlags = full ? bg.ImageFlags | kBgFullExtents : bg.ImageFlags & ~kBgFullExtents;
      EnableCrop(dialog, !full && bg.ImageHandle != 0);
      return TRUE;
    }
    case IDC_BG_FILE:
      // Waits until the field loses focus, so a half-typed name is not loaded at each key.
      if (code != EN_KILLFOCUS) return FALSE;
      FileTyped(dialog, scratch);
      return TRUE;
    case IDC_BG_BROWSE: Browse(dialog, scratch); return TRUE;
    case IDC_BG_TRANSPARENCY: {
      const bool on = kv_BoxChecked(dialog, IDC_BG_TRANSPARENCY);
      // Returns the record to fully opaque; an opacity typed while the box is checked is picked up
      // by Read.
      if (!on) bg.Opacity = 255;
      kv_EnableItems(dialog, {IDC_BG_OPACITY, IDC_BG_OPACITY_UPDOWN}, on);
      return TRUE;
    }
    case IDC_BG_COLOR_CHECK: {
      const bool on = kv_BoxChecked(dialog, IDC_BG_COLOR_CHECK);
      if (!on) bg.TransparentColor = -1;
      kv_EnableItems(dialog, {IDC_BG_COLOR}, on);
      return TRUE;
    }
    case IDC_BG_COLOR:
      // Other notifications from the picker are passed over, so the stored colour changes only
      // when one has been chosen.
      if (code != kPickerChosen) return FALSE;
      bg.TransparentColor = kv_PickerColour(dialog, IDC_BG_COLOR);
      return TRUE;
    default: return FALSE;
  }
}

// The entries are matched by position, so their order must follow the fields of OptionDialog.
const OptionDialog kBackground = {"Background image", Fill, Read, Stored, nullptr, Other, kPlaceClientTopLeft};

}  // namespace

INT_PTR CALLBACK kv_BackgroundImageDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kBackground, dialog, message, wparam, lparam);
}

}  // namespace kv_backgrounddialog
