// The intake of a poked plot record: the document it makes or fills, its values, texts and caption, and the
// command text that follows the values.
#ifndef KORVEX_DDE_PLOT_INTAKE_H
#define KORVEX_DDE_PLOT_INTAKE_H

#include <cstdint>

#include <winport.h>

inline namespace kv_dde {

// A poke of item "Data" in "KORVEX" or "KORVEXW" (double_flag 0: single-precision values) or "KORVEX8" (1:
// doubles). Reads the header's version and hands versions 3 and 4 to their routines. result: 0x8000 when the plot
// was made, with kResultScaleReplaced plus the reason in its low byte when its data made the record's scale type
// give way to its fall-back (the reason in the error log too); 0 when the data cannot be read, the record is refused (see kv_ReadPlotRecord) or any later step fails,
// with the reason (a kResult... of commands/conversation_slots.h, also written to the error log) in its low byte,
// and then a document window the poke opened is closed again and the conversations bound to it are left without
// a document; busy (0x4000) when the trailing commands were answered busy.
void kv_PokePlotData(HCONV conversation, HDDEDATA data, uint16_t &result, int double_flag);
void kv_PokePlotDataRev3(HCONV conversation, HDDEDATA data, uint16_t &result, int double_flag);
void kv_PokePlotDataRev4(HCONV conversation, HDDEDATA data, uint16_t &result, int double_flag);

struct RecordSource;

// The intake on the bytes of a record of the given header version (2, 3 or 4), for the conversation's slot;
// source, when given, copies runs of values instead of their address.
uint16_t kv_TakePlotRecord(uint32_t conversation, const uint8_t *data, uint64_t size, int double_flag, int32_t version,
                           const RecordSource *source = nullptr);

}  // namespace kv_dde

#endif
