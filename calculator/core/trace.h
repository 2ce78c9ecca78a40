// Trace lines of the calculator: every step formats one into trace_buffer and hands it to trace_sink.
#pragma once

#include <cstddef>

inline constexpr std::size_t trace_buffer_size = 1024;
extern char trace_buffer[trace_buffer_size];

// Takes the line in trace_buffer; the calculator keeps no log, so the line is dropped.
void trace_sink();

// Formats one trace line (printf-style, cut to the buffer) and passes it to trace_sink.
void trace(const char *format, ...) __attribute__((format(printf, 1, 2)));
