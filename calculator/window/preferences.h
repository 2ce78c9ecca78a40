// The Preferences dialog: the start directory of the file dialogs.
#pragma once

#include <fx.h>

class Preferences : public FXDialogBox {
  FXDECLARE(Preferences)

 public:
  // Numbering starts at the base class's ID_LAST, so the new id cannot collide with an inherited
  // one.
  enum { ID_BROWSE = FXDialogBox::ID_LAST, ID_LAST };

  explicit Preferences(FXWindow *owner);
  ~Preferences() override;

  long onCmdBrowse(FXObject *, FXSelector, void *);
  long onCmdApplyOption(FXObject *, FXSelector, void *);

  FXTextField *startup_field = nullptr;

 protected:
  // FXDECLARE and FXIMPLEMENT need it to create an empty object.
  Preferences() = default;

 private:
  FXIcon *defaults_icon = nullptr;
  FXIcon *browse_icon = nullptr;
};
