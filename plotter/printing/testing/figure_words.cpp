/*
 * Turns a printed PDF or an enhanced metafile into the same list of boxed words, so that checks on
 * labels need not know which output they read. For a PDF, poppler supplies the words and
 * AddPdfWords cuts them further at visible gaps. For a metafile, EnumEnhMetaFile hands the records
 * in order to ReadRecord, which keeps the current font's escapement in a MetafileReading and
 * passes text records to AddRun. Font records must therefore be seen before the text they turn.
 */
#include "figure_words.h"

#include <poppler-document.h>
#include <poppler-page.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

constexpr DWORD kCreateFont = 82, kSelectObject = 37;

// A run of text split at its blanks; each word takes the share of [0, 1] along the run that its advances take.
struct Share {
  std::string text;
  double from, to;
};

// Needs one advance for each byte of the text. With "ab cd" and advances 10, 10, 5, 10, 10 the
// total is 45: "ab" takes 0 to 20/45 and "cd" 25/45 to 1, the blank's 5 belonging to neither.
std::vector<Share> SplitRun(const std::string &text, const std::vector<int> &advances) {
  double total = 0;
  for (int a : advances) total += a;
  std::vector<Share> words;
  double at = 0;
  size_t start = 0;
  double startAt = 0;
  // Runs one step past the last character so that the end of the text closes the last word as a
  // blank would.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ' ') {
      // Leading, doubled and trailing blanks give no empty words, and a zero total gives no words
      // instead of a division by zero.
      if (i > start && total > 0) words.push_back(Share{text.substr(start, i - start), startAt / total, at / total});
      start = i + 1;
      if (i < text.size()) at += advances[i];
      startAt = at;
    } else {
      at += advances[i];
    }
  }
  return words;
}

// Whether the text shows anything: a character other than blanks and controls (a no-break space is a blank).
bool Visible(const std::string &text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > ' ' && u != 0x7f && u != 0xa0;
  });
}

// Carried from record to record through the enumeration's data pointer.
struct MetafileReading {
  WordPage page;
  double originX = 0, originY = 0;
  std::map<DWORD, LONG> escapements;  // of the fonts in the object table
  LONG escapement = 0;                // of the selected font
};

void AddRun(MetafileReading &reading, const EMREXTTEXTOUTA &record) {
  const char *bytes = reinterpret_cast<const char *>(&record);
  const EMRTEXT &run = record.emrtext;
  if (run.offString + run.nChars > record.emr.nSize || run.offDx + 4 * run.nChars > record.emr.nSize) return;
  const std::string text(bytes + run.offString, run.nChars);
  std::vector<int> advances(run.nChars);
  std::memcpy(advances.data(), bytes + run.offDx, 4 * run.nChars);
  const double l = record.rclBounds.left - reading.originX, t = record.rclBounds.top - reading.originY;
  // The bounds include their last row and column, so 10 to 19 is 10 units wide.
  const double r = record.rclBounds.right + 1 - reading.originX, b = record.rclBounds.bottom + 1 - reading.originY;
  // Brings tenths of a degree into 0 to 3599, negative angles too: -900 becomes 2700.
  const LONG e = ((reading.escapement % 3600) + 3600) % 3600;
  // A slanted run's bounds can't be shared out along one axis, so it stays one word with the whole
  // box.
  if (e != 0 && e != 900 && e != 2700) {
    reading.page.words.push_back(Word{text, l, t, r, b, e < 450 || e > 3150, true});
    return;
  }
  if (!Visible(text)) return;
  for (const Share &s : SplitRun(text, advances)) {
    if (e == 0)
      reading.page.words.push_back(Word{s.text, l + (r - l) * s.from, t, l + (r - l) * s.to, b, true});
    else if (e == 900)  // up the page
      reading.page.words.push_back(Word{s.text, l, b - (b - t) * s.to, r, b - (b - t) * s.from, false});
    else
      reading.page.words.push_back(Word{s.text, l, t + (b - t) * s.from, r, t + (b - t) * s.to, false});
  }
}

int CALLBACK ReadRecord(HDC, HANDLETABLE *, const ENHMETARECORD *record, int, LPARAM data) {
  auto &reading = *reinterpret_cast<MetafileReading *>(data);
  const DWORD *p = record->dParm;
  // The 8 bytes of type and size and four 4-byte values make 24, enough to read p[3].
  if (record->iType == kCreateFont && record->nSize >= 24) {
    reading.escapements[p[0]] = static_cast<LONG>(p[3]);  // ihFont, then lfHeight, lfWidth, lfEscapement
  } else if (record->iType == kSelectObject && record->nSize >= 12) {
    // Pens and brushes are selected by the same record type; an index not known as a font leaves
    // the escapement alone.
    const auto font = reading.escapements.find(p[0]);
    if (font != reading.escapements.end()) reading.escapement = font->second;
  } else if (record->iType == EMR_EXTTEXTOUTA && record->nSize >= sizeof(EMREXTTEXTOUTA)) {
    AddRun(reading, *reinterpret_cast<const EMREXTTEXTOUTA *>(record));
  }
  // Zero would stop the enumeration, and MetafileWords would then drop its words.
  return 1;
}

