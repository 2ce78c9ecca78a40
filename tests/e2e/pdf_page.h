// A printed page read back: the first page of a PDF file rendered by pdftoppm.
#ifndef KORVEX_TESTS_E2E_PDF_PAGE_H
#define KORVEX_TESTS_E2E_PDF_PAGE_H

#include <string>

#include "bitmap_pixels.h"

// The page rendered at the resolution; empty when it cannot be.
Pixels RenderPdfPage(const std::string &pdf, int dpi);

#endif
