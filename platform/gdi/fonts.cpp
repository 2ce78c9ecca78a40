/*
 * Turns a LOGFONTA and a scale into a FontFace: integer pixel metrics, tables for the 256 byte
 * values and a cairo face to draw with. realizeFont looks in the cache first; on a miss it picks
 * an installed family, has fontconfig find the file, opens it with FreeType and scales the font's
 * own units to pixels. The state shared by all fonts is one Engine, built on first use, and
 * realizeFont holds its mutex from lookup to storing. fontFamilies runs inside that lock when a
 * name is being resolved, so it must not take the mutex itself, which is not recursive.
 */
#include "gdi/fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "gdi/object.h"
#include "gdi/symbol_maps.h"
#include "winport/base.h"

namespace wp::gdi {
namespace {

constexpr const char *kSymbolFontDir = "/usr/share/wine/fonts/";

// The tallest font made, in pixels: a page 1,000 inches tall at 2,000 pixels an inch.
constexpr double kMaxFontPixels = 2'000'000;
constexpr const char *kSymbolFiles[] = {"symbol.ttf", "wingding.ttf", "webdings.ttf"};

// Windows face names and the installed family each maps to.
struct Alias {
  const char *name, *family;
};
// Searched in order without regard to case. The names that lead to kSymbolMapFamily get their
// glyphs through a table from symbolFaceMap.
constexpr Alias kAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"MS Shell Dlg 2", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Segoe UI", "Liberation Sans"},
    {"Verdana", "Liberation Sans"},
    {"System", "Liberation Sans"},
    {"Modern", "Liberation Sans"},
    {"MS Dialog Light", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    {"Roman", "Liberation Serif"},
    {"Georgia", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Fixedsys", "Liberation Mono"},
    {"Terminal", "Liberation Mono"},
    {"Lucida Console", "Liberation Mono"},
    {"Consolas", "Liberation Mono"},
    {"Symbol", "Symbol"},
    {"Wingdings", "Wingdings"},
    {"Wingdings 2", kSymbolMapFamily},
    {"Wingdings 3", kSymbolMapFamily},
    {"Webdings", "Webdings"},
};

// Windows-1252 bytes 0x80..0x9F; the other bytes are their own code points.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// A font file's two faces, kept for the process. Metrics are read from `metrics` under the engine's lock only;
// `drawn` is cairo's alone, which locks it while it works on it, on whatever thread draws or writes a page. A FreeType
// face serves one thread at a time: one face shared by both would have glyphs loaded into it by two threads at once.
struct FaceFile {
  FT_Face metrics = nullptr, drawn = nullptr;
  bool drawnCharmapChosen = false;  // set by the first font realized from the file, never changed while cairo draws
};

struct Engine {
  std::mutex mutex;
  FT_Library ft = nullptr;
  FcConfig *config = nullptr;
  // Entries are not removed, and a std::map keeps its nodes in place, so the pointers loadFace
  // hands out stay valid as files are added.
  std::map<std::string, FaceFile> files;  // "path#index" -> the file's faces
  // Weak references: an entry finds a face that is still in use but does not keep it alive.
  std::map<std::string, std::weak_ptr<const FontFace>> cache;
  // The faces realised last, kept alive after their fonts are deleted: texts that switch fonts (groups, symbols,
  // sub- and superscripts) create and delete the same few fonts over and over.
  std::array<std::shared_ptr<const FontFace>, 64> recent;
  size_t nextRecent = 0;
};

// Keeps a new face among the recent ones and forgets cache entries whose faces are gone.
void keepRecent(Engine &e, const std::shared_ptr<const FontFace> &f) {
  // Overwrites the oldest of the 64 slots, which may release the last reference to its face. The
  // index wraps from 63 to 0.
  e.recent[e.nextRecent] = f;
  e.nextRecent = (e.nextRecent + 1) % e.recent.size();
  // The sweep waits until there are more than 256 entries, so most calls skip it. It also drops
  // entries left empty by requests that failed.
  if (e.cache.size() > 4 * e.recent.size())
    for (auto it = e.cache.begin(); it != e.cache.end();) it = it->second.expired() ? e.cache.erase(it) : std::next(it);
}

// The static initialiser runs once, and threads that arrive meanwhile wait for it. The Engine is
// never deleted, so code running at process exit still finds it.
Engine &engine() {
  static Engine *e = [] {
    auto *en = new Engine;
    FT_Init_FreeType(&en->ft);
    en->config = FcInitLoadConfigAndFonts();
    // Adds the symbol fonts to this configuration by path, so matching can find them even when
    // their directory is not among fontconfig's own.
    for (const char *f : kSymbolFiles)
      FcConfigAppFontAddFile(en->config, reinterpret_cast<const FcChar8 *>((std::string(kSymbolFontDir) + f).c_str()));
    return en;
  }();
  return *e;
}

bool sameName(const std::string &a, const char *b) { return strcasecmp(a.c_str(), b) == 0; }

// The installed family for a request, and whether the name was a known Windows face.
std::string chooseFamily(const LOGFONTA &lf, bool &known) {
  // A name may fill the whole array with no terminator, so the length is bounded.
  const std::string name(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  known = false;
  for (const Alias &a : kAliases)
    if (sameName(name, a.name)) {
      known = true;
      return a.family;
    }
  if (!name.empty()) {
    for (const std::string &f : fontFamilies())
      if (sameName(f, name.c_str())) return f;
  }
  if (lf.lfCharSet == SYMBOL_CHARSET && !name.empty()) return "Symbol";
  // The high four bits hold the family and the low two the pitch: 0x31 is FF_MODERN with
  // FIXED_PITCH. FF_ROMAN is tested first, so a fixed pitch roman request gets the serif face.
  const int family = lf.lfPitchAndFamily & 0xF0;
  if (family == FF_ROMAN) return "Liberation Serif";
  if (family == FF_MODERN || (lf.lfPitchAndFamily & 3) == FIXED_PITCH) return "Liberation Mono";
  return "Liberation Sans";
}

// Returns the faces of the closest file fontconfig knows, which may belong to another family if
// the one asked for is not installed. The two flags tell the caller which styles the file really
// has; they are set before the lookup in files, so they also hold for a file already open.
FaceFile *loadFace(Engine &e, const std::string &family, bool bold, bool italic, bool &boldMatched,
                   bool &italicMatched) {
  FcPattern *pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  // Both substitutions must come before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(e.config, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern *match = FcFontMatch(e.config, pat, &result);
  FcPatternDestroy(pat);
  if (!match) return nullptr;
  FcChar8 *file = nullptr;
  int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  FcPatternGetString(match, FC_FILE, 0, &file);
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(match, FC_SLANT, 0, &slant);
  boldMatched = weight >= FC_WEIGHT_DEMIBOLD;
  italicMatched = slant != FC_SLANT_ROMAN;
  // The string belongs to the match, so it is copied before the match is destroyed.
  const std::string path = file ? reinterpret_cast<const char *>(file) : "";
  FcPatternDestroy(match);
  const std::string key = path + "#" + std::to_string(index);
  auto it = e.files.find(key);
  if (it != e.files.end()) return &it->second;
  FaceFile faces;
  if (path.empty() || FT_New_Face(e.ft, path.c_str(), index, &faces.metrics) != 0) return nullptr;
  // A file is entered with both faces or not at all; after a failure the next request tries to
  // open it again.
  if (FT_New_Face(e.ft, path.c_str(), index, &faces.drawn) != 0) {
    FT_Done_Face(faces.metrics);
    return nullptr;
  }
  return &(e.files[key] = faces);
}

// The glyph of a byte: through the face's own symbol character map, through a mapped symbol face's table
// (map), or as Windows-1252 text.
unsigned glyphFor(FT_Face face, bool symbol, const char32_t *map, unsigned byte) {
  // The table starts at byte 0x20, so lower bytes and zero entries give glyph 0.
  if (map) return byte >= 0x20 && map[byte - 0x20] ? FT_Get_Char_Index(face, map[byte - 0x20]) : 0;
  if (symbol) {
    // Symbol fonts usually place byte 0x41 at 0xF041; a face without that code is asked for the
    // plain byte.
    unsigned g = FT_Get_Char_Index(face, 0xF000 + byte);
    return g ? g : FT_Get_Char_Index(face, byte);
  }
  // Byte 0x80 becomes U+20AC through the table, while 0xE9 stays U+00E9.
  const unsigned cp = byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte;
  return FT_Get_Char_Index(face, cp);
}

// The average character width of the classic definition: lower-case letters and the space weighted by their
// frequency in English text (font units). Faces without those letters use the mean of their printable glyphs.
double averageWidth(FT_Face face, bool symbol, const char32_t *map) {
  // The weights add up to 1000, the last being that of the space.
  static constexpr int kWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                       56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
  double total = 0, weight = 0;
  for (int i = 0; i < 27 && !symbol; ++i) {
    const unsigned g = FT_Get_Char_Index(face, i < 26 ? 'a' + i : ' ');
    FT_Fixed adv = 0;
    if (!g || FT_Get_Advance(face, g, FT_LOAD_NO_SCALE, &adv) != 0) {
      // One missing letter discards the weighted sum, so that it is not mixed with the plain mean
      // below.
      total = weight = 0;
      break;
    }
    total += double(adv) * kWeights[i];
    weight += kWeights[i];
  }
  if (weight > 0) return total / weight;
  for (unsigned b = 0x20; b < 0x100; ++b) {
    FT_Fixed adv = 0;
    const unsigned g = glyphFor(face, symbol, map, b);
    if (g && FT_Get_Advance(face, g, FT_LOAD_NO_SCALE, &adv) == 0 && adv > 0) {
      total += double(adv);
      weight += 1;
    }
  }
  // With no usable glyph at all, half the em stands in.
  return weight > 0 ? total / weight : face->units_per_EM / 2.0;
}

}  // namespace

// Gives up only the cairo reference; the FreeType faces stay with the Engine.
FontFace::~FontFace() {
  if (cairo) cairo_font_face_destroy(cairo);
}

bool isSymbolFamily(const std::string &f) {
  return sameName(f, "Symbol") || sameName(f, "Wingdings") || sameName(f, "Webdings");
}

std::vector<std::string> fontFamilies() {
  Engine &e = engine();
  // The set sorts the names and drops duplicates, since a family is listed once for each of its
  // styles or files.
  std::set<std::string> names;
  for (const Alias &a : kAliases) names.insert(a.name);
  FcPattern *pat = FcPatternCreate();
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcObjectSet *os = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet *set = FcFontList(e.config, pat, os);
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8 *family = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
      names.insert(reinterpret_cast<const char *>(family));
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(os);
  FcPatternDestroy(pat);
  return std::vector<std::string>(names.begin(), names.end());
}

std::shared_ptr<const FontFace> realizeFont(const LOGFONTA &lf, double scale) {
  Engine &e = engine();
  std::lock_guard<std::mutex> lock(e.mutex);
  // The key is the raw bytes of the structure and the scale, so requests that differ only in bytes
  // after the name's terminator are realized separately.
  std::string key(reinterpret_cast<const char *>(&lf), sizeof lf);
  key.append(reinterpret_cast<const char *>(&scale), sizeof scale);
  // A miss leaves an empty entry under the key, which is filled once the face is complete.
  if (auto hit = e.cache[key].lock()) return hit;

  bool known = false;
  const std::string family = chooseFamily(lf, known);
  const bool bold = lf.lfWeight >= FW_SEMIBOLD, italic = lf.lfItalic != 0;
  bool boldMatched = false, italicMatched = false;
  FaceFile *file = loadFace(e, family, bold, italic, boldMatched, italicMatched);
  if (!file) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  const FT_Face face = file->metrics;
  auto f = std::make_shared<FontFace>();
  f->family = family;
  // Reports the name asked for, even if another family is drawn; a request without a name reports
  // the chosen family.
  f->faceName = known || lf.lfFaceName[0] ? std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)) : family;
  const char32_t *map = known ? symbolFaceMap(f->faceName.c_str()) : nullptr;
  f->symbol = map || isSymbolFamily(family) || (face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL);
  const FT_Encoding charmap = map ? FT_ENCODING_UNICODE : FT_ENCODING_MS_SYMBOL;
  // Fonts from one file share the metrics face, so a symbol or mapped font selects its character
  // map before any glyph is looked up.
  if (map || f->symbol) FT_Select_Charmap(face, charmap);
  if (!file->drawnCharmapChosen && (map || f->symbol)) FT_Select_Charmap(file->drawn, charmap);
  file->drawnCharmapChosen = true;

