// GRAINSIZEFLAGS: which sieve sizes label a grain size distribution plot (standard, other ASTM and four custom
// sizes), the class scale and lines, the sieve series, the direction of the X axis and its units; OK, Apply and
// Make defaults.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "dialogkit/option_dialog.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/numeric_edits.h"
#include "dialogs/text_format_row.h"
#include "documents/document_table.h"
#include "documents/grain_size_scale.h"
#include "documents/program_settings.h"
#include "scaledialogs/scale_dialog_ids.h"
#include "scaledialogs/scale_dialogs.h"
#include "support/messages.h"
#include "support/number_utils.h"
#include "support/program_setup.h"

// Shows a document's grain size settings as boxes and fields and turns them back into the same
// document fields. Fill sets the controls from the bits of GrainSizeOpts, GrainSizeOther and
// GrainSizeOptsEx, Other follows the clicks, and Read rebuilds the three words from the boxes. The
// custom sizes also live in the program-wide g_UserGrainSizes: Fill borrows from it for empty
// slots and Stored writes back to it. The shared option dialog handler gets these functions
// through the kGrainSize table.
inline namespace kv_scaledialogs {

namespace {

// Here PolarAngleUnit holds the unit of the X axis: 0 and 1 stand for the first two radio buttons,
// this value for the user's own unit.
constexpr uint8_t kUserDefined = 127;
// Slots count from 0 to 3 for controls and bits but from 1 to 4 in the UserGrainSizes arrays,
// hence the s + 1 where the two meet.
constexpr int kSlots = 4, kLabelTyping = 17, kLabelKept = 15;
// Bit 0 is box 300 and bits 1 to 27 are the sieve boxes, so the 28 standard bits end just below
// the four option flags in bits 28 to 31.
constexpr int kStandardBits = 28, kOtherSizes = 14;
// kIncreasing is the sign bit of the signed document field, so the word is cast to uint32_t before
// its bits are tested or changed.
constexpr uint32_t kBold = 1u << 28, kWentworth = 1u << 29, kBritish = 1u << 30, kIncreasing = 1u << 31;
constexpr UINT kUnitMessage = 56;

// Both label tables need 27 entries in the order of the boxes, because SetSieveLabels indexes them
// by the offset from the first sieve box.
const char *const kAstmLabels[] = {"6 inches", "4 inches", "3 inches", "2 inches", "1.5 inches", "1 inch", "3/4 inch",
                                   "1/2 inch", "3/8 inch", "#3",       "#4",       "#6",         "#8",     "#10",
                                   "#12",      "#16",      "#20",      "#30",      "#40",        "#50",    "#60",
                                   "#70",      "#100",     "#140",     "#200",     "#270",       "#400"};
// The byte \xb5 is the micro sign in the Windows Latin code page; the escape stops before the m
// only because m is not a hexadecimal digit.
const char *const kBritishLabels[] = {
    "125 mm",    "75 mm",     "63 mm",     "50 mm",     "37.5 mm",   "28 mm",     "20 mm",     "14 mm",    "10 mm",
    "8 mm",      "6.3 mm",    "5 mm",      "3.35 mm",   "2.36 mm",   "2 mm",      "1.7 mm",    "1.18 mm",  "850 \xb5m",
    "600 \xb5m", "425 \xb5m", "300 \xb5m", "250 \xb5m", "212 \xb5m", "150 \xb5m", "125 \xb5m", "75 \xb5m", "63 \xb5m"};

// Size and description fields alternate in the numbering: slot 0 has offsets 0 and 1, slot 3 has
// offsets 6 and 7.
int SizeField(int slot) { return IDC_GRAIN_FIRST_SIZE + 2 * slot; }
int DescriptionField(int slot) { return IDC_GRAIN_FIRST_SIZE + 2 * slot + 1; }
bool Bit(uint32_t word, int bit) { return ((word >> bit) & 1u) != 0; }

// Check boxes 301..327 name the sieves of the series; the other ASTM sizes belong to the U.S. series only.
void SetSieveLabels(HWND dialog, bool british) {
  for (int i = 0; i < IDC_GRAIN_LAST_SIEVE - IDC_GRAIN_FIRST_SIEVE + 1; ++i)
    SetDlgItemTextA(dialog, IDC_GRAIN_FIRST_SIEVE + i, british ? kBritishLabels[i] : kAstmLabels[i]);
  // Hiding leaves the check marks as they are, so Read still collects the other sizes while the
  // British series is shown.
  for (int id = IDC_GRAIN_FIRST_OTHER; id <= IDC_GRAIN_LAST_OTHER; ++id)
    ShowWindow(GetDlgItem(dialog, id), british ? SW_HIDE : SW_SHOW);
  ShowWindow(GetDlgItem(dialog, IDC_GRAIN_OTHER_LABEL), british ? SW_HIDE : SW_SHOW);
}

void EnableRow(HWND dialog, int slot, bool on) {
  kv_EnableItems(dialog, {SizeField(slot), DescriptionField(slot), IDC_GRAIN_FIRST_ROW_LABEL + slot}, on);
}

// The sieve boxes and the custom-size area follow box 300; each custom row also follows its own box.
void EnableSieveChoice(HWND dialog) {
  const bool on = kv_BoxChecked(dialog, IDC_GRAIN_SPECIFY);
  for (int id = IDC_GRAIN_FIRST_SIEVE; id <= IDC_GRAIN_LAST_SIEVE; ++id) kv_EnableItems(dialog, {id}, on);
  for (int id = IDC_GRAIN_FIRST_OTHER; id <= IDC_GRAIN_LAST_OTHER; ++id) kv_EnableItems(dialog, {id}, on);
  kv_EnableItems(dialog, {IDC_GRAIN_CUSTOM_LABEL}, on);
  for (int s = 0; s < kSlots; ++s) {
    kv_EnableItems(dialog, {IDC_GRAIN_FIRST_CUSTOM + s}, on);
    // A row needs both boxes: with box 300 checked but its own box clear, its fields stay
    // disabled.
    EnableRow(dialog, s, on && kv_BoxChecked(dialog, IDC_GRAIN_FIRST_CUSTOM + s));
  }
}

void ShowUserUnit(HWND dialog, bool on) {
  for (int id : {IDC_GRAIN_UNIT, IDC_GRAIN_UNIT_LABEL}) kv_EnableItems(dialog, {id}, on);
  for (int id : {IDC_GRAIN_UNIT, IDC_GRAIN_UNIT_LABEL, IDC_GRAIN_FIRST_UNIT_LABEL, IDC_GRAIN_FIRST_UNIT_LABEL + 1,
                 IDC_GRAIN_FIRST_UNIT_LABEL + 2})
    ShowWindow(GetDlgItem(dialog, id), on ? SW_SHOW : SW_HIDE);
}

// The comparison is exact, so 0.075 and 0.0750001 are different sizes. Element 0 of the array is
// not looked at.
bool HasSize(const PlotDocument &d, double size) {
  for (int k = 1; k <= kSlots; ++k)
    if (d.UserGrainSizes[k].Size == size) return true;
  return false;
}

// Empty slots take the program's sizes, in order, that are above 0 and not among the document's own.
void FillEmptySlots(PlotDocument &d) {
  // next runs through the program's list once and is not reset between slots. With 0, 5, 0, 0 in
  // the document and 5, 2, 0, 1 in the program, slot 1 takes 2 because 5 is already present, slot
  // 3 takes 1 and slot 4 stays empty.
  int next = 1;
  for (int k = 1; k <= kSlots; ++k) {
    if (d.UserGrainSizes[k].Size > 0) continue;
    while (next <= kSlots && !(g_UserGrainSizes[next].Size > 0 && !HasSize(d, g_UserGrainSizes[next].Size))) ++next;
    if (next > kSlots) return;
    d.UserGrainSizes[k] = g_UserGrainSizes[next++];
  }
}

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM) {
  const auto flags = static_cast<uint32_t>(d.GrainSizeOpts);
  for (int s = 0; s < kStandardBits; ++s) kv_CheckBox(dialog, IDC_GRAIN_SPECIFY + s, Bit(flags, s));
  for (int s = 0; s < kOtherSizes; ++s)
    kv_CheckBox(dialog, IDC_GRAIN_FIRST_OTHER + s, Bit(static_cast<uint32_t>(d.GrainSizeOther), s));
  // Has to come before the slots are shown. The borrowed sizes go into d itself, but the boxes
  // below still come from GrainSizeOptsEx, so borrowing a size does not switch it on.
  FillEmptySlots(d);
  for (int s = 0; s < kSlots; ++s) {
    const UserGrainSize &slot = d.UserGrainSizes[s + 1];
    char text[32] = "";
    // An unused slot shows an empty field instead of 0; FieldReal turns the empty text back into
    // 0.
    if (slot.Size > 0) kv_FormatReal(slot.Size, 0, text, sizeof text);
    SetDlgItemTextA(dialog, SizeField(s), text);
    kv_ShowFieldText(dialog, DescriptionField(s), slot.Description);
    kv_CheckBox(dialog, IDC_GRAIN_FIRST_CUSTOM + s, Bit(static_cast<uint32_t>(d.GrainSizeOptsEx), s));
    kv_SubclassNumericEdits(GetDlgItem(dialog, SizeField(s)));
  }
  // Needs the check marks set above, because it works from the boxes and not from d.
  EnableSieveChoice(dialog);
  kv_CheckBox(dialog, IDC_GRAIN_BOLD_LINES, (flags & kBold) != 0);
  kv_CheckBox(dialog, IDC_GRAIN_WENTWORTH, (flags & kWentworth) != 0);
  kv_CheckBox(dialog, IDC_GRAIN_BRITISH, (flags & kBritish) != 0);
  kv_CheckBox(dialog, IDC_GRAIN_INCREASING, (flags & kIncreasing) != 0);
  SetSieveLabels(dialog, (flags & kBritish) != 0);
  const uint8_t units = d.PolarAngleUnit;
  CheckRadioButton(dialog, IDC_GRAIN_MM, IDC_GRAIN_USER_UNITS,
                   units == kUserDefined ? IDC_GRAIN_USER_UNITS
                   : units == 1          ? IDC_GRAIN_MM + 1
                                         : IDC_GRAIN_MM);
  char text[32] = "";
  kv_FormatReal(d.Settled.UnitConversion1, 7, text, sizeof text);
  SetDlgItemTextA(dialog, IDC_GRAIN_UNIT, text);
  kv_ShowFieldText(dialog, IDC_GRAIN_UNIT_LABEL, d.Settled.UnitLabel1);
  SendDlgItemMessageA(dialog, IDC_GRAIN_UNIT_LABEL, EM_LIMITTEXT, kLabelTyping, 0);
  ShowUserUnit(dialog, units == kUserDefined);
  kv_SubclassNumericEdits(GetDlgItem(dialog, IDC_GRAIN_UNIT));
  return TRUE;
}

double FieldReal(HWND dialog, int id) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text[0] == '\0' ? 0 : kv_TextToReal(text);
}

