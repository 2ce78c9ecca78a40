// The plotter's replies as the library reads them: any bytes go through each reader, and no reader writes beyond
// the record or buffer it fills.
#include <cstdint>
#include <cstring>
#include <vector>

#include "reply_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *bytes = reinterpret_cast<const char *>(data);
  double value = 0;
  ReadValueReply(bytes, size, &value);
  ReadDecimalReply(bytes, size);
  for (int record_size : {36, 60, 68, 120}) {
    // A record of exactly its size on the heap, so that a write beyond it is caught.
    std::vector<uint8_t> record(static_cast<size_t>(record_size));
    std::memcpy(record.data(), &record_size, sizeof record_size);
    ReadMetricsText(bytes, size, reinterpret_cast<KORVEX_METRICS *>(record.data()));
  }
  const uint32_t capacity = size > 0 ? data[0] : 0;
  std::vector<char> buffer(capacity);
  uint32_t given = capacity;
  CopyTextReply(bytes, static_cast<uint32_t>(size), capacity > 0 ? buffer.data() : nullptr, &given);
  return 0;
}
