// The status line of the calculator's window: the whole status text, wrapped at spaces onto as many lines as the
// line's width needs, so that a long message is never cut at the window's edge.
#pragma once

#include <fx.h>

#include <vector>

// The text as lines no wider than `width` in the font: broken at spaces (and at its own line breaks), a word wider
// than the width broken between its characters. An empty text is one empty line.
std::vector<FXString> wrap_status_text(const FXString &text, const FXFont &font, FXint width);

class StatusLine : public FXStatusLine {
  FXDECLARE(StatusLine)

 public:
  StatusLine(FXComposite *parent, FXObject *target, FXSelector selector);

  // As tall as the text's lines at the line's width.
  FXint getDefaultHeight() override;
  // The text's lines, one below the other; a text that needs another number of lines than the line is tall for
  // has the window laid out again.
  long onPaint(FXObject *, FXSelector, void *);

  // The width a line of text may take.
  FXint text_width() const;

 protected:
  StatusLine() = default;

 private:
  FXint laid_out_lines = 1;
};