// The user's unit is checked before anything is written, so a refused unit leaves the flags and
// slots of d untouched. PolarAngleUnit is used as Other last set it; the radio buttons are not
// asked again.
bool Read(HWND dialog, PlotDocument &d) {
  if (d.PolarAngleUnit == kUserDefined) {
    const double unit = FieldReal(dialog, IDC_GRAIN_UNIT);
    // The negated test refuses a NaN along with zero and negative values; an empty field reads as
    // 0 and is refused too.
    if (!(unit > 0)) {
      kv_ShowStringMessage(dialog, kUnitMessage);
      kv_SelectEditText(dialog, IDC_GRAIN_UNIT);
      return false;
    }
    d.Settled.UnitConversion1 = unit;
    kv_ReadFieldText(dialog, IDC_GRAIN_UNIT_LABEL, d.Settled.UnitLabel1, kLabelKept);
  }
  // The words are rebuilt from zero, so a cleared box loses its bit. Boxes 300 and 302 together
  // with bold lines give bits 0, 2 and 28, which is 0x10000005.
  uint32_t flags = 0, other = 0, used = 0;
  for (int s = 0; s < kStandardBits; ++s)
    if (kv_BoxChecked(dialog, IDC_GRAIN_SPECIFY + s)) flags |= 1u << s;
  if (kv_BoxChecked(dialog, IDC_GRAIN_BOLD_LINES)) flags |= kBold;
  if (kv_BoxChecked(dialog, IDC_GRAIN_WENTWORTH)) flags |= kWentworth;
  if (kv_BoxChecked(dialog, IDC_GRAIN_BRITISH)) flags |= kBritish;
  if (kv_BoxChecked(dialog, IDC_GRAIN_INCREASING)) flags |= kIncreasing;
  for (int s = 0; s < kOtherSizes; ++s)
    if (kv_BoxChecked(dialog, IDC_GRAIN_FIRST_OTHER + s)) other |= 1u << s;
  for (int s = 0; s < kSlots; ++s) {
    UserGrainSize &slot = d.UserGrainSizes[s + 1];
    slot.Size = FieldReal(dialog, SizeField(s));
    kv_ReadFieldText(dialog, DescriptionField(s), slot.Description, kLabelKept);
    // Size and description are kept even when the box is clear, but the bit needs a positive size,
    // so a checked slot without a size counts as unused.
    if (kv_BoxChecked(dialog, IDC_GRAIN_FIRST_CUSTOM + s) && slot.Size > 0) used |= 1u << s;
  }
  d.GrainSizeOpts = static_cast<int32_t>(flags);
  d.GrainSizeOther = static_cast<int32_t>(other);
  d.GrainSizeOptsEx = static_cast<int32_t>(used);
  return true;
}

