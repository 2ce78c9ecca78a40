// Document 1 drawn as a picture onto a white surface and written as PNG: the loop body of the drawing benchmarks.
#ifndef KORVEX_BENCH_DOCUMENT_PNG_H
#define KORVEX_BENCH_DOCUMENT_PNG_H

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dib_surface.h"
#include "painter/draw_to_dc.h"
#include "winport.h"

// Whitens the surface, draws document 1 over all of it and writes the PNG; the error text, or nullptr.
inline const char *DrawDocumentPng(const DibSurface &s, int width, int height, const std::string &path) {
  const RECT whole{0, 0, width, height};
  FillRect(s.dc, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  if (!kv_DrawDocumentToDC(kv_MakeDrawRequest(1, s.dc, s.dc, whole, DrawPurpose::Picture))) return "not drawn";
  if (!winport_write_png(s.dc, path.c_str())) return "write failed";
  return nullptr;
}

// Removes a benchmark's picture, unless KEEP_BENCH_PNG is set to look at it afterwards.
inline void RemoveBenchPng(const std::string &path) {
  if (std::getenv("KEEP_BENCH_PNG") == nullptr) std::remove(path.c_str());
}

#endif
