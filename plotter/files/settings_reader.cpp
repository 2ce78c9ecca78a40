// Reading a settings file into a document: every step works on staged copies of the document and of the
// program-wide settings, which are put in place together once the file has been read.
#include <cstdio>
#include <memory>
#include <vector>

#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "files/color_table.h"
#include "files/settings_file.h"
#include "files/settings_notes.h"
#include "files/settings_reading.h"
#include "pictures/pictures.h"
#include "support/messages.h"
#include "support/status_bar.h"
#include "support/user_file.h"
#include "support/window_utils.h"
#include "support/frame_link.h"
#include "files/picture_files.h"
#include "support/loop_hold.h"

inline namespace kv_files {

namespace {

// A picture file as an image handle; 0 (after its message) when it cannot be loaded.
uint32_t LoadImagePicture(const char *path) {
  uint32_t image = 0;
  kv_GetDIB_(kv_ActiveOwner(), image, path);
  return image;
}

// The pictures the file replaces, released once the document holds the new ones: a paint while the new ones load
// (the loading runs the message loop) draws the document as it was, with its own pictures.
struct ReplacedPictures {
  uint32_t background = 0;
  std::vector<PlacedImage> placed;

  void Release() {
    kv_DeleteDIB_(background);
    for (PlacedImage &image : placed) kv_ReleasePlacedPicture(image);
  }
};

// The pictures whose paths the file named are loaded, as the flags read with them say, in place of the slot's;
// the slot's own are handed back. Document n is held while they load.
ReplacedPictures ReloadPictures(int n, const PlotDocument &before, SettingsReading &r) {
  const HeldDocument read(n);
  ReplacedPictures replaced;
  if (r.background_read) {
    replaced.background = before.Background.ImageHandle;
    r.doc.Background.ImageHandle = LoadImagePicture(r.doc.Background.ImagePath);
  }
  for (int slot = 1; slot <= kMaxPlacedImages; ++slot) {
    if (!r.picture_read[slot]) continue;
    replaced.placed.push_back(before.Settled.PlacedImages[slot]);
    PlacedImage &image = r.doc.Settled.PlacedImages[slot];
    image.ImageHandle = image.ImagePath[0] != '\0' ? kv_LoadPlacedPicture(kv_ActiveOwner(), image) : 0;
  }
  return replaced;
}

void ReportDamage(const char *file, const SettingsSource &source, bool refused) {
  char message[4096];
  if (refused)
    std::snprintf(message, sizeof message, "The settings file %s is damaged at %s and was not read.", file,
                  source.first_damage().c_str());
  else
    std::snprintf(message, sizeof message,
                  "%d value(s) of the settings file %s could not be read and were left out; the first is %s.",
                  source.damage_count(), file, source.first_damage().c_str());
  kv_ReportMessage(kv_ActiveOwner(), message);
}

}  // namespace

void (*g_SetGrainSizeScaleRoutine)(int n) = nullptr;

int kv_ReadSettingsFile(int n, const char *file_name) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || file_name == nullptr) return 0;
  const UserFile state = kv_CheckUserFile(file_name, kSettingsFileLimit);
  if (state == UserFile::kMissing || kv_UserFileRefused(state, "settings file", file_name, kSettingsFileLimit))
    return 0;
  HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  HWND window = n <= kMaxDocuments ? g_DocumentWindows[n] : nullptr;
  if (window != nullptr) ValidateRect(window, nullptr);

  SettingsSource source(file_name);
  auto staged = std::make_unique<PlotDocument>(*doc);
  auto program = std::make_unique<ProgramSettings>(g_ProgramSettings);
  program->StatusBarShown = kv_StatusBar().StatusBarShown;
  staged->ExtentsState = 0;
  SettingsReading r{source, *staged, *program, {}};
  kv_ReadStyleSettings(r);
  kv_ReadLabelSettings(r);
  kv_ReadFormatSettings(r);
  kv_ReadLookSettings(r);
  kv_ReadPlotSettings(r);
  if (r.refused) {
    SetCursor(previous);
    ReportDamage(file_name, source, true);
    return 0;
  }

  ReplacedPictures replaced = ReloadPictures(n, *doc, r);
  if (r.palette) kv_RebuildPalette(*staged);
  *doc = *staged;
  replaced.Release();
  g_ProgramSettings = *program;
  kv_StatusBar().StatusBarShown = program->StatusBarShown;
  kv_AddSettingsNotes(n, r.notes);
  if (r.grain_size_scale) {
    if (g_SetGrainSizeScaleRoutine != nullptr)
      g_SetGrainSizeScaleRoutine(n);
    else
      winport_log("Settings file: no grain-size scale set-up is registered; document %d keeps its titles", n);
  }
  SetCursor(previous);
  if (source.damage_count() > 0) ReportDamage(file_name, source, false);
  return 1;
}

}  // namespace kv_files
