/*
 * Holds the single program-wide record of these choices, zero at start and changed through the
 * returned reference.
 */
#include "styledialogs/style_dialog_choices.h"

inline namespace kv_styledialogs {

namespace {

constinit StyleDialogChoices g_StyleDialogChoices{};

}  // namespace

StyleDialogChoices &kv_StyleDialogChoices() { return g_StyleDialogChoices; }

}  // namespace kv_styledialogs