  const TT_OS2 *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const TT_HoriHeader *hhea = static_cast<const TT_HoriHeader *>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  const double units = face->units_per_EM;
  const double winAscent = os2 && os2->usWinAscent ? os2->usWinAscent : face->ascender;
  // FreeType's descender is negative below the baseline, hence the sign. Testing the ascent here
  // too keeps both values from the same source.
  const double winDescent = os2 && os2->usWinAscent ? os2->usWinDescent : -face->descender;
  // However tall the font asked for, its metrics and the extents of its texts stay within an int.
  const double height = std::min(std::fabs(lf.lfHeight * scale), kMaxFontPixels);
  // Zero or a positive lfHeight is the height of the whole cell, a negative one that of the em.
  const bool cellHeight = lf.lfHeight >= 0;
  const double cell = lf.lfHeight == 0 ? 16 : std::max(1.0, std::round(height));
  // With 2048 units to the em, an ascent of 1854 and a descent of 434, lfHeight 16 gives an em of
  // 16 * 2048 / 2288 = 14.3 pixels, and -16 gives 16.
  f->em = cellHeight ? cell * units / (winAscent + winDescent) : std::max(1.0, std::round(height));
  const double px = f->em / units;
  TEXTMETRICA &tm = f->tm;
  tm.tmAscent = static_cast<LONG>(std::lround(winAscent * px));
  // Taking the descent as the remainder makes the height exactly the cell asked for: in the
  // example the ascent rounds to 13, which leaves 3.
  tm.tmDescent = cellHeight ? static_cast<LONG>(cell) - tm.tmAscent : static_cast<LONG>(std::lround(winDescent * px));
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - static_cast<LONG>(std::lround(f->em)));
  if (hhea) {
    // The line gap less what the Windows ascent and descent already add to the hhea height: a gap
    // of 200 with heights of 2300 and 2200 leaves 100 units.
    const double gap = hhea->Line_Gap - ((winAscent + winDescent) - (hhea->Ascender - hhea->Descender));
    tm.tmExternalLeading = std::max<LONG>(0, static_cast<LONG>(std::lround(gap * px)));
  }
  const double naturalAverage = averageWidth(face, f->symbol, map) * px;
  // lfWidth asks for an average width, so glyphs stretch by its ratio to the natural one: 14
  // against 6.8, rounded to 7, doubles them. Zero or less keeps the natural width.
  f->widthScale = lf.lfWidth > 0 ? std::fabs(lf.lfWidth * scale) / std::max(1.0, std::round(naturalAverage)) : 1.0;
  tm.tmAveCharWidth = std::max<LONG>(1, static_cast<LONG>(std::lround(naturalAverage * f->widthScale)));
  tm.tmMaxCharWidth = static_cast<LONG>(std::lround((hhea ? hhea->advance_Width_Max : units) * px * f->widthScale));
  tm.tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
  tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = f->symbol ? 0x20 : 0x1E;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = f->symbol ? 0x1F : 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = lf.lfItalic ? 0xFF : 0;
  tm.tmUnderlined = lf.lfUnderline ? 0xFF : 0;
  tm.tmStruckOut = lf.lfStrikeOut ? 0xFF : 0;
  const bool fixed = FT_IS_FIXED_WIDTH(face);
  const int familyBits = f->symbol                                   ? FF_DECORATIVE
                         : fixed                                     ? FF_MODERN
                         : family.find("Serif") != std::string::npos ? FF_ROMAN
                                                                     : FF_SWISS;
  // TMPF_FIXED_PITCH means the reverse of its name: it is set for variable pitch.
  tm.tmPitchAndFamily = static_cast<BYTE>(familyBits | TMPF_TRUETYPE | TMPF_VECTOR | (fixed ? 0 : TMPF_FIXED_PITCH));
  tm.tmCharSet = f->symbol ? SYMBOL_CHARSET : ANSI_CHARSET;

