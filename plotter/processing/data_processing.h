// The presentation of a document in data-processing mode: its layout, labels and axes after new data arrived, and
// the calibration summary in its third title.
#ifndef KORVEX_PROCESSING_DATA_PROCESSING_H
#define KORVEX_PROCESSING_DATA_PROCESSING_H

// Lays out the active document for its kind of record and units.
void kv_ApplyDocumentDefaults();

// Writes the calibration value and the baseline shifts of the active document into its Title3.
void kv_CalibrationText();

#endif
