// VERSIONINFO: VS_VERSIONINFO with its VS_FIXEDFILEINFO, StringFileInfo and VarFileInfo blocks. Every node is
// wLength, wValueLength, wType, a UTF-16 key, padding, the value, then its DWORD-aligned children.
#include "byte_writer.h"
#include "expression.h"
#include "parser.h"
#include "winport/version.h"

namespace rc {

// A node of the version tree. A BLOCK keeps the defaults, text type with no value, and only fills
// in key and children.
struct Parser::VersionNode {
  std::u16string key;
  uint16_t type = 1;         // 1 text, 0 binary
  uint16_t valueLength = 0;  // characters with the NUL for text, bytes for binary values
  std::vector<uint8_t> value;
  std::vector<VersionNode> children;
};

namespace {

// Writes a node and its subtree. The length is known only at the end, so a 0 holds its place and
// is patched. The root's header of 6 bytes and its key of 32 end at 38, padding leads to 40, and
// the 52-byte value ends at 92, where the children start.
void writeNode(ByteWriter &w, const Parser::VersionNode &node, const Location &where) {
  const size_t start = w.size();
  w.u16(0);
  w.u16(node.valueLength);
  w.u16(node.type);
  w.text(node.key);
  w.align4();
  w.bytes(node.value);
  for (const Parser::VersionNode &child : node.children) {
    // The padding before a child counts in the parent's length but not in that of the preceding
    // child.
    w.align4();
    writeNode(w, child, where);
  }
  // The length field is a WORD. This check also covers valueLength values that were cut to 16 bits
  // while parsing, since such a value takes more than 0xFFFF bytes.
  if (w.size() - start > 0xFFFF) throw CompileError(where, "version information is larger than 64 KB");
  w.patch16(start, static_cast<uint16_t>(w.size() - start));
}

}  // namespace

void Parser::versionInfo(const ResId &name, const Location &where) {
  skipMemoryOptions();
  // The 13 DWORDs of VS_FIXEDFILEINFO in file order, 52 bytes; entries without a statement stay 0,
  // as do the last two, the file date.
  uint32_t fixed[13] = {VS_FFI_SIGNATURE, VS_FFI_STRUCVERSION};
  // FILEVERSION a, b, c, d: MS = a.b, LS = c.d; missing parts are 0.
  auto version = [this](uint32_t &ms, uint32_t &ls) {
    // FILEVERSION 1, 2, 3, 4 gives ms 0x00010002 and ls 0x00030004.
    uint16_t part[4] = {word("version number"), 0, 0, 0};
    for (int i = 1; i < 4 && c_.acceptPunct(","); ++i) part[i] = word("version number");
    ms = static_cast<uint32_t>(part[0]) << 16 | part[1];
    ls = static_cast<uint32_t>(part[2]) << 16 | part[3];
  };
  // The fixed statements may come in any order, and a repeated one replaces the earlier value. The
  // first other token ends the loop and is left to blockOptions().
  for (;;) {
    if (c_.acceptKeyword("FILEVERSION"))
      version(fixed[2], fixed[3]);
    else if (c_.acceptKeyword("PRODUCTVERSION"))
      version(fixed[4], fixed[5]);
    else if (c_.acceptKeyword("FILEFLAGSMASK"))
      fixed[6] = number32();
    else if (c_.acceptKeyword("FILEFLAGS"))
      fixed[7] = number32();
    else if (c_.acceptKeyword("FILEOS"))
      fixed[8] = number32();
    else if (c_.acceptKeyword("FILETYPE"))
      fixed[9] = number32();
    else if (c_.acceptKeyword("FILESUBTYPE"))
      fixed[10] = number32();
    else
      break;
  }
  const uint16_t language = blockOptions();
  VersionNode root;
  root.key = u"VS_VERSION_INFO";
  root.type = 0;
  ByteWriter value;
  for (uint32_t v : fixed) value.u32(v);
  root.value = value.take();
  root.valueLength = static_cast<uint16_t>(root.value.size());
  root.children = versionBlock();
  ByteWriter w;
  writeNode(w, root, where);
  add(ResId::number(type::kVersion), name, language, w.take(), where);
}

// BLOCK "name" BEGIN ... END and VALUE "name", values: one text, or numbers (WORDs, DWORDs with L).
std::vector<Parser::VersionNode> Parser::versionBlock(int depth) {
  const Location opened = c_.expectBegin();
  checkNesting(depth, opened);
  std::vector<VersionNode> nodes;
  while (!c_.acceptEnd(opened)) {
    const Token statement = c_.peek();
    VersionNode node;
    if (c_.acceptKeyword("BLOCK")) {
      node.key = string("the block's name");
      node.children = versionBlock(depth + 1);
    } else if (c_.acceptKeyword("VALUE")) {
      node.key = string("the value's name");
      bool hasText = false, hasNumbers = false;
      std::u16string text;
      ByteWriter numbers;
      // Strings are joined without a separator, whether adjacent or split by commas: "a" "b" and
      // "a", "b" both give ab.
      while (c_.acceptPunct(",")) {
        if (c_.peek().kind == TokenKind::String) {
          while (c_.peek().kind == TokenKind::String) text += c_.next().wide;
          hasText = true;
        } else {
          const Value v = evaluate(c_, ExprMode::Script);
          // The suffix chooses the width: 0x409, 1200 gives two WORDs and a valueLength of 4.
          if (v.isLong)
            numbers.u32(static_cast<uint32_t>(v.value));
          else
            numbers.u16(static_cast<uint16_t>(v.value));
          hasNumbers = true;
        }
      }
      // The flags are equal in both error cases: both set for a mix, both clear for no value.
      if (hasText == hasNumbers)
        throw CompileError(statement.where, hasText ? "a VALUE holds either text or numbers" : "VALUE needs a value");
      if (hasText) {
        ByteWriter w;
        w.text(text);
        node.value = w.take();
        // Counted in characters with the NUL, so "1.0" gives 4 although it takes 8 bytes.
        node.valueLength = static_cast<uint16_t>(text.size() + 1);
      } else {
        node.type = 0;
        node.value = numbers.take();
        node.valueLength = static_cast<uint16_t>(node.value.size());
      }
    } else {
      c_.fail("expected BLOCK or VALUE before " + TokenCursor::describe(statement));
    }
    nodes.push_back(std::move(node));
  }
  return nodes;
}

}  // namespace rc
