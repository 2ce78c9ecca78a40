#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "support/command_mode.h"
#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"

// Under AddressSanitizer freed blocks go back to the system at once, as they do without it, instead of waiting in
// its quarantine: the memory-short test counts on the room the freed arrays leave.
extern "C" const char *__asan_default_options() { return "quarantine_size_mb=0"; }

namespace {

class DataBlocksTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 1);
    doc_ = g_DocTable[1];
  }

  // Curves 1..curves hold points - k + 1 points each: X = k*1e6 + i, Y = -(k*1e6 + i).
  void Fill(int curves, int points) {
    doc_->NumCurves = curves;
    for (int k = 1; k <= curves; ++k) {
      doc_->NumPoints[k] = points - k + 1;
      for (int i = 1; i <= doc_->NumPoints[k]; ++i) {
        kv_X(*doc_, i, k) = k * 1e6 + i;
        kv_Y(*doc_, i, k) = -(k * 1e6 + i);
      }
    }
  }

  // Every value written by Fill is still there.
  void ExpectFilled(int curves) {
    for (int k = 1; k <= curves; ++k)
      for (int i = 1; i <= doc_->NumPoints[k]; ++i) {
        ASSERT_EQ(kv_X(*doc_, i, k), k * 1e6 + i) << k << "," << i;
        ASSERT_EQ(kv_Y(*doc_, i, k), -(k * 1e6 + i)) << k << "," << i;
      }
  }

  int TempFilesLeft() {
    int count = 0;
    for (const auto &entry : std::filesystem::directory_iterator(home_))
      if (entry.path().filename().string().rfind("KVX", 0) == 0) ++count;
    return count;
  }

  PlotDocument *doc_ = nullptr;
};

TEST_F(DataBlocksTest, CurveArraysAreZeroFilledAndLaidOutCurveByCurve) {
  EXPECT_EQ(doc_->CurveCapacity, 10);
  EXPECT_EQ(doc_->CurvePoints, 16);
  EXPECT_EQ(GlobalSize(kv_HandleFrom<HGLOBAL>(doc_->XDataHandle)), 10u * 16u * sizeof(double));
  EXPECT_EQ(doc_->YData[159], 0.0);
  kv_Y(*doc_, 3, 2) = 7.0;
  EXPECT_EQ(doc_->YData[(2 - 1) * 16 + (3 - 1)], 7.0);
}

