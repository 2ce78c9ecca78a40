// Resources compiled into this program (test_resources.rc): lookup, handles, string tables, templates.
#include "base/resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/modules.h"
#include "base/tests/temp_folder.h"
#include "base/resources_blob.h"
#include "test_resources.h"
#include "winport.h"

namespace {

// The resource calls touch no files; the fixture keeps the per-user folders away from the real ones all the same.
using LoadString = TempFolderTest;
using FindResource = TempFolderTest;
using RegisterResources = TempFolderTest;
using ResourceBlob = TempFolderTest;

// Assembles a little-endian value byte by byte, so p needs no alignment: the bytes 0x39, 0x30 give
// 0x3039, which is 12345.
uint16_t word(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The upper half is widened to unsigned before the shift; as a promoted int, a half of 0x8000 or
// more would be shifted into the sign bit.
uint32_t dword(const uint8_t *p) { return word(p) | static_cast<uint32_t>(word(p + 2)) << 16; }

// The size counts the terminator, the result does not: "Hello" fits whole in 6, while 5 leaves
// room for "Hell" and its terminator, and 1 for the terminator alone.
TEST_F(LoadString, CopiesTruncatesAndCounts) {
  const struct {
    UINT id;
    int size;
    int expected;
    const char *text;
  } cases[] = {
      {IDS_HELLO, 64, 5, "Hello"},
      {IDS_HELLO, 6, 5, "Hello"},
      {IDS_HELLO, 5, 4, "Hell"},
      {IDS_HELLO, 1, 0, ""},
      {IDS_LONG, 11, 10, "0123456789"},  // the second block
      {IDS_LONG, 10, 9, "012345678"},
      {IDS_DEGREE, 64, 12,
       "20\xB0"
       "C \xB1 5\xB5m \x80"},  // Windows-1252 survives the UTF-16 round trip
  };
  for (const auto &c : cases) {
    // One byte more than the largest size in the table, so that buffer[c.size] is still inside the
    // array when the size is 64.
    char buffer[65];
    // The filler makes a write past the given size visible: the byte at index c.size must still be
    // 'x' afterwards.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(LoadStringA(nullptr, c.id, buffer, c.size), c.expected) << c.id << "/" << c.size;
    EXPECT_STREQ(buffer, c.text) << c.id << "/" << c.size;
    EXPECT_EQ(buffer[c.size], 'x') << "wrote past the buffer";
  }
}

// An empty string counts as missing, the same as an id with no string. 0x10000 does not fit in 16
// bits, so cutting it down to a 16-bit id would turn it into 0.
TEST_F(LoadString, MissingStringsGiveZeroAndAnEmptyBuffer) {
  for (UINT id : {UINT{IDS_EMPTY}, UINT{IDS_HELLO + 5}, UINT{9999}, UINT{0x10000}}) {
    char buffer[16] = "old";
    // Reset on each pass, or the error left by the previous id would satisfy the check.
    SetLastError(0);
    EXPECT_EQ(LoadStringA(nullptr, id, buffer, sizeof buffer), 0) << id;
    EXPECT_STREQ(buffer, "") << id;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND)) << id;
  }
  EXPECT_EQ(LoadStringA(nullptr, IDS_HELLO, nullptr, 10), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  char buffer[4] = "old";
  // With size 0 there is no room even for a terminator, so the old contents must stay.
  EXPECT_EQ(LoadStringA(nullptr, IDS_HELLO, buffer, 0), 0);
  EXPECT_STREQ(buffer, "old");
}

TEST_F(FindResource, ByIdLoadsTheBytes) {
  const HRSRC info = FindResourceA(nullptr, MAKEINTRESOURCEA(IDR_DATA), RT_RCDATA);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(IDR_DATA), RT_RCDATA), info) << "one handle per resource";
  // A name of '#' and decimal digits stands for the numeric id, here 101.
  EXPECT_EQ(FindResourceA(nullptr, "#101", RT_RCDATA), info);
  EXPECT_EQ(FindResourceA(wp::mainModule(), MAKEINTRESOURCEA(IDR_DATA), RT_RCDATA), info);
  EXPECT_EQ(SizeofResource(nullptr, info), 10u);
  const HGLOBAL loaded = LoadResource(nullptr, info);
  ASSERT_NE(loaded, nullptr);
  const auto *bytes = static_cast<const uint8_t *>(LockResource(loaded));
  ASSERT_NE(bytes, nullptr);
  const std::vector<uint8_t> expected = {1, 0, 2, 0, 1, 2, 3, 4, 'a', 'b'};
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 10), expected);
  // FreeResource returns FALSE for success, and the data can still be locked after it.
  EXPECT_FALSE(FreeResource(loaded));
  EXPECT_EQ(LockResource(loaded), bytes) << "resources stay loaded while the module lives";
}

