// Program-wide preferences of the preferences file that the document routines read, with their defaults.
#ifndef KORVEX_SUPPORT_PREFERENCES_H
#define KORVEX_SUPPORT_PREFERENCES_H

inline namespace kv_support {

extern int g_Maximized;           // "Maximized": the frame starts maximised
extern int g_StartNoSymbols;      // "StartNoSymbols": new documents draw lines, not symbols
extern int g_DelineateThousands;  // "DelineateThousands": new axes separate thousands
extern int g_AllowUndo;           // "AllowUndo": changes take undo snapshots
extern int g_RecalcExtents;       // "RecalcExtents": hidden curves leave the extents while a curve is shown
extern int g_3DSquareExtents;     // "3DSquareExtents": the 3D scale factors follow the extents
extern int g_ForceTriSymbols;     // "ForceTriSymbols": triangle plots show symbols without lines

extern int g_DefaultCurveColors[101];  // [1..100] COLORREF of a new document's curves

}  // namespace kv_support

#endif
