// The document that a command's data go into: the active document while it is empty, else a new document that
// becomes the active one; closing that document again leaves none active.
#include "command_fixture.h"
#include "commands/active_document.h"
#include "documents/document_table.h"

namespace {

class ActiveDocumentTest : public CommandTest {};

TEST_F(ActiveDocumentTest, ANewDocumentBecomesTheActiveOneAndClosingItLeavesNone) {
  Doc().NumCurves = 1;
  const int got = kv_GetOrCreateActiveDocument(3, 7);
  const int n = got & 0xFFFF;
  ASSERT_GT(n, 1);
  EXPECT_EQ(got >> 16, 1);
  EXPECT_EQ(g_ActiveDocument, n);
  EXPECT_EQ(kv_Document(n)->CurveCapacity, 3);
  kv_CloseNewActiveDocument(n);
  EXPECT_EQ(kv_Document(n), nullptr);
  EXPECT_EQ(g_ActiveDocument, 0);
}

// The document reused is the active one, not document 1; closing a document that is not active leaves the active one.
TEST_F(ActiveDocumentTest, TheEmptyActiveDocumentIsFilledWhereItIs) {
  Doc().NumCurves = 1;
  const int second = kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0);
  ASSERT_GT(second, 1);
  const int32_t first_capacity = Doc().CurveCapacity;
  g_ActiveDocument = second;
  EXPECT_EQ(kv_GetOrCreateActiveDocument(3, 7), second);
  EXPECT_EQ(kv_Document(second)->CurveCapacity, 3);
  EXPECT_EQ(Doc().CurveCapacity, first_capacity);
  kv_Document(second)->NumCurves = 1;
  const int third = kv_GetOrCreateActiveDocument(3, 7) & 0xFFFF;
  ASSERT_GT(third, second);
  g_ActiveDocument = second;
  kv_CloseNewActiveDocument(third);
  EXPECT_EQ(g_ActiveDocument, second);
}

}  // namespace
