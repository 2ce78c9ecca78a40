// Records held in a document's memory blocks outside the PlotDocument record: notes (a chain of blocks, one note
// each), point labels, triangles and hull segments. Undo snapshots and the temporary document copy write notes and
// labels byte for byte, so their layouts are fixed.
#ifndef KORVEX_DOCUMENTS_BLOCK_RECORDS_H
#define KORVEX_DOCUMENTS_BLOCK_RECORDS_H

#include <cstddef>
#include <cstdint>

#include "documents/packed_field.h"

inline namespace kv_documents {

// Packed to 4 bytes: their doubles are read by value (documents/packed_field.h).
#pragma pack(push, 4)

// One note of a document, in a movable global memory block of its own.
struct NoteRecord {
  char Text[4096];                   // ends at the first NUL; lines separated by CR LF or the escape "\n"
  double PosX, PosY, PosZ;           // anchor: plot fraction or data value
  double ArrowX, ArrowY, ArrowZ;     // point the leader line points to, data units
  int32_t Left, Top, Right, Bottom;  // stored as read; the drawn box is kv_DrawnNoteBox (drawn_boxes.h)
  int32_t Flags;                     // NoteFlags
  int32_t Anchor;                    // 0 left, 1 centre, 2 right, plus 4 middle or 8 bottom
  int32_t TabStops;                  // characters; default 8
  int32_t Number;                    // 1-based position in the chain
  uint32_t Prev, Next;               // memory handles of the neighbours; 0 none
  uint32_t ButtonWindow;             // the note's push button
  uint32_t PopupWindow;              // last pop-up opened for the note
  int32_t Background;                // COLORREF; -1 the plot background
  int32_t CurveLink;                 // curve of a generated note; 0 a note the user wrote
  uint8_t Reserved[12];
  char ButtonText[32];  // NUL-terminated push-button caption
};

#pragma pack(pop)

enum NoteFlagBits : int32_t {
  kNoteHasText = 0x01,
  kNoteFramed = 0x02,
  kNoteOpaque = 0x04,
  kNoteButton = 0x08,
  kNoteDataSpace = 0x10,
  kNoteHidden = 0x20,
  kNoteArrow = 0x40,
  kNoteVertical = 0x80,
  kNoteCentred = 0x100,
  kNoteRightAligned = 0x200,
};

// One point label (records numbered from 1 in the label block).
struct PointLabel {
  int32_t Curve;         // curve or group; grid column; 0 not yet matched
  int32_t Point;         // point; grid row; scattered point
  int32_t CommandValue;  // first number of the command that made a 3D label
  int32_t Reserved1;
  double LocationX, LocationY;  // data place of kinds 3 and 4
  double PositionX, PositionY;  // label box place: data values, or inches from the anchor with flag 0x10
  char Template[64];            // formatted-text template, blank-padded
  int32_t BoxLeft, BoxTop, BoxRight, BoxBottom;  // stored as read; the drawn box is kv_DrawnLabelBox
  int32_t Flags;
  int32_t Background;  // COLORREF; -1 the document's default
  uint8_t Reserved2[16];
};

// A triangle of a mesh: three node numbers counted from 1.
struct MeshTriangle {
  int32_t Node[3];
};

// A convex-hull segment of a triangulation.
struct HullSegment {
  int32_t Value[3];
};

static_assert(sizeof(NoteRecord) == 4244 && offsetof(NoteRecord, Left) == 4144 && offsetof(NoteRecord, Flags) == 4160 &&
              offsetof(NoteRecord, Prev) == 4176 && offsetof(NoteRecord, Background) == 4192 &&
              offsetof(NoteRecord, ButtonText) == 4212);
static_assert(sizeof(PointLabel) == 152 && offsetof(PointLabel, Template) == 48 && offsetof(PointLabel, Flags) == 128);
static_assert(sizeof(MeshTriangle) == 12 && sizeof(HullSegment) == 12);

}  // namespace kv_documents

#endif
