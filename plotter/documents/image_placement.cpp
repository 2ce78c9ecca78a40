/*
 * Tests a placed picture's anchor, size and opacity in that order and returns the first fault as a
 * message, so an entry with several faults reports one at a time.
 */
#include "documents/image_placement.h"

#include <cstdio>

#include "documents/value_limits.h"

inline namespace kv_documents {

std::string kv_ImagePlacementFault(const PlacedImage &entry) {
  const double x = entry.ImageX, y = entry.ImageY, width = entry.ImageWidth, height = entry.ImageHeight;
  char text[160] = "";
  const bool data_anchor = (entry.ImageFlags & 0x1) != 0;
  // The flag bit chooses the anchor's unit, and with it both the limit and the wording; width and
  // height are in inches either way.
  const double limit = data_anchor ? kMaxDataMagnitude : kMaxPageInches;
  if (!kv_WithinMagnitude(x, limit) || !kv_WithinMagnitude(y, limit)) {
    std::snprintf(text, sizeof text,
                  data_anchor ? "The image's anchor must lie between %g and %g in data units."
                              : "The image's anchor must lie between %g and %g inches.",
                  -limit, limit);
  } else if (!(width >= 0 && width <= kMaxPageInches && height >= 0 && height <= kMaxPageInches)) {
    // The condition is a negated range so that a NaN size, which fails every comparison, is
    // refused too.
    std::snprintf(text, sizeof text, "The image's width and height must be between 0 and %g inches.", kMaxPageInches);
  } else if (entry.Opacity < 0 || entry.Opacity > 255) {
    std::snprintf(text, sizeof text, "The image's opacity must be between 0 and 255.");
  }
  return text;
}

}  // namespace kv_documents
