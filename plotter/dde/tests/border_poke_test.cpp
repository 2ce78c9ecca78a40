// Border polygons poked for documents of scattered points: the record's checks, the mesh clipped or built anew,
// and the poke's dispatch by its format.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "commands/active_document.h"
#include "dde/border_poke.h"
#include "dde/dde_names.h"
#include "dde/dde_server.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "scattered/document_mesh.h"
#include "server_fixture.h"
#include "support/document_refresh.h"

namespace {

// The refresh hook is a plain function with no place for test state, so the document numbers it
// gets are kept here in call order and cleared in SetUp.
std::vector<int> refreshed;
void RecordRefresh(int document) { refreshed.push_back(document); }

// The record: document, count, then the points; `count` may differ from the points given.
std::string Record(int32_t document, int32_t count, const std::vector<std::array<double, 2>> &points) {
  // The head takes 8 bytes and each point 16, so the three points of kLowerRight make 56 bytes.
  std::string bytes(8 + 16 * points.size(), '\0');
  std::memcpy(bytes.data(), &document, 4);
  std::memcpy(bytes.data() + 4, &count, 4);
  // Point k, counted from 0, starts at byte 8 + 16k with its x before its y; the third one starts
  // at byte 40.
  for (size_t k = 0; k < points.size(); ++k) std::memcpy(bytes.data() + 8 + 16 * k, points[k].data(), 16);
  return bytes;
}

uint16_t Poke(const std::string &bytes) {
  return kv_PokeBorderPoints(reinterpret_cast<const uint8_t *>(bytes.data()), static_cast<uint32_t>(bytes.size()));
}

const std::vector<std::array<double, 2>> kLowerRight = {{0, 0}, {10, 0}, {10, 10}};

class BorderPokeTest : public DdeServerTest {
 protected:
  void SetUp() override {
    DdeServerTest::SetUp();
    refreshed.clear();
    g_RefreshDocumentRoutine = RecordRefresh;
    // The corners of a square and its centre: four triangles around the centre.
    PlotDocument &doc = *g_DocTable[1];
    doc.DocumentKind = kKindScattered;
    const double nodes[5][3] = {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}, {5, 5, 5}};
    doc.NumNodes = doc.NumUniqueNodes = 5;
    int result = 0;
    // Success is 0 for this call but kTriangulated for the next one, so the two checks differ. The
    // allocation is not passed a node count, which is why the document's own is set before it.
    kv_AllocPointArray(1, 1, result);
    ASSERT_EQ(result, 0);
    std::memcpy(doc.PointData, nodes, sizeof nodes);
    kv_TriangulateDocument(result, 1, 0);
    ASSERT_EQ(result, kTriangulated);
    // The later tests take four triangles as the untouched mesh, so SetUp stops here if the count
    // differs.
    ASSERT_EQ(doc.NumTriangles, 4);
  }
  void TearDown() override {
    g_RefreshDocumentRoutine = nullptr;
    DdeServerTest::TearDown();
  }
};

TEST_F(BorderPokeTest, ABorderClipsTheMeshAndAnEmptyOneBuildsItAgain) {
  // Starts away from 0, so that the 0 found below can only come from the poke.
  g_DocTable[1]->ExtentsState = -1;
  EXPECT_EQ(Poke(Record(1, 3, kLowerRight)), 0x8000);
  PlotDocument &doc = *g_DocTable[1];
  ASSERT_EQ(doc.NumBorderPoints, 3);
  EXPECT_EQ(doc.BorderData[2], 10.0);
  EXPECT_EQ(doc.BorderData[5], 10.0);
  EXPECT_EQ(doc.NumTriangles, 2);  // the two whose centres lie above the diagonal are dropped
  EXPECT_EQ(doc.ExtentsState, 0);
  EXPECT_EQ(refreshed, std::vector<int>{1});
  // A count of 0 makes a valid record of just the 8-byte head. Getting all four triangles back
  // shows that clipping had kept the nodes.
  EXPECT_EQ(Poke(Record(1, 0, {})), 0x8000);
  EXPECT_EQ(doc.NumBorderPoints, 0);
  EXPECT_EQ(doc.NumTriangles, 4);
}

