#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "utils.h"
#include "utils_fixture.h"

namespace {

// Text of several blocks that compresses, with a part that does not.
std::string SampleText(size_t size) {
  std::string text;
  unsigned state = 12345;
  while (text.size() < size) {
    state = state * 1103515245u + 12345u;
    text += "line " + std::to_string(state % 1000) + ",";
    text += static_cast<char>(state >> 24);
    text += "\r\n";
  }
  text.resize(size);
  return text;
}

// Python's zlib reads the file as one zlib stream and compares its contents with the expected file.
bool PythonInflatesTo(const std::string &compressed, const std::string &expected) {
  std::string command =
      "python3 -c \"import sys, zlib; a = open(sys.argv[1], 'rb').read(); "
      "b = open(sys.argv[2], 'rb').read(); sys.exit(0 if zlib.decompress(a) == b else 1)\" '" +
      compressed + "' '" + expected + "'";
  return std::system(command.c_str()) == 0;
}

using CompressTest = UtilsTest;

TEST_F(CompressTest, RoundTripOfSeveralBlocks) {
  for (size_t size : {size_t{1}, size_t{16384}, size_t{70001}}) {
    std::string text = SampleText(size);
    WriteBytes(Path("a.grf"), text);
    ASSERT_EQ(def(Path("a.grf").c_str(), Path("a.grfz").c_str(), 6), 0);
    std::string compressed = ReadBytes(Path("a.grfz"));
    ASSERT_GE(compressed.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(compressed[0]), 0x78);  // zlib header, deflate with a 32K window
    EXPECT_EQ(static_cast<unsigned char>(compressed[1]), 0x9C);  // level 6
    ASSERT_EQ(inf(Path("a.grfz").c_str(), Path("b.grf").c_str()), 0);
    EXPECT_EQ(ReadBytes(Path("b.grf")), text) << "size " << size;
    EXPECT_TRUE(PythonInflatesTo(Path("a.grfz"), Path("a.grf"))) << "size " << size;
  }
}

TEST_F(CompressTest, EmptySourceGivesAValidEmptyStream) {
  WriteBytes(Path("empty"), "");
  ASSERT_EQ(def(Path("empty").c_str(), Path("empty.z").c_str(), 6), 0);
  EXPECT_FALSE(ReadBytes(Path("empty.z")).empty());
  ASSERT_EQ(inf(Path("empty.z").c_str(), Path("back").c_str()), 0);
  EXPECT_EQ(ReadBytes(Path("back")), "");
  EXPECT_TRUE(PythonInflatesTo(Path("empty.z"), Path("empty")));
}

TEST_F(CompressTest, EveryLevelIsAccepted) {
  WriteBytes(Path("a"), SampleText(5000));
  for (int level = -1; level <= 9; ++level) {
    ASSERT_EQ(def(Path("a").c_str(), Path("a.z").c_str(), level), 0) << level;
    ASSERT_EQ(inf(Path("a.z").c_str(), Path("b").c_str()), 0) << level;
    EXPECT_EQ(ReadBytes(Path("b")), ReadBytes(Path("a"))) << level;
  }
}

TEST_F(CompressTest, InvalidLevelCreatesNoFile) {
  WriteBytes(Path("a"), "abc");
  EXPECT_EQ(def(Path("a").c_str(), Path("a.z").c_str(), 10), kUtilsStreamError);
  EXPECT_EQ(def(Path("a").c_str(), Path("a.z").c_str(), -2), kUtilsStreamError);
  EXPECT_FALSE(FileExists(Path("a.z")));
}

TEST_F(CompressTest, FilesThatCannotBeOpened) {
  WriteBytes(Path("a"), "abc");
  EXPECT_EQ(def(Path("missing").c_str(), Path("a.z").c_str(), 6), kUtilsStreamError);
  EXPECT_FALSE(FileExists(Path("a.z")));
  EXPECT_EQ(def(Path("a").c_str(), Path("no/such/folder/a.z").c_str(), 6), kUtilsStreamError);
  EXPECT_EQ(inf(Path("missing").c_str(), Path("b").c_str()), kUtilsStreamError);
  EXPECT_FALSE(FileExists(Path("b")));
}

TEST_F(CompressTest, WriteAndReadErrors) {
  WriteBytes(Path("a"), SampleText(40000));
  EXPECT_EQ(def(Path("a").c_str(), "/dev/full", 6), kUtilsFileError);
  std::filesystem::create_directory(Path("folder"));
  EXPECT_EQ(def(Path("folder").c_str(), Path("a.z").c_str(), 6), kUtilsFileError);
  ASSERT_EQ(def(Path("a").c_str(), Path("a.z").c_str(), 0), 0);  // stored blocks: larger than the text
  EXPECT_EQ(inf(Path("a.z").c_str(), "/dev/full"), kUtilsFileError);
}

TEST_F(CompressTest, TruncatedStreamKeepsWhatWasDecompressed) {
  std::string text = SampleText(60000);
  WriteBytes(Path("a"), text);
  ASSERT_EQ(def(Path("a").c_str(), Path("a.z").c_str(), 6), 0);
  std::string compressed = ReadBytes(Path("a.z"));
  WriteBytes(Path("cut.z"), compressed.substr(0, compressed.size() / 2));
  EXPECT_EQ(inf(Path("cut.z").c_str(), Path("b").c_str()), kUtilsDataError);
  std::string partial = ReadBytes(Path("b"));
  EXPECT_FALSE(partial.empty());
  EXPECT_LT(partial.size(), text.size());
  EXPECT_EQ(partial, text.substr(0, partial.size()));
}

TEST_F(CompressTest, EmptyOrInvalidCompressedData) {
  WriteBytes(Path("empty"), "");
  EXPECT_EQ(inf(Path("empty").c_str(), Path("b").c_str()), kUtilsDataError);
  WriteBytes(Path("plain"), "KORVEX v1.6\r\n");
  EXPECT_EQ(inf(Path("plain").c_str(), Path("c").c_str()), kUtilsDataError);
}

}  // namespace
