#include "styledialogs/style_dialog_choices.h"

StyleDialogChoices &kv_StyleDialogChoices() {
  static StyleDialogChoices choices;
  return choices;
}
