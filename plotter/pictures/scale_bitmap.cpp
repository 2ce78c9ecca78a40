// ScaleBitmap_: a device-dependent bitmap resampled through FreeImage to fit a box.
#include <winport.h>

#include "pictures/image_library.h"
#include "pictures/image_store.h"

inline namespace kv_pictures {

namespace {

// The wait cursor and a disabled owner for the time of the work.
class Busy {
 public:
  explicit Busy(HWND owner) : owner_(owner), cursor_(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {
    if (owner_ != nullptr) EnableWindow(owner_, FALSE);
  }
  ~Busy() {
    // Runs on every way out of the function that holds the object, failures included.
    if (owner_ != nullptr) EnableWindow(owner_, TRUE);
    SetCursor(cursor_);
  }
  Busy(const Busy &) = delete;
  Busy &operator=(const Busy &) = delete;

 private:
  HWND owner_;
  HCURSOR cursor_;
};

// The bitmap's pixels in a FreeImage bitmap of its size and depth; null when they cannot be read.
FIBITMAP *Pixels(HBITMAP source, HDC screen) {
  BITMAP facts{};
  if (GetObjectA(source, sizeof facts, &facts) == 0 || facts.bmWidth < 1 || facts.bmHeight < 1) return nullptr;
  FIBITMAP *pixels =
      FreeImage_Allocate(facts.bmWidth, facts.bmHeight, facts.bmBitsPixel, 0x00FF0000, 0x0000FF00, 0x000000FF);
  if (pixels == nullptr) return nullptr;
  // Read before GetDIBits overwrites the header. FreeImage takes the palette size, and from it the
  // place of the pixels, from this field, so a changed count would shift both.
  const unsigned colors = FreeImage_GetColorsUsed(pixels);
  if (GetDIBits(screen, source, 0, static_cast<UINT>(facts.bmHeight), FreeImage_GetBits(pixels),
                FreeImage_GetInfo(pixels), DIB_RGB_COLORS) == 0) {
    FreeImage_Unload(pixels);
    return nullptr;
  }
  FreeImage_GetInfoHeader(pixels)->biClrUsed = colors;  // GetDIBits wrote its own counts
  FreeImage_GetInfoHeader(pixels)->biClrImportant = colors;
  return pixels;
}

}  // namespace

// Returns a new bitmap of the same proportions, which the caller must delete; the source stays the
// caller's. Null means failure, but the failure text is set only when the pixels cannot be read; a
// failed resampling is just logged.
HBITMAP ScaleBitmap_(HWND owner, HBITMAP source, int maxWidth, int maxHeight, std::string *failure) {
  if (source == nullptr) return nullptr;
  Busy busy(owner);
  kv_WatchFreeImage(nullptr);
  HDC screen = GetDC(nullptr);
  FIBITMAP *pixels = Pixels(source, screen);
  if (pixels == nullptr) {
    ReleaseDC(nullptr, screen);
    if (failure != nullptr)
      *failure = "Cannot create DIB.";
    else
      winport_log("ScaleBitmap_: Cannot create DIB.");
    return nullptr;
  }
  const int width = static_cast<int>(FreeImage_GetWidth(pixels)),
            height = static_cast<int>(FreeImage_GetHeight(pixels));
  // The height is filled first and the width checked after: 400 x 300 in a 100 x 100 box gives 133
  // x 100, too wide, so 100 x 75. Smaller bitmaps are enlarged, 10 x 10 to 100 x 100.
  int newWidth = width * maxHeight / height, newHeight = maxHeight;
  if (newWidth > maxWidth) {
    newWidth = maxWidth;
    newHeight = height * maxWidth / width;
  }
  HBITMAP result = nullptr;
  // Integer division can bring a side to 0, as for 1 x 1000 in a 100 x 100 box; then no copy is
  // tried and the result stays null.
  if (FIBITMAP *scaled =
          newWidth > 0 && newHeight > 0 ? FreeImage_Rescale(pixels, newWidth, newHeight, FILTER_BILINEAR) : nullptr) {
    // CBM_INIT copies the pixels into the new bitmap, so the scaled one can be unloaded at once.
    result = CreateDIBitmap(screen, FreeImage_GetInfoHeader(scaled), CBM_INIT, FreeImage_GetBits(scaled),
                            FreeImage_GetInfo(scaled), DIB_RGB_COLORS);
    FreeImage_Unload(scaled);
  }
  if (result == nullptr)
    winport_log("ScaleBitmap_: no %d x %d copy of the %d x %d bitmap", newWidth, newHeight, width, height);
  FreeImage_Unload(pixels);
  ReleaseDC(nullptr, screen);
  return result;
}

}  // namespace kv_pictures
