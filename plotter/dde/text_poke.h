// Text and HTML tables poked by a DDE client (formats CF_TEXT and "HTML").
#ifndef KORVEX_DDE_TEXT_POKE_H
#define KORVEX_DDE_TEXT_POKE_H

#include <cstdint>

inline namespace kv_dde {

// Reads the poked table (up to its NUL or its size; HTML through its first table) into new curves of the active
// document, behind the curves it has. 0x8000 when the table was read; 0 when there is no active XY document, the
// HTML holds no table, or the reader failed (it has said why). A document that gains its first curves, or that has
// no caption topic, is named "PokedData"; a document that gained curves has its extents settled again and is
// redrawn.
uint16_t kv_PokeTextTable(const uint8_t *data, uint32_t size, bool html);

}  // namespace kv_dde

#endif
