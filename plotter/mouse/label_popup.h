// The pop-up of a mouse-activated point label (class "KORVEXLABEL"): the label's text beside its point while the
// pointer is near it.
#ifndef KORVEX_MOUSE_LABEL_POPUP_H
#define KORVEX_MOUSE_LABEL_POPUP_H

#include <winport.h>

inline namespace kv_mouse {

// Window procedure of class "KORVEXLABEL" (8 extra bytes: the document number, the label number).
LRESULT CALLBACK kv_LabelWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Opens the pop-up of label `label` (counted from 1) of document n as a child of its document window, its bottom
// left corner at the client point; the document remembers it. Nothing opens for a label of a hidden curve or with
// an empty text.
void kv_CreateLabelWindow(HWND documentWindow, int n, int label, POINT at);

// Opens the pop-up of the mouse-activated label whose point lies nearest the pointer (within 5 units each way),
// or closes the one open when the pointer left it.
void kv_TrackLabelPopups(HWND documentWindow, int n, POINT pointer);

}  // namespace kv_mouse

#endif