TEST_F(BorderPokeTest, ShortOrLyingRecordsAreRefusedUntouched) {
  const std::string full = Record(1, 3, kLowerRight);
  // Taken in 32 bits, 16 * 0x7FFFFFFF wraps to 0xFFFFFFF0, which is -16 as a signed number and
  // would pass a signed comparison with the record's size. The count has to be checked without
  // that wrap.
  const struct {
    const char *why;
    std::string bytes;
  } cases[] = {
      {"shorter than its head", full.substr(0, 7)},
      {"shorter than its count", full.substr(0, full.size() - 1)},
      {"a count that overflows", Record(1, 0x7FFFFFFF, kLowerRight)},
      {"a negative count", Record(1, -1, kLowerRight)},
      {"no document 0", Record(0, 3, kLowerRight)},
      {"no document 33", Record(33, 3, kLowerRight)},
      {"a document not open", Record(2, 3, kLowerRight)},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(Poke(c.bytes), 0) << c.why;
    EXPECT_EQ(g_DocTable[1]->NumBorderPoints, 0) << c.why;
    EXPECT_EQ(g_DocTable[1]->NumTriangles, 4) << c.why;
  }
  EXPECT_EQ(kv_PokeBorderPoints(nullptr, 0), 0);
  EXPECT_TRUE(refreshed.empty());
}

TEST_F(BorderPokeTest, AGridDocumentIsRefusedButBecomesTheActiveOne) {
  g_DocTable[1]->DocumentKind = kKindGrid;
  // Any number but 1 would do: the poke makes its document the active one before it refuses the
  // kind, so a refusal still leaves this changed.
  g_ActiveDocument = 5;
  EXPECT_EQ(Poke(Record(1, 3, kLowerRight)), 0);
  EXPECT_EQ(g_ActiveDocument, 1);
  EXPECT_EQ(g_DocTable[1]->NumBorderPoints, 0);
}

TEST_F(BorderPokeTest, TheServerTakesBorderPokesByTheirFormatOnly) {
  kv_RegisterClipboardFormats();
  const std::string bytes = Record(1, 3, kLowerRight);
  HSZ item = DdeCreateStringHandleA(kv_Dde().Instance, "Data", CP_WINANSI);
  // Calls the callback directly with a made-up conversation, so no client is needed. The data
  // handle stays the caller's and is freed once the answer is in.
  const auto poke = [&](UINT format) {
    HDDEDATA data = DdeCreateDataHandle(kv_Dde().Instance, reinterpret_cast<LPBYTE>(const_cast<char *>(bytes.data())),
                                        static_cast<DWORD>(bytes.size()), 0, item, format, 0);
    HDDEDATA r = kv_DdeServerCallback(XTYP_POKE, format, kv_HandleFrom<HCONV>(0x77), nullptr, item, data, 0, 0);
    DdeFreeDataHandle(data);
    return HandleToUlong(r);
  };
  // The same bytes, item and conversation are refused here and accepted below, so the format alone
  // decides.
  EXPECT_EQ(poke(kv_Dde().ClipboardFormatIds[kFormatBinary]), 0u);
  EXPECT_EQ(g_DocTable[1]->NumBorderPoints, 0);
  EXPECT_EQ(poke(kv_Dde().ClipboardFormatIds[kFormatBorders]), 0x8000u);
  EXPECT_EQ(g_DocTable[1]->NumBorderPoints, 3);
  // A flag left set would have later transactions answered as busy.
  EXPECT_EQ(kv_Dde().Busy, 0);
  DdeFreeStringHandle(kv_Dde().Instance, item);
}

}  // namespace
