// The words of a figure read back from an output that keeps them: a printed PDF through poppler's text
// extraction, an enhanced metafile through its text records. Boxes are in the output's own units (PDF points,
// metafile device units) with y growing down the page.
#ifndef KORVEX_PRINTING_TESTING_FIGURE_WORDS_H
#define KORVEX_PRINTING_TESTING_FIGURE_WORDS_H

#include <string>
#include <vector>

#include <winport.h>

struct Word {
  std::string text;
  double left = 0, top = 0, right = 0, bottom = 0;
  bool upright = true;   // runs from left to right; false for turned text
  bool slanted = false;  // runs at an angle other than a right angle: its box holds more than its letters

  double CentreX() const { return (left + right) / 2; }
  double CentreY() const { return (top + bottom) / 2; }
  // The height of its letters: across its line, whichever way it runs.
  double Thickness() const { return upright ? bottom - top : right - left; }
};

struct WordPage {
  double width = 0, height = 0;  // the paper, or the metafile's frame
  std::vector<Word> words;
};

// The pages of a PDF file; none when it cannot be read.
std::vector<WordPage> PdfWordPages(const std::string &path);

// The words of a metafile's text records in drawing order: each record's string split at its blanks, a word's box
// the share of the record's bounds that its characters' advances take, the page the metafile's frame.
WordPage MetafileWords(HENHMETAFILE metafile);

// One line of text per word: the text and its box, for messages.
std::string Listed(const WordPage &page);

#endif
