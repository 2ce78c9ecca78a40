// The words that add points to an XY curve of the command's document: XY, XYXY and InsertXY.
#ifndef KORVEX_COMMANDWORDS_CURVE_POINT_WORDS_H
#define KORVEX_COMMANDWORDS_CURVE_POINT_WORDS_H

void kv_InstallCurvePointWords();

#endif
