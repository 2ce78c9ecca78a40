// The values of a curve as a DDE reply: X and Y of each point in the general numeric form of 14 characters.
#ifndef KORVEX_DDE_CURVE_DATA_REPLY_H
#define KORVEX_DDE_CURVE_DATA_REPLY_H

#include <winport.h>

inline namespace kv_dde {

// The value in 14 characters, right-aligned, with 7 significant digits: fixed notation followed by four blanks
// for a rounded magnitude from 0.1 up to 10^7, else 0.ddddddd with "E", the exponent's sign and two digits (a
// three-digit exponent takes the place of the "E"). out receives 14 characters and a NUL.
void kv_FormatGeneralNumber(double value, char (&out)[15]);

// CF_TEXT (or format 0) data of NumPoints(curve) x 31 + 1 bytes for the item: per point X, TAB, Y, CR LF with
// every blank left out, then a NUL. nullptr for another format, a document without such a curve or one whose
// curves are not kept in X and Y arrays.
HDDEDATA kv_DdeCurveDataReply(int document, int curve, UINT format, HSZ item);

}  // namespace kv_dde

#endif