// The program's custom sizes follow the document's, drawn or not.
void Stored(HWND, PlotDocument &scratch) {
  // Whole records are copied, so a slot emptied in the dialog empties the program's slot as well.
  for (int k = 1; k <= kSlots; ++k) g_UserGrainSizes[k] = scratch.UserGrainSizes[k];
}

// The direction bit is masked out of the stored word, so the defaults do not carry an increasing X
// axis.
void MakeDefaults(const PlotDocument &scratch) {
  kv_WriteDefaultWord("GrainSizeOpts",
                      static_cast<int32_t>(static_cast<uint32_t>(scratch.GrainSizeOpts) & ~kIncreasing));
  kv_WriteDefaultWord("GrainSizeOptsEx", scratch.GrainSizeOptsEx);
  for (int k = 1; k <= kSlots; ++k) {
    const UserGrainSize &slot = scratch.UserGrainSizes[k];
    // The description may fill its array without a terminator, hence strnlen. For a text of blanks
    // find_last_not_of gives npos, npos + 1 wraps to 0 and the whole text is erased.
    std::string description(slot.Description, strnlen(slot.Description, sizeof slot.Description));
    description.erase(description.find_last_not_of(' ') + 1);
    char key[32], text[64];
    std::snprintf(key, sizeof key, "UserGrainSize%d", k);
    // A size of 0.075 described as fine sand becomes "0.075,fine sand". The %g keeps six
    // significant digits, and an empty description is written as one blank.
    std::snprintf(text, sizeof text, "%g,%s", slot.Size, description.empty() ? " " : description.c_str());
    if (!WritePrivateProfileStringA("Format", key, text, kv_Setup().DefaultSettingsPath))
      winport_log("Make defaults: %s could not be written to %s", key, kv_Setup().DefaultSettingsPath);
  }
}

