// String tables, menus, accelerators, version information and file-based resources in their binary forms.
#include "rc_test_support.h"

namespace {

using RcStatements = RcTest;

// The 16 counted strings of a string table block.
std::vector<std::u16string> stringBlock(const std::vector<uint8_t> &bytes) {
  ByteReader r(bytes);
  std::vector<std::u16string> strings;
  for (int i = 0; i < 16; ++i) {
    // Each string is a length word followed by that many UTF-16 units, with no terminator. An
    // unused slot is just a zero length, so a block always holds 16 entries.
    std::u16string s(r.u16(), u'\0');
    for (char16_t &c : s) c = r.u16();
    strings.push_back(s);
  }
  EXPECT_TRUE(r.atEnd());
  return strings;
}

TEST_F(RcStatements, StringTablesGoInBlocksOfSixteen) {
  ASSERT_TRUE(
      compile("STRINGTABLE\nBEGIN\n  1 \"one\"\n  15, \"fifteen\"\n  16 \"sixteen\"\n  4103 \"far\"\n"
              "  65535 \"last\" \"!\"\nEND\n"
              "STRINGTABLE DISCARDABLE { 2 \"two\" }\n"));
  // String id n goes in block n / 16 + 1 at slot n % 16. Ids 1, 2 and 15 share block 1, 16 opens
  // block 2, 4103 lands in block 257 slot 7, and 65535 in block 4096 slot 15: four blocks of type
  // 6 (RT_STRING).
  size_t blocks = 0;
  for (const auto &item : items()) blocks += item.type.id == 6;
  EXPECT_EQ(blocks, 4u);
  const std::vector<std::u16string> first = stringBlock(resource(6, 1));
  EXPECT_EQ(first[0], u"");
  EXPECT_EQ(first[1], u"one");
  // This string comes from the second STRINGTABLE, so separate tables must merge into one block
  // before it is written.
  EXPECT_EQ(first[2], u"two");
  EXPECT_EQ(first[3], u"");
  EXPECT_EQ(first[15], u"fifteen");
  EXPECT_EQ(stringBlock(resource(6, 2))[0], u"sixteen");
  EXPECT_EQ(stringBlock(resource(6, 257))[7], u"far");
  // Adjacent literals are joined into one string.
  EXPECT_EQ(stringBlock(resource(6, 4096))[15], u"last!");
}

TEST_F(RcStatements, MenuWithPopupsAndOptions) {
  ASSERT_TRUE(
      compile("Main MENU\n"
              "BEGIN\n"
              "  POPUP \"&File\"\n"
              "  BEGIN\n"
              "    MENUITEM \"&Open...\\tCtrl+O\", 100\n"
              "    MENUITEM SEPARATOR\n"
              "    MENUITEM \"E&xit\", 101, GRAYED CHECKED\n"
              "    POPUP \"Recent\", INACTIVE\n"
              "    { MENUITEM \"none\", 102, MENUBREAK }\n"
              "  END\n"
              "  MENUITEM \"&Help\", 200, HELP, MENUBARBREAK\n"
              "END\n"));
  ByteReader r(resource(4, "MAIN"));
  EXPECT_EQ(r.u32(), 0u);  // version and header size
  const struct {
    // The flags add up from 0x10 for a popup, 0x80 for the last entry of its level, and the
    // options. Recent is 0x10 + 0x80 + 0x02 (INACTIVE) = 0x92; Help is 0x4000 (HELP) + 0x80 + 0x20
    // (MENUBARBREAK) = 0x40A0. Entries are stored depth first, each popup directly followed by its
    // children.
    uint16_t flags;
    int id;  // -1: a popup, which has none
    const char16_t *text;
  } expected[] = {
      {0x10, -1, u"&File"}, {0, 100, u"&Open...\tCtrl+O"}, {0, 0, u""}, {0x09, 101, u"E&xit"}, {0x92, -1, u"Recent"},
      {0xC0, 102, u"none"}, {0x40A0, 200, u"&Help"},
  };
  for (const auto &e : expected) {
    EXPECT_EQ(r.u16(), e.flags) << "at " << r.offset();
    // A popup stores no id word. Reading one here would take the first character of its text and
    // put every later read out of step.
    if (e.id >= 0) { EXPECT_EQ(r.u16(), e.id); }
    EXPECT_EQ(r.text(), e.text);
  }
  EXPECT_TRUE(r.atEnd());
}

TEST_F(RcStatements, AcceleratorTable) {
  ASSERT_TRUE(
      compile("KEYS ACCELERATORS\n"
              "BEGIN\n"
              "  \"^C\", 10\n"
              "  \"a\", 11\n"
              "  \"a\", 12, VIRTKEY, CONTROL, SHIFT\n"
              "  0x70, 13, VIRTKEY, ALT, NOINVERT\n"
              "  65, 14, ASCII, ALT\n"
              "END\n"));
  const std::vector<uint8_t> table = resource(9, "KEYS");
  // Eight bytes per entry: flags, key, command and a padding word.
  ASSERT_EQ(table.size(), 5u * 8);
  ByteReader r(table);
  // Flag bits are VIRTKEY 1, NOINVERT 2, SHIFT 4, CONTROL 8, ALT 0x10 and 0x80 on the last entry.
  // Command 12 gives 1 + 4 + 8 = 0x0D, command 14 gives 0x10 + 0x80 = 0x90. The caret form "^C"
  // becomes control code 3, and a letter used with VIRTKEY is raised to upper case.
  const uint16_t expected[][3] = {{0, 3, 10}, {0, 'a', 11}, {0x0D, 'A', 12}, {0x13, 0x70, 13}, {0x90, 65, 14}};
  for (const auto &e : expected) {
    EXPECT_EQ(r.u16(), e[0]) << "flags of command " << e[2];
    EXPECT_EQ(r.u16(), e[1]) << "key of command " << e[2];
    EXPECT_EQ(r.u16(), e[2]);
    EXPECT_EQ(r.u16(), 0);
  }
}

// One node of a VS_VERSIONINFO tree, children read recursively.
struct VersionNode {
  // The offset counts from the start of the resource. The length is in bytes and covers header,
  // key, value and children, but not the padding after the node.
  size_t offset, length;
  // Type 1 marks a text value, whose length counts UTF-16 characters; with type 0 it counts bytes.
  uint16_t valueLength, type;
  std::u16string key;
  std::vector<uint8_t> value;
  std::vector<VersionNode> children;
};

VersionNode readVersionNode(const std::vector<uint8_t> &bytes, size_t offset) {
  ByteReader r(bytes);
  r.seek(offset);
  // The three header words are read inside a braced initializer because braces fix the order of
  // evaluation from left to right. In a call with parentheses the order of the reads would not be
  // guaranteed.
  VersionNode n{offset, r.u16(), r.u16(), r.u16(), {}, {}, {}};
  n.key = r.text();
  // The value starts at the next multiple of four after the key and its NUL.
  r.align4();
  const size_t valueBytes = n.type == 1 ? n.valueLength * 2u : n.valueLength;
  n.value.assign(bytes.begin() + static_cast<std::ptrdiff_t>(r.offset()),
                 bytes.begin() + static_cast<std::ptrdiff_t>(r.offset() + valueBytes));
  // Rounds up to a multiple of four, where the first child starts: an end at 90 gives 92. An end
  // already on the boundary stays put.
  size_t child = (r.offset() + valueBytes + 3) & ~size_t{3};
  while (child < offset + n.length) {
    EXPECT_EQ(child % 4, 0u);
    n.children.push_back(readVersionNode(bytes, child));
    child = (child + n.children.back().length + 3) & ~size_t{3};
  }
  // Both sides are rounded because a node's length leaves out its trailing padding. A child
  // running past its parent would leave the two unequal.
  EXPECT_EQ(child, (offset + n.length + 3) & ~size_t{3}) << "children fill their parent";
  return n;
}

TEST_F(RcStatements, VersionInformation) {
  ASSERT_TRUE(
      compile("1 VERSIONINFO\n"
              "FILEVERSION 1,2,3,4\n"
              "PRODUCTVERSION 5,6\n"
              "FILEFLAGSMASK 0x3fL\n"
              "FILEFLAGS 0x2L\n"
              "FILEOS 0x40004L\n"
              "FILETYPE 0x2L\n"
              "FILESUBTYPE 0\n"
              "BEGIN\n"
              "  BLOCK \"StringFileInfo\"\n"
              "  BEGIN\n"
              "    BLOCK \"040904b0\"\n"
              "    BEGIN\n"
              "      VALUE \"FileVersion\", \"1.2\"\n"
              "      VALUE \"Odd\", \"abcd\"\n"
              "    END\n"
              "  END\n"
              "  BLOCK \"VarFileInfo\"\n"
              "  BEGIN\n"
              "    VALUE \"Translation\", 0x409, 1200\n"
              "  END\n"
              "END\n"));
  const std::vector<uint8_t> bytes = resource(16, 1);
  const VersionNode root = readVersionNode(bytes, 0);
  EXPECT_EQ(root.length, bytes.size());
  EXPECT_EQ(root.key, u"VS_VERSION_INFO");
  EXPECT_EQ(root.type, 0);
  // The loop below reads 13 DWORDs, 52 bytes, so a different length must stop the test here.
  ASSERT_EQ(root.valueLength, 52);
  ByteReader fixed(root.value);
  // The signature and structure version come first, then each version as two DWORDs, with the
  // earlier number in the high half: 1,2,3,4 gives 0x00010002 and 0x00030004. PRODUCTVERSION names
  // only two numbers, so its second DWORD is 0. The file date at the end is 0 as well.
  for (uint32_t expected :
       {0xFEEF04BDu, 0x00010000u, 0x00010002u, 0x00030004u, 0x00050006u, 0u, 0x3Fu, 2u, 0x40004u, 2u, 0u, 0u, 0u})
    EXPECT_EQ(fixed.u32(), expected);

  ASSERT_EQ(root.children.size(), 2u);
  const VersionNode &strings = root.children[0];
  EXPECT_EQ(strings.key, u"StringFileInfo");
  EXPECT_EQ(strings.valueLength, 0);
  ASSERT_EQ(strings.children.size(), 1u);
  const VersionNode &table = strings.children[0];
  EXPECT_EQ(table.key, u"040904b0");
  ASSERT_EQ(table.children.size(), 2u);
  const VersionNode &fileVersion = table.children[0];
  EXPECT_EQ(fileVersion.key, u"FileVersion");
  EXPECT_EQ(fileVersion.type, 1);
  EXPECT_EQ(fileVersion.valueLength, 4) << "characters with the NUL";
  EXPECT_EQ(ByteReader(fileVersion.value).text(), u"1.2");
  // This node takes 6 header bytes, 8 for the key, 2 of padding and 10 for the text with its NUL.
  // Its 26 bytes end off a four-byte boundary, which puts the rounding in readVersionNode to use.
  EXPECT_EQ(ByteReader(table.children[1].value).text(), u"abcd");

  const VersionNode &vars = root.children[1];
  EXPECT_EQ(vars.key, u"VarFileInfo");
  ASSERT_EQ(vars.children.size(), 1u);
  const VersionNode &translation = vars.children[0];
  EXPECT_EQ(translation.key, u"Translation");
  EXPECT_EQ(translation.type, 0);
  EXPECT_EQ(translation.valueLength, 4) << "bytes";
  // Numbers are stored as little-endian words, not text: 0x409 gives 09 04, and 1200, which is
  // 0x04B0, gives B0 04.
  EXPECT_EQ(translation.value, (std::vector<uint8_t>{0x09, 0x04, 0xB0, 0x04}));
}

// Building the string from a list of characters keeps zero bytes, which a C string would end at.
std::string le16(uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string le32(uint32_t v) { return le16(static_cast<uint16_t>(v)) + le16(static_cast<uint16_t>(v >> 16)); }

// A BITMAPINFOHEADER with the given planes and bit count, and some pixel bytes.
std::string dib(uint16_t planes, uint16_t bits) {
  // The fields come to 16 bytes and the 24 zeros complete the 40-byte header that its first field
  // announces. Six bytes of pixels follow, so the whole is 46 bytes long.
  return le32(40) + le32(16) + le32(32) + le16(planes) + le16(bits) + std::string(24, '\0') + "pixels";
}

TEST_F(RcStatements, ResourcesFromFiles) {
  const std::string bitmap = "BM" + le32(70) + le32(0) + le32(54) + dib(1, 24);
  // The length is given because the text holds NUL bytes; without it the string would end at the
  // first one. The same goes for the raw data below.
  const std::string wave("RIFF\x10\0\0\0WAVEfmt data", 20);
  const std::string raw = std::string("raw\0bytes", 9);
  ASSERT_EQ(mkdir(at("res").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(at("extra").c_str(), 0700), 0);
  writeFile(at("res/pic.bmp"), bitmap);
  writeFile(at("sound.wav"), wave);
  writeFile(at("res/data.bin"), raw);
  writeFile(at("extra/more.bin"), "more");
  rc::CompileOptions options;
  options.includeDirs = {at("extra")};
  // One data file is named in two ways: with an escaped backslash, and with a single one before
  // the d, which must not be taken as an escape. Both must find res/data.bin. The file more.bin
  // exists only in the include folder, and 300 is a numeric type of the script's own.
  ASSERT_TRUE(
      compile("Pic BITMAP \"res/pic.bmp\"\n"
              "EasterEgg WAVE DISCARDABLE \"sound.wav\"\n"
              "7 RCDATA \"res\\\\data.bin\"\n"
              "8 RCDATA \"more.bin\"\n"
              "9 300 \"res\\data.bin\"\n",
              options));
  // A bitmap resource starts at the DIB header, so the 14 bytes of the file header are dropped.
  EXPECT_EQ(resource(2, "PIC"), std::vector<uint8_t>(bitmap.begin() + 14, bitmap.end())) << "no file header";
  EXPECT_EQ(resource("WAVE", "EASTEREGG"), std::vector<uint8_t>(wave.begin(), wave.end()));
  EXPECT_EQ(resource(10, 7), std::vector<uint8_t>(raw.begin(), raw.end()));
  EXPECT_EQ(resource(10, 8), std::vector<uint8_t>({'m', 'o', 'r', 'e'})) << "found in an include folder";
  EXPECT_EQ(resource(300, 9), std::vector<uint8_t>(raw.begin(), raw.end()));
}

TEST_F(RcStatements, IconsAndCursorsSplitIntoImagesAndGroups) {
  const std::string png = "\x89PNG\r\n\x1a\n-image-";
  const std::string bmp = dib(1, 8);
  // Two icon images: the second leaves planes and bit count to its DIB header.
  std::string ico = le16(0) + le16(1) + le16(2);
  // Image offsets count from the start of the file: a 6-byte header plus two 16-byte entries puts
  // the first image at 38, and the second follows the PNG data.
  ico += std::string("\x10\x10\x00\x00", 4) + le16(1) + le16(32) + le32(static_cast<uint32_t>(png.size())) + le32(38);
  ico += std::string("\x20\x20\x00\x00", 4) + le16(0) + le16(0) + le32(static_cast<uint32_t>(bmp.size())) +
         le32(static_cast<uint32_t>(38 + png.size()));
  ico += png + bmp;
  std::string cur = le16(0) + le16(2) + le16(1);
  // In a cursor file the two words after the size bytes hold the hot spot, here 5 and 7, where an
  // icon has planes and bit count. With a single entry the image starts at 6 + 16 = 22.
  cur += std::string("\x20\x20\x00\x00", 4) + le16(5) + le16(7) + le32(static_cast<uint32_t>(bmp.size())) + le32(22);
  cur += bmp;
  writeFile(at("app.ico"), ico);
  writeFile(at("arrow.cur"), cur);
  ASSERT_TRUE(compile("App ICON \"app.ico\"\nArrow CURSOR \"arrow.cur\"\n"));

  // Images become separate resources numbered from 1 in file order. The group, stored under the
  // script's name, refers to them by those numbers.
  EXPECT_EQ(resource(3, 1), std::vector<uint8_t>(png.begin(), png.end()));
  EXPECT_EQ(resource(3, 2), std::vector<uint8_t>(bmp.begin(), bmp.end()));
  ByteReader group(resource(14, "APP"));
  EXPECT_EQ(group.u16(), 0);
  EXPECT_EQ(group.u16(), 1);
  EXPECT_EQ(group.u16(), 2);
  const uint32_t sizes[] = {static_cast<uint32_t>(png.size()), static_cast<uint32_t>(bmp.size())};
  // The second icon's entry has 0 for its bit count, so the expected 8 can come only from its DIB
  // header. Its planes value of 1 is filled in the same way.
  const uint16_t dims[] = {16, 32}, bits[] = {32, 8};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(group.u8(), dims[i]);
    EXPECT_EQ(group.u8(), dims[i]);
    EXPECT_EQ(group.u16(), 0);  // colours, reserved
    EXPECT_EQ(group.u16(), 1);
    EXPECT_EQ(group.u16(), bits[i]);
    EXPECT_EQ(group.u32(), sizes[i]);
    // A group entry ends in a two-byte id where the file has a four-byte offset.
    EXPECT_EQ(group.u16(), i + 1) << "the RT_ICON id";
  }
  EXPECT_TRUE(group.atEnd());

  std::vector<uint8_t> cursorImage = {5, 0, 7, 0};  // hot spot first
  cursorImage.insert(cursorImage.end(), bmp.begin(), bmp.end());
  EXPECT_EQ(resource(1, 1), cursorImage);
  ByteReader cursors(resource(12, "ARROW"));
  // After the three header words (reserved, type 2 for cursors, one image) come width and height
  // as whole words, unlike the bytes of an icon entry. The height is twice the 32 in the file's
  // entry. Planes 1 and bit count 8 are those of the DIB header, since the file's entry holds the
  // hot spot there.
  for (uint32_t expected : {0u, 2u, 1u, 32u, 64u, 1u, 8u}) EXPECT_EQ(cursors.u16(), expected);
  // The size includes the four hot spot bytes put before the image.
  EXPECT_EQ(cursors.u32(), bmp.size() + 4);
  EXPECT_EQ(cursors.u16(), 1);
  EXPECT_TRUE(cursors.atEnd());
}

TEST_F(RcStatements, NamesAndLanguages) {
  ASSERT_TRUE(
      compile("lowercase RCDATA BEGIN 1 END\n"
              "\"Quoted Name\" RCDATA BEGIN 2 END\n"
              "LANGUAGE 7, 1\n"
              "German RCDATA BEGIN 3 END\n"
              "5 RCDATA LANGUAGE 12, 1 BEGIN 4 END\n"));
  // A language id is the second number shifted left by 10 plus the first: 7, 1 gives 0x0407 and
  // 12, 1 gives 0x040C. Resources ahead of the LANGUAGE statement get 0x0409, and a LANGUAGE
  // inside a resource overrides the one in force. Names are stored in upper case, quoted or not;
  // the last resource has a number, so its name is empty.
  const std::pair<std::string, uint16_t> expected[] = {
      {"LOWERCASE", 0x0409}, {"QUOTED NAME", 0x0409}, {"GERMAN", 0x0407}, {"", 0x040C}};
  // The loop indexes four items in script order, so a wrong count must end the test first.
  ASSERT_EQ(items().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(items()[i].name.name, expected[i].first);
    EXPECT_EQ(items()[i].language, expected[i].second) << i;
  }
  EXPECT_EQ(items()[3].name.id, 5);
}

}  // namespace
