// How large a raster picture the program takes: a picture whose file asks for more is refused before its pixels
// are decoded. What decoding may then cost is bounded apart, in the process that decodes it (kDecode...).
#ifndef KORVEX_PICTUREFILES_PIXEL_BUDGET_H
#define KORVEX_PICTUREFILES_PIXEL_BUDGET_H

#include <cstdint>

inline namespace kv_picturefiles {

// Pixels of one picture: a photograph of 100 megapixels loads.
constexpr uint64_t kMaxPicturePixels = 100'000'000;

// Pixels along either side: a decoder may keep a table of its lines.
constexpr uint64_t kMaxPictureSide = 65'535;

// Bytes of its decoded pixels, at the depth its decoder holds them (a 128-bit floating-point picture reaches this
// at 67 million pixels; a progressive JPEG holds a 16-bit coefficient of every sample besides its pixels).
constexpr uint64_t kMaxPictureBytes = 1ull << 30;

// What decoding one picture may take, in a process of its own that cannot pass it: processor seconds for a picture
// of up to kDecodeBasePixels, and for a larger one in proportion to its pixels (a 100-megapixel picture 24 s, a
// margin that a slow processor shared with other work keeps, since the work that costs is counted apart); memory
// beyond what the program held when it began, kDecodeMemory besides the bytes of the pixels its header declares, so
// that a header that lies about a small picture can make it cost no more than that.
constexpr uint64_t kDecodeSeconds = 6;
constexpr uint64_t kDecodeBasePixels = 25'000'000;
constexpr uint64_t kDecodeMemory = 512ull << 20;

// The work a decoder repeats for parts of a file that add no pixels, counted before it decodes, against the pixels
// the picture makes. A progressive JPEG's scans each walk every sample (kFreeJpegScans are always taken, more while
// scans x samples stays within kMaxScanSamples); an OpenEXR picture's channels are each decoded whole (the same
// with kFreeExrChannels and kMaxChannelPixels); a GIF's blocks (images, comments and other extensions) are walked
// one by one before its first image is decoded (kFreeGifBlocks, and one more per kGifPixelsPerBlock pixels).
constexpr uint64_t kFreeJpegScans = 64;
constexpr uint64_t kMaxScanSamples = 20'000'000'000;

// The thumbnails a file holds (Exif thumbnails of a JPEG, thumbnail resources of a PSD), which the library decodes
// while it reads the picture and the program never shows: at most kMaxThumbnails, whose scans together walk at most
// kMaxThumbnailScanSamples samples (a 160 x 120 colour thumbnail of 64 scans walks 3.7 million; the limit costs a
// tenth of a second).
constexpr uint64_t kMaxThumbnails = 8;
constexpr uint64_t kMaxThumbnailScanSamples = 1'000'000'000;
constexpr uint64_t kFreeExrChannels = 16;
constexpr uint64_t kMaxChannelPixels = 1'000'000'000;
constexpr uint64_t kFreeGifBlocks = 65'536;
constexpr uint64_t kGifPixelsPerBlock = 64;

// JPEG 2000: samples (pixels times components), decoded as 32-bit numbers and several times slower than other
// pictures; tile components, each costing the decoder about 10 KB and a tenth of a millisecond; code blocks, each
// costing it about 400 bytes and a few microseconds.
constexpr uint64_t kMaxJpeg2000Samples = 8'000'000;
constexpr uint64_t kMaxJpeg2000TileComponents = 4'096;
constexpr uint64_t kMaxJpeg2000Blocks = 100'000;

// IFF interleaved bitmaps: pixels times planes, since each plane of each pixel is taken apart (a picture of 25
// million pixels in at most 8 planes).
constexpr uint64_t kMaxIlbmPlanePixels = 200'000'000;

// OpenEXR tiles over all levels: the library keeps a table of them all, and reads each tile apart.
constexpr uint64_t kMaxExrTiles = 131'072;

}  // namespace kv_picturefiles

#endif
