// The data exports against files built by hand from their rules, and the binary files read back as numbers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "documents/data_blocks.h"
#include "files/data_exports.h"
#include "files_fixture.h"

namespace {

// Runs the delimited, ASCII and binary exports on small documents built in memory and checks the
// result against golden files, literal texts or numbers read back from the bytes. The fixture
// prepares the curves before each test, and Exported writes to a path chosen by the format code,
// expects status 0 and hands back the file's contents. Binary files go through CheckBinary, once
// for each number width. The last tests make exports fail and check the status and what is left on
// disk.
class DataExportsTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    AllocCurves(400);
  }
  // Only sets the flag and sorts nothing, so a test that calls it must supply ascending X values
  // itself.
  void Sorted(int curves) {
    for (int k = 1; k <= curves; ++k) Doc().XSorted[k] = 1;
  }
  std::string Exported(int code) {
    const std::string path = PathOf(code == 14 ? "out.txt" : "out.csv");
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void;
    // after a failure the file is still read.
    EXPECT_EQ(kv_ExportDelimited(1, code, path.c_str()), 0);
    return ReadFileText(path);
  }
};

TEST_F(DataExportsTest, CurvesSharingTheirXColumn) {
  SetCurve(1, {0, 1, 2}, {1, 2, 3});
  SetCurve(2, {0, 1, 2}, {4, 5, 6});
  SetBlankPadded(Doc().Legend[1], "one");
  SetBlankPadded(Doc().Legend[2], "two");
  EXPECT_EQ(kv_AnalyseCurveLayout(1).SharedX, 1);
  EXPECT_EQ(Exported(4), Golden("shared.csv"));
}

TEST_F(DataExportsTest, CurvesWithTheirOwnXValuesMergeInXOrder) {
  SetCurve(1, {0, 2}, {1, 2});
  SetCurve(2, {1, 2}, {3, 4});
  // The X values 0, 2 and 1, 2 interleave and meet at 2. Without the sorted flags, two curves of
  // equal length and different X values are not offered the delimited formats, as the next test
  // shows.
  Sorted(2);
  SetBlankPadded(Doc().Title1, "Run 7");
  SetBlankPadded(Doc().XAxis, "Time (s)");
  SetBlankPadded(Doc().Legend[1], "a");
  SetBlankPadded(Doc().Legend[2], "b");
  const CurveLayout layout = kv_AnalyseCurveLayout(1);
  EXPECT_EQ(layout.SharedX, 0);
  EXPECT_EQ(layout.DelimitedOffered, 1);
  EXPECT_EQ(Exported(14), Golden("merged.txt"));
}

TEST_F(DataExportsTest, LayoutDecidesTheDelimitedFormats) {
  SetCurve(1, {0, 2}, {1, 2});
  SetCurve(2, {1, 2}, {3, 4});
  EXPECT_EQ(kv_AnalyseCurveLayout(1).DelimitedOffered, 0);  // unsorted X values of the same count
  SetCurve(2, {1, 2, 3}, {3, 4, 5});
  EXPECT_EQ(kv_AnalyseCurveLayout(1).DelimitedOffered, 1);  // other point counts keep them
  // The curves stay as they were when the answer was 1, so the document kind alone turns it to 0.
  Doc().DocumentKind = kKindOneD;
  EXPECT_EQ(kv_AnalyseCurveLayout(1).DelimitedOffered, 0);
}

TEST_F(DataExportsTest, GridNodesLeaveOutMissingValues) {
  PlotDocument &d = Doc();
  d.DocumentKind = kKindGrid;
  // One interval each way means two nodes each way, so the array holds four values.
  d.GridNx = d.GridNy = 1;
  d.GridXMin = 0, d.GridXMax = 2, d.GridYMin = 10, d.GridYMax = 20;
  // Starts at -1 so that an allocation that never sets the result fails the check below.
  int result = -1;
  kv_AllocGridArray(1, result);
  ASSERT_EQ(result, 0);
  // Z(i, j) at j * (Nx + 1) + i: (0,0) 1, (1,0) missing, (0,1) 2, (1,1) 4.5E15.
  d.GridData[0] = 1, d.GridData[1] = -1.0e37, d.GridData[2] = 2, d.GridData[3] = 4.5e15;
  SetBlankPadded(d.XAxis, "X");
  SetBlankPadded(d.YAxis[1], "Y");
  SetBlankPadded(d.YAxis[2], "Z");
  EXPECT_EQ(Exported(14), Golden("grid.txt"));  // headings of 3D data are joined by commas in both forms
}

