#include "reply_text.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The text of a reply up to its first NUL or its end.
std::string ReplyText(const char *bytes, size_t size) {
  return bytes == nullptr ? std::string() : std::string(bytes, strnlen(bytes, size));
}

// The leading decimal integer of text, held to the range of int.
int LeadingInteger(const char *text, char **end) {
  errno = 0;
  const long value = std::strtol(text, end, 10);
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

}  // namespace

int ReadDecimalReply(const char *bytes, size_t size) {
  char *end = nullptr;
  return LeadingInteger(ReplyText(bytes, size).c_str(), &end);
}

int ReadValueReply(const char *bytes, size_t size, double *value) {
  if (bytes == nullptr || size > 128) return -3;
  *value = 0.0;
  const std::string reply = ReplyText(bytes, size);
  const size_t comma = reply.find(',');
  if (comma == std::string::npos) return -3;
  char *end = nullptr;
  const int status = LeadingInteger(reply.substr(0, comma).c_str(), &end);
  if (status == 1) *value = std::strtod(reply.c_str() + comma + 1, nullptr);
  return status;
}

void ReadMetricsText(const char *bytes, size_t size, KORVEX_METRICS *record) {
  const int record_size = record->Size;
  if (record_size != 36 && record_size != 60 && record_size != 68) return;
  KORVEX_METRICS_TEXT fields;
  std::memcpy(&fields, record, static_cast<size_t>(record_size));
  const std::string reply = ReplyText(bytes, size);
  const bool sixteen = record_size == 68 && std::count(reply.begin(), reply.end(), ',') == 15;
  const int float_count = record_size == 36 ? 4 : sixteen ? 12 : 10;
  if (record_size == 68 && !sixteen) fields.Y2Low = fields.Y2High = 0.0f;
  int *ints = &fields.PlotX0;
  float *floats = &fields.XLow;
  // As a scan of "%d,...,%f,...": each value is stored once read; the first that cannot be read, or a value not
  // followed by a comma, ends the scan.
  const char *p = reply.c_str();
  for (int i = 0; i < 4 + float_count; ++i) {
    char *end = nullptr;
    if (i < 4) {
      const int value = LeadingInteger(p, &end);
      if (end == p) break;
      ints[i] = value;
    } else {
      const float value = std::strtof(p, &end);
      if (end == p) break;
      floats[i - 4] = value;
    }
    if (*end != ',') break;
    p = end + 1;
  }
  std::memcpy(record, &fields, static_cast<size_t>(record_size));
}

int CopyTextReply(const char *bytes, uint32_t size, char *buffer, uint32_t *capacity) {
  if (size > *capacity) {
    *capacity = size;
    return -3;
  }
  if (size == 0) {
    if (*capacity > 0) buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, bytes, size);
  if (buffer[size - 1] != '\0') buffer[size < *capacity ? size : size - 1] = '\0';
  return static_cast<int>(strnlen(buffer, size));
}
