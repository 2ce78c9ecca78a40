// Readers of the plotter's replies, taking the reply's bytes as they came (not necessarily ended by a NUL).
#ifndef KORVEXLIB_REPLY_TEXT_H
#define KORVEXLIB_REPLY_TEXT_H

#include <cstddef>
#include <cstdint>

#include "korvexlib.h"

// A reply read as a decimal number, as "DocumentNumber" and "NumUsedDocuments" give it; 0 when it holds none.
int ReadDecimalReply(const char *bytes, size_t size);
// A "status,value" reply of at most 128 bytes: the status, with *value set to the value when the status is 1 and to
// 0.0 otherwise; -3, *value untouched, for a longer reply; -3, *value 0.0, for one without a comma.
int ReadValueReply(const char *bytes, size_t size, double *value);
// The comma-separated values of a text metrics reply read into the fields after record->Size, by that size (36, 60
// or 68); a field is written only when its value was read, and the record never beyond its size.
void ReadMetricsText(const char *bytes, size_t size, KORVEX_METRICS *record);
// Copies a text reply of `size` bytes with its NUL into buffer of *capacity bytes and returns the text's length;
// -3 with *capacity set to `size` when the reply does not fit.
int CopyTextReply(const char *bytes, uint32_t size, char *buffer, uint32_t *capacity);

#endif