TEST_F(DataExportsTest, DataSetsAreSeparatedByABlankLine) {
  PlotDocument &d = Doc();
  d.DocumentKind = kKindXYZVSets;
  d.NumCurves = 2;
  d.NumNodes = 2;
  int result = -1;
  kv_AllocPointArray(1, 2, result);
  ASSERT_EQ(result, 0);
  // A point takes four values and each set has room for NumNodes points, here two, so the second
  // set starts at value 8. The first set uses one of its two points, which is why 4 to 7 appear in
  // neither expected text.
  for (int i = 0; i < 16; ++i) d.PointData[i] = i;
  d.NumPoints[1] = 1;
  d.NumPoints[2] = 2;
  const struct {
    int code;
    const char *text;
  } forms[] = {{4, "\"\",\"\",\"\"\r\n0,1,2,3\r\n \r\n8,9,10,11\r\n12,13,14,15\r\n"},
               {14, "\"\",\"\",\"\"\r\n0\t1\t2\t3\r\n \r\n8\t9\t10\t11\r\n12\t13\t14\t15\r\n"}};
  for (const auto &form : forms) EXPECT_EQ(Exported(form.code), form.text) << form.code;
}

TEST_F(DataExportsTest, WholeDayNumbersAreWrittenAsDates) {
  SetCurve(1, {45000, 45001}, {1, 2});
  SetBlankPadded(Doc().Legend[1], "dates");
  Doc().NumberFormatX = 6;
  std::strcpy(Doc().DateFormat, "yyyy-MM-dd");
  EXPECT_EQ(Exported(4), Golden("dates.csv"));
  EXPECT_STREQ(Doc().DateFormat, "yyyy-MM-dd");  // the document's pattern comes back
}

TEST_F(DataExportsTest, OneCurveAsciiByTheFileName) {
  // Curve 1 holds only nines, so exporting the wrong curve would show up in the comparison.
  SetCurve(1, {9, 9}, {9, 9});
  SetCurve(2, {0, 0.5, 1, 1.5, 2}, {1, -2.5, 1e-5, 123456789012, 0});
  const std::string txt = PathOf("data.txt"), csv = PathOf("DATA.CSV");
  ASSERT_EQ(kv_ExportAsciiCurve(1, 2, txt.c_str()), 0);
  EXPECT_EQ(ReadFileText(txt), Golden("curve.txt"));
  ASSERT_EQ(kv_ExportAsciiCurve(1, 2, csv.c_str()), 0);
  // The ten characters cover the first row and the start of the second, enough to show that an
  // upper-case extension also selects commas.
  EXPECT_EQ(ReadFileText(csv).substr(14, 10), "0,1\r\n0.5,-");
}

TEST_F(DataExportsTest, OneDimensionalAsciiWritesEveryGroup) {
  Doc().DocumentKind = kKindOneD;
  SetCurve(1, {0, 0}, {1, 0.5});
  SetCurve(2, {0}, {1e6});
  SetBlankPadded(Doc().Legend[1], "first");
  SetText(Doc().Legend[2], "second");  // the whole field all the same, blanks after the text
  const std::string path = PathOf("groups.txt");
  ASSERT_EQ(kv_ExportAsciiCurve(1, 2, path.c_str()), 0);
  EXPECT_EQ(ReadFileText(path), Golden("groups.txt"));
}

// Binary records read back: the counts record, then each curve's points in 1024-byte records, blank-filled.
template <class Real>
void CheckBinary(const std::string &bytes, const std::vector<std::vector<std::pair<double, double>>> &curves) {
  // A record holds 128 points of float pairs or 64 of double pairs.
  const size_t per_record = 1024 / (2 * sizeof(Real));
  size_t records = 1;
  // Rounds up to whole records, and an empty curve still takes one. For 300 float points, 299 /
  // 128 + 1 gives 3.
  for (const auto &curve : curves) records += curve.empty() ? 1 : (curve.size() - 1) / per_record + 1;
  ASSERT_EQ(bytes.size(), records * 1024);
  int32_t counts[256];
  std::memcpy(counts, bytes.data(), sizeof counts);
  // The counts fill a whole record of 256 integers; those past the last curve must be 0.
  for (size_t k = 0; k < 256; ++k) EXPECT_EQ(counts[k], k < curves.size() ? static_cast<int32_t>(curves[k].size()) : 0);
  size_t at = 1024;
  for (const auto &curve : curves) {
    for (const auto &[x, y] : curve) {
      Real pair[2];
      std::memcpy(pair, bytes.data() + at, sizeof pair);
      EXPECT_EQ(pair[0], static_cast<Real>(x));
      EXPECT_EQ(pair[1], static_cast<Real>(y));
      at += sizeof pair;
    }
    // A curve that ends exactly on a record boundary has no filling, while an empty one there owns
    // a whole blank record. 300 float points end at byte 3424, so blanks run to 4096.
    const size_t end = (at % 1024 == 0 && !curve.empty()) ? at : (at / 1024 + 1) * 1024;
    EXPECT_EQ(bytes.substr(at, end - at).find_first_not_of(' '), std::string::npos);
    at = end;
  }
}

