/*
 * Sets a target's window extent from the request's rectangle and, for an enhanced metafile, also
 * its viewport extent from the figures of the reference device.
 */
#include "rendering/mapping_extents.h"

#include "support/output_kind.h"

inline namespace kv_rendering {

namespace {

constexpr double kMillimetresPerInch = 25.399999618530273;  // 25.4 held in single precision

}  // namespace

void kv_SetMappingExtents(const DrawRequest &request) {
  const RECT &rect = request.rect;
  HDC target = request.target, reference = request.reference;
  if (request.frameWindow) return;
  if (request.device.kind != kOutputEnhMetafile) {
    SetWindowExtEx(target, rect.right - rect.left + 1, rect.bottom - rect.top + 1, nullptr);
    return;
  }
  // Both edges count, and a hundredth of the count is millimetres: 0 to 9999 gives 100.0 mm, which
  // at 96 dpi becomes a window extent of 377.
  const double w = (rect.right - rect.left + 1) / 100.0, h = (rect.bottom - rect.top + 1) / 100.0;
  const int dpi = GetDeviceCaps(reference, LOGPIXELSX);
  const int horzSize = GetDeviceCaps(reference, HORZSIZE), vertSize = GetDeviceCaps(reference, VERTSIZE);
  SetWindowExtEx(target, static_cast<int>(w / kMillimetresPerInch * dpi),
                 static_cast<int>(h / kMillimetresPerInch * dpi), nullptr);
  // Both sizes are divisors below; where either is 0 the viewport extent stays as it was.
  if (horzSize > 0 && vertSize > 0)
    SetViewportExtEx(target, static_cast<int>(w * GetDeviceCaps(reference, HORZRES) / horzSize),
                     static_cast<int>(h * GetDeviceCaps(reference, VERTRES) / vertSize), nullptr);
}

}  // namespace kv_rendering
