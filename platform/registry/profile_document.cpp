/*
 * Splits INI text into lines, classifies each one once, and answers lookups and edits from that
 * list. A line keeps its own text for writing back beside the trimmed name and value that lookups
 * use, so parseLine sets them together. Calls that take a section first ask sections() for the
 * index ranges of the matching headers. Those ranges go stale once lines_ grows or shrinks, so
 * edits that remove several pieces go from the back of the file to the front.
 */
#include "registry/profile_document.h"

#include "registry/name_case.h"

namespace wp::profile {

// Returns a view into text, so the caller's buffer must outlive it. Text of blanks alone gives an
// empty view; for " ab " the result has 2 - 1 + 1 = 2 characters.
std::string_view trimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\v\f";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

namespace {

// Adds the name unless a name of the same upper-case form came before.
void addFirstName(const std::string &name, const std::string &folded, std::vector<std::string> &names,
                  std::vector<std::string> &seen) {
  for (const std::string &s : seen)
    if (s == folded) return;
  seen.push_back(folded);
  names.push_back(name);
}

}  // namespace

Document::Document(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a newline still counts, while a newline at the very end opens no extra
    // line: "a\n" gives one line and "a\n\n" two.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.push_back(parseLine(std::string(line)));
    start = end + 1;
  }
}

Document::Line Document::parseLine(std::string text) {
  Line line;
  const std::string_view t = trimBlanks(text);
  if (t.empty()) {
    line.kind = Kind::Blank;
  } else if (t.front() == ';') {
    line.kind = Kind::Comment;
  } else if (t.front() == '[') {
    line.kind = Kind::Section;
    // In "[ab] x" the bracket is at 3, so 3 - 1 = 2 characters form the name and the rest is
    // ignored. Without a closing bracket the name runs to the line's end.
    const size_t close = t.find(']', 1);
    line.name = trimBlanks(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
  } else {
    line.kind = Kind::Entry;
    // The first "=" splits the line, so "a=b=c" has the value "b=c". A line without one becomes a
    // bare key, since substr with npos takes it whole.
    const size_t eq = t.find('=');
    line.hasEquals = eq != std::string_view::npos;
    line.name = trimBlanks(t.substr(0, eq));
    if (line.hasEquals) line.value = trimBlanks(t.substr(eq + 1));
  }
  line.folded = foldCase(line.name);
  // The move comes last because t is a view into text, and name and value are cut from it.
  line.text = std::move(text);
  return line;
}

std::string Document::text() const {
  std::string out;
  for (const Line &line : lines_) {
    out += line.text;
    out += "\r\n";
  }
  return out;
}

// The last section ends at lines_.size(). Blank lines and comments ahead of the next header count
// as part of this section.
size_t Document::sectionEnd(size_t header) const {
  size_t end = header + 1;
  while (end < lines_.size() && lines_[end].kind != Kind::Section) ++end;
  return end;
}

std::vector<Document::Range> Document::sections(std::string_view section) const {
  const std::string folded = foldCase(trimBlanks(section));
  std::vector<Range> found;
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == Kind::Section && lines_[i].folded == folded) found.push_back({i, sectionEnd(i)});
  return found;
}

std::vector<std::string> Document::sectionNames() const {
  std::vector<std::string> names, seen;
  for (const Line &line : lines_) {
    if (line.kind == Kind::Section) addFirstName(line.name, line.folded, names, seen);
  }
  return names;
}

std::vector<std::string> Document::keyNames(std::string_view section) const {
  std::vector<std::string> names, seen;
  for (const Range &r : sections(section)) {
    for (size_t i = r.header + 1; i < r.end; ++i) {
      const Line &line = lines_[i];
      if (line.kind == Kind::Entry) addFirstName(line.name, line.folded, names, seen);
    }
  }
  return names;
}

std::vector<std::string> Document::entries(std::string_view section) const {
  std::vector<std::string> out;
  for (const Range &r : sections(section))
    for (size_t i = r.header + 1; i < r.end; ++i)
      if (lines_[i].kind == Kind::Entry)
        out.push_back(lines_[i].hasEquals ? lines_[i].name + "=" + lines_[i].value : lines_[i].name);
  return out;
}

