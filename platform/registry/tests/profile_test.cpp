/*
 * Drives the Win32 profile calls against real INI files under the fixture's root_ folder and
 * compares return values, buffers, file bytes and last errors. Tables hold the rules for text
 * reads, integer reads and writes; one loop per table sets up the file for a row, makes the calls
 * and checks the outcome. The remaining tests cover failures, path lookup, whole-section calls and
 * the seeded win.ini. The last two use child processes to show that a change made elsewhere is
 * seen and that concurrent writers keep each other's keys.
 */
#include "winport/profile.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "temp_home.h"
#include "winport/base.h"

namespace {

using namespace std::string_literals;
using Profile = TempHome;

// One read: the text of the file, the arguments of the call, and the buffer and count it must
// give. A null section asks for the list of section names, a null key for the list of key names.
struct ReadCase {
  const char *what;
  const char *file;  // contents; nullptr: no file
  const char *section;
  const char *key;
  const char *fallback;
  DWORD size;
  std::string expected;  // the buffer up to and with its closing NULs
  // Leaves out the closing NUL of a text. In a list the NUL after each name counts and only the
  // final one does not, so a\0B\0 plus its end gives 4.
  DWORD returned;
};

// A text that does not fit keeps size - 1 bytes and one NUL: abcdef in 4 bytes gives abc and
// returns 3. A list that does not fit keeps size - 2 bytes and two NULs: with size 8,
// alpha\0beta\0 is cut to the 6 bytes alpha\0, and 6 is returned.
const ReadCase kReads[] = {
    {"double quotes removed", "[s]\nk=\"quoted\"\n", "s", "k", "", 64, "quoted\0"s, 6},
    {"single quotes removed", "[s]\nk='single'\n", "s", "k", "", 64, "single\0"s, 6},
    {"unmatched quotes kept", "[s]\nk=\"abc'\n", "s", "k", "", 64, "\"abc'\0"s, 5},
    {"one pair only", "[s]\nk=\"\"x\"\"\n", "s", "k", "", 64, "\"x\"\0"s, 3},
    {"inner quotes kept", "[s]\nk=a\"b\"\n", "s", "k", "", 64, "a\"b\"\0"s, 4},
    {"names ignore case", "[Sec]\nKey=v\n", "sEC", "kEY", "", 64, "v\0"s, 1},
    {"blanks around names and value", "  [ s ]  \n \tkey  =  value \t\n", "s", "key", "", 64, "value\0"s, 5},
    {"blanks inside quotes kept", "[s]\nk=\" a \"\n", "s", "k", "", 64, " a \0"s, 3},
    {"empty value is empty text", "[s]\nk=\n", "s", "k", "def", 64, "\0"s, 0},
    {"missing key: default without trailing blanks", "[s]\nk=1\n", "s", "other", "def  ", 64, "def\0"s, 3},
    {"missing file: default", nullptr, "s", "k", "def", 64, "def\0"s, 3},
    {"CR LF lines", "[s]\r\nk=v\r\nj=w\r\n", "s", "j", "", 64, "w\0"s, 1},
    {"value cut to the buffer", "[s]\nk=abcdef\n", "s", "k", "", 4, "abc\0"s, 3},
    {"default cut to the buffer", nullptr, "s", "k", "hello", 3, "he\0"s, 2},
    {"comment lines are no keys", "[s]\n;k=1\n", "s", ";k", "d", 64, "d\0"s, 1},
    {"first of duplicate keys", "[s]\nk=1\nk=2\n", "s", "k", "", 64, "1\0"s, 1},
    {"keys before any section belong to none", "k=1\n[s]\n", "s", "k", "d", 64, "d\0"s, 1},
    {"sections of one name read as one", "[s]\na=1\n[t]\n[S]\nb=2\n", "s", "b", "", 64, "2\0"s, 1},
    {"section names once each, in file order", "[a]\nx=1\n[B]\n[A]\n", nullptr, nullptr, "", 64, "a\0B\0\0"s, 4},
    {"section list cut: size - 2, two NULs", "[alpha]\n[beta]\n", nullptr, nullptr, "", 8, "alpha\0\0\0"s, 6},
    {"key names without comments", "[s]\nk1=1\n;c=3\nk2=2\nK1=dup\n", "s", nullptr, "", 64, "k1\0k2\0\0"s, 6},
    {"key list cut: size - 2, two NULs", "[s]\nk1=1\nk2=2\n", "s", nullptr, "", 5, "k1\0\0\0"s, 3},
    {"key list of a missing section: default", "[s]\nk=1\n", "t", nullptr, "none", 64, "none\0"s, 4},
    {"no sections: empty list", nullptr, nullptr, nullptr, "", 64, "\0\0"s, 0},
};

TEST_F(Profile, ReadRules) {
  const std::string path = root_ + "/read.ini";
  for (const ReadCase &c : kReads) {
    SCOPED_TRACE(c.what);
    // Rows share one path, so a row without a file would otherwise read the file of the row before
    // it.
    std::filesystem::remove(path);
    if (c.file) writeAll(path, c.file);
    // The four bytes past the size told to the call are a guard; they must still be X afterwards.
    std::string buffer(c.size + 4, 'X');
    const DWORD n = GetPrivateProfileStringA(c.section, c.key, c.fallback, buffer.data(), c.size, path.c_str());
    EXPECT_EQ(n, c.returned);
    // Compares by length, because a C string comparison would stop at the first NUL of a list.
    EXPECT_EQ(buffer.substr(0, c.expected.size()), c.expected);
    EXPECT_EQ(buffer.substr(c.size), "XXXX");
  }
}

// The last error tells a default from a found value, even when the default is empty and the file
// exists.
TEST_F(Profile, ReadSetsLastErrorWhenDefaultIsUsed) {
  const std::string path = root_ + "/e.ini";
  writeAll(path, "[s]\nk=v\n");
  char buffer[16];
  GetPrivateProfileStringA("s", "nope", "", buffer, sizeof buffer, path.c_str());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // A successful read has to reset the error which the failed lookup above left behind.
  GetPrivateProfileStringA("s", "k", "", buffer, sizeof buffer, path.c_str());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
}

struct IntCase {
  const char *value;  // nullptr: no such key
  INT fallback;
  int expected;
};

// Parsing stops at the first character that is no digit, so 12abc gives 12, and the result keeps
// its low 32 bits: 4294967295 becomes -1, 4294967296 becomes 0 and 0x100000001 becomes 1. The
// fallback serves a missing key, an empty value or text without a leading number; a bare 0x still
// counts as a number and gives 0, not the fallback 7.
const IntCase kInts[] = {
    {"42", 0, 42},         {"-17", 0, -17},       {"+5", 0, 5},          {"0x1F", 0, 31},
    {"0XfF", 0, 255},      {"0xFFFFFFFF", 0, -1}, {"4294967295", 0, -1}, {"4294967296", 7, 0},
    {"0x100000001", 0, 1}, {"12abc", 0, 12},      {"abc", 7, 7},         {"", 7, 7},
    {"\"33\"", 0, 33},     {"  -0x10 ", 0, -16},  {"0x", 7, 0},          {nullptr, 9, 9},
};

TEST_F(Profile, IntegerRules) {
  const std::string path = root_ + "/int.ini";
  for (const IntCase &c : kInts) {
    SCOPED_TRACE(c.value ? c.value : "(missing)");
    // A null value must not reach std::string, so that row writes the section header alone.
    writeAll(path, c.value ? "[s]\nk=" + std::string(c.value) + "\n" : "[s]\n");
    // The call returns an unsigned number; the cast brings back the sign for rows such as -17.
    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("s", "k", c.fallback, path.c_str())), c.expected);
  }
}

