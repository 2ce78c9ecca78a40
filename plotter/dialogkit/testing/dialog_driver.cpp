/*
 * Runs test scripts against dialogs by means of the winport dialog hook. The driver installs
 * itself as the hook's context; when a dialog opens, OnDialog takes the first waiting script with
 * that template's name and runs it on a DialogControls made for the window. When a dialog closes,
 * its name and result are recorded. DialogControls turns script calls into window messages and
 * itself sends the selection notifications that the list messages leave out.
 */
#include "dialog_driver.h"

#include <algorithm>
#include <vector>

#include <strings.h>

#include "dialogs/color_picker.h"
#include "dialogs/plot_pick.h"

namespace {

std::string TemplateName(const WINPORT_DIALOG *dialog) {
  if (dialog->templateName == nullptr) return "";
  // A numbered template carries its id in the pointer itself, which must not be read as a string;
  // id 101 becomes "#101".
  if (IS_INTRESOURCE(dialog->templateName))
    return "#" + std::to_string(reinterpret_cast<uintptr_t>(dialog->templateName));
  return dialog->templateName;
}

std::string WindowText(HWND window) {
  std::vector<char> text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1);
  GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  return text.data();
}

// Combo boxes and list boxes use different message numbers for the same operations, so the methods
// below ask this before sending.
bool IsComboBox(HWND control) {
  char name[32] = "";
  GetClassNameA(control, name, sizeof name);
  return strcasecmp(name, "ComboBox") == 0;
}

}  // namespace

HWND DialogControls::Item(int id) const { return GetDlgItem(window_, id); }
std::string DialogControls::Caption() const { return WindowText(window_); }
std::string DialogControls::Text(int id) const { return WindowText(Item(id)); }
void DialogControls::SetText(int id, const std::string &text) { SetDlgItemTextA(window_, id, text.c_str()); }

void DialogControls::Type(int id, const std::string &characters) {
  Focus(id);
  // The cast keeps characters above 127 from being sign-extended: byte 0xE9 is sent as 0xE9, not
  // as a negative value. Characters go in at the caret and do not replace the whole field.
  for (char c : characters) SendMessageA(Item(id), WM_CHAR, static_cast<unsigned char>(c), 1);
}

void DialogControls::Focus(int id) { SetFocus(Item(id)); }
bool DialogControls::HasFocus(int id) const { return GetFocus() == Item(id); }

bool DialogControls::Checked(int id) const { return IsDlgButtonChecked(window_, id) == BST_CHECKED; }
void DialogControls::Check(int id, bool on) {
  // A click toggles a check box, so it is sent only when the state differs.
  if (Checked(id) != on) Press(id);
}

void DialogControls::Choose(int id, int position) {
  HWND control = Item(id);
  const bool combo = IsComboBox(control);
  SendMessageA(control, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(position), 0);
  // Setting the selection by message sends no notification, so it is sent here, after the change,
  // and the dialog's handler reads the new selection.
  SendMessageA(window_, WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(control));
}

void DialogControls::Select(int id, const std::vector<int> &positions) {
  HWND control = Item(id);
  // Index -1 addresses all entries, which clears earlier selections before the wanted ones are
  // set.
  SendMessageA(control, LB_SETSEL, FALSE, -1);
  for (int position : positions) SendMessageA(control, LB_SETSEL, TRUE, position);
  SendMessageA(window_, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(control));
}

std::vector<int> DialogControls::Selected(int id) const {
  HWND control = Item(id);
  // A single-selection list box answers LB_ERR, which is -1; the clamp turns that into an empty
  // result.
  std::vector<int> positions(static_cast<size_t>(std::max<LRESULT>(SendMessageA(control, LB_GETSELCOUNT, 0, 0), 0)));
  if (!positions.empty())
    SendMessageA(control, LB_GETSELITEMS, positions.size(), reinterpret_cast<LPARAM>(positions.data()));
  return positions;
}

int DialogControls::Chosen(int id) const {
  HWND control = Item(id);
  return static_cast<int>(SendMessageA(control, IsComboBox(control) ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

std::vector<std::string> DialogControls::Entries(int id) const {
  HWND control = Item(id);
  const bool combo = IsComboBox(control);
  // An error answer of -1 makes the loop run zero times and gives an empty list.
  const int count = static_cast<int>(SendMessageA(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
  std::vector<std::string> entries;
  for (int i = 0; i < count; ++i) {
    const auto length = SendMessageA(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    std::vector<char> text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1);
    SendMessageA(control, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                 reinterpret_cast<LPARAM>(text.data()));
    entries.emplace_back(text.data());
  }
  return entries;
}

bool DialogControls::Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
bool DialogControls::Visible(int id) const { return IsWindowVisible(Item(id)) != FALSE; }

void DialogControls::Press(int id) { SendMessageA(Item(id), BM_CLICK, 0, 0); }

void DialogControls::ClickPlot(double x, double y, int nearest_curve) {
  // The pick record is shared with the dialogs, whose click handlers read it, so it must be filled
  // before the command is sent. A nearest_curve of 0 leaves the previously selected curve in
  // place.
  g_PlotPick.PickX = x;
  g_PlotPick.PickY = y;
  if (nearest_curve > 0) g_PlotPick.SelectedCurve = nearest_curve;
  SendMessageA(window_, WM_COMMAND, kPlotPickLeftPress, 0);
}

// The hook holds this object's address until the destructor replaces it.
DialogDriver::DialogDriver() { previous_hook_ = winport_set_dialog_hook(&DialogDriver::OnDialog, this); }

DialogDriver::~DialogDriver() { winport_set_dialog_hook(previous_hook_, nullptr); }

void DialogDriver::When(const std::string &template_name, Script script) {
  pending_.push_back({template_name, std::move(script)});
}

BOOL DialogDriver::OnDialog(const WINPORT_DIALOG *dialog, UINT event, void *context) {
  auto *self = static_cast<DialogDriver *>(context);
  const std::string name = TemplateName(dialog);
  if (event == WINPORT_DIALOG_CLOSED) {
    // Gives entries such as "EDIT_REAL 1"; a dialog without a template name is recorded with an
    // empty name before the space.
    self->results_.push_back(name + " " + std::to_string(dialog->result));
    return FALSE;
  }
  if (event != WINPORT_DIALOG_OPENED) return FALSE;
  // Searching from the front runs several scripts for one template in the order they were added.
  auto it =
      std::find_if(self->pending_.begin(), self->pending_.end(), [&name](const Pending &p) { return p.name == name; });
  if (it == self->pending_.end()) {
    if (!name.empty()) self->unscripted_.push_back(name);
    return FALSE;
  }
  // The script is moved out and its entry erased before it runs, because it may open another
  // dialog and re-enter this function. That call may change the list, and it must not find the
  // same script again.
  Script script = std::move(it->script);
  self->pending_.erase(it);
  DialogControls controls(dialog->hwnd);
  script(controls);
  return FALSE;
}

void RegisterColorPickerClasses() {
  struct Class {
    const char *name;
    WNDPROC procedure;
    int bytes;
  };
  // The extra bytes reserve storage in each window of the class, as its window procedure expects;
  // the classes must exist before a dialog using them is created.
  for (const Class &c : {Class{"KorvexColorPicker", kv_ColorPickerWndProc, kColorPickerBytes},
                         Class{"KorvexColorGrid", kv_ColorGridWndProc, kColorGridBytes}}) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = c.procedure;
    wc.cbWndExtra = c.bytes;
    wc.lpszClassName = c.name;
    RegisterClassA(&wc);
  }
}
