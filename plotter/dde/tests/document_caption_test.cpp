// Captions of documents: the generic "Plot<n>", names numbered while another open document has them (compared as
// DDE topics are, in any letter case), temporary names, and the two topics made for each caption.
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "dde/document_caption.h"
#include "dde/dde_names.h"
#include "documents/document_table.h"
#include "server_fixture.h"

namespace {

// Drives the naming of documents through real windows and the shared document table. Named opens a
// free slot, gives it a window and one curve, then sets its caption; Caption and Topic read back
// what the table and the DDE server hold. Names clash only with documents still open, so TearDown
// destroys the windows and clears their entries before the server goes down.
class DocumentCaptionTest : public DdeServerTest {
 protected:
  void SetUp() override {
    DdeServerTest::SetUp();
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "CaptionTestWindow";
    // The class stays registered after the test, and registering the same name again in one
    // process just fails, so the result is ignored.
    RegisterClassA(&wc);
  }
  void TearDown() override {
    for (int n = 1; n <= kMaxDocuments; ++n) {
      if (g_DocumentWindows[n] != nullptr) DestroyWindow(g_DocumentWindows[n]);
      g_DocumentWindows[n] = nullptr;
    }
    DdeServerTest::TearDown();
  }
  // Opens a document with a window and curves and names it.
  int Named(const char *name) {
    const int n = kv_OpenDocumentSlot(kSlotFree, 0);
    EXPECT_GT(n, 0);
    g_DocumentWindows[n] =
        CreateWindowExA(0, "CaptionTestWindow", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The curve must be there before the name is set: without one the caption would be the generic
    // one, whatever the name.
    g_DocTable[n]->NumCurves = 1;
    kv_SetDocumentCaption(n, name);
    return n;
  }
  static std::string Caption(int n) { return g_DocTable[n]->FileTitle; }
  static std::string Topic(uint32_t handle) {
    char text[256] = "";
    DdeQueryStringA(kv_Dde().Instance, kv_HandleFrom<HSZ>(handle), text, sizeof text, CP_WINANSI);
    return text;
  }
};

TEST_F(DocumentCaptionTest, ClashingNamesAreNumberedInAnyLetterCase) {
  const int a = Named("Data");
  const int b = Named("data");
  const int c = Named("DATA");
  EXPECT_EQ(Caption(a), "Data");
  EXPECT_EQ(Caption(b), "data1");
  EXPECT_EQ(Caption(c), "DATA2");
  // Closing the first numbered one frees its number for the next.
  DestroyWindow(g_DocumentWindows[b]);
  // DestroyWindow leaves this entry as it was; left in place, TearDown would destroy the dead
  // handle a second time.
  g_DocumentWindows[b] = nullptr;
  EXPECT_EQ(Caption(Named("Data")), "Data1");
}

TEST_F(DocumentCaptionTest, TheNumberGoesBeforeTheLinkMarker) {
  Named("Book1(Link)");
  // The clash number 1 goes between "Book1" and "(Link)", not after the whole name as
  // "Book1(Link)1".
  EXPECT_EQ(Caption(Named("Book1(Link)")), "Book11(Link)");
}

TEST_F(DocumentCaptionTest, GenericCaptionForEmptyTemporaryOrCurvelessNames) {
  struct Case {
    const char *name;
    int curves;
    bool generic;
  };
  const std::vector<Case> cases = {{"", 1, true},        {"~AB12.TMP", 1, true},  {"~A.TMP", 1, true},
                                   {"AB.TMP", 1, false}, {"~DATA.txt", 1, false}, {"Named", 0, true}};
  for (const Case &c : cases) {
    const int n = Named("x");
    g_DocTable[n]->NumCurves = c.curves;
    kv_SetDocumentCaption(n, c.name);
    EXPECT_EQ(Caption(n), c.generic ? "Plot" + std::to_string(n) : std::string(c.name)) << c.name;
    // Named("x") had already given the document a file name, so an empty one shows that the
    // generic caption clears it.
    if (c.generic) { EXPECT_EQ(g_DocTable[n]->FileName[0], '\0') << c.name; }
  }
}

TEST_F(DocumentCaptionTest, FirstNameGivesTheFileNameAndBothTopics) {
  const int n = Named("Results");
  EXPECT_STREQ(g_DocTable[n]->FileName, "Results.grf");
  EXPECT_EQ(Topic(kv_Dde().TopicHandles[n + 2]), "Results");
  // Document 1 has its caption topic at index 3 and "Doc<1>" at index 35.
  EXPECT_EQ(Topic(kv_Dde().TopicHandles[n + 34]), "Doc<" + std::to_string(n) + ">");
  char title[64] = "";
  GetWindowTextA(g_DocumentWindows[n], title, sizeof title);
  EXPECT_STREQ(title, "Results");
  // Named again: its own caption is no clash, and a file name it has is kept.
  kv_SetDocumentCaption(n, "Results");
  EXPECT_EQ(Caption(n), "Results");
  kv_SetDocumentCaption(n, "Other");
  EXPECT_STREQ(g_DocTable[n]->FileName, "Results.grf");
}

TEST_F(DocumentCaptionTest, LongNamesAreCutSoTheCaptionKeepsItsEnd) {
  const std::string name(200, 'N');
  const int a = Named(name.c_str());
  const int b = Named(name.c_str());
  EXPECT_EQ(Caption(a), std::string(127, 'N'));
  // The limit is 127 characters with the number included: the second name gives up one more N for
  // its "1".
  EXPECT_EQ(Caption(b), std::string(126, 'N') + "1");
}

TEST_F(DocumentCaptionTest, NumbersOutsideTheTableChangeNothing) {
  const int n = Named("Kept");
  // All handles are compared, since a wrong number could hit another document's: 33 + 2 is index
  // 35, the "Doc<1>" topic of document 1.
  std::vector<uint32_t> before(std::begin(kv_Dde().TopicHandles), std::end(kv_Dde().TopicHandles));
  kv_SetDocumentCaption(0, "x");
  kv_SetDocumentCaption(33, "x");
  EXPECT_EQ(std::vector<uint32_t>(std::begin(kv_Dde().TopicHandles), std::end(kv_Dde().TopicHandles)), before);
  EXPECT_EQ(Caption(n), "Kept");
}

}  // namespace
