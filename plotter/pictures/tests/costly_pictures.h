// Small picture files whose decoding costs far more than their size or their pixels say: the repeated scans,
// channels, comments and frames the image library walks one by one, and an XBM whose header the library reads
// differently from a plain reading.
#ifndef KORVEX_PICTURES_TESTS_COSTLY_PICTURES_H
#define KORVEX_PICTURES_TESTS_COSTLY_PICTURES_H

#include <cstdint>
#include <string>
#include <vector>

// An 8 x 1 XBM of 553 bytes whose array declaration (a NUL among its spaces) is 511 characters without its end of
// line, followed by its one value, a single digit.
std::vector<uint8_t> XbmWithFullDeclarationLine();

// A progressive grey JPEG of side x side: its DC scan, then `scans` identical scans of all AC coefficients, each
// ending every block at once.
std::vector<uint8_t> JpegOfRepeatedScans(int side, int scans);

// The JPEG picture with an Exif segment whose thumbnail is the stream given, at its place from the TIFF header (44
// where the stream lies; a place past the segment stands for a thumbnail outside it).
std::vector<uint8_t> JpegWithExifThumbnail(const std::vector<uint8_t> &jpeg, const std::vector<uint8_t> &thumbnail,
                                           uint32_t place = 44);

// A grey 4 x 2 PSD whose one image resource is a JPEG thumbnail (1036), the stream given.
std::vector<uint8_t> PsdWithThumbnail(const std::vector<uint8_t> &thumbnail);

// The JPEG stream of a grey progressive picture of side x side in a JNG file.
std::vector<uint8_t> JngOf(const std::vector<uint8_t> &jpeg, int side);

// A ZIP-compressed OpenEXR picture of side x side with `channels` half-float channels (R, G, B and others).
std::vector<uint8_t> ExrOfChannels(int side, int channels);

// A ZIP-compressed OpenEXR picture of width x 16 with `channels` half-float channels: one block of 16 lines whose
// data is an empty stream. Its decoder sets aside a block's lines of every channel, 32 x width x channels bytes.
std::vector<uint8_t> ExrOfWideLines(int width, int channels);

// A GIF of one pixel after `comments` empty comment extensions. Its decoder reads some million a processor second
// (more on a fast machine), so a decoding well past the time limit takes several million.
std::vector<uint8_t> GifOfComments(int comments);

// A GIF of `frames` images of one pixel, read some two million a processor second.
std::vector<uint8_t> GifOfFrames(int frames);

// Large pictures of bands of colour 64 pixels square, a few hundred KB for 100 megapixels: a PNG of 256 palette
// colours whose index 0 is transparent, an RGBA PNG whose alpha varies by band, and an RLE8 BMP in runs of 64.
std::vector<uint8_t> PalettePngOfBands(int width, int height);
std::vector<uint8_t> RgbaPngOfBands(int width, int height);
std::vector<uint8_t> Rle8BmpOfBands(int width, int height);

// Writes the bytes to the file.
void WriteBytes(const std::string &path, const std::vector<uint8_t> &bytes);

#endif
