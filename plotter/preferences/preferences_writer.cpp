// Writing the preferences file: the old file's macro sections, then every section from the current settings.
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "axes/date_text.h"
#include "axes/length_units.h"
#include "commands/conversation_slots.h"
#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "documents/drawing_settings.h"
#include "files/atomic_text_file.h"
#include "files/color_table.h"
#include "files/file_dialog_hook.h"
#include "files/file_names.h"
#include "files/font_line.h"
#include "preferences/preference_hooks.h"
#include "preferences/preference_values.h"
#include "preferences/preferences_file.h"
#include "support/program_setup.h"
#include "support/messages.h"
#include "support/number_text.h"
#include "support/preferences.h"
#include "support/status_bar.h"
#include "support/user_file.h"
#include "support/frame_link.h"

inline namespace kv_preferences {

namespace {

// These sections are not built from settings but carried over as text from the old file. The
// closing bracket is part of the match, and so is the case of the letters.
constexpr const char *kKeptSections[] = {"[Macros]", "[MacroShortcuts]", "[Macro Editor]"};

// The preferences text: lines ended by CR LF.
class PreferencesText {
 public:
  // Puts an empty line before the header, which separates it from the section above.
  void Section(const char *name) { text_ += std::string("\r\n[") + name + "]\r\n"; }
  void Line(const std::string &line) { text_ += line + "\r\n"; }
  void Entry(const char *key, const std::string &value) { Line(std::string(key) + "=" + value); }
  void Int(const char *key, int value) { Entry(key, kv_FormatC("%d", value)); }
  // Reduces a value to 0 or 1, so a masked bit can be passed as it is: 4 is written as 1.
  void Flag(const char *key, int value) { Entry(key, value != 0 ? "1" : "0"); }
  // %g keeps six significant digits: 1234567 becomes 1.23457e+06. Values that need more are
  // formatted by the caller and passed to Entry.
  void Real(const char *key, double value) { Entry(key, kv_FormatC("%g", value)); }
  // Four digits is the least, not the most: 10 gives 0x000a, while -1 gives 0xffffffff.
  void Hex4(const char *key, int value) { Entry(key, kv_FormatC("0x%04x", static_cast<unsigned>(value))); }
  // Adds no line end, so the text must bring its own.
  void Raw(const std::string &text) { text_ += text; }
  const std::string &text() const { return text_; }

 private:
  std::string text_;
};

// Reads no further than size, so a field filled to its last byte without a closing zero is handled
// too. Trailing spaces go and leading ones stay; a field of spaces gives an empty string.
std::string TrimmedField(const char *field, size_t size) {
  std::string text(field, strnlen(field, size));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The kept sections of the old text, each from its header up to the next section header line.
std::string KeptSections(const std::string &old) {
  std::string kept;
  // The sections come out in the order of the table, whatever their order in the old file.
  for (const char *header : kKeptSections) {
    // A header counts at the very start of the text or right after a line feed. The same words
    // inside a line, say in the body of a macro, are passed over and the search goes on.
    size_t at = old.find(std::string(header));
    while (at != std::string::npos && at != 0 && old[at - 1] != '\n') at = old.find(header, at + 1);
    if (at == std::string::npos) continue;
    // The search for the end starts behind the header, so its own bracket cannot end the section.
    size_t end = at + std::strlen(header);
    for (;;) {
      end = old.find('\n', end);
      if (end == std::string::npos) break;
      // Blanks before the next line's first character are skipped, so an indented header also ends
      // the section. When nothing but spaces and tabs is left, the section ends here as well.
      const size_t next = old.find_first_not_of(" \t", end + 1);
      if (next == std::string::npos || old[next] == '[') break;
      // Steps past this line feed; without it find would return the same position for ever.
      ++end;
    }
    // For "[Macros]", "A=1", an empty line and "[X]", the end is the line feed of the empty line.
    // The trailing line ends are then stripped, and the section is kept as its header and A=1,
    // with one CR LF added again.
    std::string section = old.substr(at, end == std::string::npos ? std::string::npos : end - at);
    while (!section.empty() && (section.back() == '\r' || section.back() == '\n')) section.pop_back();
    kept += section + "\r\n";
    // Adds an empty line when the section ran to the end of the old text without a closing line
    // feed.
    if (end == std::string::npos) kept += "\r\n";
  }
  return kept;
}

// Integers in fields of width, joined by commas, every blank removed; a value wider than its field is written whole.
std::string FieldList(const int32_t *values, int count) {
  std::string list;
  // The comma goes before each number but the first, so a count of 0 gives an empty string.
  for (int i = 0; i < count; ++i) list += kv_FormatC(i == 0 ? "%d" : ",%d", values[i]);
  return list;
}

// The upper four bits of lfPitchAndFamily hold the font family, and 5 is FF_DECORATIVE: 0x52
// shifted by 4 gives 5. With test_face, a face name whose first six letters are Symbol, in
// whatever case, counts too.
bool SymbolFont(const LOGFONTA &font, bool test_face) {
  return (font.lfPitchAndFamily >> 4) == 5 || font.lfCharSet == SYMBOL_CHARSET ||
         (test_face && strncasecmp(font.lfFaceName, "Symbol", 6) == 0);
}

// Most values come from the document, but several are program-wide and come from g_Preferences or
// globals, so they are the same whichever document is being written.
void WriteDocumentSections(PreferencesText &t, PlotDocument &d) {
  const ProgramPreferences &p = g_Preferences;
  t.Section("Styles");
  // The style arrays are used from index 1, so the pointer is moved past element 0 and the 20
  // values are those of styles 1 to 20.
  t.Entry("lines", FieldList(d.LineType + 1, 20));
  t.Entry("symbols", FieldList(d.SymbolType + 1, 20));
  t.Int("symbol outlines", d.OutlineSymbols);
  t.Int("symbolfillbackground", d.symbolfillbackground);
  // The line holds 22 numbers: axis width, major grid width, then the widths of styles 1 to 20.
  // Position alone tells them apart, so the order must not change.
  std::string widths = kv_FormatC("%g,%g", d.AxisLineWidth, d.MajorGridLineWidth), sizes;
  for (int k = 1; k <= 20; ++k) widths += kv_FormatC(",%g", d.LineWidth[k]);
  for (int k = 1; k <= 20; ++k) sizes += kv_FormatC(k == 1 ? "%g" : ",%g", d.SymbolSize[k]);
  t.Entry("line width", widths);
  t.Entry("symbol size", sizes);
  t.Int("symbol units", d.SymbolUnits);
  t.Int("barchartflags", p.BarChartFlags);
  t.Int("probflags", d.ProbabilityFlags);
  t.Int("TickLength", d.TickLength);
  t.Int("MinorTickLength", d.MinorTickLength);
  t.Int("TickOptions", d.TickOptions);
  t.Real("PatternLengthMM", kv_DrawingSettings().PatternLengthMM);

  t.Section("Format");
  // Two settings share one number: the scale type in the low eight bits and the polar angle unit
  // above it. Type 3 with unit 1 gives 3 + 256 = 259. A scale type above 255 would run into the
  // unit.
  t.Int("scaling", static_cast<int16_t>(d.ScaleType | (d.PolarAngleUnit << 8)));
  t.Real("unit conversion 1", d.Settled.UnitConversion1);
  t.Real("unit conversion 2", d.Settled.UnitConversion2);
  t.Entry("unit label 1", TrimmedField(d.Settled.UnitLabel1, sizeof d.Settled.UnitLabel1));
  t.Entry("unit label 2", TrimmedField(d.Settled.UnitLabel2, sizeof d.Settled.UnitLabel2));
  t.Int("gridtype", d.GridType);
  t.Int("gridlinesontop", d.GridLinesOnTop);
  t.Entry("minorgridlines", kv_FormatC("%d,%d", d.MinorGridLines[1], d.MinorGridLines[2]));
  t.Int("arrowheads", d.Arrowheads);
  t.Int("axes_at_zero", d.AxesAtZero);
  t.Int("UserSize", d.UserSize);
  t.Real("width", d.PlotWidth);
  t.Real("height", d.PlotHeight);
  t.Int("XTicks", d.Settled.NumTicks[1]);
  t.Int("YTicks", d.Settled.NumTicks[2]);
  t.Int("DelineateThousands", p.DelineateThousands);
  t.Int("PrintOrientation", g_PrintOrientation);
  // With margins off there is no line at all, so their values are not stored then.
  if (d.UseMargins != 0)
    t.Entry("Margins", kv_FormatC("%g,%g,%g,%g", d.Margins[1], d.Margins[2], d.Margins[3], d.Margins[4]));
  t.Int("PrintBorders", p.PrintBorders);
  t.Int("PrintBorderWidth", p.PrintBorderWidth);
  t.Entry("PrintBorderColor", kv_FormatC("0x%08x", static_cast<uint32_t>(p.PrintBorderColor)));
  t.Int("TripartiteOptions", d.TripartiteOptions);
  t.Int("TriangleOptions", d.TriangleOptions);
  t.Entry("TriangleClassColor", kv_FormatC("0x%08x", static_cast<uint32_t>(d.TriangleClassColor)));
  for (int k = 1; k <= kUserGrainSizeClasses; ++k) {
    const UserGrainSize &grain = g_UserGrainSizes[k];
    std::string label = TrimmedField(grain.Description, sizeof grain.Description);
    // Keeps something after the comma for a class that has a size but no description.
    if (label.empty()) label = " ";
    const std::string key = kv_FormatC("UserGrainSize%d", k);
    // The label belongs to the second branch alone, since + binds tighter than the conditional.
    // Size 0.5 with label Silt gives "0.5,Silt"; a size of 0 or less gives "0," and drops the
    // label.
    t.Entry(key.c_str(), grain.Size <= 0 ? std::string("0,") : kv_FormatC("%g,", grain.Size) + label);
  }
  t.Entry("NoteLeader", kv_FormatC("%d,%d,%d", d.NoteArrowHeadWidth, d.NoteArrowHeadHeight, d.NoteArrowLineWidth));
}

void WriteFileSections(PreferencesText &t) {
  FileListState &file_list = kv_FileList();
  const ProgramPreferences &p = g_Preferences;
  t.Section("Arrays");
  // These are the defaults for new arrays, which may differ from the sizes of the document being
  // written.
  t.Int("numcurves", g_DefaultCurveCapacity);
  t.Int("numpoints", g_DefaultCurvePoints);
  t.Int("maxgridrows", p.MaxGridRows);

  t.Section("Files");
  t.Entry("DefaultPath", g_DefaultPath);
  t.Entry("SavePath", kv_FileNames().SavePath);
  t.Entry("PreferencesDir", g_SettingsFolder);
  t.Entry("UserFilter", kv_FileNames().UserFilter);
  // Starts at 1 because filter 0 is the user filter: kv_ReadPreferences copies it to UserFilter,
  // which is written on the line above.
  for (int k = 1; k < kFileFilters; ++k) t.Entry(kv_FormatC("OtherFilter%02d", k).c_str(), p.FileFilters[k]);
  t.Entry("ProgramDir", kv_Setup().ProgramFolder);
  // An empty header is written as $ and, on the next line, an empty prefix as #, so neither pair
  // of quotes is ever empty.
  t.Entry("ColumnDataHeader", std::string("\"") + (p.ColumnDataHeader[0] ? p.ColumnDataHeader : "$") + "\"");
  t.Entry("ColumnHeadingPrefix", std::string("\"") + (p.ColumnHeadingPrefix[0] ? p.ColumnHeadingPrefix : "#") + "\"");
  t.Int("LastFileType", p.LastFileType);
  t.Int("LastFileImportPlugin", p.LastFileImportPlugin);
  // The plug-in name is written when a plug-in number is set and the name is not empty.
  if (p.LastFileImportPlugin > 0 && p.LastFileImportPluginDLL[0] != '\0')
    t.Entry("LastFileImportPluginDLL", p.LastFileImportPluginDLL);
  // Without a registered hook the loop does not run and no recent files are written. An empty name
  // is skipped but its number is not reused, so Open1 may be followed by Open3.
  for (int k = 1; k <= 8 && g_PreferenceHooks.RecentFile != nullptr; ++k) {
    const char *name = g_PreferenceHooks.RecentFile(k);
    if (name != nullptr && name[0] != '\0') t.Entry(kv_FormatC("Open%d", k).c_str(), name);
  }
  t.Int("MaxHeaderLines", p.MaxHeaderLines);
  t.Entry("FileFilters", FieldList(p.FileFilterCodes, 14));
  t.Int("PickColumns", p.PickColumns);
  t.Int("GOFN_InitialView", file_list.FileListView);
  t.Int("GOFN_SortBy", file_list.FileListSortBy);
  t.Int("GOFN_SortDescending", file_list.FileListSortDescending);

  t.Section("Links");
  for (int k = 0; k < kDdeLinks; ++k) {
    const DdeLink &link = p.Links[k];
    // Unused links are skipped and the others keep their place: links 0 and 2 become Link01 and
    // Link03.
    if (link.Service[0] == '\0') continue;
    // The parts are joined as service|topic!item, followed by ?extra when there is one. Service
    // "calc", topic "book" and item "A1" give "calc|book!A1".
    std::string value = std::string(link.Service) + "|" + link.Topic + "!" + link.Item;
    if (link.Extra[0] != '\0') value += std::string("?") + link.Extra;
    t.Entry(kv_FormatC("Link%02d", k + 1).c_str(), value);
  }
}

void WriteLookSections(PreferencesText &t, PlotDocument &d) {
  const ProgramPreferences &p = g_Preferences;
  t.Section("Colors");
  std::string colours;
  // The cast to unsigned gives eight hexadecimal digits for each colour, negative values included;
  // the last one gets no comma.
  for (int k = 1; k <= 16; ++k)
    colours += kv_FormatC(k < 16 ? "%08x," : "%08x", static_cast<uint32_t>(d.CurveColor[k]));
  t.Entry("color", colours);
  t.Entry("gridcolor", kv_FormatC("%08x", static_cast<uint32_t>(d.GridColor)));
  t.Entry("minorgridcolor", kv_FormatC("%08x", static_cast<uint32_t>(d.MinorGridColor)));
  t.Entry("bordercolor", kv_FormatC("%08x", static_cast<uint32_t>(d.BorderColor)));
  t.Entry("axiscolor", kv_FormatC("%08x", static_cast<uint32_t>(d.AxisColor)));
  // The keys Font1, Font2 and so on also occur in Fonts and Data Processing. Here they hold
  // colours, and only the section tells them apart.
  for (int slot = 1; slot <= kFontSlots; ++slot)
    t.Entry(kv_FormatC("Font%d", slot).c_str(), kv_FormatC("%08x", static_cast<uint32_t>(d.FontColor[slot])));

  t.Section("Fonts");
  for (int slot = 1; slot <= kFontSlots; ++slot) {
    // A reference, so what kv_ClearFaceNameTail changes is changed in the document itself. This is
    // why the document is not const here.
    LOGFONTA &font = d.FontSlot[slot];
    // Symbol fonts get no line, and the other slots keep their numbers, so the keys may have gaps.
    if (SymbolFont(font, true)) continue;
    kv_ClearFaceNameTail(font);
    t.Entry(kv_FormatC("Font%d", slot).c_str(), kv_FontLine(font));
  }

  t.Section("Legend");
  t.Real("LineLength", d.LegendLineLength);
  t.Int("MaxRows", d.MaxLegendRows);
  // The three flags are bits of one field: LegendFlags 5 gives Frame=1, Opaque=0 and Hide=1.
  t.Flag("Frame", d.LegendFlags & 1);
  t.Flag("Opaque", d.LegendFlags & 2);
  t.Flag("Hide", d.LegendFlags & 4);
  t.Flag("UseFileName", p.UseFileName);

  t.Section("Labels");
  t.Int("CSVLabels", p.CSVLabels);
  t.Int("Flags", p.LabelFlags);
  t.Real("OffsetX", p.LabelOffsetX);
  t.Real("OffsetY", p.LabelOffsetY);
}

void WriteOptionSections(PreferencesText &t, const PlotDocument &d) {
  const ProgramPreferences &p = g_Preferences;
  t.Section("Flags");
  t.Flag("Status Bar", kv_StatusBar().StatusBarShown);
  t.Flag("PrintBW", g_PrintBW);
  t.Flag("PrintFileName", d.Caption);
  t.Flag("TrapDiv0", p.TrapDiv0);
  t.Flag("3DExtrapolate", p.Extrapolate3D);
  // Unlike the flags above, these go out as the numbers they hold, since several are more than on
  // or off, such as AntiAliasMaxPoints. Passing them through Flag would reduce them to 0 or 1.
  const std::pair<const char *, int> held[] = {{"3DPlanarInterp", p.PlanarInterp3D},
                                               {"PeakOptions", p.PeakOptions},
                                               {"SavePrompt", p.SavePrompt},
                                               {"AllowUndo", g_AllowUndo},
                                               {"Maximized", g_Maximized},
                                               {"3DSquareExtents", g_3DSquareExtents},
                                               {"ForceTriSymbols", p.ForceTriSymbols},
                                               {"AntiAliasSymbols", p.AntiAliasSymbols},
                                               {"StartNoSymbols", p.StartNoSymbols},
                                               {"RecalcExtents", g_RecalcExtents},
                                               {"AdjustExtents", p.AdjustExtents},
                                               {"PopupPoints", p.PopupPoints},
                                               {"SequentialTime", p.SequentialTime},
                                               {"AutoReadPrefs", p.AutoReadPrefs},
                                               {"DayMonthYear", g_DayMonthYear},
                                               {"DisableMouseWheelZoom", p.DisableMouseWheelZoom},
                                               {"ClickZoom", p.ClickZoom},
                                               {"DisableMButtonHide", p.DisableMButtonHide},
                                               {"AntiAliasMaxPoints", p.AntiAliasMaxPoints},
                                               {"Intersections", p.Intersections},
                                               {"ScanCopy", p.ScanCopy},
                                               {"Dimensions", g_LengthUnit},
                                               {"DistanceFromSnap", p.DistanceFromSnap}};
  for (const auto &[key, value] : held) t.Int(key, value);

  t.Section("ToolBar");
  t.Flag("Visible", g_Toolbar.Visible);
  // A negative position comes out with eight digits, as -1 does in Hex4.
  t.Hex4("Style", g_Toolbar.Style);
  t.Int("32BitIcons", g_Toolbar.Icons32);
  t.Hex4("X", g_Toolbar.X);
  t.Hex4("Y", g_Toolbar.Y);
  t.Hex4("Columns", g_Toolbar.Columns);

  t.Section("Clipboard");
  t.Hex4("PictureW", p.PictureW);
  t.Hex4("PictureH", p.PictureH);
  t.Hex4("BitmapW", p.BitmapW);
  t.Hex4("BitmapH", p.BitmapH);

  t.Section("Contour");
  t.Int("Azimuth", d.Azimuth);
  t.Real("barwidthx", p.BarWidthX);
  t.Real("barwidthy", p.BarWidthY);
  t.Int("Elevation", d.Elevation);
  t.Int("LegendSide", d.LegendSide);
  std::string custom;
  // The count is held between 0 and kMaxUserColors, so a bad NumUserColors cannot lead past the
  // array. With no colours the key is still written, with an empty value.
  for (int k = 0; k < std::min(std::max(d.NumUserColors, 0), kMaxUserColors); ++k)
    custom += kv_FormatC(k == 0 ? "%08x" : ",%08x", static_cast<uint32_t>(d.CustomColors[k]));
  t.Entry("CustomColors", custom);
  t.Int("ResetExtents", d.ResetExtents);
  t.Int("SnapBorderPoints", p.SnapBorderPoints);
  t.Int("GreaterSymbol", d.ContourGreaterSymbol);
}

// WriteToolSections picks lists by these indexes, so 0, 1 and 5 must stay the ones that have
// limits.
const char *const kListNames[kEquationLists] = {"YofX", "ZofXY", "XofX", "YofY", "ZofZ", "YofXY"};

// The list's entries that are neither empty nor blank, numbered without gaps; how many were written.
int WriteList(PreferencesText &t, int list) {
  int written = 0;
  for (int entry = 1; entry <= kEquationEntries; ++entry) {
    const char *text = g_Preferences.Equations.Lists[list][entry];
    // The trimmed text serves for the test alone; the entry itself is written with its trailing
    // spaces.
    if (TrimmedField(text, 256).empty()) continue;
    // The number goes up for written entries only: with entries 1 and 3 filled, the keys are
    // YofX01 and YofX02. ReadList stops at the first missing number and would lose everything
    // behind a gap.
    t.Entry(kv_FormatC("%s%02d", kListNames[list], ++written).c_str(), text);
  }
  return written;
}

std::string Reals(const double *values, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += kv_FormatC(i == 0 ? "%g" : ",%g", values[i]);
  return text;
}

void WriteToolSections(PreferencesText &t, const PlotDocument &d) {
  const ProgramPreferences &p = g_Preferences;
  const EquationSettings &e = p.Equations;
  t.Section("Equations");
  // The limits depend on the list: with no YofX equation written, the YofXLimits line is left out
  // too.
  if (WriteList(t, 0) > 0) t.Entry("YofXLimits", Reals(e.YofXLimits, 3));
  // The pair is written in steps: YofT needs XofT, and the limits need both. A YofT without an
  // XofT is not stored.
  if (e.XofT[0] != '\0') {
    t.Entry("XofT", e.XofT);
    if (e.YofT[0] != '\0') {
      t.Entry("YofT", e.YofT);
      t.Entry("FofTLimits", Reals(e.FofTLimits, 3));
    }
  }
  if (WriteList(t, 1) > 0) t.Entry("ZofXYLimits", Reals(e.ZofXYLimits, 6));
  // Lists 2 to 4 have no limits of their own, so the count that WriteList returns is not needed.
  for (int list = 2; list < 5; ++list) WriteList(t, list);
  if (WriteList(t, 5) > 0) {
    t.Entry("YofXYLimits", Reals(e.YofXYLimits, 3));
    t.Entry("YofXYXSrc", kv_FormatC("%d,%d", e.YofXYXSrc[0], e.YofXYXSrc[1]));
  }
  // The same chain with three parts: each formula needs the one before it, and the limits come
  // only after all three.
  if (e.XYZXofT[0] != '\0') {
    t.Entry("XYZXofT", e.XYZXofT);
    if (e.XYZYofT[0] != '\0') {
      t.Entry("XYZYofT", e.XYZYofT);
      if (e.XYZZofT[0] != '\0') {
        t.Entry("XYZZofT", e.XYZZofT);
        t.Entry("FXYZ_Of_TLimits", Reals(e.FXYZOfTLimits, 3));
      }
    }
  }
  t.Flag("AngularDegrees", e.AngularDegrees);
  t.Flag("ExpandConstants", e.ExpandConstants);
  // Every constant is written, zeros included, and with twelve significant digits:
  // 3.14159265358979 is stored as 3.14159265359, where Real would leave 3.14159.
  for (int k = 0; k < kEquationConstants; ++k)
    t.Entry(kv_FormatC("Constant%d", k).c_str(), kv_FormatC("%.12g", e.Constants[k]));
  t.Real("SmoothWindow", e.SmoothWindow);
  t.Real("EqInterval", e.EqInterval);
  t.Int("EqIntervalMethod", e.EqIntervalMethod);
  // The mode comes first and the seven numbers after it, the order in which ReadEquations lists
  // its fields.
  t.Entry("XYZ_to_XY", kv_FormatC("%d,", e.XYZToXYMode) + Reals(e.XYZToXY, 7));
  t.Entry("BestFitPlane", Reals(e.BestFitPlane, 3));
  t.Entry("UserPlane", Reals(e.UserPlane, 3));

  t.Section("Data Processing");
  for (int slot = 1; slot <= kFontSlots; ++slot) {
    // A copy, because the preferences are const here and kv_ClearFaceNameTail changes the font it
    // is given.
    LOGFONTA font = p.DataProcessingFonts[slot];
    // The face name is not tested here, so a font called Symbol is still written unless its family
    // or character set marks it as a symbol font.
    if (SymbolFont(font, false)) continue;
    kv_ClearFaceNameTail(font);
    t.Entry(kv_FormatC("Font%d", slot).c_str(), kv_FontLine(font));
  }
  t.Flag("KORVEXLabels", d.KORVEXLabels);
  t.Hex4("FFTOption", p.FFTOption);

  t.Section("Print Layout");
  std::string docs;
  int listed = 0;
  // The list is built before its count is written, because NumDocs is the number of entries above
  // 0 and not g_PrintLayoutCount. Entries 2, 0 and 5 give NumDocs=2 and DocList=2,5.
  for (int i = 1; i <= std::min(g_PrintLayoutCount, kMaxPrintLayoutDocs); ++i)
    if (g_MultiPrintDocs[i] > 0) docs += kv_FormatC(listed++ == 0 ? "%d" : ",%d", g_MultiPrintDocs[i]);
  t.Int("NumDocs", listed);
  t.Entry("DocList", docs);
  t.Int("Arrangement", g_PrintArrangement);
  t.Real("Spacing", g_PrintSpacing);

  t.Section("View");
  t.Real("PlaybackRate", p.PlaybackRate);
  t.Int("PanningRestricted", p.PanningRestricted);
  t.Section("Tips");
  t.Int("NextTip", p.NextTip);
  t.Int("StartupTips", p.StartupTips);
  t.Int("MaxTips", p.MaxTips);
  t.Section("Plugins");
  t.Int("ImageW", p.ExportImageW);
  t.Int("ImageH", p.ExportImageH);
  t.Entry("ImageOptions",
          kv_FormatC("%d,%d,%d,%d", p.ImageOptions[0], p.ImageOptions[1], p.ImageOptions[2], p.ImageOptions[3]));
  t.Int("CropBitmaps", p.CropBitmaps);
  t.Section("Debugging");
  t.Int("UseKORVEXClipping", p.UseKORVEXClipping);
}

}  // namespace

// Takes document 1 when n has none. Returns 0 when there is no document at all or the old file was
// refused; otherwise the result is that of kv_WriteTextFileSafely.
int kv_WritePreferences(int n) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) doc = kv_Document(1);
  if (doc == nullptr) return 0;
  // The old file's kept sections are carried over; a file that cannot be read for them is not replaced.
  std::string old;
  if (kv_UserFileRefused(kv_ReadUserFile(kv_Setup().IniPath, kSettingsFileLimit, old), "preferences file",
                         kv_Setup().IniPath, kSettingsFileLimit, "not replaced"))
    return 0;
  const ProgramPreferences &p = g_Preferences;
  PreferencesText t;
  // The kept text goes in raw, as it already has its headers and line ends.
  t.Raw(KeptSections(old));
  // Written with Line and not Section, so the file does not begin with an empty line when no
  // section was kept.
  t.Line("[Version]");
  // At most seven characters of the version text are used, and strnlen stops there even without a
  // closing zero.
  t.Entry("version", std::string(kv_Setup().VersionText, strnlen(kv_Setup().VersionText, 7)));
  t.Line(p.Init != 0 ? "Init=1" : "Init=0");
  t.Section("Position");
  t.Entry("pos", kv_FormatC("%d,%d,%d,%d", p.WindowLeft, p.WindowTop, p.WindowWidth, p.WindowHeight));
  t.Entry("clientarea", kv_FormatC("%d,%d", p.ClientWidth, p.ClientHeight));
  WriteDocumentSections(t, *doc);
  WriteFileSections(t);
  WriteLookSections(t, *doc);
  WriteOptionSections(t, *doc);
  WriteToolSections(t, *doc);
  // The whole text is complete in memory before the file is touched, so the old file stays as it
  // is up to this call.
  return kv_WriteTextFileSafely(kv_ActiveOwner(), kv_Setup().IniPath, t.text());
}

}  // namespace kv_preferences
