// The border polygon that a client pokes for a document of scattered points (format "KORVEXBORDERS").
#ifndef KORVEX_DDE_BORDER_POKE_H
#define KORVEX_DDE_BORDER_POKE_H

#include <cstdint>

inline namespace kv_dde {

// The poked record: int32 Document at 0, int32 Count at 4, then Count points of two float64 (x, y) from offset 8.
//
// Refused (0) when the record is shorter than 8 bytes, names no open document 1..32, has a negative count or is
// shorter than its count asks. Otherwise the document becomes the active one; a document that is not of scattered
// points is refused then (0). Its border becomes the record's points; a document that had a border has its mesh
// built anew, one without a border has the new one applied to its mesh. The extents are settled again and the
// document is redrawn: 0x8000. When the border block cannot be had the document is left without a border: 0.
uint16_t kv_PokeBorderPoints(const uint8_t *data, uint32_t size);

}  // namespace kv_dde

#endif