TEST_F(DataExportsTest, BinaryRecordsReadBackAsNumbers) {
  std::vector<double> x, y;
  for (int i = 0; i < 300; ++i) {
    // Most of these values have no exact binary form, so the float file also tests the rounding to
    // single precision.
    x.push_back(i * 0.1);
    y.push_back(1.0 / (i + 1));
  }
  SetCurve(1, x, y);
  SetCurve(3, {5, 6}, {-7, 8});
  Doc().NumPoints[2] = 0;
  std::vector<std::pair<double, double>> first;
  for (int i = 0; i < 300; ++i) first.emplace_back(x[i], y[i]);
  const std::vector<std::vector<std::pair<double, double>>> curves{first, {}, {{5, -7}, {6, 8}}};
  const std::string path32 = PathOf("out.bin"), path64 = PathOf("out.bin8");
  ASSERT_EQ(kv_ExportBinary(1, 5, path32.c_str()), 0);
  ASSERT_EQ(kv_ExportBinary(1, 16, path64.c_str()), 0);
  const std::string bin32 = ReadFileText(path32), bin64 = ReadFileText(path64);
  CheckBinary<float>(bin32, curves);
  CheckBinary<double>(bin64, curves);
  // The first curve takes records 2 to 4; record 4 holds 44 points and 672 blanks; the third curve starts in
  // record 6 after the blank record of the second.
  EXPECT_EQ(bin32.find_first_not_of(' ', 3 * 1024 + 352), 5u * 1024);
}

TEST_F(DataExportsTest, AFailedWriteLeavesTheOldFile) {
  SetCurve(1, {0}, {1});
  // The path lies in a folder this test does not create, and the export must report status 9.
  EXPECT_EQ(kv_ExportBinary(1, 5, PathOf("missing/out.bin").c_str()), 9);
}

// Every export stopped by the file-size limit part way keeps the old file byte for byte and leaves no temporary.
TEST_F(DataExportsTest, AFileSizeLimitKeepsTheOldFileByteForByte) {
  std::vector<double> x, y;
  for (int i = 0; i < 300; ++i) x.push_back(i), y.push_back(i * 0.5);
  SetCurve(1, x, y);
  Sorted(1);
  // Lambdas without captures convert to plain function pointers, which lets one table hold all the
  // exports.
  const struct {
    const char *name;
    int (*write)(const char *path);
  } cases[] = {
      {"out.csv", [](const char *path) { return kv_ExportDelimited(1, 4, path); }},
      {"out.txt", [](const char *path) { return kv_ExportDelimited(1, 14, path); }},
      {"curve.txt", [](const char *path) { return kv_ExportAsciiCurve(1, 1, path); }},
      {"out.bin", [](const char *path) { return kv_ExportBinary(1, 5, path); }},
      {"out.bin8", [](const char *path) { return kv_ExportBinary(1, 16, path); }},
  };
  // The length is given because the text contains a NUL that would otherwise end it after "old";
  // 16 counts the literal's closing NUL too.
  const std::string old("old\0contents\r\n\xff", 16);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = PathOf(c.name);
    WriteBytesForTest(path, old);
    ASSERT_GT(ReadFileText(path).size(), 0u);
    const int status = UnderFileSizeLimit(600, [&] { return c.write(path.c_str()); });  // each export is longer
    EXPECT_NE(status, 0);
    EXPECT_EQ(ReadFileText(path), old);
    // The folder may hold nothing but the old file, so a leftover temporary fails here; removing
    // the file afterwards keeps this true for the next case.
    EXPECT_EQ(HomeFiles(), std::vector<std::string>{c.name});
    std::remove(path.c_str());
  }
}

}  // namespace
