// The page around the data of a gridded 3D drawing: palette and pens, fonts and plot area, the fit of the
// projected box into it, and their release.
#ifndef KORVEX_PAGEPARTS_PAGE_FRAME_H
#define KORVEX_PAGEPARTS_PAGE_FRAME_H

#include <string>

#include "pageparts/page3d.h"

inline namespace kv_pageparts {

// The level palette of the page's band count, selected and realised in the target. False when there is none
// (after "Cannot create color palette!" when report is set) or when it has no entries.
bool kv_MakeLevelPalette(Page3D &page, bool report);

// Fonts, PlotRect and the page scale; then the device line widths and the frame and surface pens.
void kv_LayOutPage3D(Page3D &page);

// The scale and offsets that centre the projected box in the plot area (or the kept fit of a preserved view).
void kv_FitPage3D(Page3D &page);
// The offsets that centre the projected box at the fitted scale in the plot area as it now is.
void kv_CentreBox3D(Page3D &page);

// Device pixels of a line width in thousandths of an inch at the page scale: 0 for a negative width, else at least 1.
int kv_DeviceLineWidth(const Page3D &page, double mils, double scale);

// The widest Z tick label of the back wall, with a blank before it (and after it but on a scatter page).
int kv_ZLabelRoom(const Page3D &page);

// The colour key's layout for a page of the given width and height.
struct Key3DLayout {
  int every = 1;   // k: one label every k boundaries
  int labels = 0;  // r = bands div k
  int lines = 1;   // L: columns of a vertical key, rows of a horizontal one
  int widest = 0;  // m: the widest label
  int width = 0, height = 0;
  int titleWidth = 0, titleHeight = 0;  // the fourth value's title over the key, half a Legend line under it
};
Key3DLayout kv_Key3DLayout(const Page3D &page, double width, double height);

// The key's label of level boundary v (0..bands), with the "greater than" or "less than" prefix it takes, at most
// kKeyLabelLength characters.
constexpr size_t kKeyLabelLength = 32;
std::string kv_Key3DLabel(const Page3D &page, int v);

// The box's place on the page after the data: kept as the display's mapping when the output is the display and as
// the drawn mapping on every output.
void kv_StoreView3DMapping(Page3D &page);

// Deletes the pens and the level palette (selecting the earlier palette back).
void kv_ReleasePage3D(Page3D &page);

}  // namespace kv_pageparts

#endif
