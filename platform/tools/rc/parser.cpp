// Top-level statements, string tables, accelerator tables, raw data and file-based resources.
#include "parser.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "byte_writer.h"
#include "expression.h"
#include "image_files.h"
#include "source_file.h"
#include "winport/styles.h"

namespace rc {

namespace fs = std::filesystem;

namespace {

// Applies until the script's first LANGUAGE statement.
constexpr uint16_t kUsEnglish = 0x0409;
constexpr uint16_t kLastAccelerator = 0x80;

// These words are accepted where a statement allows them and have no effect on the resource.
constexpr std::string_view kMemoryOptions[] = {"PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE", "DISCARDABLE",
                                               "PURE",    "IMPURE",     "SHARED", "NONSHARED"};

// Standard resource statements this compiler does not build.
constexpr std::string_view kUnsupported[] = {"MENUEX",   "FONT",    "FONTDIR",   "MESSAGETABLE", "DLGINCLUDE",
                                             "PLUGPLAY", "VXD",     "ANICURSOR", "ANIICON",      "HTML",
                                             "MANIFEST", "TOOLBAR", "DLGINIT",   "TEXTINCLUDE"};

struct AcceleratorOption {
  std::string_view keyword;
  uint16_t flag;
};

// ASCII has no bit of its own, so accelerators() tracks it separately to detect a clash with
// VIRTKEY.
constexpr AcceleratorOption kAcceleratorOptions[] = {{"ASCII", 0},      {"VIRTKEY", FVIRTKEY}, {"NOINVERT", FNOINVERT},
                                                     {"SHIFT", FSHIFT}, {"CONTROL", FCONTROL}, {"ALT", FALT}};

// For error messages only: the name, or the number in decimal.
std::string describeId(const ResId &id) { return id.named ? id.name : std::to_string(id.id); }

}  // namespace

Parser::Parser(const std::vector<Token> &tokens, const Location &end, fs::path scriptDir,
               std::vector<fs::path> includeDirs)
    : c_(tokens, end), scriptDir_(std::move(scriptDir)), includeDirs_(std::move(includeDirs)), language_(kUsEnglish) {}

// String tables are written last, because several STRINGTABLE statements can fill the same block
// of 16.
void Parser::parse() {
  while (!c_.atEnd()) statement();
  emitStringTables();
}

// Handles one top-level statement. LANGUAGE and STRINGTABLE have no resource name in front, so
// they are tried first; the rest starts with a name or id followed by a type, which picks the
// parser method.
void Parser::statement() {
  if (c_.acceptKeyword("LANGUAGE")) {
    // Changes the default for the statements that follow; resources already added keep their
    // language.
    language_ = languageArguments();
    return;
  }
  if (c_.acceptKeyword("STRINGTABLE")) {
    stringTable();
    return;
  }
  const Token first = c_.peek();
  if (c_.isBegin() || c_.isEnd()) c_.fail("unexpected " + TokenCursor::describe(first));
  const ResId name = resourceName();
  const Token typeToken = c_.peek();
  if (typeToken.kind == TokenKind::Identifier) {
    const std::string keyword = upper(typeToken.text);
    // BEGIN and END are not types; they stay unread and fall through to the error at the end.
    if (keyword != "BEGIN" && keyword != "END") c_.next();
    if (keyword == "DIALOG" || keyword == "DIALOGEX") return dialog(name, keyword == "DIALOGEX", first.where);
    if (keyword == "MENU") return menu(name, first.where);
    if (keyword == "ACCELERATORS") return accelerators(name, first.where);
    if (keyword == "VERSIONINFO") return versionInfo(name, first.where);
    if (keyword == "ICON" || keyword == "CURSOR") return iconGroup(name, keyword == "CURSOR", first.where);
    if (keyword == "BITMAP") return bitmap(name, first.where);
    if (keyword == "RCDATA") return rawData(ResId::number(type::kRcData), name, first.where, keyword);
    // Must come before the fallback below, which would otherwise turn a keyword such as MENUEX
    // into a user-defined type of that name.
    if (std::find(std::begin(kUnsupported), std::end(kUnsupported), keyword) != std::end(kUnsupported))
      TokenCursor::failAt(typeToken, "resource statement " + keyword + " is not supported");
    // A word not matched so far is taken as a user-defined type. A mistyped keyword also lands
    // here, and rawData() reports it if no file name or BEGIN follows.
    if (keyword != "BEGIN" && keyword != "END") return rawData(ResId{true, 0, keyword}, name, first.where, keyword);
  } else if (startsExpression(c_)) {
    // A type given by number, as in 10 256 "data.bin" with the name first, goes through the raw
    // data path even if the number is that of a standard type.
    const uint16_t id = word("resource type");
    return rawData(ResId::number(id), name, first.where, std::to_string(id));
  }
  throw CompileError(first.where, "unknown statement '" + first.text + "'");
}

// Names are stored in upper case, so spellings that differ only in case count as the same resource
// in add(). A quoted number is a name, not an id.
ResId Parser::resourceName() {
  const Token &t = c_.peek();
  if (t.kind == TokenKind::Identifier || t.kind == TokenKind::String) {
    c_.next();
    return ResId{true, 0, upper(t.text)};
  }
  if (startsExpression(c_)) return ResId::number(word("resource id"));
  c_.fail("expected a resource name or statement before " + TokenCursor::describe(t));
}

// Only collects strings by language; emitStringTables() builds the resources later.
void Parser::stringTable() {
  const uint16_t language = blockOptions();
  const Location opened = c_.expectBegin();
  while (!c_.acceptEnd(opened)) {
    const Location where = c_.peek().where;
    const uint16_t id = word("string id");
    c_.acceptPunct(",");
    if (c_.peek().kind != TokenKind::String) c_.fail("expected a string before " + TokenCursor::describe(c_.peek()));
    std::u16string text;
    while (c_.peek().kind == TokenKind::String) text += c_.next().wide;
    auto &table = strings_[language];
    // The map lives for the whole script, so an id repeated in another STRINGTABLE of the same
    // language is caught too.
    if (table.count(id)) throw CompileError(where, "string " + std::to_string(id) + " is defined twice");
    table[id] = TableString{std::move(text), where};
  }
}

// Strings go in blocks of 16: block n + 1 holds ids 16n .. 16n + 15, each a WORD count and its UTF-16 units.
void Parser::emitStringTables() {
  for (const auto &[language, table] : strings_) {
    for (auto it = table.begin(); it != table.end();) {
      const uint16_t block = static_cast<uint16_t>(it->first >> 4);
      const Location where = it->second.where;
      ByteWriter w;
      for (unsigned k = 0; k < 16; ++k) {
        const auto found = table.find(static_cast<uint16_t>(block * 16 + k));
        if (found == table.end()) {
          // A missing id still needs its zero count, since a reader finds a string by counting
          // entries.
          w.u16(0);
          continue;
        }
        if (found->second.text.size() > 0xFFFF) throw CompileError(found->second.where, "string too long");
        w.u16(static_cast<uint16_t>(found->second.text.size()));
        for (char16_t unit : found->second.text) w.u16(unit);
      }
      // The location of the block's first string stands for the whole block in error messages.
      add(ResId::number(type::kString), ResId::number(static_cast<uint16_t>(block + 1)), language, w.take(), where);
      while (it != table.end() && (it->first >> 4) == block) ++it;
    }
  }
}

// Entries of 8 bytes: flags, key, command id, padding; the last entry's flags carry 0x80.
void Parser::accelerators(const ResId &name, const Location &where) {
  const uint16_t language = blockOptions();
  const Location opened = c_.expectBegin();
  ByteWriter w;
  // Byte offset of the latest entry's flags, so the end mark can be set once END is reached.
  size_t lastFlags = 0;
  bool any = false;
  while (!c_.acceptEnd(opened)) {
    const Token event = c_.peek();
    int64_t key = 0;
    if (event.kind == TokenKind::String)
      c_.next();
    else
      key = number();
    c_.expectPunct(",");
    const uint16_t command = word("command id");
    uint16_t flags = 0;
    bool ascii = false;
    while (c_.acceptPunct(",")) {
      const Token &option = c_.next();
      const auto found =
          std::find_if(std::begin(kAcceleratorOptions), std::end(kAcceleratorOptions), [&](const AcceleratorOption &o) {
            return option.kind == TokenKind::Identifier && upper(option.text) == o.keyword;
          });
      if (found == std::end(kAcceleratorOptions))
        TokenCursor::failAt(option, "expected an accelerator option before " + TokenCursor::describe(option));
      flags |= found->flag;
      // The flag value of ASCII is 0 and leaves no trace in flags, hence the separate variable.
      ascii = ascii || found->keyword == "ASCII";
    }
    const bool virtKey = flags & FVIRTKEY;
    if (ascii && virtKey) throw CompileError(event.where, "an accelerator cannot be both ASCII and VIRTKEY");
    // ALT is left out of the test and may be used with a character key.
    if (!virtKey && (flags & (FSHIFT | FCONTROL))) throw CompileError(event.where, "SHIFT and CONTROL need VIRTKEY");
    if (event.kind == TokenKind::String) {
      const std::string &text = event.text;
      if (text.size() == 2 && text[0] == '^') {
        const int letter = std::toupper(static_cast<unsigned char>(text[1]));
        if (virtKey || letter < 'A' || letter > 'Z')
          throw CompileError(event.where, "\"^\" takes a letter and no VIRTKEY");
        // Control characters count from 1 at A: "^C" and "^c" both give 3.
        key = letter - 'A' + 1;
      } else if (text.size() == 1) {
        // The cast keeps bytes above 0x7F positive, which std::toupper also requires.
        key = static_cast<unsigned char>(text[0]);
        // Virtual-key codes of letters equal their upper-case ASCII codes, so "a" with VIRTKEY
        // becomes 0x41.
        if (virtKey) key = std::toupper(static_cast<int>(key));
      } else {
        throw CompileError(event.where, "an accelerator key is one character or \"^\" and a letter");
      }
    }
    lastFlags = w.size();
    w.u16(flags);
    w.u16(static_cast<uint16_t>(key));
    w.u16(command);
    w.u16(0);
    any = true;
  }
  if (!any) throw CompileError(where, "accelerator table " + describeId(name) + " is empty");
  std::vector<uint8_t> data = w.take();
  // The offset points at the first byte of the flags WORD, its low half, where 0x80 fits. The
  // check above guarantees that an entry exists.
  data[lastFlags] |= kLastAccelerator;
  add(ResId::number(type::kAccelerator), name, language, std::move(data), where);
}

// RCDATA and user-defined types: a file's bytes, or an inline block of numbers and strings.
void Parser::rawData(const ResId &type, const ResId &name, const Location &where, const std::string &statement) {
  const uint16_t language = blockOptions();
  std::vector<uint8_t> data;
  if (c_.peek().kind == TokenKind::String) {
    // Saved first, because fileArgument() moves the cursor past the name.
    const Location at = c_.peek().where;
    data = readFile(fileArgument(), at);
  } else if (c_.isBegin()) {
    data = inlineData();
  } else if (type.named) {
    // A named type with neither a file nor a block is most likely a misspelled statement, so the
    // message points at the statement and not at the next token.
    throw CompileError(where, "unknown statement '" + statement + "'");
  } else {
    c_.fail("expected a file name or BEGIN before " + TokenCursor::describe(c_.peek()));
  }
  add(type, name, language, std::move(data), where);
}

// Numbers are WORDs (DWORDs with an L suffix); strings are their bytes (UTF-16 for L"..."), without a NUL.
std::vector<uint8_t> Parser::inlineData() {
  const Location opened = c_.expectBegin();
  ByteWriter w;
  while (!c_.acceptEnd(opened)) {
    if (c_.peek().kind == TokenKind::String) {
      const Token &t = c_.next();
      if (t.wideString) {
        for (char16_t unit : t.wide) w.u16(unit);
      } else {
        for (char ch : t.text) w.u8(static_cast<uint8_t>(ch));
      }
    } else {
      const Value v = evaluate(c_, ExprMode::Script);
      if (v.isLong)
        w.u32(static_cast<uint32_t>(v.value));
      else
        w.u16(static_cast<uint16_t>(v.value));
    }
    c_.acceptPunct(",");
  }
  return w.take();
}

void Parser::bitmap(const ResId &name, const Location &where) {
  const uint16_t language = blockOptions();
  const Location at = c_.peek().where;
  const fs::path path = fileArgument();
  try {
    // A std::invalid_argument raised here has no script location, so the handler adds the file's
    // path and the place where the script names it.
    add(ResId::number(type::kBitmap), name, language, bitmapResource(readFile(path, at)), where);
  } catch (const std::invalid_argument &e) { throw CompileError(at, "'" + path.string() + "': " + e.what()); }
}

// One RT_ICON (RT_CURSOR) per image, numbered on from 1 across the script, and the RT_GROUP_ICON
// (RT_GROUP_CURSOR) directory that names them. Cursor images start with their hot spot; their directory entries
// hold WORD sizes with the height doubled (image and mask).
void Parser::iconGroup(const ResId &name, bool cursor, const Location &where) {
  const uint16_t language = blockOptions();
  const Location at = c_.peek().where;
  const fs::path path = fileArgument();
  std::vector<IconImage> images;
  try {
    images = readIconFile(readFile(path, at), cursor);
  } catch (const std::invalid_argument &e) { throw CompileError(at, "'" + path.string() + "': " + e.what()); }
  ByteWriter group;
  group.u16(0);
  group.u16(cursor ? 2 : 1);
  group.u16(static_cast<uint16_t>(images.size()));
  for (IconImage &image : images) {
    // The counters run on between groups: icon files with 3 and 2 images get ids 1 to 3 and 4 to
    // 5. Cursors have their own counter.
    const uint16_t id = cursor ? nextCursorId_++ : nextIconId_++;
    // Includes the 4 bytes of hot spot that are written before a cursor's image, so the size
    // matches the stored resource.
    const uint32_t size = static_cast<uint32_t>(image.data.size()) + (cursor ? 4 : 0);
    if (cursor) {
      // A size byte of 0 means 256. The WORD fields of a cursor can hold the real number, so 0 by
      // 0 becomes 256 by 512, while an icon entry keeps the byte 0.
      group.u16(image.width ? image.width : 256);
      group.u16(static_cast<uint16_t>((image.height ? image.height : 256) * 2));
    } else {
      group.u8(image.width);
      group.u8(image.height);
      group.u8(image.colors);
      group.u8(0);
    }
    group.u16(image.planes);
    group.u16(image.bitCount);
    group.u32(size);
    group.u16(id);
    ByteWriter data;
    if (cursor) {
      data.u16(image.hotX);
      data.u16(image.hotY);
    }
    data.bytes(image.data);
    add(ResId::number(cursor ? type::kCursor : type::kIcon), ResId::number(id), language, data.take(), where);
  }
  add(ResId::number(cursor ? type::kGroupCursor : type::kGroupIcon), name, language, group.take(), where);
}

void Parser::skipMemoryOptions() {
  while (c_.peek().kind == TokenKind::Identifier && std::find(std::begin(kMemoryOptions), std::end(kMemoryOptions),
                                                              upper(c_.peek().text)) != std::end(kMemoryOptions))
    c_.next();
}

// Reads the options between a statement's keyword and its file name or BEGIN. A LANGUAGE here
// applies to this resource only: language_ is left alone and the result is returned. If there are
// several, the last one counts.
uint16_t Parser::blockOptions() {
  skipMemoryOptions();
  uint16_t language = language_;
  for (;;) {
    if (c_.acceptKeyword("LANGUAGE"))
      language = languageArguments();
    else if (c_.acceptKeyword("CHARACTERISTICS") || c_.acceptKeyword("VERSION"))
      number();
    else
      return language;
  }
}

// Packs the language id: the primary language in the low 10 bits, the sublanguage in the upper 6.
// LANGUAGE 9, 1 gives 1 << 10 | 9 = 0x0409.
uint16_t Parser::languageArguments() {
  const int64_t primary = number();
  c_.expectPunct(",");
  const int64_t sub = number();
  return static_cast<uint16_t>(((sub & 0x3F) << 10) | (primary & 0x3FF));
}

int64_t Parser::number() { return evaluate(c_, ExprMode::Script).value; }

// Keeps the low 32 bits, so -1 becomes 0xFFFFFFFF.
uint32_t Parser::number32() { return static_cast<uint32_t>(number()); }

// Accepts the signed and the unsigned 16-bit range together: -1 and 65535 both give 0xFFFF, while
// 65536 is an error that names the value and what it was for.
uint16_t Parser::word(const char *what) {
  const Token at = c_.peek();
  const int64_t v = number();
  if (v < -0x8000 || v > 0xFFFF)
    TokenCursor::failAt(at, std::string(what) + " " + std::to_string(v) + " does not fit in 16 bits");
  return static_cast<uint16_t>(v);
}

// Undoes the unsigned wrap of word(): -5 passes through as 0xFFFB and comes back as -5.
int16_t Parser::coordinate() { return static_cast<int16_t>(word("coordinate")); }

// Takes a single string token; adjacent strings are not joined here, unlike in string tables.
std::u16string Parser::string(const char *what) {
  if (c_.peek().kind != TokenKind::String)
    c_.fail(std::string("expected ") + what + " in quotes before " + TokenCursor::describe(c_.peek()));
  return c_.next().wide;
}

// A file name in quotes ("\" and "\\" separate folders too), searched beside the statement's file, then in the
// script's folder, then in the include folders.
fs::path Parser::fileArgument() {
  const Token &t = c_.peek();
  if (t.kind != TokenKind::String) c_.fail("expected a file name in quotes before " + TokenCursor::describe(t));
  c_.next();
  std::string name;
  // Works on the raw spelling, so the backslashes of a path are not read as escapes. Both
  // "res\a.ico" and "res\\a.ico" become res/a.ico.
  for (size_t i = 0; i < t.raw.size(); ++i) {
    if (t.raw[i] == '\\') {
      name += '/';
      if (i + 1 < t.raw.size() && t.raw[i + 1] == '\\') ++i;
    } else {
      name += t.raw[i];
    }
  }
  std::vector<fs::path> dirs;
  // Differs from the script's folder when the statement stands in an included file, which may
  // refer to files beside itself.
  if (t.where.file) dirs.push_back(fs::path(*t.where.file).parent_path());
  dirs.push_back(scriptDir_);
  dirs.insert(dirs.end(), includeDirs_.begin(), includeDirs_.end());
  // An absolute name does not depend on a folder; a single empty entry makes the loop try it once,
  // unchanged.
  if (fs::path(name).is_absolute()) dirs.assign(1, fs::path());
  for (const fs::path &dir : dirs) {
    const fs::path candidate = dir / name;
    if (fs::is_regular_file(candidate)) {
      // The first match wins and is recorded as a file this script used.
      files_.push_back(candidate);
      return candidate;
    }
  }
  throw CompileError(t.where, "cannot find file '" + name + "'");
}

// Called on entering a block, before its content is read, so deeply nested input ends in an error
// and not in exhausted stack space.
void Parser::checkNesting(int depth, const Location &opened) {
  if (depth > kMaxBlockNesting)
    throw CompileError(opened, "blocks nested more than " + std::to_string(kMaxBlockNesting) + " levels deep");
}

// Passes the size limit for data files on to the reader; where is the place in the script for its
// errors.
std::vector<uint8_t> Parser::readFile(const fs::path &path, const Location &where) {
  const std::string bytes = readSourceFile(path, where, kMaxDataFileBytes);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The methods above store their resources through here, which keeps type, name and language unique
// together. The same name in another language is a separate resource. The error also gives the
// place of the earlier definition.
void Parser::add(const ResId &type, const ResId &name, uint16_t language, std::vector<uint8_t> data,
                 const Location &where) {
  for (const Resource &r : resources_)
    if (r.type == type && r.name == name && r.language == language)
      throw CompileError(where, "resource " + describeId(name) + " of type " + describeId(type) +
                                    " is already defined at " + r.where.text());
  resources_.push_back(Resource{type, name, language, std::move(data), where});
}

}  // namespace rc
