#include "commandwords/background_words.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "commands/command_text.h"
#include "commands/value_ranges.h"
#include "commandwords/picture_name.h"
#include "commandwords/word_arguments.h"
#include "pictures/background_image.h"
#include "heldpictures/held_pictures.h"
#include "pictures/image_library.h"
#include "support/frame_link.h"
#include "files/picture_files.h"

inline namespace kv_commandwords {

namespace {

// A flag bit set by a value not 0, cleared by 0, kept when the value is left out.
bool ReadFlag(ArgumentValues &values, int32_t &flags, int32_t bit) {
  int32_t on = 0;
  const int32_t status = values.Int(on);
  if (status == 1) flags = on != 0 ? flags | bit : flags & ~bit;
  return status >= 0;
}

// full, aspect, left, top, right, bottom, foreground, transparency, color.
bool ReadSettings(ArgumentValues &values, BackgroundImage &bg) {
  if (!ReadFlag(values, bg.ImageFlags, kBgFullExtents) || !ReadFlag(values, bg.ImageFlags, kBgMatchAspect))
    return false;
  for (int32_t *edge : {&bg.CropX1, &bg.CropY1, &bg.CropX2, &bg.CropY2})
    if (values.Int(*edge) < 0) return false;
  if (!ReadFlag(values, bg.ImageFlags, kBgForeground) || values.Int(bg.Opacity) < 0) return false;
  bg.Opacity = static_cast<int32_t>(kv_HeldToRange("SetBackgroundImage", 9, bg.Opacity));
  return values.Int(bg.TransparentColor) >= 0;
}

// SetBackgroundImage("file"[,full,aspect,left,top,right,bottom,foreground,transparency,color]): the picture drawn
// behind or in front of the plot; an empty name removes it and keeps its settings.
CommandOutcome SetBackgroundImage(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  const int32_t quote = kv_AfterPrefix(run, word);
  if (doc == nullptr || quote >= run.end || g_CommandText[quote] != '"') return CommandOutcome::kFailed;
  BackgroundImage &bg = doc->Background;
  kv_DeleteDIB_(bg.ImageHandle);
  const int32_t close = kv_FindInRun(run, quote + 1, "\"");
  if (close < 0 || close == quote + 1) {
    bg.ImagePath[0] = '\0';
    run.changed = true;
    // Without a closing quote the run goes on inside the name and fails at its next command.
    run.position = close < 0 ? quote + 1 : std::min(close + 3, run.end);
    return CommandOutcome::kDone;
  }
  std::string path;
  if (!kv_CommandPictureName("SetBackgroundImage", kv_CommandSpan(quote + 1, close), path))
    return CommandOutcome::kFailed;
  std::snprintf(bg.ImagePath, sizeof bg.ImagePath, "%s", path.c_str());
  std::string refusal;
  bg.ImageHandle = kv_LoadCommandPicture(kv_ActiveOwner(), bg.ImagePath, refusal);
  if (bg.ImageHandle == 0) return kv_RefuseValue(run, "SetBackgroundImage", refusal);
  const int32_t end = kv_FindInRun(run, close + 1, ")]");
  if (end < 0) return CommandOutcome::kFailed;
  if (end > close + 1) {
    const int32_t first = close + 2;
    ArgumentValues values(g_CommandText + first, static_cast<size_t>(std::max(end - first, 0)));
    if (!ReadSettings(values, bg)) return CommandOutcome::kFailed;
  }
  if ((bg.ImageFlags & kBgMatchAspect) != 0) kv_FitPlotToBackground(*doc);
  return kv_WordDone(run, end, ListEnd::kParenBracket, true);
}

}  // namespace

void kv_InstallBackgroundWords() { kv_SetCommandHandler("SetBackgroundImage", SetBackgroundImage); }

}  // namespace kv_commandwords
