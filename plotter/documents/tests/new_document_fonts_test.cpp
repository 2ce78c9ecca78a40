// A new document takes the fonts of the preferences file's [FONTS] section.
#include <cstdio>
#include <cstring>
#include <string>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "documents/new_document.h"
#include "support/program_setup.h"

namespace {

class NewDocumentFontsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ChangeSetup(
        [&](ProgramSetup &s) { std::snprintf(s.IniPath, sizeof s.IniPath, "%s/KorvexOndo.ini", home_.c_str()); });
  }
  void WritePreferences(const char *text) {
    FILE *file = std::fopen(kv_Setup().IniPath, "wb");
    ASSERT_NE(file, nullptr);
    std::fputs(text, file);
    std::fclose(file);
  }
};

TEST_F(NewDocumentFontsTest, SlotsWithAnEntryTakeItAndOthersKeepTheStandard) {
  kv_InitNewDocument(1, 0);  // no preferences file: the standard fonts
  const PlotDocument standard = *g_DocTable[1];
  WritePreferences(
      "[Flags]\nMaximized=0\n[FONTS]\n"
      "Font3=27,0,0,0,700,1,0,0,0,3,2,1,34,'Times New Roman'\n"
      "Font4=-27,0,0,0,700,1,0,0,0,3,2,1,34,'Times New Roman'\n"
      "Font5=12,0,0,0,400,0,0,0,0,3,2,1,34,''\n"
      "Font6=not a font\n");
  kv_InitNewDocument(1, 0);
  const PlotDocument &doc = *g_DocTable[1];
  EXPECT_EQ(doc.FontSlot[3].lfHeight, 27);
  EXPECT_EQ(doc.FontSlot[3].lfWeight, 700);
  EXPECT_STREQ(doc.FontSlot[3].lfFaceName, "Times New Roman");
  EXPECT_EQ(doc.FontSlot[5].lfHeight, 12);
  EXPECT_STREQ(doc.FontSlot[5].lfFaceName, "Arial");  // an empty face name is Arial
  for (int slot : {1, 2, 4, 6})  // no entry, a height that is not positive, an entry that is no font
    EXPECT_EQ(std::memcmp(&doc.FontSlot[slot], &standard.FontSlot[slot], sizeof(LOGFONTA)), 0) << slot;
}

}  // namespace
