// A new document takes the program's date and time formats, whatever its slot held before.
#include <cstring>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "documents/new_document.h"
#include "documents/program_settings.h"

namespace {

// The default formats are globals shared by the whole test program, so they are saved before each
// test and put back after it, or later tests would see the changed ones.
class NewDocumentPicturesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    std::memcpy(saved_time_, g_DefaultTimeFormat, sizeof saved_time_);
    std::memcpy(saved_date_, g_DefaultDateFormat, sizeof saved_date_);
  }
  void TearDown() override {
    std::memcpy(g_DefaultTimeFormat, saved_time_, sizeof saved_time_);
    std::memcpy(g_DefaultDateFormat, saved_date_, sizeof saved_date_);
    DocumentTest::TearDown();
  }
  char saved_time_[sizeof g_DefaultTimeFormat] = {};
  char saved_date_[sizeof g_DefaultDateFormat] = {};
};

TEST_F(NewDocumentPicturesTest, DateAndTimeFormatsAreTheProgramsOwn) {
  kv_InitNewDocument(1, 0);
  // Until start-up reads the user's own.
  EXPECT_STREQ(g_DocTable[1]->TimeFormat, "h:mm:ss tt");
  EXPECT_STREQ(g_DocTable[1]->DateFormat, "M/d/yy");

  std::strcpy(g_DefaultTimeFormat, "HH:mm");
  std::strcpy(g_DefaultDateFormat, "dd.MM.yyyy");
  // The slot gets texts that differ from the new defaults, so the second call passes only if it
  // overwrites both formats in a document already in use.
  std::strcpy(g_DocTable[1]->TimeFormat, "h:mm tt");
  std::strcpy(g_DocTable[1]->DateFormat, "<none>");
  kv_InitNewDocument(1, 0);
  // The formats are taken from the globals at each call, not once at the first.
  EXPECT_STREQ(g_DocTable[1]->TimeFormat, "HH:mm");
  EXPECT_STREQ(g_DocTable[1]->DateFormat, "dd.MM.yyyy");
}

}  // namespace
