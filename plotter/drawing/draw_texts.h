// The texts of a drawing with their variables replaced, which the layout and the drawing use instead of the
// record's texts.
#ifndef KORVEX_DRAWING_DRAW_TEXTS_H
#define KORVEX_DRAWING_DRAW_TEXTS_H

inline namespace kv_drawing {

struct DrawTexts {
  char Title[5][200];  // [1..4]
  char XAxis[200];
  char X2Axis[200];
  char YAxis[9][200];     // [1..8]
  char Legend[101][80];   // [0] the heading, [1..100] curve k
  char RefLine[101][80];  // [1..100]
};

// The length of a text of the drawing without its trailing blanks: the texts fill their fields with blanks and need
// not end in a NUL, so a length is never sought beyond a field of the longest kind.
int kv_DrawTextLength(const char *text);

}  // namespace kv_drawing

#endif
