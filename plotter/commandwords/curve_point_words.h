// The words that add points to an XY curve of the command's document: XY, XYXY and InsertXY.
#ifndef KORVEX_COMMANDWORDS_CURVE_POINT_WORDS_H
#define KORVEX_COMMANDWORDS_CURVE_POINT_WORDS_H

inline namespace kv_commandwords {

void kv_InstallCurvePointWords();

}  // namespace kv_commandwords

#endif
