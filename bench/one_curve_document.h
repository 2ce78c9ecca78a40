// The document the file-writing benchmarks write: one XY curve of kPoints points in document 1, and the helpers
// they share. Linking one_curve_document.cpp also registers the shared reference, BM_BareFormattedWrite.
#ifndef KORVEX_BENCH_ONE_CURVE_DOCUMENT_H
#define KORVEX_BENCH_ONE_CURVE_DOCUMENT_H

#include <string>

#include "documents/document_table.h"

constexpr int kPoints = 1000000;

// Document 1, active, holding one curve of kPoints points (X = i / 1000, Y a sine).
PlotDocument &MakeDocument();
// A file name in TMPDIR (or /tmp).
std::string TemporaryPath(const char *name);
// The file's size in bytes; 0 when it cannot be opened.
long long FileSize(const std::string &path);

#endif
