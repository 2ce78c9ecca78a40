// What the document painter sets for everything drawn after it, and the preferences it follows.
#ifndef KORVEX_PAINTER_PAINTER_STATE_H
#define KORVEX_PAINTER_PAINTER_STATE_H

#include <cstdint>

#include <winport.h>

#include "documents/plot_document.h"

extern int32_t g_EmfOutput;          // 1 while drawing into an enhanced-metafile DC
extern int32_t g_PrinterScale;       // a printer's scaling factor, 1 elsewhere
extern COLORREF g_CurveColors[101];  // [1..100] the colour of curve k on this output
extern COLORREF g_GridDrawColor;     // the grid colour on this output
extern HPALETTE g_DefaultPalette;    // the palette of documents without one; 0 none
extern HPALETTE g_ProgramPalette;    // the program's palette of its default colours; 0 none

extern int32_t g_DefaultClipOn;        // "UseKORVEXClipping"
extern int32_t g_AntiAliasPreference;  // "AntiAliasSymbols"
extern int32_t g_AntiAliasMaxPoints;   // "AntiAliasMaxPoints"
extern int32_t g_PrintBlackAndWhite;   // "PrintBW"

extern PlotDocument g_SavedDocument;  // the record as it was before a drawing on any output but the display
extern PlotDocument g_OverlayBase;    // the final record of a document with an overlaid document

#endif
