// The colour table of a document: its curve colours, backgrounds, axis, grid, minor grid and border colours and
// the palette of its curve colours; the program-wide default colours.
#ifndef KORVEX_FILES_COLOR_TABLE_H
#define KORVEX_FILES_COLOR_TABLE_H

#include <cstdint>

#include <winport.h>

#include "documents/plot_document.h"
#include "files/settings_source.h"
#include "support/preferences.h"  // g_DefaultCurveColors

inline namespace kv_files {

// [1..100] the default curve colours, which new documents get.
inline int32_t (&g_DefaultColorTable)[kMaxCurves + 1] = g_DefaultCurveColors;
extern int32_t g_MakeDefaultColors;  // "Make defaults" at the colours dialog's last OK or Apply

// Reads the [Colors] section of the source into the record. fill: curves whose Color key is missing take their
// default colour; else the first missing key ends the curve colours. Returns true when the curve colours were
// read (the palette is to be made again), false when a "color" list could not be read.
bool kv_ReadColorSection(SettingsSource &source, PlotDocument &doc, int fill);

// A logical palette of the first `count` colours (at most 100), each entry PC_RESERVED so that it can be animated;
// owned by the caller, 0 when it cannot be made.
HPALETTE kv_CurveColorPalette(const int32_t *colors, int count);

// Replaces the document's palette by one of its 100 curve colours (PC_RESERVED entries).
void kv_RebuildPalette(PlotDocument &doc);

// Reads the [Colors] section of the file into the document and makes its palette again.
void kv_ReadColors(PlotDocument &doc, const char *file, int fill);

}  // namespace kv_files

#endif
