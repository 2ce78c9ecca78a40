#include "styledialogs/style_dialog_choices.h"

namespace {

constinit StyleDialogChoices g_StyleDialogChoices{};

}  // namespace

StyleDialogChoices &kv_StyleDialogChoices() { return g_StyleDialogChoices; }
