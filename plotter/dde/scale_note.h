// The answer's note of data a document's scale type cannot show: the checks run unattended, the scale type gives way
// to its fall-back as a change of scale type does, and the reason goes to the error log.
#ifndef KORVEX_DDE_SCALE_NOTE_H
#define KORVEX_DDE_SCALE_NOTE_H

#include <cstdint>

inline namespace kv_dde {

// Checks XY document n against its scale type; the low byte of the answer: kResultScaleReplaced plus the reason
// when the scale type gave way, 0 when it stood.
uint16_t kv_ScaleNote(int n);

}  // namespace kv_dde

#endif
