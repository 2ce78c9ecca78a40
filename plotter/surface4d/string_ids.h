// String-table ids of the data-extents messages (resources/strings.rc).
#ifndef KORVEX_SURFACE4D_STRING_IDS_H
#define KORVEX_SURFACE4D_STRING_IDS_H

inline namespace kv_surface4d {

constexpr unsigned kStrAbscissaNotMonotonic = 94;
constexpr unsigned kStrFindingExtents = 518;

}  // namespace kv_surface4d

#endif
