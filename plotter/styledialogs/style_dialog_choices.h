// What the style dialogs that edit curves one at a time keep from one dialog to the next.
#ifndef KORVEX_STYLEDIALOGS_STYLE_DIALOG_CHOICES_H
#define KORVEX_STYLEDIALOGS_STYLE_DIALOG_CHOICES_H

#include <cstdint>

inline namespace kv_styledialogs {

struct StyleDialogChoices {
  int32_t ApplyToAllCurves = 0;  // "&Apply to all curves"
};
StyleDialogChoices &kv_StyleDialogChoices();

}  // namespace kv_styledialogs

#endif