  for (unsigned b = 0; b < 256; ++b) {
    const unsigned g = glyphFor(face, f->symbol, map, b);
    // A byte the font lacks gets glyph 0, the missing glyph shape, and that glyph's advance.
    f->glyph[b] = g;
    FT_Fixed adv = 0;
    FT_Get_Advance(face, g, FT_LOAD_NO_SCALE, &adv);
    f->advance[b] = static_cast<int>(std::lround(adv * px * f->widthScale));
    ABC &abc = f->abc[b];
    if (FT_Load_Glyph(face, g, FT_LOAD_NO_SCALE) == 0) {
      abc.abcA = static_cast<int>(std::lround(face->glyph->metrics.horiBearingX * px * f->widthScale));
      abc.abcB = static_cast<UINT>(std::max<long>(0, std::lround(face->glyph->metrics.width * px * f->widthScale)));
    }
    // C is the remainder, so A + B + C equals the rounded advance: 9 with A 1 and B 7 leaves 1. It
    // is negative where the glyph reaches past its advance.
    abc.abcC = f->advance[b] - abc.abcA - static_cast<int>(abc.abcB);
  }
  f->underlinePos = face->underline_position * px;
  f->underlineSize = std::max(1.0, std::round(face->underline_thickness * px));
  f->strikePos = os2 ? os2->yStrikeoutPosition * px : f->em / 4;
  f->strikeSize = std::max(1.0, std::round(os2 ? os2->yStrikeoutSize * px : f->underlineSize));
  f->escapement = lf.lfEscapement;

  // Cairo does not own the FreeType face, which must outlive its use; the Engine keeps it open.
  // Hinting is off, in keeping with metrics taken from unhinted font units.
  f->cairo = cairo_ft_font_face_create_for_ft_face(file->drawn, FT_LOAD_NO_HINTING);
  unsigned synth = 0;
  // A style is imitated only when it was asked for and the matched file lacks it.
  if (bold && !boldMatched) synth |= CAIRO_FT_SYNTHESIZE_BOLD;
  if (italic && !italicMatched) synth |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
  if (synth) cairo_ft_font_face_set_synthesize(f->cairo, synth);
  e.cache[key] = f;
  keepRecent(e, f);
  return f;
}

}  // namespace wp::gdi

// Builds the Engine ahead of the first font. A font requested meanwhile waits for the same
// initialisation and does not start a second.
extern "C" void winport_prepare_fonts(void) {
  std::thread([] { wp::gdi::engine(); }).detach();
}
