#include "output/document_pictures.h"

#include "documents/document_table.h"
#include "drawing/output_state.h"
#include "painter/draw_to_dc.h"

int32_t g_BitmapW = 0, g_BitmapH = 0;
int32_t g_PictureW = 15240, g_PictureH = 11430;
int32_t g_ImageCrop = 0;
int32_t g_RenderingPicture = 0;

namespace {

// Draws document n into rect of target, as the active document for the time of the drawing.
void Draw(int n, HDC target, HDC reference, RECT rect) {
  const int active = g_ActiveDocument;
  g_ActiveDocument = n;
  kv_DrawDocumentToDC(target, reference, rect);
  g_ActiveDocument = active;
}

HBRUSH BackgroundBrush(const PlotDocument &doc) {
  return CreateSolidBrush(doc.bkColor < 0 ? GetSysColor(COLOR_WINDOW) : static_cast<COLORREF>(doc.bkColor));
}

// The picture's rectangle in hundredths of a millimetre; false when the picture size is not positive.
bool PictureRect(RECT &rect) {
  rect = RECT{0, 0, g_PictureW, g_PictureH};
  return g_PictureW > 0 && g_PictureH > 0;
}

// A reference context of the screen, released when it goes.
class ScreenDC {
 public:
  ScreenDC() : dc_(GetDC(nullptr)) {}
  ~ScreenDC() {
    if (dc_ != nullptr) ReleaseDC(nullptr, dc_);
  }
  ScreenDC(const ScreenDC &) = delete;
  ScreenDC &operator=(const ScreenDC &) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

}  // namespace

HBITMAP kv_CreateBitmap(HDC &dc, int &document, int &width, int &height, int &crop, int &dib) {
  const PlotDocument *doc = kv_Document(document);
  if (doc == nullptr) {
    winport_log("kv_CreateBitmap: no document %d", document);
    return nullptr;
  }
  if (crop != 0 || dib != 0) {
    winport_log("kv_CreateBitmap: cropped and device-independent bitmaps are not made (crop %d, dib %d)", crop, dib);
    return nullptr;
  }
  int w = width, h = height;
  RECT client{};
  if ((w == 0 || h == 0) && g_DocumentWindows[document] != nullptr &&
      GetClientRect(g_DocumentWindows[document], &client)) {
    if (w == 0) w = client.right - client.left;
    if (h == 0) h = client.bottom - client.top;
  }
  if (w <= 0 || h <= 0) {
    winport_log("kv_CreateBitmap: document %d has no size for a bitmap (%d x %d)", document, w, h);
    return nullptr;
  }
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = memory != nullptr ? CreateCompatibleBitmap(dc, w, h) : nullptr;
  if (bitmap == nullptr) {
    winport_log("kv_CreateBitmap: no %d x %d bitmap for document %d", w, h, document);
    if (memory != nullptr) DeleteDC(memory);
    return nullptr;
  }
  HGDIOBJ old = SelectObject(memory, bitmap);
  RECT area{0, 0, w, h};
  HBRUSH brush = BackgroundBrush(*doc);
  FillRect(memory, &area, brush);
  DeleteObject(brush);
  g_BitmapDrawing = 1;
  Draw(document, memory, memory, area);
  g_BitmapDrawing = 0;
  SelectObject(memory, old);
  DeleteDC(memory);
  return bitmap;
}

HENHMETAFILE kv_MakeEnhMetafile(int &document, int &to_file) {
  RECT bounds{};
  if (kv_Document(document) == nullptr || to_file != 0 || !PictureRect(bounds)) {
    winport_log("kv_MakeEnhMetafile: no picture of document %d (file copy %d, size %d x %d)", document, to_file,
                g_PictureW, g_PictureH);
    return nullptr;
  }
  ScreenDC screen;
  HDC emf = CreateEnhMetaFileA(screen.get(), nullptr, &bounds, nullptr);
  if (emf == nullptr) {
    winport_log("kv_MakeEnhMetafile: no metafile for document %d", document);
    return nullptr;
  }
  Draw(document, emf, screen.get(), RECT{0, 0, bounds.right - 1, bounds.bottom - 1});
  return CloseEnhMetaFile(emf);
}

HGLOBAL kv_MakeMetafile(int &document) {
  RECT bounds{};
  if (kv_Document(document) == nullptr || !PictureRect(bounds)) {
    winport_log("kv_MakeMetafile: no picture of document %d (size %d x %d)", document, g_PictureW, g_PictureH);
    return nullptr;
  }
  ScreenDC screen;
  HDC wmf = CreateMetaFileA(nullptr);
  if (wmf == nullptr) {
    winport_log("kv_MakeMetafile: no metafile for document %d", document);
    return nullptr;
  }
  SetMapMode(wmf, MM_ANISOTROPIC);
  SetWindowOrgEx(wmf, 0, 0, nullptr);
  Draw(document, wmf, screen.get(), RECT{0, 0, bounds.right - 1, bounds.bottom - 1});
  HMETAFILE metafile = CloseMetaFile(wmf);
  HGLOBAL block = metafile != nullptr ? GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT)) : nullptr;
  METAFILEPICT *picture = block != nullptr ? static_cast<METAFILEPICT *>(GlobalLock(block)) : nullptr;
  if (picture == nullptr) {
    winport_log("kv_MakeMetafile: no metafile picture for document %d", document);
    if (block != nullptr) GlobalFree(block);
    if (metafile != nullptr) DeleteMetaFile(metafile);
    return nullptr;
  }
  *picture = METAFILEPICT{MM_ANISOTROPIC, g_PictureW, g_PictureH, HandleToUlong(metafile)};
  GlobalUnlock(block);
  return block;
}
