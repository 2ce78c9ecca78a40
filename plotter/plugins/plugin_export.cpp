/*
 * Hands a document to an export plug-in in one of two forms: a rendered bitmap with a palette, or
 * arrays of x and y values with a packed header. kv_PluginExport picks the form from the class in
 * the entry's Flags, and the plug-in table supplies the entry and loads its library for the call.
 * The stored image preferences steer the bitmap, and outside command mode a dialog may change them
 * first. kv_PluginOffered tells which entries suit a document, but kv_PluginExport does not
 * consult it.
 */
#include "plugins/plugin_export.h"

#include <cstring>
#include <optional>
#include <string>

#include "contour/contour_palette.h"
#include "dde/plot_record.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "output/document_pictures.h"
#include "plugins/image_properties_dialog.h"
#include "plugins/plugin_table.h"
#include "preferences/preference_values.h"
#include "documents/drawing_settings.h"
#include "support/command_mode.h"
#include "support/messages.h"
#include "support/program_setup.h"

inline namespace kv_plugins {

int32_t g_ExportBusy = 0;

namespace {

constexpr size_t kCommandBuffer = 32768;

// The three groups match the export classes 3, 4 and 8 in kv_PluginOffered; a kind in none of them
// belongs to class 0.
bool IsGrid(int kind) { return kind == 3; }
bool IsXYZ(int kind) { return kind == 4 || kind == 7; }
bool IsXYZV(int kind) { return kind == 8 || kind == 9; }

// Copying bytes lets a field sit at an unaligned offset. The caller must keep offset + 4 within
// the header.
void PutInt(std::vector<uint8_t> &h, uint32_t offset, int32_t value) { std::memcpy(&h[offset], &value, 4); }
void PutFloat(std::vector<uint8_t> &h, uint32_t offset, float value) { std::memcpy(&h[offset], &value, 4); }

// A text without its trailing blanks, cut to the field (a shorter one ends with a zero byte).
void PutText(std::vector<uint8_t> &h, uint32_t offset, uint32_t width, const char *text, size_t size) {
  // The size limit lets a text without a zero byte be read. "Exported   " is cut to 8 characters;
  // a text as wide as its field gets no ending zero.
  size_t n = strnlen(text, size);
  while (n > 0 && text[n - 1] == ' ') --n;
  std::memcpy(&h[offset], text, std::min<size_t>(n, width));
}

// An export whose background is to become transparent: a GIF with its transparency option, or a PNG of 32 bits.
bool TransparentExport(const PluginEntry &entry) {
  // ImageOptions[3] also holds the JPEG quality, so it means transparency only together with the
  // extension.
  const std::string extension = kv_FileTypeExtension(entry.FileType);
  return (extension == "gif" && g_Preferences.ImageOptions[3] != 0) ||
         (extension == "png" && g_Preferences.ImageOptions[0] == 32);
}

// The image of the document in a 32-bit DIB section, handed to the plug-in with the document's palette.
int ExportImage(HWND frame, int n, const PluginEntry &entry, const char *file) {
  // The dialog stores its choices in the preferences, so it must close before the request below
  // reads them. Command mode uses the stored values as they stand.
  if (g_CommandMode == 0) {
    const INT_PTR chosen = DialogBoxParamA(kv_Setup().Instance, "IMAGEDIMS", frame, kv_ImageDimsDlgProc,
                                           reinterpret_cast<LPARAM>(entry.FileType));
    // Repaints what the dialog covered at once, before the rendering starts.
    if (HWND window = g_DocumentWindows[n]; window != nullptr) UpdateWindow(window);
    if (chosen != 1) return 0;
  }
  HDC screen = GetDC(nullptr);
  PictureRequest request;
  request.document = n;
  request.dc = screen;
  request.width = g_Preferences.ExportImageW;
  request.height = g_Preferences.ExportImageH;
  request.crop = g_Preferences.CropBitmaps != 0;
  request.dib = true;
  request.resolution = g_Preferences.ImageOptions[2];  // the export's scale in percent
  request.plainEdges = TransparentExport(entry);       // no edge pixel mixes with the background
  std::string failure;
  HBITMAP bitmap = kv_CreateBitmap(request, &failure);
  ReleaseDC(nullptr, screen);
  // The text and the bitmap are tested apart: a failure reported along with a bitmap does not stop
  // the export.
  if (!failure.empty()) kv_ReportMessage(frame, failure.c_str());
  if (bitmap == nullptr) return 0;
  // A copy, because the call below may change the depth, for instance 16 to 8, and the preference
  // must keep its value.
  int32_t depth = g_Preferences.ImageOptions[0];
  const PlotDocument &doc = *kv_Document(n);
  const std::optional<HPALETTE> made = kv_DocumentPalette(doc);
  // A palette made for this export comes first, then the document's, then the default. Only the
  // made one is deleted after the call; the other two stay in use elsewhere.
  HPALETTE palette = made               ? *made
                     : doc.Palette != 0 ? kv_HandleFrom<HPALETTE>(doc.Palette)
                                        : kv_DrawingSettings().DefaultPalette;
  g_ExportBusy = 1;
  const int result = kv_CallPluginWriteImage(entry.Path, frame, file, bitmap, palette, &depth);
  g_ExportBusy = 0;
  if (made && *made != nullptr) DeleteObject(*made);
  DeleteObject(bitmap);
  return result;
}

// The curves in the plug-in's precision, with the plot header.
int ExportData(HWND frame, int n, const PluginEntry &entry, const char *file) {
  PlotDocument &doc = *kv_Document(n);
  // Widened before multiplying, so that the product is not computed in int.
  const size_t slots = static_cast<size_t>(doc.CurvePoints) * static_cast<size_t>(doc.CurveCapacity);
  std::vector<double> x(slots), y(slots);
  for (int k = 1; k <= doc.CurveCapacity; ++k)
    for (int i = 1; i <= doc.CurvePoints; ++i) {
      // Curves lie one after another with all their slots, used or not: with 100 slots per curve,
      // point 3 of curve 2 lands at 102.
      const size_t at = static_cast<size_t>(k - 1) * doc.CurvePoints + (i - 1);
      x[at] = kv_X(doc, i, k);
      y[at] = kv_Y(doc, i, k);
    }
  // The header carries this buffer's address, so the buffer must live until the plug-in returns.
  std::vector<char> commands(kCommandBuffer, ' ');
  std::vector<uint8_t> header = kv_PluginHeader(doc, entry.InterfaceVersion, frame, commands.data());
  g_ExportBusy = 1;
  // The arrays are passed as untyped pointers, so this flag alone settles whether the plug-in
  // receives doubles or floats.
  if (entry.Flags & kPluginDoubleData) {
    kv_CallPluginWriteFile(entry.Path, frame, file, header.data(), x.data(), y.data());
  } else {
    std::vector<float> xf(x.begin(), x.end()), yf(y.begin(), y.end());
    kv_CallPluginWriteFile(entry.Path, frame, file, header.data(), xf.data(), yf.data());
  }
  g_ExportBusy = 0;
  return 1;
}

}  // namespace

std::optional<HPALETTE> kv_DocumentPalette(const PlotDocument &doc) {
  const DocumentKindTraits &kind = kv_KindTraits(doc.DocumentKind);
  // Data sets come first because their colour basis can override the levels. A basis other than 1
  // or 2 falls through to the test for z values.
  if (kind.dataSets) {
    if (doc.ColorBasis == 1) return kv_ContourPalette(doc, doc.NumCurves);
    if (doc.ColorBasis == 2) return kv_ContourPalette(doc, doc.ContourColorScheme == 2 ? doc.NumUserColors : 6);
  }
  if (kv_HoldsZValues(doc.DocumentKind)) return kv_ContourPalette(doc, doc.NumLevels);
  return std::nullopt;
}

bool kv_PluginOffered(const PlotDocument &doc, int entry) {
  if (entry < 0 || entry >= kv_PluginTable().PluginCounts[kExportPlugins]) return false;
  const int kind = doc.DocumentKind;
  // The precision bit is masked out, so Flags 36 counts as class 4. Classes not listed, the image
  // class 5 among them, are offered for every kind.
  switch (kv_PluginTable().Plugins[kExportPlugins][entry].Flags & ~kPluginDoubleData) {
    case 0: return !IsGrid(kind) && !IsXYZ(kind) && !IsXYZV(kind);
    case 3: return IsGrid(kind);
    case 4: return IsXYZ(kind);
    case 8: return IsXYZV(kind);
    default: return true;
  }
}

std::vector<uint8_t> kv_PluginHeader(const PlotDocument &doc, int32_t version, HWND frame, char *commands) {
  // Versions 2, 3 and 4 select their own layout; lower ones take 2 and higher ones 4. The version
  // field still gets the number as passed.
  const PlotHeaderLayout &l = *kv_PlotHeaderLayout(version <= 2 ? 2 : std::min(version, 4));
  // Zero bytes at the start end the shorter texts and fill whatever the document does not supply.
  std::vector<uint8_t> h(l.size, 0);
  const int n = std::min(doc.CurveCapacity, l.curves);
  PutInt(h, 0, version);
  PutInt(h, 4, static_cast<int32_t>(HandleToUlong(frame)));
  PutInt(h, 12, n);
  PutInt(h, 16, doc.CurvePoints);
  PutInt(h, 20, doc.NumCurves);
  PutInt(h, 24, doc.ScaleType);
  PutFloat(h, 28, static_cast<float>(doc.LegendLocation[0]));
  PutFloat(h, 32, static_cast<float>(doc.LegendLocation[1]));
  // The numeric arrays take at most 100 curves: the counts start at byte 36, so the hundredth ends
  // at byte 435.
  for (int k = 1; k <= std::min(n, 100); ++k) {
    PutInt(h, 36 + 4 * (k - 1), doc.NumPoints[k]);
    PutInt(h, l.line_type + 4 * (k - 1), doc.LineType[k]);
    PutInt(h, l.symbol_type + 4 * (k - 1), doc.SymbolType[k]);
  }
  // The buffer's address does not fit the 32-bit field; its low half is all a 64-bit program can give.
  PutInt(h, l.command_length, static_cast<int32_t>(reinterpret_cast<uintptr_t>(commands)));
  PutText(h, l.legend_title, l.legend_width, doc.Lname, sizeof doc.Lname);
  // Up to version 2 the labels of 20 curves go out whatever NumCurves is; later versions send
  // those of the existing curves. The layout's curve count limits both.
  const int labelled = std::min(l.curves, version <= 2 ? 20 : doc.NumCurves);
  for (int k = 1; k <= labelled; ++k) {
    PutText(h, l.legend + (k - 1) * l.legend_width, l.legend_width, doc.Legend[k], sizeof doc.Legend[k]);
    PutText(h, l.curve_label + (k - 1) * l.label_width, l.label_width, doc.CurveLabel[k], sizeof doc.CurveLabel[k]);
  }
  const char *titles[4] = {doc.Title1, doc.Title2, doc.Title3, doc.Title4};
  // Offset 0 marks a title the layout lacks; writing it would overwrite the version field.
  // Title1's size serves for all four titles.
  for (int t = 0; t < 4; ++t)
    if (l.title[t] != 0) PutText(h, l.title[t], l.title_width, titles[t], sizeof doc.Title1);
  PutText(h, l.x_label, l.title_width, doc.XAxis, sizeof doc.XAxis);
  PutText(h, l.y_label, l.title_width, doc.YAxis[1], sizeof doc.YAxis[1]);
  return h;
}

int kv_PluginExport(HWND frame, int n, int entry, const char *file) {
  // Checked before the table is indexed, so an entry of -1 from a failed search ends here.
  if (entry < 0 || entry >= kv_PluginTable().PluginCounts[kExportPlugins] || kv_Document(n) == nullptr) {
    winport_log("Export through plug-in %d: no such plug-in or no document", entry + 1);
    return 0;
  }
  const PluginEntry &e = kv_PluginTable().Plugins[kExportPlugins][entry];
  return (e.Flags & ~kPluginDoubleData) == kPluginImageClass ? ExportImage(frame, n, e, file)
                                                             : ExportData(frame, n, e, file);
}

}  // namespace kv_plugins