TEST_F(FindResource, NamesAreCaseInsensitive) {
  const HRSRC info = FindResourceA(nullptr, "NAMED", RT_RCDATA);
  ASSERT_NE(info, nullptr);
  for (const char *name : {"named", "Named", "nAmEd"}) EXPECT_EQ(FindResourceA(nullptr, name, RT_RCDATA), info) << name;
  // The size is that of the five letters; no terminator is stored, so the comparison below is by
  // length.
  EXPECT_EQ(SizeofResource(nullptr, info), 5u);
  EXPECT_EQ(std::memcmp(LockResource(LoadResource(nullptr, info)), "named", 5), 0);
}

TEST_F(FindResource, FailuresSayWhatIsMissing) {
  // The address of a C library function serves to find that library's module.
  const HMODULE libc =
      wp::moduleForAddress(reinterpret_cast<const void *>(&std::strtod));  // a module without resources
  ASSERT_NE(libc, nullptr);
  // The error tells how far the lookup got: no resources in the module, none of the type, or none
  // of the name within the type. "UNNAMED" ends in an existing name and "#101x" begins like an
  // existing id, so a partial match of either would show up here.
  const struct {
    HMODULE module;
    LPCSTR name;
    LPCSTR type;
    DWORD error;
  } cases[] = {
      {nullptr, MAKEINTRESOURCEA(IDR_DATA), RT_BITMAP, ERROR_RESOURCE_TYPE_NOT_FOUND},
      {nullptr, MAKEINTRESOURCEA(IDR_DATA + 50), RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},
      {nullptr, "UNNAMED", RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},
      {nullptr, "#101x", RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},
      {libc, MAKEINTRESOURCEA(IDR_DATA), RT_RCDATA, ERROR_RESOURCE_DATA_NOT_FOUND},
  };
  for (const auto &c : cases) {
    SetLastError(0);
    EXPECT_EQ(FindResourceA(c.module, c.name, c.type), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

// Language 0 leaves the choice to the lookup, which must pick the same entry as US English,
// 0x0409. Sublanguage 2 makes (2 << 10) | 9 = 0x0809, and sharing the primary language 9 is not
// enough for a match.
TEST_F(FindResource, LanguagesPreferTheProgramsThenMatchExactly) {
  const auto valueOf = [](HRSRC info) {
    // The locked pointer is read unchecked, so the handle passed in must be a found one; the
    // ASSERT below sees to that.
    return *static_cast<const uint8_t *>(LockResource(LoadResource(nullptr, info)));
  };
  const HRSRC neutral = FindResourceExA(nullptr, RT_RCDATA, MAKEINTRESOURCEA(IDR_LANGUAGES), 0);
  ASSERT_NE(neutral, nullptr);
  EXPECT_EQ(valueOf(neutral), 9);
  const HRSRC english = FindResourceExA(nullptr, RT_RCDATA, MAKEINTRESOURCEA(IDR_LANGUAGES),
                                        MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  EXPECT_EQ(english, neutral);
  SetLastError(0);
  EXPECT_EQ(FindResourceExA(nullptr, RT_RCDATA, MAKEINTRESOURCEA(IDR_LANGUAGES), MAKELANGID(LANG_ENGLISH, 2)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_LANG_NOT_FOUND));
}

// The casts hand each kind of handle to a call that expects the other. Each must be turned down
// with a null or zero result rather than read as data.
TEST_F(FindResource, HandlesAreCheckedForTheirRole) {
  const HRSRC info = FindResourceA(nullptr, MAKEINTRESOURCEA(IDR_DATA), RT_RCDATA);
  ASSERT_NE(info, nullptr);
  const HGLOBAL loaded = LoadResource(nullptr, info);
  SetLastError(0);
  EXPECT_EQ(LockResource(reinterpret_cast<HGLOBAL>(info)), nullptr) << "an HRSRC is not loaded data";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(SizeofResource(nullptr, reinterpret_cast<HRSRC>(loaded)), 0u);
  EXPECT_EQ(LoadResource(nullptr, reinterpret_cast<HRSRC>(loaded)), nullptr);
  const HMODULE libc =
      wp::moduleForAddress(reinterpret_cast<const void *>(&std::strtod));  // a module without resources
  EXPECT_EQ(LoadResource(libc, info), nullptr) << "the resource belongs to another module";
  EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
}

TEST_F(FindResource, DialogTemplateReadsBack) {
  const auto bytes = wp::findResource(nullptr, RT_DIALOG, MAKEINTRESOURCEA(IDD_SAMPLE));
  ASSERT_TRUE(bytes.has_value());
  const HRSRC info = FindResourceA(nullptr, MAKEINTRESOURCEA(IDD_SAMPLE), RT_DIALOG);
  // Both ways of looking up must give the same address, not just equal bytes.
  ASSERT_EQ(LockResource(LoadResource(nullptr, info)), bytes->data());
  const uint8_t *p = bytes->data();
  // The fixed header takes 18 bytes: style, extended style, item count, then x, y, width and
  // height. The menu, class, caption and font that follow vary in length, so the later offsets
  // hold for this template only.
  EXPECT_EQ(dword(p), static_cast<uint32_t>(DS_MODALFRAME | WS_POPUP | WS_SYSMENU | WS_CAPTION | DS_SETFONT));
  EXPECT_EQ(dword(p + 4), 0u);
  EXPECT_EQ(word(p + 8), 4);  // controls
  EXPECT_EQ(word(p + 10), 10);
  EXPECT_EQ(word(p + 12), 20);
  EXPECT_EQ(word(p + 14), 200);
  EXPECT_EQ(word(p + 16), 100);
  EXPECT_EQ(word(p + 18), 0);  // no menu
  EXPECT_EQ(word(p + 20), 0);  // the standard dialog class
  const std::u16string caption = u"Sample";
  // Six letters and the terminator in UTF-16 make 14 bytes, which puts the point size at 22 + 14 =
  // 36.
  EXPECT_EQ(std::memcmp(p + 22, caption.c_str(), 14), 0);
  EXPECT_EQ(word(p + 36), 8);  // point size, then the face
  const std::u16string face = u"MS Sans Serif";
  // Thirteen characters and the terminator make 28 bytes, so the face ends at 38 + 28 = 66;
  // rounding up to a multiple of 4 gives the first item's offset, 68.
  EXPECT_EQ(std::memcmp(p + 38, face.c_str(), 28), 0);
  // The first item starts at the next DWORD: LTEXT "Name:", IDC_STATIC.
  const uint8_t *item = p + 68;
  EXPECT_EQ(dword(item), static_cast<uint32_t>(WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP));
  EXPECT_EQ(word(item + 16), 0xFFFF);  // id -1
  // In place of a class name, 0xFFFF says that the next word is a class atom.
  EXPECT_EQ(word(item + 18), 0xFFFF);
  EXPECT_EQ(word(item + 20), WINPORT_ATOM_STATIC);
}

// A blob registered at run time: found in the module whose image holds it, gone (with its handles) after
// unregistering.
alignas(4) const uint8_t kExtraBlob[] = {
    'W',  'P',  'R', 'S', 1,    0,    0, 0, 40, 0, 0, 0, 1, 0, 0, 0,  // header: 40 bytes, 1 entry
    10,   0,    0,   0,   0x39, 0x30, 0, 0, 36, 0, 0, 0, 3, 0, 0, 0,  // RT_RCDATA, id 12345, data at 36, 3 bytes
    0x09, 0x04, 0,   0,                                               // language 0x409
    'x',  'y',  'z', 0};

TEST_F(RegisterResources, BlobsComeAndGo) {
  // The id must be absent at first, or finding it later would prove nothing about the
  // registration.
  ASSERT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(12345), RT_RCDATA), nullptr);
  winport_register_resources(kExtraBlob, sizeof kExtraBlob);
  const HRSRC info = FindResourceA(nullptr, MAKEINTRESOURCEA(12345), RT_RCDATA);
  ASSERT_NE(info, nullptr);
  const HGLOBAL loaded = LoadResource(nullptr, info);
  EXPECT_EQ(std::memcmp(LockResource(loaded), "xyz", 3), 0);
  winport_unregister_resources(kExtraBlob);
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(12345), RT_RCDATA), nullptr);
  // Both handles obtained before the removal must now fail, the loaded data as well as the HRSRC.
  EXPECT_EQ(LockResource(loaded), nullptr);
  EXPECT_EQ(SizeofResource(nullptr, info), 0u);
  EXPECT_NE(FindResourceA(nullptr, MAKEINTRESOURCEA(IDR_DATA), RT_RCDATA), nullptr) << "the program's own stay";
}

