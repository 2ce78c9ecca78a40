#include "onedplot/group_names.h"

#include <algorithm>
#include <cmath>

#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "support/text_utils.h"

inline namespace kv_onedplot {

namespace {

// The width of a text in the font on the reference DC.
int Width(DrawContext &context, const std::string &text, HFONT font) {
  SIZE size{};
  kv_DrawFormattedText(context, context.reference, context.reference, text.c_str(), text.size(), font, 0, 0, 0,
                       kAlignStart, kAlignTop, size, 0, 0);
  return size.cx;
}

// The words of a name: split at the blanks outside its formatting braces, so that no code is cut.
std::vector<std::string> Words(const std::string &name) {
  std::vector<std::string> words;
  std::string word;
  int depth = 0;
  for (const char c : name) {
    depth += c == '{' ? 1 : c == '}' && depth > 0 ? -1 : 0;
    if (c == ' ' && depth == 0) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// A word wider than room cut into pieces that fit, each of one character at least; never inside formatting braces
// or right after a code's backslash.
std::vector<std::string> Cut(DrawContext &context, const std::string &word, HFONT font, int room) {
  std::vector<std::string> pieces{""};
  int depth = 0;
  for (size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    const bool free = depth == 0 && c != '{' && (i == 0 || word[i - 1] != '\\');
    if (free && !pieces.back().empty() && Width(context, pieces.back() + c, font) > room) pieces.emplace_back();
    pieces.back() += c;
    depth += c == '{' ? 1 : c == '}' && depth > 0 ? -1 : 0;
  }
  return pieces;
}

// The name in lines no wider than room where its words allow: each line takes words while they fit. A word wider
// than `cutRoom` is cut into pieces that fit it.
std::vector<std::string> Broken(DrawContext &context, const std::string &name, HFONT font, int room, int cutRoom = 0) {
  if (Width(context, name, font) <= room) return {name};
  std::vector<std::string> lines;
  for (const std::string &word : Words(name)) {
    if (!lines.empty() && Width(context, lines.back() + " " + word, font) <= room) {
      lines.back() += " " + word;
      continue;
    }
    if (cutRoom <= 0 || Width(context, word, font) <= cutRoom) {
      lines.push_back(word);
      continue;
    }
    const std::vector<std::string> pieces = Cut(context, word, font, cutRoom);
    lines.insert(lines.end(), pieces.begin(), pieces.end());
  }
  return lines;
}

}  // namespace

GroupNames::~GroupNames() {
  if (ownFont) DeleteObject(font);
}

void kv_SetGroupNames(DrawContext &context, double slotWidth, GroupNames &names) {
  const PlotDocument &doc = context.doc;
  const DrawTexts &texts = context.texts;
  const int n = std::clamp(doc.NumCurves, 0, kMaxCurves);
  names.font = kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[kFontNumbers]);
  names.lineHeight = doc.Drawn.FontLineHeight[kFontNumbers];
  const int room = std::max(1, static_cast<int>(slotWidth) - doc.Drawn.FontCharWidth[kFontNumbers]);
  names.lines.assign(static_cast<size_t>(n) + 1, {});
  int widest = 0;
  for (int g = 1; g <= n; ++g) {
    const std::string name(texts.Legend[g],
                           static_cast<size_t>(kv_TextLength(texts.Legend[g], sizeof texts.Legend[g])));
    if (name.empty()) continue;
    names.lines[g] = Broken(context, name, names.font, room);
    for (const std::string &line : names.lines[g]) widest = std::max(widest, Width(context, line, names.font));
  }
  if (widest > room) {
    // A word wider than its slot: every name in the font that fits the widest word, broken again in it. The font
    // goes no smaller than a readable size, 6 points or the Numbers font's own where that is smaller: below it every
    // name past the first of each run of `every` groups is left out, and the names shown take the run's room.
    LOGFONTA lf{};
    if (GetObjectA(names.font, sizeof lf, &lf) == static_cast<int>(sizeof lf)) {
      const double height = std::abs(static_cast<double>(lf.lfHeight));
      const double sixPoints = 6.0 / 72 * context.device.metrics.PixelsPerInchY * context.device.HiDpiFactor();
      const double least = height > 0 ? std::min(1.0, sixPoints / height) : 1;
      const double scale = std::max(static_cast<double>(room) / widest, least);
      const int every = std::max(1, static_cast<int>(std::ceil(widest * scale / room)));
      const int charWidth = doc.Drawn.FontCharWidth[kFontNumbers];
      lf.lfHeight = static_cast<LONG>(std::lround(lf.lfHeight * scale));
      if (lf.lfHeight == 0) lf.lfHeight = -1;
      lf.lfWidth = static_cast<LONG>(std::lround(lf.lfWidth * scale));
      if (HFONT smaller = CreateFontIndirectA(&lf); smaller != nullptr) {
        names.font = smaller;
        names.ownFont = true;
        HGDIOBJ old = SelectObject(context.reference, smaller);
        TEXTMETRICA metrics{};
        if (GetTextMetricsA(context.reference, &metrics))
          names.lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
        SelectObject(context.reference, old);
        for (int g = 1; g <= n; ++g) {
          std::string name;
          for (const std::string &line : names.lines[g]) name += (name.empty() ? "" : " ") + line;
          names.lines[g].clear();
          if (name.empty() || (g - 1) % every != 0) continue;
          // The run's room, no more than the name centred on its slot keeps under the plot.
          const int slots = std::min(every, 2 * std::min(g, n - g + 1) - 1);
          const int runRoom = std::max(1, static_cast<int>(slots * slotWidth) - charWidth);
          names.lines[g] = Broken(context, name, names.font, runRoom, static_cast<int>(slots * slotWidth));
        }
      }
    }
  }
  names.mostLines = 0;
  for (const auto &lines : names.lines) names.mostLines = std::max(names.mostLines, static_cast<int>(lines.size()));
}

}  // namespace kv_onedplot
