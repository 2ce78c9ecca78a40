// The bits of a point label's Flags (PointLabel, documents/block_records.h).
#ifndef KORVEX_DOCUMENTS_LABEL_FLAGS_H
#define KORVEX_DOCUMENTS_LABEL_FLAGS_H

#include <cstdint>

inline namespace kv_documents {

enum LabelFlagBits : int32_t {
  kLabelValueOnly = 0x001,  // the point's value in its axis's number format; the template is ignored
  kLabelOpaqueBox = 0x002,
  kLabelFramed = 0x004,
  kLabelVertical = 0x008,
  kLabelOffset = 0x010,      // the position is an offset in inches from the point, else a data place
  kLabelUnderMouse = 0x020,  // shown only as a tip while the pointer is near its point
  kLabelCentred = 0x040,     // the box's middle at the point; kLabelRightAligned its right edge; neither its left
  kLabelRightAligned = 0x080,
  kLabelTopAligned = 0x100,  // the box's top at the point; kLabelBottomAligned its bottom; neither its middle
  kLabelBottomAligned = 0x200,
  kLabelBit31 = INT32_MIN,  // of no meaning here; cleared with the alignment when Label All aligns a label at an edge
  kLabelHorizontalAlignment = kLabelCentred | kLabelRightAligned,
  kLabelVerticalAlignment = kLabelTopAligned | kLabelBottomAligned,
};

}  // namespace kv_documents

#endif