// A null value deletes the key, and a null key deletes the whole section.
struct WriteOp {
  const char *section, *key, *value;
};

struct WriteCase {
  const char *what;
  const char *before;  // nullptr: no file
  // Run in order on the same file, so a later step sees what the earlier ones wrote.
  std::vector<WriteOp> ops;
  // The complete file, byte for byte. Lines end in CR LF here even where the text before used LF.
  const char *after;
};

// A blank line separates sections, and a new key goes before it: in the first row c=3 lands under
// a=1, not after the gap. Deleting a section also removes one separator, so neither a double gap
// nor a trailing blank line remains.
const WriteCase kWrites[] = {
    {"sections in write order, new keys at the end of their section",
     nullptr,
     {{"s1", "a", "1"}, {"s2", "b", "2"}, {"s1", "c", "3"}},
     "[s1]\r\na=1\r\nc=3\r\n\r\n[s2]\r\nb=2\r\n"},
    {"update in place keeps place and name",
     "[s]\nx=1\ny=2\nz=3\n",
     {{"S", "Y", "20"}},
     "[s]\r\nx=1\r\ny=20\r\nz=3\r\n"},
    {"comments, blank lines and stale keys survive",
     "; top\n[s]\n; note\nold=1\nk=1\n\n[t]\nq=1\n",
     {{"s", "k", "2"}, {"s", "new", "3"}},
     "; top\r\n[s]\r\n; note\r\nold=1\r\nk=2\r\nnew=3\r\n\r\n[t]\r\nq=1\r\n"},
    {"delete a key", "[s]\na=1\nb=2\n", {{"s", "A", nullptr}}, "[s]\r\nb=2\r\n"},
    {"delete a section in the middle",
     "[a]\nx=1\n\n[b]\ny=2\n\n[c]\nz=3\n",
     {{"B", nullptr, nullptr}},
     "[a]\r\nx=1\r\n\r\n[c]\r\nz=3\r\n"},
    {"delete the last section", "[a]\nx=1\n\n[b]\ny=2\n", {{"b", nullptr, nullptr}}, "[a]\r\nx=1\r\n"},
    {"new section after a last line without line end",
     "[a]\nx=1",
     {{"b", "y", "2"}},
     "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n"},
    {"a deleted section written again goes to the end",
     "[a]\nx=1\n\n[b]\ny=2\n",
     {{"a", nullptr, nullptr}, {"a", "x", "5"}},
     "[b]\r\ny=2\r\n\r\n[a]\r\nx=5\r\n"},
    {"value written as given", nullptr, {{"s", "k", "\"q\""}}, "[s]\r\nk=\"q\"\r\n"},
};

