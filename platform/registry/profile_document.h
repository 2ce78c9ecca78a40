// The text of one profile (INI) file as lines, with the lookups and edits of the profile calls. Edits touch only the
// lines they concern: comments, blank lines, unknown lines and other keys stay where they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wp::profile {

// Removes blanks (space, tab, CR, VT, FF) from both ends.
std::string_view trimBlanks(std::string_view text);

class Document {
 public:
  Document() = default;
  // Lines may end with CR LF or LF.
  explicit Document(std::string_view text);

  // The file's text, every line ended with CR LF.
  std::string text() const;

  // Names as written, first occurrence only, in file order. Names compare without regard to case, and sections of
  // one name read as one section.
  std::vector<std::string> sectionNames() const;
  std::vector<std::string> keyNames(std::string_view section) const;
  // The section's lines that are not blank or comments, as "key=value" (or the bare key).
  std::vector<std::string> entries(std::string_view section) const;
  // The key's value with the blanks around it removed, quotes kept; nothing when the key is missing.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;

  // The edits return true when the text changed.
  // Replaces the key's value where the key stands, else adds the key after the last line of its section, else
  // adds the section at the end of the file.
  bool setValue(std::string_view section, std::string_view key, std::string_view value);
  bool deleteKey(std::string_view section, std::string_view key);
  bool deleteSection(std::string_view section);
  // Makes the given lines the whole body of the section, in the place of the first section of that name.
  bool replaceSection(std::string_view section, const std::vector<std::string> &body);

 private:
  enum class Kind { Blank, Comment, Section, Entry };
  struct Line {
    Kind kind = Kind::Blank;
    std::string text;    // as in the file
    std::string name;    // section or key name, trimmed
    std::string folded;  // name in upper case
    std::string value;   // Entry: trimmed value
    bool hasEquals = false;
  };
  struct Range {
    size_t header, end;  // the header line and one past the section's last line
  };

  static Line parseLine(std::string text);
  std::vector<Range> sections(std::string_view section) const;
  size_t sectionEnd(size_t header) const;
  void appendSection(std::string_view section, const std::vector<std::string> &body);

  std::vector<Line> lines_;
};

}  // namespace wp::profile
