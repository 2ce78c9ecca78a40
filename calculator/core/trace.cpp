/*
 * Formats each trace line into one shared buffer, so the next call overwrites it.
 */
#include "trace.h"

#include <cstdarg>
#include <cstdio>

char trace_buffer[trace_buffer_size];

void trace_sink() {}

void trace(const char *format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(trace_buffer, sizeof trace_buffer, format, args);
  va_end(args);
  trace_sink();
}
