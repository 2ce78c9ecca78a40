// Bitmaps carried inside metafile records, read without trusting the sizes the record gives.
#pragma once

#include "metafile/record_buffer.h"
#include "winport/gdi.h"

namespace wp::metafile {

// A 32-bit top-down DIB section (alpha kept) from a record's BITMAPINFO and bits, both checked to lie inside the
// record and to agree; nullptr when they do not, or the format is one GDI does not read.
HBITMAP dibFromRecord(SpanReader &r, size_t offBmi, size_t cbBmi, size_t offBits, size_t cbBits,
                      const BITMAPINFO **info, const void **bits);
// The same for a packed DIB (BITMAPINFO, then the bits) starting at `at` and running to the record's end.
HBITMAP packedDibFromRecord(SpanReader &r, size_t at);

}  // namespace wp::metafile
