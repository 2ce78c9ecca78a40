#include "commandwords/placed_image_words.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <winport.h>

#include "commandwords/picture_name.h"
#include "commandwords/word_arguments.h"
#include "documents/image_placement.h"
#include "documents/value_limits.h"
#include "heldpictures/held_pictures.h"
#include "support/frame_link.h"
#include "files/picture_files.h"

inline namespace kv_commandwords {

namespace {

// The values after the file name, read one by one into the entry: false at a value that does not read.
bool ReadPlacement(ArgumentValues &values, PlacedImage &entry) {
  // The record is packed: its doubles are read through aligned copies.
  double place[4] = {entry.ImageX, entry.ImageY, entry.ImageWidth, entry.ImageHeight};
  const bool read = values.Int(entry.ImageFlags) >= 0 && values.Real(place[0]) >= 0 && values.Real(place[1]) >= 0 &&
                    values.Real(place[2]) >= 0 && values.Real(place[3]) >= 0 && values.Int(entry.Opacity) >= 0;
  entry.ImageX = place[0], entry.ImageY = place[1], entry.ImageWidth = place[2], entry.ImageHeight = place[3];
  return read;
}

// InsertImage("file"[,flags,x,y,width,height,opacity]): the picture goes into the next free entry; values left
// out keep the free entry's. A word that fails (a value that does not read, a placement that cannot be drawn, a
// picture that does not load) leaves the entry as it was.
CommandOutcome InsertImage(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  if (doc->NumPlacedImages >= kMaxPlacedImages) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "The maximum number of images is %d. This document already contains %d images. To delete an "
                  "existing image, use [DeleteImage(image_index)]",
                  kMaxPlacedImages, doc->NumPlacedImages);
    kv_ReportCommandMessage(run, "Too many images", text);
    return CommandOutcome::kFailed;
  }
  const int32_t first = kv_AfterPrefix(run, word);
  const char *quote = static_cast<const char *>(std::memchr(g_CommandText + first, '"', run.end - first));
  if (quote == nullptr || quote == g_CommandText + first) return CommandOutcome::kFailed;
  const int32_t closing = static_cast<int32_t>(quote - g_CommandText);
  std::string path;
  if (!kv_CommandPictureName("InsertImage", kv_CommandSpan(first, closing), path)) return CommandOutcome::kFailed;
  // The entry is filled in apart and put in place once its picture has loaded: a refusal leaves no trace.
  PlacedImage entry = doc->Settled.PlacedImages[doc->NumPlacedImages + 1];
  kv_StoreText(entry.ImagePath, sizeof entry.ImagePath, path);
  int32_t close = closing + 1;
  if (close + 1 >= run.end || g_CommandText[close] != ')' || g_CommandText[close + 1] != ']') {
    const int32_t end = kv_FindInRun(run, closing + 1, ")]");
    if (end < 0) return CommandOutcome::kFailed;
    ArgumentValues values(g_CommandText + closing + 2, static_cast<size_t>(std::max(end - closing - 2, 0)));
    if (!ReadPlacement(values, entry)) return CommandOutcome::kFailed;
    close = end;
  }
  if (const std::string fault = kv_ImagePlacementFault(entry); !fault.empty())
    return kv_RefuseValue(run, "InsertImage", fault);
  std::string refusal;
  entry.ImageHandle = kv_LoadPlacedPicture(kv_ActiveOwner(), entry, &refusal);
  if (entry.ImageHandle == 0) return kv_RefuseValue(run, "InsertImage", refusal);
  doc->Settled.PlacedImages[++doc->NumPlacedImages] = entry;
  return kv_WordDone(run, close, ListEnd::kParenBracket, true);
}

// DeleteImage() or DeleteImage(n): removes picture n, or the last one for an empty list and for any character but
// a number of a picture. Never fails; a list of more than one character leaves the position inside the command.
CommandOutcome DeleteImage(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  const int32_t after = kv_AfterPrefix(run, word);
  const char c = after < run.end ? g_CommandText[after] : '\0';
  const int count = std::min(doc->NumPlacedImages, kMaxPlacedImages);
  if (count > 0) {
    const int chosen = c >= '1' && c <= '0' + count ? c - '0' : count;
    kv_RemovePlacedImage(*doc, chosen);
    run.changed = true;
  }
  run.position = after + (c == ')' ? 2 : 3);
  return CommandOutcome::kDone;
}

}  // namespace

void kv_InstallPlacedImageWords() {
  kv_SetCommandHandler("InsertImage", InsertImage);
  kv_SetCommandHandler("DeleteImage", DeleteImage);
}

}  // namespace kv_commandwords
