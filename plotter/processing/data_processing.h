// The presentation of a document in data-processing mode: its layout, labels and axes after new data arrived, and
// the calibration summary in its third title.
#ifndef KORVEX_PROCESSING_DATA_PROCESSING_H
#define KORVEX_PROCESSING_DATA_PROCESSING_H

#include "documents/plot_document.h"

inline namespace kv_processing {

// Lays out the document for its kind of record and units.
void kv_ApplyDocumentDefaults(PlotDocument &d);

// Writes the calibration value and the baseline shifts of the document into its Title3.
void kv_CalibrationText(PlotDocument &d);

}  // namespace kv_processing

#endif