// The first match in file order wins, also across repeated sections. A bare key gives an empty
// string, which differs from the nullopt of a missing key.
std::optional<std::string> Document::value(std::string_view section, std::string_view key) const {
  const std::string folded = foldCase(trimBlanks(key));
  for (const Range &r : sections(section))
    for (size_t i = r.header + 1; i < r.end; ++i)
      if (lines_[i].kind == Kind::Entry && lines_[i].folded == folded) return lines_[i].value;
  return std::nullopt;
}

bool Document::setValue(std::string_view section, std::string_view key, std::string_view value) {
  const std::string folded = foldCase(trimBlanks(key));
  const std::vector<Range> found = sections(section);
  for (const Range &r : found) {
    for (size_t i = r.header + 1; i < r.end; ++i) {
      if (lines_[i].kind != Kind::Entry || lines_[i].folded != folded) continue;
      // The key keeps its spelling in the file: setting COLOR to 2 over "Color=1" gives "Color=2".
      // The whole line is compared, so "Color = 2" is still rewritten and reported as a change.
      std::string text = lines_[i].name + "=" + std::string(value);
      if (lines_[i].text == text) return false;
      lines_[i] = parseLine(std::move(text));
      return true;
    }
  }
  std::string text = std::string(key) + "=" + std::string(value);
  if (found.empty()) {
    appendSection(section, {std::move(text)});
    return true;
  }
  // After the section's last line that is not blank, so the blank lines that close the section stay after it.
  size_t at = found.front().header + 1;
  for (size_t i = at; i < found.front().end; ++i)
    if (lines_[i].kind != Kind::Blank) at = i + 1;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), parseLine(std::move(text)));
  return true;
}

bool Document::deleteKey(std::string_view section, std::string_view key) {
  const std::string folded = foldCase(trimBlanks(key));
  const std::vector<Range> found = sections(section);
  bool changed = false;
  // Removes every match, because value() returns the first one and a leftover duplicate would take
  // over. Going backwards keeps the indexes still to be visited valid after each erase.
  for (auto r = found.rbegin(); r != found.rend(); ++r) {
    for (size_t i = r->end; i-- > r->header + 1;) {
      if (lines_[i].kind != Kind::Entry || lines_[i].folded != folded) continue;
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
    }
  }
  return changed;
}

bool Document::deleteSection(std::string_view section) {
  const std::vector<Range> found = sections(section);
  if (found.empty()) return false;
  // Read before the erase, which changes lines_.size(). Blank lines left at the end of the file
  // are dropped only when the file's last section goes.
  const bool wasLast = found.back().end == lines_.size();
  for (auto r = found.rbegin(); r != found.rend(); ++r)
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(r->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(r->end));
  while (wasLast && !lines_.empty() && lines_.back().kind == Kind::Blank) lines_.pop_back();
  return true;
}

bool Document::replaceSection(std::string_view section, const std::vector<std::string> &body) {
  const std::vector<Range> found = sections(section);
  if (found.empty()) {
    appendSection(section, body);
    return true;
  }
  const std::string before = text();
  // Drops the repeats from last to second; they lie behind the first section, so its range stays
  // valid.
  for (size_t k = found.size(); k-- > 1;)
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(found[k].header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(found[k].end));
  // The old body runs to the section's last line that is not blank; the closing blank lines stay.
  const size_t first = found.front().header + 1;
  size_t last = first;
  for (size_t i = first; i < found.front().end; ++i)
    if (lines_[i].kind != Kind::Blank) last = i + 1;
  std::vector<Line> replacement;
  for (const std::string &text : body) replacement.push_back(parseLine(text));
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(first), lines_.begin() + static_cast<std::ptrdiff_t>(last));
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(first), replacement.begin(), replacement.end());
  // Comparing the whole text reports dropped repeats as well as new body lines, and no change when
  // the body was already the same.
  return text() != before;
}

void Document::appendSection(std::string_view section, const std::vector<std::string> &body) {
  if (!lines_.empty() && lines_.back().kind != Kind::Blank) lines_.push_back(parseLine(std::string()));
  lines_.push_back(parseLine("[" + std::string(section) + "]"));
  for (const std::string &text : body) lines_.push_back(parseLine(text));
}

}  // namespace wp::profile
