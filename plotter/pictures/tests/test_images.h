// Picture files made for the tests with FreeImage: every pixel's colour follows from its place.
#ifndef KORVEX_PICTURES_TESTS_TEST_IMAGES_H
#define KORVEX_PICTURES_TESTS_TEST_IMAGES_H

#include <string>

#include <winport.h>

struct TestImage {
  int width = 4, height = 4;
  int bpp = 24;               // 8 (four-entry palette), 24 or 32 (alpha by column: 0, 255, 128, 255, ...)
  int transparentIndex = -1;  // 8 bits: the palette entry written as transparent
  int backgroundColor = -1;   // COLORREF stored as the image's background colour; -1 none
};

// The colour of pixel (x, y), counted from the top row, in the picture made from the shape.
COLORREF TestPixel(const TestImage &shape, int x, int y);
// Its alpha (255 below 32 bits).
int TestAlpha(const TestImage &shape, int x, int y);

// Writes the picture as a PNG file; false when FreeImage cannot.
bool WriteTestImage(const std::string &path, const TestImage &shape);

#endif