TEST_F(RegisterResources, MalformedBlobsAreRefused) {
  winport_set_log_fd(-1);
  uint8_t bad[sizeof kExtraBlob];
  std::memcpy(bad, kExtraBlob, sizeof bad);
  // Byte 8 is the low byte of the header's size field, 40 in the good blob. The array really holds
  // 16 + 16 + 4 + 4 = 40 bytes, so 200 claims more than is there.
  bad[8] = 200;  // a size beyond the bytes given
  winport_register_resources(bad, sizeof bad);
  // Twenty bytes cover the 16-byte header and only 4 bytes of its entry, while the header still
  // claims 40.
  winport_register_resources(kExtraBlob, 20);  // cut short
  winport_set_log_fd(2);
  // Both refused blobs carry this id, so one lookup covers them.
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(12345), RT_RCDATA), nullptr);
}

TEST_F(ResourceBlob, SectionsSkipPaddingBetweenBlobs) {
  // The section becomes 8 zero bytes, a blob of 40, 4 zero bytes and the blob again, 92 bytes in
  // all, with the second blob at offset 52. Every piece is a multiple of 4 long, which keeps both
  // blobs on 4-byte boundaries.
  std::vector<uint8_t> section(8, 0);
  section.insert(section.end(), kExtraBlob, kExtraBlob + sizeof kExtraBlob);
  section.insert(section.end(), 4, 0);
  section.insert(section.end(), kExtraBlob, kExtraBlob + sizeof kExtraBlob);
  std::vector<wp::rsrc::Item> items;
  ASSERT_TRUE(wp::rsrc::readSection(section.data(), section.size(), items));
  ASSERT_EQ(items.size(), 2u);
  // Item 1 comes from the second blob, so reading it back shows that the padding between the two
  // was skipped.
  EXPECT_EQ(items[1].name.id, 12345);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(items[1].data), items[1].size), "xyz");
  // The bytes 1, 0, 0, 0 bring the section to 96, still a multiple of 4, so it is the nonzero byte
  // and not an odd length that must make the read fail.
  section.push_back(1);
  section.insert(section.end(), 3, 0);
  EXPECT_FALSE(wp::rsrc::readSection(section.data(), section.size(), items)) << "stray bytes are no blob";
}

}  // namespace
