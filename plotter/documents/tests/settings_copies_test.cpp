// What a print drawn beside the message loop reads stays as its job began: the copies' palettes hold the colours
// of the palettes they copy after those are deleted and their handles used again, and the unit preferences in
// force on a thread are those handed to it while the program's change.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <winport.h>

#include "document_fixture.h"
#include "documents/document_copies.h"
#include "documents/document_table.h"
#include "documents/drawing_settings.h"
#include "documents/unit_preferences.h"
#include "support/number_utils.h"

namespace {

// A palette of those colours.
HPALETTE Palette(const std::vector<COLORREF> &colours) {
  std::vector<BYTE> bytes(sizeof(LOGPALETTE) + colours.size() * sizeof(PALETTEENTRY));
  LOGPALETTE *p = reinterpret_cast<LOGPALETTE *>(bytes.data());
  p->palVersion = 0x300;
  p->palNumEntries = static_cast<WORD>(colours.size());
  for (size_t i = 0; i < colours.size(); ++i)
    p->palPalEntry[i] = {GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i]), 0};
  return CreatePalette(p);
}

// The colours of a palette; none when the handle names no palette.
std::vector<COLORREF> Colours(HPALETTE palette) {
  const UINT n = GetPaletteEntries(palette, 0, 0, nullptr);
  std::vector<PALETTEENTRY> entries(n);
  if (n > 0) GetPaletteEntries(palette, 0, n, entries.data());
  std::vector<COLORREF> colours;
  for (const PALETTEENTRY &e : entries) colours.push_back(RGB(e.peRed, e.peGreen, e.peBlue));
  return colours;
}

const std::vector<COLORREF> kColours{RGB(255, 0, 0), RGB(0, 128, 255), RGB(10, 20, 30)};
const std::vector<COLORREF> kOthers{RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3), RGB(4, 4, 4)};

class SettingsCopiesTest : public DocumentTest {};

TEST_F(SettingsCopiesTest, ADocumentsCopyKeepsItsPalettesColours) {
  ASSERT_TRUE(PlotLine(0, 0, 1, 1));
  g_DocTable[1]->Palette = kv_HandleId(Palette(kColours));
  const DocumentCopies copies({1});
  ASSERT_NE(copies.Copy(1), nullptr);
  kv_DeleteCurvePalette(*g_DocTable[1]);
  std::vector<HPALETTE> made;
  for (int i = 0; i < 4; ++i) made.push_back(Palette(kOthers));
  EXPECT_EQ(Colours(kv_HandleFrom<HPALETTE>(copies.Copy(1)->Palette)), kColours);
  for (HPALETTE p : made) DeleteObject(p);
}

TEST_F(SettingsCopiesTest, TheDrawingSettingsCopyKeepsBothPalettesColours) {
  DrawingSettings &program = kv_ChangeDrawingSettings();
  const DrawingSettings kept = program;
  program.DefaultPalette = Palette(kColours);
  program.ProgramPalette = Palette({RGB(9, 8, 7)});
  DrawingSettingsCopy copy;
  for (HPALETTE *palette : {&program.DefaultPalette, &program.ProgramPalette}) DeleteObject(*palette);
  std::vector<HPALETTE> made;
  for (int i = 0; i < 4; ++i) made.push_back(Palette(kOthers));
  const struct {
    HPALETTE copied;
    std::vector<COLORREF> colours;
  } cases[] = {{copy.settings().DefaultPalette, kColours}, {copy.settings().ProgramPalette, {RGB(9, 8, 7)}}};
  for (const auto &c : cases) EXPECT_EQ(Colours(c.copied), c.colours);
  for (HPALETTE p : made) DeleteObject(p);
  program = kept;
}

TEST_F(SettingsCopiesTest, AThreadWritesByTheUnitPreferencesHandedToIt) {
  g_LengthUnit = 1;
  g_DayMonthYear = 0;
  g_DecimalSymbol[0] = '.';
  const UnitPreferences asBegun;
  g_LengthUnit = 3;
  g_DayMonthYear = 1;
  g_DecimalSymbol[0] = ',';
  int32_t unit = 0, dayFirst = 0;
  char decimal = 0;
  std::thread([&] {
    const UnitPreferencesInForce inForce(asBegun);
    unit = kv_LengthUnit(), dayFirst = kv_DayMonthYear(), decimal = kv_DecimalSymbol();
  }).join();
  EXPECT_EQ(unit, 1);
  EXPECT_EQ(dayFirst, 0);
  EXPECT_EQ(decimal, '.');
  EXPECT_EQ(kv_LengthUnit(), 3) << "the program's own unit is not read outside";
  EXPECT_EQ(kv_DecimalSymbol(), ',');
  g_LengthUnit = -1;
  g_DayMonthYear = 0;
  g_DecimalSymbol[0] = '.';
}

}  // namespace
