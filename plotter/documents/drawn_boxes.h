// DrawnBoxes: the boxes a drawing laid out for the notes and point labels of the record it drew, and the node each
// label placed by data location settled on. Notes are unbounded, so the boxes live outside the plain record: each
// record that is drawn owns one store, kept here by the record's address, and its drawn part holds a non-owning
// handle to it (`DrawnPart::Boxes`). A record copied whole into another place carries a handle that is not that
// place's own, so it reads as not drawn there and a drawing of it makes its own store: a picture, a print or a
// metafile drawn from a copy of the document never reaches the document window's boxes.
//
// Only the painter makes, clears and frees a store (for the document window's record, and for the copy it draws
// every other output from, freed with the copy); a drawing writes the store through its result
// (`result.Boxes`). Everyone else reads the last window drawing's boxes through kv_DrawnNoteBox,
// kv_DrawnLabelBox and kv_DrawnLabel.
#ifndef KORVEX_DOCUMENTS_DRAWN_BOXES_H
#define KORVEX_DOCUMENTS_DRAWN_BOXES_H

#include <cstdint>
#include <map>
#include <vector>

#include <winport.h>

inline namespace kv_documents {

struct PlotDocument;

// What a box reads as where the drawing laid none out.
constexpr RECT kNotDrawn{-1, -1, -1, -1};

// A point label as the drawing laid it out: its box, and the node its anchor settled on (column and row of a grid,
// 0 and the node's number of scattered points; both 0 none matched), for a label placed by data location.
struct DrawnLabel {
  RECT Box = kNotDrawn;
  int32_t Curve = 0;
  int32_t Point = 0;
};

struct DrawnBoxes {
  std::map<uint32_t, RECT> Notes;  // by the note's chain handle
  std::vector<DrawnLabel> Labels;  // by the label's place in the label block, from 0
};

// The record's own store, made when it has none and emptied, with the record's handle set to it: the painter calls
// it before every drawing of the record.
DrawnBoxes &kv_StartDrawnBoxes(PlotDocument &doc);

// Frees the record's own store (a drawing's copy at its end, a document as it closes); its handle is cleared.
void kv_ReleaseDrawnBoxes(PlotDocument &doc);

// The record's own store, or nullptr where the record was never drawn at its place (zero-filled, or copied whole
// from another record); writable only through a writable record.
const DrawnBoxes *kv_DrawnBoxes(const PlotDocument &doc);
DrawnBoxes *kv_DrawnBoxes(PlotDocument &doc);

// The box the last drawing of the record laid out for the note of the chain handle, kNotDrawn where it laid none.
RECT kv_DrawnNoteBox(const PlotDocument &doc, uint32_t note);

// The box of the label at place i (from 0) of the label block, kNotDrawn where the last drawing drew none.
RECT kv_DrawnLabelBox(const PlotDocument &doc, int i);

// The label at place i as the last drawing read it: its box, and the node its anchor settled on.
DrawnLabel kv_DrawnLabel(const PlotDocument &doc, int i);

}  // namespace kv_documents

#endif