// The sieve series, the axis direction and the unit go into the document at the click; the
// remaining boxes wait for Read, which also works out the first two again.
INT_PTR Other(HWND dialog, PlotDocument &d, UINT message, WPARAM wparam, LPARAM) {
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wparam);
  auto flags = static_cast<uint32_t>(d.GrainSizeOpts);
  const bool checked = kv_BoxChecked(dialog, id);
  switch (id) {
    case IDC_GRAIN_SPECIFY: EnableSieveChoice(dialog); return TRUE;
    case IDC_GRAIN_BRITISH:
      d.GrainSizeOpts = static_cast<int32_t>(checked ? flags | kBritish : flags & ~kBritish);
      SetSieveLabels(dialog, checked);
      return TRUE;
    case IDC_GRAIN_INCREASING:
      d.GrainSizeOpts = static_cast<int32_t>(checked ? flags | kIncreasing : flags & ~kIncreasing);
      return TRUE;
    case IDC_GRAIN_MM:
    case IDC_GRAIN_MM + 1:
    case IDC_GRAIN_USER_UNITS: {
      const bool user = id == IDC_GRAIN_USER_UNITS;
      // Compares with the old unit, so it must come before the assignment. Moving between the two
      // fixed units leaves the user's unit fields alone.
      if (user != (d.PolarAngleUnit == kUserDefined)) ShowUserUnit(dialog, user);
      d.PolarAngleUnit = user ? kUserDefined : static_cast<uint8_t>(id - IDC_GRAIN_MM);
      return TRUE;
    }
    default:
      if (id < IDC_GRAIN_FIRST_CUSTOM || id >= IDC_GRAIN_FIRST_CUSTOM + kSlots) return FALSE;
      // EnableSieveChoice disables these boxes while box 300 is clear, so at a click the row's own
      // box alone decides.
      EnableRow(dialog, id - IDC_GRAIN_FIRST_CUSTOM, checked);
      return TRUE;
  }
}

void SetScale(PlotDocument &doc) { kv_SetGrainSizeScale(doc); }

// Designated initializers have to keep the order in which OptionDialog declares its members.
const OptionDialog kGrainSize = {.action = "Grain Size Options",
                                 .fill = Fill,
                                 .read = Read,
                                 .stored = Stored,
                                 .make_defaults = MakeDefaults,
                                 .other = Other,
                                 .place = kPlaceClientTopLeft,
                                 .stored_by_ok = SetScale};

}  // namespace

INT_PTR CALLBACK kv_GrainSizeDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kGrainSize, dialog, message, wparam, lparam);
}

}  // namespace kv_scaledialogs
