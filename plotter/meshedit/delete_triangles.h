// Delete Triangles: a small modal dialog in which the user clicks triangles of a flat scattered-point plot to
// select them (each shown inverted) and then deletes them, under one undo step.
#ifndef KORVEX_MESHEDIT_DELETE_TRIANGLES_H
#define KORVEX_MESHEDIT_DELETE_TRIANGLES_H

#include <winport.h>

inline namespace kv_meshedit {

constexpr int kDeleteTrianglesButton = 16;

// Shows DELETETRI over the owner for document n; the number of triangles deleted, 0 when none.
int kv_OpenDeleteTriangles(int n, HWND owner);

// Its init parameter is the number of the document whose triangles it deletes.
INT_PTR CALLBACK kv_DeleteTrianglesDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_meshedit

#endif
