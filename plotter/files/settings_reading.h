// The state of one reading of a settings file: the source, the staged copies of the document and of the
// program-wide settings that the steps change, and what is left for putting them in place.
#ifndef KORVEX_FILES_SETTINGS_READING_H
#define KORVEX_FILES_SETTINGS_READING_H

#include <string>
#include <vector>

#include "documents/plot_document.h"
#include "documents/program_settings.h"
#include "files/settings_source.h"

inline namespace kv_files {

struct SettingsReading {
  SettingsSource &source;
  PlotDocument &doc;                             // staged copy of the document
  ProgramSettings &program;                      // staged copy of the program-wide settings
  std::vector<NoteRecord> notes;                 // notes read, in file order
  bool background_read = false;                  // bgimage gave a new path
  bool picture_read[kMaxPlacedImages + 1] = {};  // image<i> gave slot i a new path
  bool palette = false;                          // the curve colours were read
  bool grain_size_scale = false;                 // "scaling" gave the grain-size scale
  bool refused = false;                          // a damage that refuses the whole file
};

// The steps, in the order of reading.
void kv_ReadStyleSettings(SettingsReading &r);   // [Styles]
void kv_ReadLabelSettings(SettingsReading &r);   // [Labels]
void kv_ReadFormatSettings(SettingsReading &r);  // [Format]
void kv_ReadLookSettings(SettingsReading &r);    // [Colors] [Fonts] [Legend] [Flags] [ToolBar]
void kv_ReadPlotSettings(SettingsReading &r);    // [Contour] [1D] [Print Layout] [RefLines]

// "scaling" of the current section: the scale type from its low byte, the polar angle unit from the next; true when
// it names the grain-size scale, false also when the key is missing or damaged.
bool kv_ReadScaling(SettingsSource &s, PlotDocument &d);

// [Print Layout] into the program-wide settings (NumDocs bounded by the layout's 32 entries); a damaged DocList
// leaves Arrangement and Spacing unread when damaged_list_ends is set.
void kv_ReadPrintLayout(SettingsSource &s, ProgramSettings &p, bool damaged_list_ends);

// Key names: the stem and the number in three digits (LineType001), or in two (Legend05, three for 100).
std::string kv_CurveKey(const char *stem, int k);
std::string kv_NumberKey(const char *stem, int k);

}  // namespace kv_files

#endif
