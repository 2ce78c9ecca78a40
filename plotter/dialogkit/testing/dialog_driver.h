// Drives dialogs headless in tests: a script given for a template runs when that dialog opens, sets its controls
// as a user would, presses its buttons, and the test then reads the document back. A dialog without a script is
// answered as headless runs answer it (its default button, else Cancel), and the driver notes it.
//
//   DialogDriver driver;
//   driver.When("EDIT_REAL", [](DialogControls &d) {
//     d.SetText(144, "2.5");
//     d.Press(IDOK);
//   });
//   EditRealArgs x{"Interpolate\\&X value:"};
//   kv_EditReal(nullptr, x);
//   EXPECT_EQ(driver.Results(), (std::vector<std::string>{"EDIT_REAL 1"}));
#ifndef KORVEX_DIALOGKIT_TESTING_DIALOG_DRIVER_H
#define KORVEX_DIALOGKIT_TESTING_DIALOG_DRIVER_H

#include <functional>
#include <string>
#include <vector>

#include <winport.h>

// One open dialog as a script sees it. Every call goes through the controls' own messages, so the dialog hears
// the notifications a user's action sends.
class DialogControls {
 public:
  explicit DialogControls(HWND window) : window_(window) {}

  HWND window() const { return window_; }
  // Whether the dialog has ended (EndDialog hides it at once; it goes when its loop returns).
  bool Ended() const { return IsWindow(window_) == FALSE || IsWindowVisible(window_) == FALSE; }
  HWND Item(int id) const;
  std::string Caption() const;

  std::string Text(int id) const;
  void SetText(int id, const std::string &text);
  // Each character as typed into the field (WM_CHAR), after the field got the focus.
  void Type(int id, const std::string &characters);
  void Focus(int id);
  bool HasFocus(int id) const;

  bool Checked(int id) const;
  // Clicks a check box or radio button when its state differs (as a click does, with its notification).
  void Check(int id, bool on);

  // A combo box or list box: the entry at the position becomes the selection, with the selection-change
  // notification; -1 when nothing is selected.
  void Choose(int id, int position);
  int Chosen(int id) const;
  // A list box of several selections: exactly the entries at the positions are selected, with the notification.
  void Select(int id, const std::vector<int> &positions);
  std::vector<int> Selected(int id) const;
  std::vector<std::string> Entries(int id) const;

  bool Enabled(int id) const;
  bool Visible(int id) const;

  // Presses the button (BM_CLICK): its WM_COMMAND reaches the dialog at once.
  void Press(int id);
  // A left press in the plot as the mouse hook forwards it: data values x, y, then WM_COMMAND 600 is sent.
  void ClickPlot(double x, double y, int nearest_curve = 0);

 private:
  HWND window_;
};

// Registers the colour button and its grid (classes KorvexColorPicker and KorvexColorGrid), as the frame does at
// start-up, for dialogs that carry colour buttons.
void RegisterColorPickerClasses();

class DialogDriver {
 public:
  using Script = std::function<void(DialogControls &)>;

  DialogDriver();
  ~DialogDriver();
  DialogDriver(const DialogDriver &) = delete;
  DialogDriver &operator=(const DialogDriver &) = delete;

  // The next opening of the template (its name, or "#id" for a numbered one) runs the script. Several scripts for
  // one template run at its successive openings.
  void When(const std::string &template_name, Script script);

  // "NAME result" for each dialog that ended, in the order they ended.
  const std::vector<std::string> &Results() const { return results_; }
  // Templates that opened without a script (message boxes and dialogs made in memory have no name and are left
  // out; the message box hook answers boxes).
  const std::vector<std::string> &Unscripted() const { return unscripted_; }

 private:
  static BOOL OnDialog(const WINPORT_DIALOG *dialog, UINT event, void *context);

  struct Pending {
    std::string name;
    Script script;
  };
  std::vector<Pending> pending_;
  std::vector<std::string> results_, unscripted_;
  WINPORT_DIALOG_HOOK previous_hook_ = nullptr;
};

#endif
