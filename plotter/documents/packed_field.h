// The records of the document and its blocks keep their stored layouts with 4-byte packing, so a double in them may
// stand at an address that is not a multiple of 8. No reference or pointer to a double may point there: such a
// field is written by name and read by value, through a copy or, where a reference would be bound to it (EXPECT_EQ,
// std::max, an output parameter), through kv_PackedValue.
#ifndef KORVEX_DOCUMENTS_PACKED_FIELD_H
#define KORVEX_DOCUMENTS_PACKED_FIELD_H

// The value of a field of a packed record, as an aligned copy.
template <typename T>
constexpr T kv_PackedValue(T field) {
  return field;
}

#endif
