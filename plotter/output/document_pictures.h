// Pictures of a document for other programs: a bitmap, an enhanced metafile and a Windows metafile picture.
#ifndef KORVEX_OUTPUT_DOCUMENT_PICTURES_H
#define KORVEX_OUTPUT_DOCUMENT_PICTURES_H

#include <cstdint>

#include <winport.h>

extern int32_t g_BitmapW, g_BitmapH;    // bitmap pictures in pixels; 0 the document window's size
extern int32_t g_PictureW, g_PictureH;  // metafile pictures in hundredths of a millimetre
extern int32_t g_ImageCrop;             // 1 crops bitmap pictures
extern int32_t g_RenderingPicture;      // 1 while a metafile picture is drawn

// Draws document n into a new bitmap compatible with dc, width x height pixels (0 the window's size), on the
// document's background. 0, with a log line, when the document or the size is missing, when crop or dib asks for
// what is not made here, or when the bitmap cannot be made.
HBITMAP kv_CreateBitmap(HDC &dc, int &document, int &width, int &height, int &crop, int &dib);

// A global block holding the METAFILEPICT (MM_ANISOTROPIC, g_PictureW x g_PictureH) of document n's plot; 0 with
// a log line when none can be made.
HGLOBAL kv_MakeMetafile(int &document);

// An enhanced metafile of document n's plot, g_PictureW x g_PictureH; 0 with a log line when none can be made or
// when a file copy is asked for (to_file non-zero), which is not made here.
HENHMETAFILE kv_MakeEnhMetafile(int &document, int &to_file);

#endif
