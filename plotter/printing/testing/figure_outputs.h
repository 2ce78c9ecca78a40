// A document drawn to the outputs that keep their words, and the words read back: printed by the PDF printer, or
// recorded as the enhanced metafile that Save As and the clients get.
#ifndef KORVEX_PRINTING_TESTING_FIGURE_OUTPUTS_H
#define KORVEX_PRINTING_TESTING_FIGURE_OUTPUTS_H

#include <string>

#include "figure_words.h"

enum class FigureOutput { kPrinted, kMetafile, kWindowsMetafile };

const char *OutputName(FigureOutput output);

// Prints document n with the PDF printer into the file; false when no page was made.
bool PrintFigure(int document, const std::string &path);

// The Windows metafile of document n as Save As records it, read as readers of placeable files read it: its records
// turned into an enhanced metafile whose frame is the header's box (2540 units an inch: hundredths of a millimetre),
// the records' own window mapped onto it. nullptr when none was made; the file goes to the path and is removed.
HENHMETAFILE ReadAsPlaceableMetafile(int document, const std::string &path);

// The words of document n on the output; a printed document goes to a file in the folder and is read back from
// its first page. No words and a page of size 0 when nothing was made.
WordPage FigureWords(FigureOutput output, int document, const std::string &folder);

#endif
