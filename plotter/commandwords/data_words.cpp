#include "commandwords/data_words.h"

#include "commands/command_text.h"
#include "commandwords/curve_point_words.h"
#include "commandwords/node_words.h"
#include "commandwords/word_arguments.h"

inline namespace kv_commandwords {

namespace {

// SetX(x): x straight into the conversation's point (left out, it keeps its value); Y becomes 0.
CommandOutcome SetX(CommandRun &run, const CommandWord &word) {
  DdeConversationSlot &slot = *run.slot;
  int32_t close = 0;
  if (!kv_ReadArgumentList(run, word, {slot.PointX}, close)) return CommandOutcome::kFailed;
  slot.PointY = 0;
  slot.PointSet = 1;
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

// SetXY(x,y): x and y straight into the conversation's point. A list that fails after x keeps the x read.
CommandOutcome SetXY(CommandRun &run, const CommandWord &word) {
  DdeConversationSlot &slot = *run.slot;
  int32_t first = 0, length = 0, close = 0;
  if (!kv_ArgumentList(run, word.prefix_length, first, length, close)) return CommandOutcome::kFailed;
  if (!kv_ReadListUpToFailure(g_CommandText + first, static_cast<size_t>(length), {slot.PointX, slot.PointY}))
    return CommandOutcome::kFailed;
  slot.PointSet = 1;
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

}  // namespace

void kv_InstallDataWords() {
  kv_InstallCurvePointWords();
  kv_InstallNodeWords();
  kv_SetCommandHandler("SetX", SetX);
  kv_SetCommandHandler("SetXY", SetXY);
}

}  // namespace kv_commandwords