// The words of one of poppler's words. An upright one is split where a gap between two glyphs leaves room a reader
// sees, as between two labels set close together; one whose glyphs climb or fall along it is slanted.
void AddPdfWords(const poppler::text_box &box, WordPage &page) {
  const poppler::ustring text = box.text();
  const poppler::rectf whole = box.bbox();
  const bool upright = box.rotation() % 2 == 0;
  const poppler::rectf first = box.char_bbox(0), last = box.char_bbox(text.empty() ? 0 : text.size() - 1);
  // With glyphs 8 high, first and last tops more than 2 apart count as a slant.
  const bool slanted = upright ? std::fabs(last.top() - first.top()) > 0.25 * first.height()
                               : std::fabs(last.left() - first.left()) > 0.25 * first.width();
  const bool split = box.rotation() == 0 && !slanted;
  size_t start = 0;
  for (size_t i = 1; i <= text.size(); ++i) {
    // The end of the text is tested first, so char_bbox is not asked for a glyph past the last. In
    // a box 10 high, a gap of more than 1 splits.
    if (i < text.size() && (!split || box.char_bbox(i).left() - box.char_bbox(i - 1).right() <= 0.1 * whole.height()))
      continue;
    poppler::ustring piece;
    piece.append(text, start, i - start);
    const poppler::byte_array utf8 = piece.to_utf8();
    const std::string word(utf8.begin(), utf8.end());
    const double left = split ? box.char_bbox(start).left() : whole.left();
    const double right = split ? box.char_bbox(i - 1).right() : whole.right();
    if (Visible(word)) page.words.push_back(Word{word, left, whole.top(), right, whole.bottom(), upright, slanted});
    start = i;
  }
}

}  // namespace

std::vector<WordPage> PdfWordPages(const std::string &path) {
  std::vector<WordPage> pages;
  std::unique_ptr<poppler::document> document(poppler::document::load_from_file(path));
  if (!document) return pages;
  for (int i = 0; i < document->pages(); ++i) {
    std::unique_ptr<poppler::page> page(document->create_page(i));
    // One unreadable page discards the pages already read, so a caller never gets a partial
    // document.
    if (!page) return {};
    WordPage words;
    const poppler::rectf paper = page->page_rect(poppler::media_box);
    words.width = paper.width(), words.height = paper.height();
    for (const poppler::text_box &box : page->text_list()) AddPdfWords(box, words);
    pages.push_back(std::move(words));
  }
  return pages;
}

WordPage MetafileWords(HENHMETAFILE metafile) {
  MetafileReading reading;
  ENHMETAHEADER header{};
  // A device size of zero millimetres would divide by zero below; the page returned then has no
  // size and no words.
  if (GetEnhMetaFileHeader(metafile, sizeof header, &header) == 0 || header.szlMillimeters.cx <= 0 ||
      header.szlMillimeters.cy <= 0)
    return reading.page;
  // The frame is in hundredths of a millimetre; the records' bounds in device units.
  const double perX = header.szlDevice.cx / (100.0 * header.szlMillimeters.cx);
  const double perY = header.szlDevice.cy / (100.0 * header.szlMillimeters.cy);
  // Word boxes are measured from the frame's corner: 1920 units over 480 mm is 0.04 a hundredth,
  // so a frame starting at 500 puts the origin at 20.
  reading.originX = header.rclFrame.left * perX, reading.originY = header.rclFrame.top * perY;
  reading.page.width = (header.rclFrame.right - header.rclFrame.left) * perX;
  reading.page.height = (header.rclFrame.bottom - header.rclFrame.top) * perY;
  if (!EnumEnhMetaFile(nullptr, metafile, ReadRecord, &reading, nullptr)) reading.page.words.clear();
  return reading.page;
}

std::string Listed(const WordPage &page) {
  std::string out;
  char line[200];
  for (const Word &w : page.words) {
    std::snprintf(line, sizeof line, "  \"%s\" %.1f,%.1f-%.1f,%.1f%s\n", w.text.c_str(), w.left, w.top, w.right,
                  w.bottom, w.upright ? "" : " turned");
    out += line;
  }
  return out;
}
