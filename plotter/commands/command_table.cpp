/*
 * Keeps the table that links the opening characters of a command to the function that carries it
 * out. kv_MatchCommandWord finds the entry for the text at a position of g_CommandText, through an
 * index by first character, and the caller takes the handler from that entry. kv_SetCommandHandler
 * works from the other side: it finds an entry by name and replaces the handler in place, so later
 * matches see the new one. Until then an entry holds kv_UnavailableCommand, which fails the
 * command; only the diagnostic word starts with a handler of its own.
 */
#include "commands/command_table.h"

#include <array>
#include <cstring>
#include <vector>

#include <winport.h>

#include "commands/command_text.h"
#include "commands/diagnostic_word.h"

inline namespace kv_commands {

namespace {

// Every word, in the order in which they are tried. Words that share a group beginning ("app", "doc", "title",
// "stat_") compare their whole endings here, so a command of the group that ends otherwise is taken by no word.
// Words with the same name but fixed arguments (FileNew, FilePrint) have one entry per form.
CommandWord words[] = {
    // The interpreter's own diagnostic word.
    {"aaaaa", "aaaaa()]", 8, kv_DiagnosticWord},
    // Application, window and view commands.
    {"About", "about()]", 8, kv_UnavailableCommand},
    {"Activate", "activate(", 9, kv_UnavailableCommand},
    {"AppHide", "apphide", 7, kv_UnavailableCommand},
    {"AppMaximize", "appmaximize", 11, kv_UnavailableCommand},
    {"AppMinimize", "appminimize", 11, kv_UnavailableCommand},
    {"AppRestore", "apprestore", 10, kv_UnavailableCommand},
    {"AppShow", "appshow", 7, kv_UnavailableCommand},
    {"AppCaption", "appcaption(\"", 12, kv_UnavailableCommand},
    {"BringToTopAfterPlot", "bringtotopafterplot(", 20, kv_UnavailableCommand},
    {"Caption", "caption(\"", 9, kv_UnavailableCommand},
    {"ClearEditFlag", "cleareditflag()]", 16, kv_UnavailableCommand},
    {"DebugMode", "debugmode(", 10, kv_UnavailableCommand},
    {"Directory", "directory(", 10, kv_UnavailableCommand},
    {"DocHide", "dochide", 7, kv_UnavailableCommand},
    {"DocMaximize", "docmaximize", 11, kv_UnavailableCommand},
    {"DocMinimize", "docminimize", 11, kv_UnavailableCommand},
    {"DocRestore", "docrestore", 10, kv_UnavailableCommand},
    {"DocShow", "docshow", 7, kv_UnavailableCommand},
    {"Enable", "enable(", 7, kv_UnavailableCommand},
    {"ErrorMessages", "errormessages(", 14, kv_UnavailableCommand},
    {"HelpContents", "helpcontents()]", 15, kv_UnavailableCommand},
    {"HelpContext", "helpcontext(", 12, kv_UnavailableCommand},
    {"HelpSearch", "helpsearch(\"", 12, kv_UnavailableCommand},
    {"MenuHide", "menuhide()]", 11, kv_UnavailableCommand},
    {"MenuShow", "menushow()]", 11, kv_UnavailableCommand},
    {"MenuUpdates", "menuupdates(", 12, kv_UnavailableCommand},
    {"PostponeRedraw", "postponeredraw()]", 17, kv_UnavailableCommand},
    {"Repaint", "repaint()]", 10, kv_UnavailableCommand},
    {"SaveUndo", "saveundo()]", 11, kv_UnavailableCommand},
    {"SetClientRect", "setclientrect(", 14, kv_UnavailableCommand},
    {"SetWindowPos", "setwindowpos(", 13, kv_UnavailableCommand},
    {"ShowCaption", "showcaption(", 12, kv_UnavailableCommand},
    {"Size", "size(", 5, kv_UnavailableCommand},
    {"ViewRedraw", "viewredraw()]", 13, kv_UnavailableCommand},
    {"ViewStatusBar", "viewstatusbar(", 14, kv_UnavailableCommand},
    {"ViewToolbar", "viewtoolbar(", 12, kv_UnavailableCommand},
    {"WindowCascade", "windowcascade()]", 16, kv_UnavailableCommand},
    {"WindowStyle", "windowstyle(", 12, kv_UnavailableCommand},
    {"WindowTile", "windowtile(", 11, kv_UnavailableCommand},
    // File, print and save commands.
    {"FileClose", "fileclose()]", 12, kv_UnavailableCommand},
    {"FileExit", "fileexit()]", 11, kv_UnavailableCommand},
    {"FileNew", "filenew()]", 10, kv_UnavailableCommand},
    {"FileNew(1)", "filenew(1)]", 11, kv_UnavailableCommand},
    {"FileNew(3)", "filenew(3)]", 11, kv_UnavailableCommand},
    {"FileNew(4)", "filenew(4)]", 11, kv_UnavailableCommand},
    {"FileNewEx", "filenewex(\"", 11, kv_UnavailableCommand},
    {"SetFileName", "setfilename(", 12, kv_UnavailableCommand},
    {"FileSaveAs", "filesaveas(", 11, kv_UnavailableCommand},
    {"FileType", "filetype(", 9, kv_UnavailableCommand},
    {"FileArrays", "filearrays(", 11, kv_UnavailableCommand},
    {"FilePrint", "fileprint()]", 12, kv_UnavailableCommand},
    {"FilePrint(0)", "fileprint(0)]", 13, kv_UnavailableCommand},
    {"FilePrint(1)", "fileprint(1)]", 13, kv_UnavailableCommand},
    {"FilePrint(\"\")", "fileprint(\"", 11, kv_UnavailableCommand},
    {"FilePrintMultiple", "fileprintmultiple(\"", 19, kv_UnavailableCommand},
    {"FilePageSetup", "filepagesetup(", 14, kv_UnavailableCommand},
    {"SetPrintBorder", "setprintborder(", 15, kv_UnavailableCommand},
    {"SetOutputWindow", "setoutputwindow(", 16, kv_UnavailableCommand},
    // Clipboard, link, picture-size and preference commands.
    {"CopyPicture", "copypicture()]", 14, kv_UnavailableCommand},
    {"CopyText", "copytext()]", 11, kv_UnavailableCommand},
    {"Paste", "paste()]", 8, kv_UnavailableCommand},
    {"PasteLink", "pastelink()]", 12, kv_UnavailableCommand},
    {"InsertLink", "insertlink(\"", 12, kv_UnavailableCommand},
    {"RemoveLink", "removelink(\"", 12, kv_UnavailableCommand},
    {"SetBitmapDims", "setbitmapdims(", 14, kv_UnavailableCommand},
    {"SetMetafileDims", "setmetafiledims(", 16, kv_UnavailableCommand},
    {"SetPluginImageDims", "setpluginimagedims(", 19, kv_UnavailableCommand},
    {"CropToPlotRect", "croptoplotrect(", 15, kv_UnavailableCommand},
    {"SetImageCrop", "setimagecrop(", 13, kv_UnavailableCommand},
    {"GetPreferences", "getpreferences(\"", 16, kv_UnavailableCommand},
    {"SavePreferences", "savepreferences(\"", 17, kv_UnavailableCommand},
    {"SetDecimalSymbol", "setdecimalsymbol(\"", 18, kv_UnavailableCommand},
    // Data commands.
    {"XY", "xy(", 3, kv_UnavailableCommand},
    {"XYXY", "xyxy(", 5, kv_UnavailableCommand},
    {"InsertXY", "insertxy(", 9, kv_UnavailableCommand},
    {"XYZ", "xyz(", 4, kv_UnavailableCommand},
    {"XYZEx", "xyzex(", 6, kv_UnavailableCommand},
    {"XYZRegen", "xyzregen()]", 11, kv_UnavailableCommand},
    {"SetX", "setx(", 5, kv_UnavailableCommand},
    {"SetXY", "setxy(", 6, kv_UnavailableCommand},
    // Curve selection and editing commands.
    {"SelectCurve", "selectcurve(", 12, kv_UnavailableCommand},
    {"HideCurve", "hidecurve(", 10, kv_UnavailableCommand},
    {"ShowCurve", "showcurve(", 10, kv_UnavailableCommand},
    {"EditErase", "editerase()]", 12, kv_UnavailableCommand},
    {"EditEraseData", "editerasedata(", 14, kv_UnavailableCommand},
    {"YCutoff", "ycutoff(", 8, kv_UnavailableCommand},
    {"MoveCurves", "movecurves(", 11, kv_UnavailableCommand},
    {"ReorderCurves", "reordercurves(", 14, kv_UnavailableCommand},
    // Axis and scale commands.
    {"AxisArrowheads", "axisarrowheads(", 15, kv_UnavailableCommand},
    {"AxisType", "axistype(", 9, kv_UnavailableCommand},
    {"YAxisHorizontal", "yaxishorizontal(", 16, kv_UnavailableCommand},
    {"Y2TopDown", "y2topdown(", 10, kv_UnavailableCommand},
    {"NSEW", "nsew(", 5, kv_UnavailableCommand},
    {"PolarPlotStyle", "polarplotstyle(", 15, kv_UnavailableCommand},
    {"SetPanFraction", "setpanfraction(", 15, kv_UnavailableCommand},
    {"ManualScale", "manualscale(", 12, kv_UnavailableCommand},
    {"AutoScale", "autoscale()]", 12, kv_UnavailableCommand},
    {"AutoSize", "autosize()]", 11, kv_UnavailableCommand},
    {"AxisColor", "axiscolor(", 10, kv_UnavailableCommand},
    {"Scale", "scale(", 6, kv_UnavailableCommand},
    {"InvertAxis", "invertaxis(", 11, kv_UnavailableCommand},
    {"Axes_At_Zero", "axes_at_zero(", 13, kv_UnavailableCommand},
    {"SquareLogCycles", "squarelogcycles(", 16, kv_UnavailableCommand},
    {"DeferMinMaxCheck", "deferminmaxcheck(", 17, kv_UnavailableCommand},
    // Tick, grid and number-format commands.
    {"LogTicks", "logticks(", 9, kv_UnavailableCommand},
    {"GridLinesOnTop", "gridlinesontop(", 15, kv_UnavailableCommand},
    {"IndependentTicks", "independentticks(", 17, kv_UnavailableCommand},
    {"SplitDateTime", "splitdatetime(", 14, kv_UnavailableCommand},
    {"ShowDate", "showdate(", 9, kv_UnavailableCommand},
    {"DecimalDigits", "decimaldigits(", 14, kv_UnavailableCommand},
    {"NumTicks", "numticks(", 9, kv_UnavailableCommand},
    {"TickInterval", "tickinterval(", 13, kv_UnavailableCommand},
    {"TickMarks", "tickmarks(", 10, kv_UnavailableCommand},
    {"GridLines", "gridlines(", 10, kv_UnavailableCommand},
    {"GridLineType", "gridlinetype(", 13, kv_UnavailableCommand},
    {"DenseGridLines", "densegridlines(", 15, kv_UnavailableCommand},
    {"NumberFormat", "numberformat(", 13, kv_UnavailableCommand},
    {"DateFormat", "dateformat(\"", 12, kv_UnavailableCommand},
    {"TimeFormat", "timeformat(\"", 12, kv_UnavailableCommand},
    // Title, axis-label, font and legend commands.
    {"XAxisLabel", "xaxislabel(\"", 12, kv_UnavailableCommand},
    {"X2AxisLabel", "x2axislabel(\"", 13, kv_UnavailableCommand},
    {"Y2AxisLabel", "y2axislabel(\"", 13, kv_UnavailableCommand},
    {"ZAxisLabel", "zaxislabel(\"", 12, kv_UnavailableCommand},
    {"AAxisLabel", "aaxislabel(\"", 12, kv_UnavailableCommand},
    {"Title1", "title1(\"", 8, kv_UnavailableCommand},
    {"Title2", "title2(\"", 8, kv_UnavailableCommand},
    {"Title3", "title3(\"", 8, kv_UnavailableCommand},
    {"Title4", "title4(\"", 8, kv_UnavailableCommand},
    {"YAxisLabel", "yaxislabel(", 11, kv_UnavailableCommand},
    {"Legend", "legend(", 7, kv_UnavailableCommand},
    {"CurveLabel", "curvelabel(", 11, kv_UnavailableCommand},
    {"LegendParams", "legendparams(", 13, kv_UnavailableCommand},
    {"LegendShow", "legendshow(", 11, kv_UnavailableCommand},
    {"LabelDirection", "labeldirection(", 15, kv_UnavailableCommand},
    {"TextFont", "textfont(", 9, kv_UnavailableCommand},
    {"FontPoints", "fontpoints(", 11, kv_UnavailableCommand},
    // Note commands.
    {"TextNote", "textnote(\"", 10, kv_UnavailableCommand},
    {"TextNoteEx", "textnoteex(\"", 12, kv_UnavailableCommand},
    {"TextNote3D", "textnote3d(\"", 12, kv_UnavailableCommand},
    {"NoteText", "notetext(\"", 10, kv_UnavailableCommand},
    {"NoteButtonText", "notebuttontext(\"", 16, kv_UnavailableCommand},
    {"NoteOptions", "noteoptions(", 12, kv_UnavailableCommand},
    {"NotePosition", "noteposition(", 13, kv_UnavailableCommand},
    {"NoteTabStops", "notetabstops(", 13, kv_UnavailableCommand},
    {"TextNoteLeader", "textnoteleader(", 15, kv_UnavailableCommand},
    {"DeleteNote", "deletenote(", 11, kv_UnavailableCommand},
    // Point-label and text-label commands.
    {"XYLabel", "xylabel(", 8, kv_UnavailableCommand},
    {"XLabel", "xlabel(", 7, kv_UnavailableCommand},
    {"TextPointLabel", "textpointlabel(", 15, kv_UnavailableCommand},
    {"TextPointLabel3D", "textpointlabel3d(", 17, kv_UnavailableCommand},
    {"TextPointLabelLeader", "textpointlabelleader(", 21, kv_UnavailableCommand},
    {"DeleteLabel", "deletelabel(", 12, kv_UnavailableCommand},
    // Image commands.
    {"InsertImage", "insertimage(\"", 13, kv_UnavailableCommand},
    {"DeleteImage", "deleteimage(", 12, kv_UnavailableCommand},
    {"SetBackgroundImage", "setbackgroundimage(", 19, kv_UnavailableCommand},
    // Colour, line and symbol commands.
    {"Color", "color(", 6, kv_UnavailableCommand},
    {"LineWidth", "linewidth(", 10, kv_UnavailableCommand},
    {"ColorBasis", "colorbasis(", 11, kv_UnavailableCommand},
    {"ColorCycle", "colorcycle(", 11, kv_UnavailableCommand},
    {"LineType", "linetype(", 9, kv_UnavailableCommand},
    {"SymbolClip", "symbolclip(", 11, kv_UnavailableCommand},
    {"SymbolCycleColors", "symbolcyclecolors(", 18, kv_UnavailableCommand},
    {"SymbolFrequency", "symbolfrequency(", 16, kv_UnavailableCommand},
    {"SymbolFillBackground", "symbolfillbackground(", 21, kv_UnavailableCommand},
    {"SymbolOutline", "symboloutline(", 14, kv_UnavailableCommand},
    {"SymbolOutlineColor", "symboloutlinecolor(", 19, kv_UnavailableCommand},
    {"SymbolOpacity", "symbolopacity(", 14, kv_UnavailableCommand},
    {"SymbolSize", "symbolsize(", 11, kv_UnavailableCommand},
    {"SymbolType", "symboltype(", 11, kv_UnavailableCommand},
    {"SymbolSizeUnits", "symbolsizeunits(", 16, kv_UnavailableCommand},
    {"BkColor", "bkcolor(", 8, kv_UnavailableCommand},
    {"BkPlotColor", "bkplotcolor(", 12, kv_UnavailableCommand},
    {"Shadows", "shadows(", 8, kv_UnavailableCommand},
    {"ScatterPlotLines", "scatterplotlines(", 17, kv_UnavailableCommand},
    {"GeneralOptions", "generaloptions(", 15, kv_UnavailableCommand},
    // Plot-style commands.
    {"ErrorBar", "errorbar(", 9, kv_UnavailableCommand},
    {"ErrorBarWidth", "errorbarwidth(", 14, kv_UnavailableCommand},
    {"ErrorBarPenWidth", "errorbarpenwidth(", 17, kv_UnavailableCommand},
    {"FillBetween", "fillbetween(", 12, kv_UnavailableCommand},
    {"FillStyle", "fillstyle(", 10, kv_UnavailableCommand},
    {"BarChartStyle", "barchartstyle(", 14, kv_UnavailableCommand},
    {"BarWidth", "barwidth(", 9, kv_UnavailableCommand},
    {"Bubbles", "bubbles(", 8, kv_UnavailableCommand},
    {"VectorPlot", "vectorplot(", 11, kv_UnavailableCommand},
    {"VectorPlotColors", "vectorplotcolors(", 17, kv_UnavailableCommand},
    {"VectorPlotOptions", "vectorplotoptions(", 18, kv_UnavailableCommand},
    {"OHLC", "ohlc(", 5, kv_UnavailableCommand},
    {"RefLine", "refline(", 8, kv_UnavailableCommand},
    {"DeleteRefLine", "deleterefline(", 14, kv_UnavailableCommand},
    // Contour and 3D commands.
    {"Contour3D", "contour3d(", 10, kv_UnavailableCommand},
    {"ContourColorScheme", "contourcolorscheme(", 19, kv_UnavailableCommand},
    {"ContourCustomColors", "contourcustomcolors(", 20, kv_UnavailableCommand},
    {"ContourDrawSides", "contourdrawsides(", 17, kv_UnavailableCommand},
    {"ContourGrid", "contourgrid(", 12, kv_UnavailableCommand},
    {"ContourAxes", "contouraxes(", 12, kv_UnavailableCommand},
    {"ContourBarWidth", "contourbarwidth(", 16, kv_UnavailableCommand},
    {"ContourCustomLevels", "contourcustomlevels(", 20, kv_UnavailableCommand},
    {"ContourLabelLines", "contourlabellines(", 18, kv_UnavailableCommand},
    {"ContourLegend", "contourlegend(", 14, kv_UnavailableCommand},
    {"ContourLegendFrequency", "contourlegendfrequency(", 23, kv_UnavailableCommand},
    {"ContourLevels", "contourlevels(", 14, kv_UnavailableCommand},
    {"ContourMethod", "contourmethod(", 14, kv_UnavailableCommand},
    {"ContourLighting", "contourlighting(", 16, kv_UnavailableCommand},
    {"ContourResetExtents", "contourresetextents(", 20, kv_UnavailableCommand},
    {"ContourView", "contourview(", 12, kv_UnavailableCommand},
    {"ContourViewChange", "contourviewchange(", 18, kv_UnavailableCommand},
    {"ContourScales", "contourscales(", 14, kv_UnavailableCommand},
    {"Preserve3DScaleFactor", "preserve3dscalefactor(", 22, kv_UnavailableCommand},
    {"DeleteThinTriangles", "deletethintriangles(", 20, kv_UnavailableCommand},
    // Statistics commands.
    {"stat_AddGroup", "stat_addgroup(\"", 15, kv_UnavailableCommand},
    {"stat_AddData", "stat_adddata(", 13, kv_UnavailableCommand},
    {"stat_Box", "stat_box(", 9, kv_UnavailableCommand},
    {"stat_BWOptions", "stat_bwoptions(", 15, kv_UnavailableCommand},
    {"stat_DotOptions", "stat_dotoptions(", 16, kv_UnavailableCommand},
    {"stat_Draw_Legend", "stat_draw_legend(", 17, kv_UnavailableCommand},
    {"stat_DrawLegend", "stat_drawlegend(", 16, kv_UnavailableCommand},
    {"stat_GrandMean", "stat_grandmean(", 15, kv_UnavailableCommand},
    {"stat_GroupInfo", "stat_groupinfo(", 15, kv_UnavailableCommand},
    {"stat_LimitsAsCL", "stat_limitsascl(", 16, kv_UnavailableCommand},
    {"stat_MeanFormat", "stat_meanformat(", 16, kv_UnavailableCommand},
    {"stat_Outliers", "stat_outliers(", 14, kv_UnavailableCommand},
    {"stat_PlotType", "stat_plottype(", 14, kv_UnavailableCommand},
    {"stat_RefLine", "stat_refline(", 13, kv_UnavailableCommand},
    {"stat_Rotated", "stat_rotated(", 13, kv_UnavailableCommand},
    {"stat_Scaling", "stat_scaling(", 13, kv_UnavailableCommand},
    {"stat_Whiskers", "stat_whiskers(", 14, kv_UnavailableCommand},
    {"ListPeaksOptions", "listpeaksoptions(", 17, kv_UnavailableCommand},
    {"InfoInterpolate", "infointerpolate()]", 18, kv_UnavailableCommand},
    {"InfoScan", "infoscan()]", 11, kv_UnavailableCommand},
    // Scale-specific option and extra-axis commands.
    {"GrainSizeFlags", "grainsizeflags(", 15, kv_UnavailableCommand},
    {"GrainSizeFlagsEx", "grainsizeflagsex(", 17, kv_UnavailableCommand},
    {"GrainSizeOther", "grainsizeother(", 15, kv_UnavailableCommand},
    {"ProbabilityFlags", "probabilityflags(", 17, kv_UnavailableCommand},
    {"TriangleFlags", "triangleflags(", 14, kv_UnavailableCommand},
    {"TripartiteFlags", "tripartiteflags(", 16, kv_UnavailableCommand},
    {"MultipleXAxes", "multiplexaxes(", 14, kv_UnavailableCommand},
    {"MultipleYAxes", "multipleyaxes(", 14, kv_UnavailableCommand},
    {"MoreYAxes", "moreyaxes(", 10, kv_UnavailableCommand},
};

// Indexes of the words by the first character of their prefix, in table order.
const std::array<std::vector<size_t>, 256> &WordsByFirstCharacter() {
  // Built on the first call and kept until the program ends. It can't go stale, because it depends
  // only on the prefixes and their order, and kv_SetCommandHandler changes nothing but handlers.
  static const std::array<std::vector<size_t>, 256> index = [] {
    std::array<std::vector<size_t>, 256> built;
    // Going through the table from the front keeps each list in table order, which the matching
    // relies on: the list for 'a' begins with 0, 1, 2, 3 (aaaaa, About, Activate, AppHide). The
    // cast matters because a plain char may be signed, and a negative value would become a huge
    // array index. A prefix must have at least one character; an empty one would be filed under
    // NUL and never be found for ordinary text.
    for (size_t i = 0; i < std::size(words); ++i) built[static_cast<unsigned char>(words[i].prefix[0])].push_back(i);
    return built;
  }();
  return index;
}

std::vector<std::string> &UnknownHandlerNames() {
  // As a local static the list is created on first use, so a handler installed while another
  // source file's globals are still being initialised can already add to it. A plain global might
  // not have been constructed by then.
  static std::vector<std::string> names;
  return names;
}

}  // namespace

// The comparison is exact, byte by byte, so the text at the position must already be in lower
// case. For "filenew(1)]" the entries under 'f' are tried in turn: "filenew()]" fails at its ninth
// character, then "filenew(1)]" fits and FileNew(1) is returned. The position must point at the
// word itself, not at the "[" before it, since no prefix starts with a bracket.
const CommandWord *kv_MatchCommandWord(int32_t position) {
  // This has to come before the pointer is formed and before the subtraction below. A position
  // equal to kCommandTextSize is refused too, because the first character is read without a
  // further check.
  if (position < 0 || position >= kCommandTextSize) return nullptr;
  const char *at = g_CommandText + position;
  // The characters left in the buffer from the position on, counted to the end of the buffer and
  // not to the end of the text. Five characters before the end room is 5, so "size(" can still fit
  // but "color(" can't.
  const size_t room = static_cast<size_t>(kCommandTextSize - position);
  // Only words with the same first character are compared. At a NUL, a blank or an upper-case
  // letter the list is empty, as no prefix begins with one, and the function returns nullptr
  // without a comparison.
  for (size_t i : WordsByFirstCharacter()[static_cast<unsigned char>(*at)]) {
    const CommandWord &word = words[i];
    // The length test must stand first, since it keeps memcmp from reading past the end of the
    // buffer. The first hit wins: an added prefix that is the beginning of a later one would hide
    // the later word. The opening parenthesis inside the prefixes prevents this for names that
    // begin alike, so "xy(" doesn't take "xyxy(". Whatever follows the prefix isn't looked at here
    // and is left to the handler.
    if (word.prefix_length <= room && std::memcmp(at, word.prefix, word.prefix_length) == 0) return &word;
  }
  // Also reached by a known word in a form the table lacks: "about(1)]" finds nothing, because the
  // prefix of About includes the empty parentheses and the closing bracket.
  return nullptr;
}

// Looks through the table from the front and compares the name column, not the prefix, with upper
// and lower case distinct: "FileNew" is found, "filenew" isn't. The name must not be null. The
// pointer leads into the table itself, so it stays valid for the whole run of the program and
// shows a handler that is installed later.
const CommandWord *kv_FindCommandWord(const char *name) {
  for (const CommandWord &word : words)
    if (std::strcmp(word.name, name) == 0) return &word;
  return nullptr;
}

const CommandWord *kv_CommandWords(size_t &count) {
  // Taken from the array's own type, so a new table entry is counted without a change here. This
  // works only while words is an array and not a pointer.
  count = std::size(words);
  // The caller gets the table itself and not a copy, read-only through this pointer; handlers are
  // changed through kv_SetCommandHandler.
  return words;
}

// Finds the entry by its exact name and overwrites its handler; a second call for the same name
// replaces the first one's handler. Forms with fixed arguments are separate entries, so a handler
// for "FileNew" doesn't serve "FileNew(1)", "FileNew(3)" or "FileNew(4)", and each needs its own
// call. The name must not be null, as it is compared with strcmp.
bool kv_SetCommandHandler(const char *name, CommandHandler handler) {
  for (CommandWord &word : words)
    if (std::strcmp(word.name, name) == 0) {
      // A null handler puts the word back to failing instead of storing the null, so an entry's
      // handler can be called without a null test. This applies to the diagnostic word as well:
      // given null, it fails like the others and doesn't get its first handler back.
      word.handler = handler != nullptr ? handler : kv_UnavailableCommand;
      return true;
    }
  winport_log("A handler was installed for %s, which is not a command word", name);
  // The characters are copied into a std::string, so the caller's text needn't outlive the call. A
  // name that is given twice is listed twice. The table is unchanged at this point.
  UnknownHandlerNames().emplace_back(name);
  return false;
}

// Hands out the live list, not a snapshot: names refused later appear in it too, and such an
// addition may move the strings, so don't hold a reference or iterator to an element across calls
// of kv_SetCommandHandler. An empty list means that no name has been refused so far.
const std::vector<std::string> &kv_UnknownHandlerNames() { return UnknownHandlerNames(); }

// Has the signature of CommandHandler so that it can stand in the table like a real handler. The
// word parameter lets one function serve all these entries and still log the right name. The run
// is left unnamed because nothing in it is changed: the position stays at the word, and reason
// keeps the value it had.
CommandOutcome kv_UnavailableCommand(CommandRun &, const CommandWord &word) {
  winport_log("The command %s cannot be carried out: its handler is not built yet", word.name);
  // Must not be kDone, which promises that the position has been moved past the "]"; here it still
  // stands at the same command.
  return CommandOutcome::kFailed;
}

}  // namespace kv_commands
