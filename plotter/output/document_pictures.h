// Pictures of a document for other programs: a bitmap, an enhanced metafile and a Windows metafile picture.
#ifndef KORVEX_OUTPUT_DOCUMENT_PICTURES_H
#define KORVEX_OUTPUT_DOCUMENT_PICTURES_H

#include <cstdint>
#include <string>

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_output {

// The sizes of the pictures made for other programs.
struct PictureSizes {
  int32_t BitmapW = 0, BitmapH = 0;            // bitmap pictures in pixels; 0 the document window's size
  int32_t PictureW = 15240, PictureH = 11430;  // metafile pictures in hundredths of a millimetre
  int32_t ImageCrop = 0;                       // 1 crops bitmap pictures
};

// The sizes in force.
PictureSizes &kv_PictureSizes();

// A picture of a document for a client, the clipboard or a command.
struct PictureRequest {
  int document = 0;
  HDC dc = nullptr;           // bitmaps are made compatible with it (the screen's)
  int width = 0, height = 0;  // bitmap pixels; 0 the document window's size
  bool crop = false;          // bitmaps cut to what was drawn and a margin of 10 pixels
  bool dib = false;           // a 32-bit bottom-up device-independent bitmap (a DIB section)
  int resolution = 0;         // above 100: the pixel size and the drawing's sizes scaled by resolution / 100
  bool plainEdges = false;    // bitmaps drawn without font smoothing and antialiasing (DrawRequest::plainEdges)
  double pageInches = 0;      // above 0: the bitmap stands for a page this wide, its resolution the page's
};

// Draws the document into a new bitmap compatible with the request's dc (or a DIB section), on the document's
// background, at the size kv_BitmapDrawingSize gives, reduced by its factor afterwards. The record is left as it was
// but for its plot metrics, which describe the picture made (their pixel coordinates divided by the factor). 0 when
// the document has no curves or no size (logged), when the bitmap cannot be made, or when the document was not
// drawn. What went wrong (also a crop or a reduction that could not be made, the picture kept whole) is given in
// failure for the caller to say, or without it goes to the error log; never to the screen.
HBITMAP kv_CreateBitmap(const PictureRequest &request, std::string *failure = nullptr);

// The size a bitmap of the document is drawn at, for a request of width x height pixels on a reference device of bpp
// bits per pixel, and the factor it is reduced by afterwards. Deep devices draw sides below 300 pixels at twice,
// four times ... the size; shallow ones take the window's size for a side of 100 pixels or less. A side not given
// takes the window's client size, or its restored size when it is minimised. A percentage above 100 scales both
// sides by it (nearest pixel). A document with placed pictures is drawn half as large again.
struct BitmapSize {
  int width = 0, height = 0;
  int factor = 1;
};
BitmapSize kv_BitmapDrawingSize(const PlotDocument &doc, int bpp, int width, int height, int percent, HWND window);

// A global block holding the METAFILEPICT (MM_ANISOTROPIC, extents the size of kv_MetafileFrame, or of the figure where
// it runs past that) of the document's plot. 0 for shaded contour plots and documents without curves; 0 with a log line
// when none can be made or nothing draws the document's kind.
HGLOBAL kv_MakeMetafile(const PictureRequest &request);

// An enhanced metafile of the document's plot (kv_RecordEnhMetafile with its caption); 0 and a log line when there
// is no such document. Metafile files are written by Save As.
HENHMETAFILE kv_MakeEnhMetafile(const PictureRequest &request);

constexpr LONG kMaxPictureUnits = 32767;   // metafile coordinates are 16-bit
constexpr LONG kMinPictureUnits = 7620;    // three inches: the least picture size of enhanced metafiles
constexpr LONG kUserSizeWmfUnits = 20319;  // an eight-inch square less one unit

// The frame of a metafile picture of the document in hundredths of a millimetre (left and top 0). A plot of the
// user's own size gets a square (20319 for the placeable file, else 32767); no picture size set, the screen's;
// else PictureW - 1 by PictureH - 1 of kv_PictureSizes(), for enhanced metafiles raised to three inches first
// (stored back).
// Either side above 32767 is brought to it with the other in proportion.
RECT kv_MetafileFrame(const PlotDocument &doc, bool placeable);

// The default frame: the client area of a frame window that fills the screen's work area, in 0.01 mm.
void kv_ScreenPictureSize(LONG &right, LONG &bottom);

// Draws document n into a Windows metafile written to the path, in its placeable frame (returned): a page of fixed size
// drawn as vectors is laid out in the enhanced metafile's frame, and its placeable frame is the eight-inch square where
// that holds the figure. Every metafile's frame grows to the box its figure covers where that runs past it; a figure
// larger than 32767 units a side is laid out again in a room smaller by as much. false when the document has no curves,
// the metafile cannot be made or nothing draws the document's kind. With cropToPlot the picture is the plot rectangle
// alone.
bool kv_RecordMetafileFile(int document, const char *path, RECT &frame, bool cropToPlot = false);

// An enhanced metafile of document n drawn into its frame, described as "KORVEX" and the name, with one device
// unit a hundredth of a millimetre. 0 for shaded contour plots, documents without curves, documents of a kind
// nothing draws, and (with a beep) when no metafile can be made. With cropToPlot the picture is the plot rectangle
// alone.
HENHMETAFILE kv_RecordEnhMetafile(int document, const char *name, bool cropToPlot = false);

}  // namespace kv_output

#endif
