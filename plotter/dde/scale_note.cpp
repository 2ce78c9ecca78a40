#include "dde/scale_note.h"

#include "commands/conversation_slots.h"
#include "scalechecks/plot_option_checks.h"
#include "support/command_mode.h"

inline namespace kv_dde {

uint16_t kv_ScaleNote(int n) {
  // The client waits for the answer: what the checks report goes to the error log, not into a box.
  const CommandModeScope unattended(1);
  ScaleRefusal refusal = ScaleRefusal::kNone;
  kv_CheckPlotOptions(n, &refusal);
  return refusal == ScaleRefusal::kNone ? 0 : kResultScaleReplaced + static_cast<uint16_t>(refusal);
}

}  // namespace kv_dde
