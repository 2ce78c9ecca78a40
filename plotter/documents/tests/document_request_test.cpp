// The document that new data go into: the empty document of the command reused with the block sizes asked for, else
// a new document.
#include "documents/document_request.h"
#include "documents/document_table.h"
#include "document_fixture.h"

namespace {

class DocumentRequestTest : public DocumentTest {};

TEST_F(DocumentRequestTest, AnEmptyCurrentDocumentIsReusedWithTheSizesAskedFor) {
  kv_Document(1)->DocumentKind = kKindGrid;
  const int got = kv_GetOrCreateDocument(1, 3, 7);
  ASSERT_EQ(got, 1);  // reused: no new document opened
  const PlotDocument &doc = *kv_Document(1);
  EXPECT_EQ(doc.CurveCapacity, 3);
  EXPECT_EQ(doc.CurvePoints, 7);
  EXPECT_NE(doc.XData, nullptr);
  EXPECT_NE(doc.YData, nullptr);
  EXPECT_EQ(doc.DocumentKind, kKindXY);
  // The program's defaults are not touched by the request.
  EXPECT_EQ(g_DefaultCurveCapacity, 10);
  EXPECT_EQ(g_DefaultCurvePoints, 16);
}

TEST_F(DocumentRequestTest, ACurrentDocumentWithCurvesGetsANewDocument) {
  kv_Document(1)->NumCurves = 1;
  const int got = kv_GetOrCreateDocument(1, 3, 7);
  const int n = got & 0xFFFF;
  ASSERT_GT(n, 1);
  EXPECT_EQ(got >> 16, 1);
  EXPECT_EQ(kv_Document(n)->CurveCapacity, 3);
  EXPECT_EQ(kv_Document(n)->CurvePoints, 7);
  EXPECT_EQ(kv_Document(1)->NumCurves, 1);
  kv_CloseNewDocument(n);
  EXPECT_EQ(kv_Document(n), nullptr);
}

}  // namespace
