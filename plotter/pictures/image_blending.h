// What blending a picture into a device context needs: the blending entry points of the system image library, looked
// up for one draw, and the picture as a 32-bit bitmap in a memory context.
#ifndef KORVEX_PICTURES_IMAGE_BLENDING_H
#define KORVEX_PICTURES_IMAGE_BLENDING_H

#include <winport.h>

#include <FreeImage.h>

inline namespace kv_pictures {

using AlphaBlendEntry = BOOL(WINAPI *)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
using TransparentBltEntry = BOOL(WINAPI *)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);

// The entry points of "msimg32.dll", loaded for the object's life; null when the library or the entry point is
// missing.
class BlendLibrary {
 public:
  BlendLibrary();
  ~BlendLibrary();
  BlendLibrary(const BlendLibrary &) = delete;
  BlendLibrary &operator=(const BlendLibrary &) = delete;
  template <typename Entry>
  Entry Find(const char *name) const {
    return module_ != nullptr ? reinterpret_cast<Entry>(GetProcAddress(module_, name)) : nullptr;
  }

 private:
  HMODULE module_;
};

// The image as a 32-bit bitmap selected into a memory context compatible with the target; the colour bytes are
// multiplied by alpha when the blend uses the image's own alpha. dc() is null when it could not be made.
class ImageContext {
 public:
  ImageContext(HDC target, FIBITMAP *image, bool premultiply);
  ~ImageContext();
  ImageContext(const ImageContext &) = delete;
  ImageContext &operator=(const ImageContext &) = delete;
  HDC dc() const { return bitmap_ != nullptr ? dc_ : nullptr; }

 private:
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

}  // namespace kv_pictures

#endif
