// A new document takes the program's date and time formats, whatever its slot held before.
#include <cstring>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "documents/new_document.h"
#include "documents/program_settings.h"

namespace {

class NewDocumentPicturesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    std::memcpy(saved_, g_DefaultTimeFormat, sizeof saved_);
  }
  void TearDown() override {
    std::memcpy(g_DefaultTimeFormat, saved_, sizeof saved_);
    DocumentTest::TearDown();
  }
  char saved_[sizeof g_DefaultTimeFormat] = {};
};

TEST_F(NewDocumentPicturesTest, TimeFormatIsTheProgramsAndDateFormatStandsForIt) {
  kv_InitNewDocument(1, 0);
  EXPECT_STREQ(g_DocTable[1]->TimeFormat, "h:mm:ss tt");  // until start-up reads the user's own
  EXPECT_STREQ(g_DocTable[1]->DateFormat, "");            // written with the program's date picture

  std::strcpy(g_DefaultTimeFormat, "HH:mm");
  std::strcpy(g_DocTable[1]->TimeFormat, "h:mm tt");
  std::strcpy(g_DocTable[1]->DateFormat, "<none>");
  kv_InitNewDocument(1, 0);
  EXPECT_STREQ(g_DocTable[1]->TimeFormat, "HH:mm");
  EXPECT_STREQ(g_DocTable[1]->DateFormat, "");
}

}  // namespace
