#include "commandwords/picture_words.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include <winport.h>

#include "commands/command_text.h"
#include "commandwords/word_arguments.h"
#include "files/file_names.h"
#include "output/document_pictures.h"
#include "preferences/preference_values.h"

inline namespace kv_commandwords {

namespace {

constexpr double kPictureUnitsPerInch = 2540;  // hundredths of a millimetre

// The nearest whole number of hundredths of a millimetre to the inches, held within 32 bits.
int32_t PictureUnits(double inches) {
  const double units = std::round(inches * kPictureUnitsPerInch);
  if (units >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (units <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(units);
}

// SetBitmapDims(width,height): the pixel size of DDE bitmaps and copied bitmaps, 0 the window's; both must be
// given, and a negative one fails, keeping the sizes. The conversation keeps the size for its own bitmaps too, so
// that another client's size set meanwhile does not change them.
CommandOutcome SetBitmapDims(CommandRun &run, const CommandWord &word) {
  PictureSizes &sizes = kv_PictureSizes();
  int32_t first = 0, length = 0, close = 0;
  std::array<int32_t, 2> size{};
  if (!kv_ArgumentList(run, word.prefix_length, first, length, close) ||
      !kv_ReadRequiredIntegers(g_CommandText + first, static_cast<size_t>(length), size) || size[0] < 0 || size[1] < 0)
    return CommandOutcome::kFailed;
  sizes.BitmapW = run.slot->BitmapW = size[0];
  sizes.BitmapH = run.slot->BitmapH = size[1];
  return kv_WordDone(run, close, ListEnd::kParenBracket, false);
}

// SetMetafileDims(width,height): the frame of metafile pictures, given in inches; both must be given. No size is
// refused here: the metafile builders apply their own default and least size.
CommandOutcome SetMetafileDims(CommandRun &run, const CommandWord &word) {
  PictureSizes &sizes = kv_PictureSizes();
  // An omitted value keeps the NaN preset, which no list value can give.
  double width = std::numeric_limits<double>::quiet_NaN(), height = width;
  int32_t close = 0;
  if (!kv_ReadArgumentList(run, word, {width, height}, close) || std::isnan(width) || std::isnan(height))
    return CommandOutcome::kFailed;
  sizes.PictureW = PictureUnits(width);
  sizes.PictureH = PictureUnits(height);
  return kv_WordDone(run, close, ListEnd::kParenBracket, false);
}

int ScreenColorDepth() {
  HDC screen = GetDC(nullptr);
  const int bits = screen != nullptr ? GetDeviceCaps(screen, BITSPIXEL) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return bits;
}

// SetPluginImageDims(width,height[,bits[,flags[,dpi[,option]]]]): the size and options of images saved through
// an image-export plug-in. The commas of the list say how many values are read (none, or five and more: all six);
// depth and flags not given follow the screen.
CommandOutcome SetPluginImageDims(CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0, close = 0;
  if (!kv_ArgumentList(run, word.prefix_length, first, length, close)) return CommandOutcome::kFailed;
  int commas = 0;
  for (int32_t i = first; i < close; ++i) commas += g_CommandText[i] == ',' ? 1 : 0;
  ProgramPreferences &p = g_Preferences;
  int32_t &bits = p.ImageOptions[0], &flags = p.ImageOptions[1], &dpi = p.ImageOptions[2], &option = p.ImageOptions[3];
  const char *list = g_CommandText + first;
  const auto size = static_cast<size_t>(length);
  bool read = false;
  switch (commas) {
    case 1: read = kv_ReadList(list, size, {p.ExportImageW, p.ExportImageH}); break;
    case 2: read = kv_ReadList(list, size, {p.ExportImageW, p.ExportImageH, bits}); break;
    case 3: read = kv_ReadList(list, size, {p.ExportImageW, p.ExportImageH, bits, flags}); break;
    case 4: read = kv_ReadList(list, size, {p.ExportImageW, p.ExportImageH, bits, flags, dpi}); break;
    default: read = kv_ReadList(list, size, {p.ExportImageW, p.ExportImageH, bits, flags, dpi, option}); break;
  }
  if (!read) return CommandOutcome::kFailed;
  if (commas < 2) bits = ScreenColorDepth();
  if (commas < 3 && bits == 8) flags = 1;
  if (p.ExportImageW < 0) p.ExportImageW = 0;
  if (p.ExportImageH < 0) p.ExportImageH = 0;
  return kv_WordDone(run, close, ListEnd::kParenBracket, false);
}

// CropToPlotRect(flag): the next save in a format other than the document file shows the plot rectangle alone.
CommandOutcome CropToPlotRect(CommandRun &run, const CommandWord &word) {
  int32_t close = 0;
  int32_t flag = kv_FileNames().CropToPlotRect;
  if (!kv_ReadArgumentList(run, word, {flag}, close)) return CommandOutcome::kFailed;
  kv_FileNames().CropToPlotRect = flag;
  return kv_WordDone(run, close, ListEnd::kParenBracket, false);
}

// SetImageCrop(flag): crops the white space around plug-in images and DDE bitmaps; an empty list turns it off.
CommandOutcome SetImageCrop(CommandRun &run, const CommandWord &word) {
  const int32_t first = kv_AfterPrefix(run, word);
  int32_t close = first;
  int32_t crop = 0;
  const bool empty = first + 1 < run.end && g_CommandText[first] == ')' && g_CommandText[first + 1] == ']';
  if (!empty) {
    crop = g_Preferences.CropBitmaps;
    if (!kv_ReadArgumentList(run, word, {crop}, close)) return CommandOutcome::kFailed;
  }
  g_Preferences.CropBitmaps = crop != 0 ? 1 : 0;
  kv_PictureSizes().ImageCrop = g_Preferences.CropBitmaps;
  return kv_WordDone(run, close, ListEnd::kParenBracket, false);
}

}  // namespace

void kv_InstallPictureWords() {
  kv_SetCommandHandler("SetBitmapDims", SetBitmapDims);
  kv_SetCommandHandler("SetMetafileDims", SetMetafileDims);
  kv_SetCommandHandler("SetPluginImageDims", SetPluginImageDims);
  kv_SetCommandHandler("CropToPlotRect", CropToPlotRect);
  kv_SetCommandHandler("SetImageCrop", SetImageCrop);
}

}  // namespace kv_commandwords