TEST_F(Profile, WriteRules) {
  const std::string path = root_ + "/write.ini";
  for (const WriteCase &c : kWrites) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path);
    if (c.before) writeAll(path, c.before);
    for (const WriteOp &op : c.ops) EXPECT_TRUE(WritePrivateProfileStringA(op.section, op.key, op.value, path.c_str()));
    EXPECT_EQ(readAll(path), c.after);
  }
}

TEST_F(Profile, LongValuesRoundTrip) {
  const std::string path = root_ + "/long.ini";
  for (const size_t length : {4095u, 10000u}) {
    std::string value(length, 'v');
    // A different last character makes a lost or shifted tail visible.
    value.back() = 'e';
    ASSERT_TRUE(WritePrivateProfileStringA("s", "k", value.c_str(), path.c_str()));
    // One byte more than the value, for the closing NUL; without it the last character would be
    // cut.
    std::string buffer(length + 1, '\0');
    EXPECT_EQ(GetPrivateProfileStringA("s", "k", "", buffer.data(), static_cast<DWORD>(buffer.size()), path.c_str()),
              length);
    EXPECT_EQ(buffer.c_str(), value);
  }
}

// Each failing write must set its own last error and leave the disk as it was: no folder made, no
// file created, no byte changed.
TEST_F(Profile, WriteFailuresReportAndChangeNothing) {
  EXPECT_FALSE(WritePrivateProfileStringA("s", "k", "v", (root_ + "/nope/x.ini").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(std::filesystem::exists(root_ + "/nope"));

  const std::string path = root_ + "/ro.ini";
  writeAll(path, "[s]\nk=v\n");
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_FALSE(WritePrivateProfileStringA("s", "k", "w", path.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // The LF line ends are still there, so the refused write did not even convert them.
  EXPECT_EQ(readAll(path), "[s]\nk=v\n");

  // A line break would split the line.
  const std::string plain = root_ + "/plain.ini";
  EXPECT_FALSE(WritePrivateProfileStringA("s", "k", "a\nb", plain.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(std::filesystem::exists(plain));
}

// Three nulls form the flush call, which succeeds although the file does not exist. A key without
// a section is an invalid parameter.
TEST_F(Profile, FlushAndParameterRules) {
  const std::string path = root_ + "/f.ini";
  EXPECT_TRUE(WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringA(nullptr, "k", "v", path.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // Deleting what is not there succeeds.
  EXPECT_TRUE(WritePrivateProfileStringA("s", "k", nullptr, path.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("s", nullptr, nullptr, path.c_str()));
}

TEST_F(Profile, NamesWithoutFolderLiveInLayerFolderAndBackslashesSeparate) {
  ASSERT_TRUE(WritePrivateProfileStringA("s", "k", "v", "bare.ini"));
  EXPECT_EQ(readAll(layerFolder() + "/bare.ini"), "[s]\r\nk=v\r\n");

  // The folder has to exist first, because a write does not create missing folders.
  std::filesystem::create_directory(root_ + "/sub");
  ASSERT_TRUE(WritePrivateProfileStringA("s", "k", "w", (root_ + "\\sub\\b.ini").c_str()));
  EXPECT_EQ(readAll(root_ + "/sub/b.ini"), "[s]\r\nk=w\r\n");
}

TEST_F(Profile, SectionCalls) {
  const std::string path = root_ + "/sec.ini";
  writeAll(path, "[s]\na=1\n;c\n b = \"x\" \nflag\n\n[t]\nz=1\n");
  char buffer[64];
  // The count is 4 for a=1, 6 for b="x" and 5 for flag, each with its NUL: 15. The comment line is
  // dropped and the blanks around the equals sign go, but the quotes stay, unlike in a read of the
  // single key.
  EXPECT_EQ(GetPrivateProfileSectionA("S", buffer, sizeof buffer, path.c_str()), 15u);
  EXPECT_EQ(std::string(buffer, 16), "a=1\0b=\"x\"\0flag\0\0"s);
  // The list rule for short buffers holds here too: 6 - 2 = 4 bytes, then two NULs.
  EXPECT_EQ(GetPrivateProfileSectionA("s", buffer, 6, path.c_str()), 4u);
  EXPECT_EQ(std::string(buffer, 6), "a=1\0\0\0"s);
  EXPECT_EQ(GetPrivateProfileSectionNamesA(buffer, sizeof buffer, path.c_str()), 4u);
  EXPECT_EQ(std::string(buffer, 5), "s\0t\0\0"s);

  // The body is replaced where the section stands; its closing blank line stays.
  const std::string body = "p=1\0q=2\0\0"s;
  ASSERT_TRUE(WritePrivateProfileSectionA("s", body.data(), path.c_str()));
  EXPECT_EQ(readAll(path), "[s]\r\np=1\r\nq=2\r\n\r\n[t]\r\nz=1\r\n");
  // The literal holds one NUL and the string's own terminator supplies the second, which ends the
  // list.
  ASSERT_TRUE(WritePrivateProfileSectionA("u", "n=3\0"s.data(), path.c_str()));
  // A null body deletes the section. As u was appended behind t, its removal must leave a single
  // blank line between s and u.
  ASSERT_TRUE(WritePrivateProfileSectionA("t", nullptr, path.c_str()));
  EXPECT_EQ(readAll(path), "[s]\r\np=1\r\nq=2\r\n\r\n[u]\r\nn=3\r\n");
}

TEST_F(Profile, WinIniIsSeededAndSharedWithPrivateForms) {
  char buffer[64];
  // This read comes before any write, so the text can only come from the seeding.
  EXPECT_EQ(GetProfileStringA("windows", "device", "", buffer, sizeof buffer), 17u);
  EXPECT_STREQ(buffer, "PDF,winspool,PDF:");
  GetProfileStringA("devices", "PDF", "", buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "winspool,PDF:");
  GetProfileStringA("PrinterPorts", "pdf", "", buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "winspool,PDF:,15,45");
  // The seeds do not include this key; the fallback 10 comes back.
  EXPECT_EQ(GetProfileIntA("desktop", "StatusBarFaceHeight", 10), 10u);
  GetProfileStringA("desktop", "StatusBarFaceName", "MS Dialog Light", buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "MS Dialog Light");
  EXPECT_TRUE(std::filesystem::exists(layerFolder() + "/win.ini"));

  ASSERT_TRUE(WriteProfileStringA("desktop", "StatusBarFaceHeight", "12"));
  // The bare name in capitals, the full path and a null file name must all lead to the one win.ini
  // that WriteProfileStringA changed.
  EXPECT_EQ(GetPrivateProfileIntA("desktop", "StatusBarFaceHeight", 0, "WIN.INI"), 12u);
  EXPECT_EQ(GetPrivateProfileIntA("desktop", "StatusBarFaceHeight", 0, (layerFolder() + "/win.ini").c_str()), 12u);
  GetPrivateProfileStringA("windows", "device", "", buffer, sizeof buffer, nullptr);
  EXPECT_STREQ(buffer, "PDF,winspool,PDF:");
}

TEST_F(Profile, ChangeByAnotherProcessIsSeen) {
  const std::string path = root_ + "/shared.ini";
  ASSERT_TRUE(WritePrivateProfileStringA("Flags", "Maximized", "1", path.c_str()));
  // The fallback 5 is neither the old value 1 nor the new value 0, so a missing key cannot pass
  // for either. Reading before the child writes also shows that this process does not hold on to
  // old content.
  EXPECT_EQ(GetPrivateProfileIntA("Flags", "Maximized", 5, path.c_str()), 1u);
  ASSERT_TRUE(
      runChildren({[&]() { return WritePrivateProfileStringA("Flags", "Maximized", "0", path.c_str()) ? 0 : 1; }}));
  EXPECT_EQ(GetPrivateProfileIntA("Flags", "Maximized", 5, path.c_str()), 0u);
}

// Two processes writing distinct keys into one file at the same time lose none of them.
TEST_F(Profile, TwoWritersLoseNoKey) {
  const std::string path = root_ + "/race.ini";
  constexpr int kKeys = 100;
  auto writer = [&](int id) {
    // id is captured by value because it is a parameter of writer and gone once writer returns;
    // path belongs to the test and outlives the children.
    return [&, id]() {
      for (int i = 0; i < kKeys; ++i) {
        const std::string key = "w" + std::to_string(id) + "_" + std::to_string(i);
        // Odd numbers go to a section both writers use, even ones to the writer's own: writer 1
        // puts w1_3 into shared and w1_4 into own1. This mixes edits of the same section with
        // edits of different ones.
        const std::string section = i % 2 ? "shared" : "own" + std::to_string(id);
        if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), std::to_string(i).c_str(), path.c_str()))
          return 1;
      }
      return 0;
    };
  };
  ASSERT_TRUE(runChildren({writer(1), writer(2)}));
  for (int id = 1; id <= 2; ++id) {
    for (int i = 0; i < kKeys; ++i) {
      // Key and section must be built exactly as in writer, or the lookup misses.
      const std::string key = "w" + std::to_string(id) + "_" + std::to_string(i);
      const std::string section = i % 2 ? "shared" : "own" + std::to_string(id);
      // The fallback -1 is never a written number, so a lost key shows as a mismatch.
      EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA(section.c_str(), key.c_str(), -1, path.c_str())), i) << key;
    }
  }
}

}  // namespace