TEST_F(DataBlocksTest, BlockAllocatorsFollowTheirCounts) {
  doc_->GridNx = 4;
  doc_->GridNy = 2;
  doc_->NumNodes = 5;
  doc_->NumBorderPoints = 3;
  doc_->NumTriangles = 6;
  doc_->NumHullSegments = 2;
  int result = -9;
  kv_AllocGridArray(1, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(GlobalSize(kv_HandleFrom<HGLOBAL>(doc_->GridDataHandle)), 15u * 8u);
  kv_AllocPointArray(1, 2, result);
  EXPECT_EQ(GlobalSize(kv_HandleFrom<HGLOBAL>(doc_->PointDataHandle)), 10u * 24u);
  doc_->DocumentKind = kKindXYZV;
  kv_AllocPointArray(1, 2, result);
  EXPECT_EQ(GlobalSize(kv_HandleFrom<HGLOBAL>(doc_->PointDataHandle)), 10u * 32u);
  kv_AllocBorderArray(1, result);
  EXPECT_EQ(GlobalSize(kv_HandleFrom<HGLOBAL>(doc_->BorderDataHandle)), 3u * 16u);
  kv_AllocTriangleArrays(1, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(GlobalSize(kv_HandleFrom<HGLOBAL>(doc_->TriangleDataHandle)), 6u * 12u);
  EXPECT_EQ(GlobalSize(kv_HandleFrom<HGLOBAL>(doc_->HullDataHandle)), 2u * 12u);

  // No triangles but hull segments: both blocks freed, none allocated.
  doc_->NumTriangles = 0;
  kv_AllocTriangleArrays(1, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(doc_->TriangleData, nullptr);
  EXPECT_EQ(doc_->HullData, nullptr);
  EXPECT_EQ(doc_->HullDataHandle, 0u);
  // Zero counts free the blocks.
  doc_->GridNx = 0;
  doc_->NumNodes = 0;
  kv_AllocGridArray(1, result);
  kv_AllocPointArray(1, 1, result);
  EXPECT_EQ(doc_->GridData, nullptr);
  EXPECT_EQ(doc_->PointDataHandle, 0u);
  // Document numbers outside 1..32.
  for (int n : {0, 33}) {
    kv_AllocGridArray(n, result);
    EXPECT_EQ(result, -1) << n;
  }
}

TEST_F(DataBlocksTest, AllocateCurvesCapsAtOneHundredCurves) {
  int result = -9;
  kv_AllocateCurves(1, 150, 20, result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(doc_->CurveCapacity, 100);
  EXPECT_EQ(doc_->CurvePoints, 20);
  EXPECT_EQ(GlobalSize(kv_HandleFrom<HGLOBAL>(doc_->YDataHandle)), 100u * 20u * 8u);
}

TEST_F(DataBlocksTest, AllocateCurvesSizeLimit) {
  struct Case {
    int curves, points;
    const char *message;
  };
  const Case cases[] = {
      {1, 536870913, "Cannot allocate memory for 1 curves with 536870913 points each."},
      {150, 5368710, "Cannot allocate memory for 100 curves with 5368710 points each."},
  };
  for (const Case &c : cases) {
    boxes_.clear();
    int result = -9;
    kv_AllocateCurves(1, c.curves, c.points, result);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], c.message);
    EXPECT_EQ(doc_->CurveCapacity, 10);  // old sizes restored, with empty arrays
    EXPECT_EQ(doc_->CurvePoints, 16);
    EXPECT_NE(doc_->XData, nullptr);
  }
}

TEST_F(DataBlocksTest, AllocateCurvesFailureIsLoggedInCommandMode) {
  g_CommandMode = 1;
  int result = -9;
  kv_AllocateCurves(1, 1, 536870913, result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(boxes_.empty());
  std::string log = ReadFileText(home_ + "/errlog.txt");
  EXPECT_NE(log.find(" Cannot allocate memory for 1 curves with 536870913 points each.\r\n"), std::string::npos);
}

TEST_F(DataBlocksTest, GrowKeepsEveryValue) {
  Fill(10, 16);
  int result = -9;
  kv_GrowDocumentArrays(1, 11, 20, result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(doc_->CurveCapacity, 11);
  EXPECT_EQ(doc_->CurvePoints, 20);
  ExpectFilled(10);
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(kv_Y(*doc_, i, 11), 0.0);
  EXPECT_EQ(kv_X(*doc_, 17, 1), 0.0);
  EXPECT_EQ(TempFilesLeft(), 0);
}

TEST_F(DataBlocksTest, GrowRefusals) {
  int result = -9;
  kv_GrowDocumentArrays(1, 20, 20, result);  // no curves
  EXPECT_EQ(result, 0);
  EXPECT_EQ(doc_->CurveCapacity, 10);
  Fill(3, 16);
  kv_GrowDocumentArrays(1, 2, 20, result);  // fewer curves than in use
  EXPECT_EQ(result, 0);
  kv_GrowDocumentArrays(1, 10, 15, result);  // fewer points than curve 1 holds
  EXPECT_EQ(result, 0);
  EXPECT_EQ(doc_->CurvePoints, 16);
  ExpectFilled(3);
  doc_->NumPoints[2] = 17;  // more points than the arrays hold
  kv_GrowDocumentArrays(1, 10, 40, result);
  EXPECT_EQ(result, 0);
  doc_->NumPoints[2] = 15;
  doc_->NumCurves = 150;  // more curves than the arrays hold
  kv_GrowDocumentArrays(1, 200, 40, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(doc_->CurvePoints, 16);
  doc_->NumCurves = 3;
  ExpectFilled(3);
}

// Current size of the process's address space in bytes.
long long AddressSpace() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0;
  statm >> pages;
  return pages * 4096;
}

TEST_F(DataBlocksTest, GrowThroughTheTemporaryFileWhenMemoryIsShort) {
  constexpr int kPoints = 400000;  // 10 curves: 32 MB for each of X and Y
  int result = -9;
  kv_AllocateCurves(1, 10, kPoints, result);
  ASSERT_EQ(result, 1);
  Fill(10, kPoints);
  // Room for the grown arrays once the old ones are freed, but not for spare copies beside them.
  rlimit limit;
  getrlimit(RLIMIT_AS, &limit);
  rlimit tight = limit;
  tight.rlim_cur = static_cast<rlim_t>(AddressSpace() + 16LL * 1024 * 1024);
  ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
  kv_GrowDocumentArrays(1, 11, kPoints, result);
  setrlimit(RLIMIT_AS, &limit);
  ASSERT_EQ(result, 1);
  EXPECT_EQ(doc_->CurveCapacity, 11);
  ExpectFilled(10);
  EXPECT_EQ(TempFilesLeft(), 0);
}

TEST_F(DataBlocksTest, EnsureCurveRoom) {
  EXPECT_EQ(kv_EnsureCurveRoom(1, nullptr), 1);  // 0 of 10 curves in use
  Fill(10, 16);
  EXPECT_EQ(kv_EnsureCurveRoom(1, nullptr), 1);
  EXPECT_EQ(doc_->CurveCapacity, 11);
  ExpectFilled(10);
  doc_->DocumentKind = kKindGrid;
  doc_->NumCurves = 11;
  EXPECT_EQ(kv_EnsureCurveRoom(1, nullptr), 0);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(DataBlocksTest, EnsureCurveRoomAtOneHundredCurvesReports) {
  int result = -9;
  kv_AllocateCurves(1, 100, 4, result);
  ASSERT_EQ(result, 1);
  doc_->NumCurves = 100;
  g_CommandMode = 1;
  EXPECT_EQ(kv_EnsureCurveRoom(1, nullptr), 0);
  EXPECT_EQ(doc_->CurveCapacity, 100);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(ReadFileText(home_ + "/errlog.txt").empty());
}

// The bytes of label record i (counted from 0) of the document.
std::string LabelBytes(const PlotDocument &doc, int i) {
  return std::string(reinterpret_cast<const char *>(&doc.LabelData[i]), sizeof(PointLabel));
}

// A new label record: zero but for the background, -1.
std::string NewLabelBytes() {
  PointLabel label{};
  label.Background = -1;
  return std::string(reinterpret_cast<const char *>(&label), sizeof label);
}

TEST_F(DataBlocksTest, GrowPointLabelsKeepsTheLabelsInUse) {
  kv_GrowPointLabels(1);
  ASSERT_NE(doc_->LabelData, nullptr);
  EXPECT_NE(doc_->LabelDataHandle, 0u);
  EXPECT_EQ(doc_->PointLabelCapacity, 128);
  for (int i = 0; i < 128; ++i) ASSERT_EQ(LabelBytes(*doc_, i), NewLabelBytes()) << i;
  // Three labels in use, and a fourth record that a deleted label left behind.
  for (int i = 0; i < 4; ++i) {
    PointLabel &label = doc_->LabelData[i];
    label.Curve = i + 1;
    label.Point = 10 * (i + 1);
    label.PositionX = 0.5 * i;
    std::memset(label.Template, 'a' + i, sizeof label.Template);
    label.BoxLeft = label.BoxTop = label.BoxRight = label.BoxBottom = -1;
    label.Flags = 0x14;
    label.Background = 0x00FF00 + i;
  }
  doc_->NumPointLabels = 3;
  std::vector<std::string> kept;
  for (int i = 0; i < 3; ++i) kept.push_back(LabelBytes(*doc_, i));
  uint32_t old_handle = doc_->LabelDataHandle;
  kv_GrowPointLabels(1);
  EXPECT_EQ(doc_->PointLabelCapacity, 256);
  EXPECT_NE(doc_->LabelDataHandle, old_handle);
  EXPECT_EQ(GlobalSize(kv_HandleFrom<HGLOBAL>(old_handle)), 0u);  // the old block is freed
  for (int i = 0; i < 3; ++i) EXPECT_EQ(LabelBytes(*doc_, i), kept[i]) << i;
  for (int i = 3; i < 256; ++i) ASSERT_EQ(LabelBytes(*doc_, i), NewLabelBytes()) << i;
  EXPECT_EQ(doc_->NumPointLabels, 3);
}

TEST_F(DataBlocksTest, GrowPointLabelsTakesNoMoreLabelsThanTheBlockHolds) {
  kv_GrowPointLabels(1);
  doc_->LabelData[127].Curve = 7;
  doc_->NumPointLabels = 500;  // a count beyond the block
  kv_GrowPointLabels(1);
  EXPECT_EQ(doc_->PointLabelCapacity, 256);
  EXPECT_EQ(doc_->LabelData[127].Curve, 7);
  EXPECT_EQ(LabelBytes(*doc_, 128), NewLabelBytes());
  for (int n : {0, -1, 2, 33}) kv_GrowPointLabels(n);  // no such document: nothing happens
  EXPECT_EQ(doc_->PointLabelCapacity, 256);
}

using FindPointTest = DocumentTest;

TEST_F(FindPointTest, Bisection) {
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 1);
  PlotDocument &doc = *g_DocTable[1];
  const double xs[] = {1.0, 2.0, 4.0, 8.0};
  for (int i = 1; i <= 4; ++i) kv_X(doc, i, 2) = xs[i - 1];
  const double probes[][2] = {{0.5, 0}, {1.0, 1}, {3.0, 2}, {4.0, 2}, {8.0, 3}, {9.0, 0}};
  for (const auto &p : probes) {
    int index = -1;
    kv_FindPointIndex(doc, 2, 4, p[0], index);
    EXPECT_EQ(index, p[1]) << p[0];
  }
}

}  // namespace
