// HTML tables turned into text tables, and the spreadsheet programs found in the registry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <winport.h>

#include "program_fixture.h"
#include "tables/html_table.h"
#include "tables/spreadsheet_lookup.h"

namespace {

// In the paragraph case "lost" is written, then removed when the paragraph opens, and "dropped"
// comes after the cell has closed. In the spanning case two tabs precede "a". In the unclosed case
// no row end follows, so the tab after "1" stays. In the last case the second cell opens without
// an end tag before it, so no tab separates 1 and 2, and the final 3 is not reached.
TEST(HtmlTable, Tables) {
  struct Case {
    const char *name, *html, *text;
  } cases[] = {
      {"rows and cells", "<html><table><tr><td>1</td><td>2</td></tr>\r\n<tr><td>3</td><td>4</td></tr></table>",
       "1\t2\r\n3\t4\r\n"},
      {"attributes and header cells", "<TABLE border=1><TR><TH class=\"h\">X</TH><TH>Y</TH></TR></TABLE>", "X\tY\r\n"},
      {"empty cell keeps its tab", "<tr><td></td><td>5</td></tr>", "\t5\r\n"},
      {"paragraph text only", "<tr><td>lost<p class=x>kept</p>dropped</td></tr>", "kept\r\n"},
      {"line break", "<tr><td>a<br>b</td></tr>", "a b\r\n"},
      {"entities",
       "<tr><td>&nbsp;1&quot;&amp;</td><td>\xC2\xA0"
       "2</td></tr>",
       " 1\"&amp;\t 2\r\n"},
      {"text outside cells is dropped", "<tr>junk<td>7</td>more</tr>", "7\r\n"},
      {"a cell spanning columns",
       "<tr><td colspan=\"3\">a</td><td>b</td></tr><tr><td>1</td><td>2</td><td>3</td>"
       "<td>4</td></tr>",
       "\t\ta\tb\r\n1\t2\t3\t4\r\n"},
      {"an unclosed tag ends the scan", "<tr><td>1</td><td class=", "1\t"},
      {"the last byte is never scanned", "<tr><td>1<td>23", "12"},
  };
  for (const Case &c : cases) {
    std::string text;
    // The size counts the terminating NUL, but the scan length stops before it, so the unscanned
    // last byte is the HTML's own last character.
    EXPECT_TRUE(kv_HtmlTableText(c.html, std::string(c.html).size() + 1, text)) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
  }
  std::string text;
  // The HTML has 36 characters, so its NUL and not the size of 40 ends the search.
  EXPECT_FALSE(kv_HtmlTableText("<html><body>words only</body></html>", 40, text));
}

TEST(HtmlTable, BlocksStayWithinTheirSize) {
  // No NUL inside the block: the scan stops at its size.
  const std::string html = "<tr><td>1</td><td>2</td></tr>";
  // The closing "</tr>" ends exactly at the block's last byte and must still be recognised.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, html.size());
  ASSERT_NE(block, nullptr);
  std::memcpy(GlobalLock(block), html.data(), html.size());
  GlobalUnlock(block);
  HGLOBAL text = kv_HtmlTableToText(block);
  ASSERT_NE(text, nullptr);
  // The comparison relies on the NUL that the conversion adds to its new block. Both blocks are
  // the caller's to free.
  EXPECT_STREQ(static_cast<const char *>(GlobalLock(text)), "1\t2\r\n");
  GlobalUnlock(text);
  GlobalFree(text);
  GlobalFree(block);
}

class SpreadsheetLookupTest : public ProgramTest {
 protected:
  static void SetDefault(const std::string &key, const std::string &value) {
    HKEY handle = nullptr;
    // A failed assertion leaves this helper only, not the test that called it.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    // The stored length includes the NUL, as REG_SZ data should.
    RegSetValueExA(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(handle);
  }
};

TEST_F(SpreadsheetLookupTest, NoSpreadsheetProgramIsRegistered) {
  std::string path, command;
  EXPECT_EQ(kv_FindXlsProgram(path), 0);
  EXPECT_EQ(kv_FindSpreadsheetProgram("Sheets.Workbook", path), 0);
  // An empty class with the service "excel" needs the ".xls" class, which is not registered here.
  EXPECT_EQ(kv_GetSpreadsheetDdeCommand("", "excel", "[Book1.xls]Sheet1!R1C1", command), 0);
}

TEST_F(SpreadsheetLookupTest, RegisteredProgramsAndCommands) {
  EXPECT_EQ(kv_CleanProgramPath("\"C:\\Program Files\\App\\APP.EXE\" /e"), "c:\\program files\\app\\app.exe");
  SetDefault(".xls", "Sheets.Workbook");
  SetDefault("Sheets.Workbook\\shell\\open\\command", "\"/opt/Sheets/SHEETS.EXE\" \"%1\"");
  SetDefault("Sheets.Workbook\\shell\\open\\ddeexec", "[open(\"%1\")];[x]");
  // "soffice" gets no open command of its own, so the lookup below has to go through CurVer to
  // "Calc.Sheet.2". The mixed case of "SOffice" checks the caseless comparison.
  SetDefault("soffice.StarCalcDocument\\CurVer", "Calc.Sheet.2");
  SetDefault("Calc.Sheet.2\\shell\\open\\command", "/usr/bin/calc.exe -o");
  std::string path;
  ASSERT_EQ(kv_FindXlsProgram(path), 1);
  EXPECT_EQ(path, "/opt/sheets/sheets.exe");
  ASSERT_EQ(kv_FindSpreadsheetProgram("SOffice", path), 1);
  EXPECT_EQ(path, "/usr/bin/calc.exe");
  std::string command;
  // The empty class and "Excel" lead through ".xls" to "Sheets.Workbook", and the ";[x]" of its
  // registered value is gone from the result.
  ASSERT_EQ(kv_GetSpreadsheetDdeCommand("", "Excel", "/data/[Book1.xls]Sheet1!R1C1:R5C2", command), 1);
  EXPECT_EQ(command, "[open(\"/data/Book1.xls\")]");
  ASSERT_EQ(kv_GetSpreadsheetDdeCommand("Sheets.Workbook", "x", "plain.xls!A1", command), 1);
  EXPECT_EQ(command, "[open(\"plain.xls\")]");
  // A topic that would close the command and add one of its own is refused.
  EXPECT_EQ(kv_GetSpreadsheetDdeCommand("Sheets.Workbook", "x", "a\")][quit()]!A1", command), 0);
}

}  // namespace
