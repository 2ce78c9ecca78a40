// Titles, axis labels, legends, fonts and legend settings set by command.
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "word_test.h"

namespace {

class TitleWordsTest : public WordTest {};

// The field's text without its blank padding.
std::string Text(const char *field, size_t size) {
  // Takes the whole field by its size, since a text that fills it has no NUL behind it. NUL bytes
  // are not trimmed, so a field that is still zeroed does not compare equal to "".
  std::string s(field, size);
  // An all-blank field has no last character and gives an empty string.
  const size_t last = s.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}
// A macro because sizeof must see the array itself: passed to a function as a pointer, the field
// would lose its length.
#define TEXT(field) Text(field, sizeof field)

// Writes a legend as the document keeps it, padded with blanks and without a NUL. The field must
// have at least 80 bytes and the text must not be longer than that.
void SetLegend(char *field, const char *text) {
  std::memset(field, ' ', 80);
  std::memcpy(field, text, std::strlen(text));
}

// YAxisLabel without a number, or with an empty one, writes index 1, and numbers up to 8 are taken
// while 9 fails. Y2AxisLabel and ZAxisLabel share YAxis[2], so after both have run the later text
// "zed" remains. Title2 cuts 250 characters to its 200, and Title4 shows that quotes and a
// parenthesis inside the text do not end it.
TEST_F(TitleWordsTest, TitlesAndAxisLabelsKeepTheirTextsInFixedFields) {
  RunCases({
      {"[XAxisLabel(\"Stage\")]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(TEXT(d.XAxis), "Stage"); }},
      {"[xaxislabel ( \"Mixed Case  Text\" )]", 0x8000,
       [](const PlotDocument &d) { EXPECT_EQ(TEXT(d.XAxis), "Mixed Case  Text"); }},
      {"[YAxisLabel(\"dB\")]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(TEXT(d.YAxis[1]), "dB"); }},
      {"[YAxisLabel(1,\"dBm\")]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(TEXT(d.YAxis[1]), "dBm"); }},
      {"[YAxisLabel(,\"dBm\")]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(TEXT(d.YAxis[1]), "dBm"); }},
      {"[YAxisLabel(8,\"eight\")]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(TEXT(d.YAxis[8]), "eight"); }},
      {"[YAxisLabel(9,\"dB\")]", 0, nullptr},
      {"[YAxisLabel(2)]", 0, nullptr},
      {"[YAxisLabel(2,dB)]", 0, nullptr},
      {"[YAxisLabel()]", 0, nullptr},
      {"[Y2AxisLabel(\"two\")][ZAxisLabel(\"zed\")]", 0x8000,
       [](const PlotDocument &d) { EXPECT_EQ(TEXT(d.YAxis[2]), "zed"); }},
      {"[AAxisLabel(\"amp\")]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(TEXT(d.YAxis[3]), "amp"); }},
      {"[X2AxisLabel(\"top\")]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(TEXT(d.X2Axis), "top"); }},
      {"[Title1(\"\")]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(TEXT(d.Title1), ""); },
       [](PlotDocument &d) { std::memset(d.Title1, 'x', sizeof d.Title1); }},
      {"[Title2(\"" + std::string(250, 'a') + "\")]", 0x8000,
       [](const PlotDocument &d) { EXPECT_EQ(std::string(d.Title2, sizeof d.Title2), std::string(200, 'a')); }},
      {"[Title3(\"one\r\ntwo\")]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(TEXT(d.Title3), "one\\ntwo"); }},
      {"[Title4(\"say \"hi\" )\")]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(TEXT(d.Title4), "say \"hi\" )"); }},
      {"[Title5(\"x\")]", 0, nullptr},
      {"[TitleX(\"x\")]", 0, nullptr},
      {"[Title1(x)]", 0, nullptr},
      {"[Title0(\"x\")]", 0, nullptr},
      {"[Title12(\"x\")]", 0, nullptr},
      {"[Title1(\"open", 0, nullptr},
  });
}

// A text of one character is stored as it is, a line break too; from two characters on, line breaks become "\n".
TEST_F(TitleWordsTest, OnlyTextsOfTwoCharactersOrMoreHaveTheirLineBreaksConverted) {
  // The stored text is compared after trailing blanks are trimmed. The last row, a line break
  // followed by a blank, expects the bare break, just as the row with the break alone does.
  struct Case {
    std::string text, stored;
  } cases[] = {
      {"\n", "\n"},    {"\r", "\r"},    {"", ""},           {"x", "x"},    {"\r\n", "\\n"},
      {"a\n", "a\\n"}, {"\nb", "\\nb"}, {"\n\n", "\\n\\n"}, {"\n ", "\n"},
  };
  for (const Case &c : cases) {
    // Pairs each word with a reader of the field it writes, so one table of texts covers a title,
    // the X label, a numbered Y label and a legend.
    const std::vector<std::pair<std::string, std::function<std::string(const PlotDocument &)>>> words = {
        {"[Title1(\"" + c.text + "\")]", [](const PlotDocument &d) { return TEXT(d.Title1); }},
        {"[XAxisLabel(\"" + c.text + "\")]", [](const PlotDocument &d) { return TEXT(d.XAxis); }},
        {"[YAxisLabel(2,\"" + c.text + "\")]", [](const PlotDocument &d) { return TEXT(d.YAxis[2]); }},
        {"[Legend(1,\"" + c.text + "\")]", [](const PlotDocument &d) { return TEXT(d.Legend[1]); }},
    };
    for (const auto &[text, stored] : words) {
      // Without the reset a text left by an earlier row could satisfy the comparison.
      ResetDocument();
      EXPECT_EQ(Run(text), 0x8000) << text;
      EXPECT_EQ(stored(Doc()), c.stored) << text;
    }
  }
}

// Gives curves 1 and 2 different legends, so an expanded $LEGEND shows which curve it was taken
// from.
void Legends(PlotDocument &d) {
  SetLegend(d.Legend[1], "Pout");
  SetLegend(d.Legend[2], "Gain");
}

// A bare $LEGEND stands for the old legend of the curve being set, and $LEGEND(2) for that of
// curve 2: "Sum of $LEGEND(2)" becomes "Sum of Gain". Lower case and the number 150 are left as
// typed. Legend number 0 writes Lname, and the numbers -1 and 7 succeed without storing, whereas
// CurveLabel fails for 0 and for 5, which is above the 4 allocated curves.
TEST_F(TitleWordsTest, LegendsAndCurveLabels) {
  RunCases({
      {"[Legend(0,\"Heading\")]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(TEXT(d.Lname), "Heading"); }},
      {"[Legend(2,\"Noise\")]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(TEXT(d.Legend[2]), "Noise"); }},
      {"[Legend(-1,\"x\")][Legend(7,\"x\")]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.Legend[7][0], '\0'); }},
      {"[Legend(1,\"$LEGEND (dBm)\")]", 0x8000,
       [](const PlotDocument &d) { EXPECT_EQ(TEXT(d.Legend[1]), "Pout (dBm)"); }, Legends},
      {"[Legend(1,\"($LEGEND)\")]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(TEXT(d.Legend[1]), "(Pout)"); },
       Legends},
      {"[Legend(3,\"Sum of $LEGEND(2)\")]", 0x8000,
       [](const PlotDocument &d) { EXPECT_EQ(TEXT(d.Legend[3]), "Sum of Gain"); }, Legends},
      {"[Legend(1,\"$legend\")]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(TEXT(d.Legend[1]), "$legend"); },
       Legends},
      {"[Legend(1,\"$LEGEND(150)\")]", 0x8000,
       [](const PlotDocument &d) { EXPECT_EQ(TEXT(d.Legend[1]), "$LEGEND(150)"); }, Legends},
      {"[Legend(\"x\")]", 0, nullptr},
      {"[Legend(,\"x\")]", 0, nullptr},
      {"[Legend(a,\"x\")]", 0, nullptr},
      {"[CurveLabel(2,\"LNA\")]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(TEXT(d.CurveLabel[2]), "LNA"); }},
      {"[CurveLabel(1,\"" + std::string(50, 'c') + "\")]", 0x8000,
       [](const PlotDocument &d) { EXPECT_EQ(std::string(d.CurveLabel[1], 40), std::string(40, 'c')); }},
      {"[CurveLabel(0,\"x\")]", 0, nullptr},
      {"[CurveLabel(5,\"x\")]", 0, nullptr},
  });
}

TEST_F(TitleWordsTest, LegendSettings) {
  // Nonzero starting values, so that an empty or missing argument can be seen to keep its field.
  auto defaults = [](PlotDocument &d) {
    d.LegendLineLength = 0.5;
    d.NumLegendSymbols = 2;
    d.LegendFlags = 0x3;
  };
  // The alignment cases show how combined values are reduced: 3 becomes 2, 12 becomes 8 and 15
  // becomes 10, so where both bits of a pair are set the higher one wins. A symbol count of 9 is
  // held to 3. LegendParams(,x) fails, while an empty list succeeds and changes nothing that is
  // checked.
  RunCases({
      {"[LegendParams(,,,,,,1,4,)]", 0x8000,
       [](const PlotDocument &d) {
         // The six empty places before the 1 keep their fields, so the line length and the flags
         // still have their prepared values.
         EXPECT_EQ(d.NumLegendSymbols, 1);
         EXPECT_EQ(d.LegendAlignment, 4);
         EXPECT_EQ(d.LegendLineLength, 0.5);
         EXPECT_EQ(d.LegendFlags, 0x3);
       },
       defaults},
      {"[LegendParams(,,,,,,9)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.NumLegendSymbols, 3); }, defaults},
      {"[LegendParams(,,,,,,,3)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.LegendAlignment, 2); }},
      {"[LegendParams(,,,,,,,12)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.LegendAlignment, 8); }},
      {"[LegendParams(,,,,,,,15)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.LegendAlignment, 10); }},
      {"[LegendParams(0.25)]", 0x8000,
       [](const PlotDocument &d) {
         // A list that stops after the first value leaves the later fields alone.
         EXPECT_EQ(d.LegendLineLength, 0.25);
         EXPECT_EQ(d.NumLegendSymbols, 2);
       },
       defaults},
      {"[LegendParams(0.3,5,0,1,0.1,-0.2,0,0,255)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.MaxLegendRows, 5);
         // Of the prepared 0x3, bit 0 is cleared and bit 1 remains.
         EXPECT_EQ(d.LegendFlags, 0x2);
         EXPECT_EQ(d.LegendLocation[0], 0.1);
         EXPECT_EQ(d.LegendLocation[1], -0.2);
         EXPECT_EQ(d.Legend_bkColor, 255);
       },
       defaults},
      {"[LegendParams(,x)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.LegendLineLength, 0.5); }, defaults},
      {"[LegendParams()]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.LegendLineLength, 0.5); }, defaults},
      {"[LegendShow(0)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.LegendFlags, 0x7); }, defaults},
      {"[LegendShow(1)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.LegendFlags, 0x3); },
       [](PlotDocument &d) { d.LegendFlags = 0x7; }},
      {"[LegendShow(0)]", 0x8000,
       [](const PlotDocument &d) {
         // In a document of kind kKindOneD the word clears stat_drawlegend and leaves LegendFlags
         // at 0. In the other cases LegendShow(0) sets bit 0x4, turning 0x3 into 0x7, and
         // LegendShow(1) clears it again.
         EXPECT_EQ(d.stat_drawlegend, 0);
         EXPECT_EQ(d.LegendFlags, 0);
       },
       [](PlotDocument &d) {
         d.DocumentKind = kKindOneD;
         d.stat_drawlegend = 1;
       }},
      {"[LegendShow()]", 0, nullptr},
      {"[LabelDirection(2)]", 0x8000,
       [](const PlotDocument &d) {
         // A single value sets index 1 alone.
         EXPECT_EQ(d.LabelDir[1], 2);
         EXPECT_EQ(d.LabelDir[2], 0);
       }},
      {"[LabelDirection(,1)]", 0x8000,
       [](const PlotDocument &d) {
         // The empty first value keeps the prepared 2 while the second is stored.
         EXPECT_EQ(d.LabelDir[1], 2);
         EXPECT_EQ(d.LabelDir[2], 1);
       },
       [](PlotDocument &d) { d.LabelDir[1] = 2; }},
      {"[LabelDirection(5,-1)]", 0x8000,
       [](const PlotDocument &d) {
         // Directions are held to 0..2: 5 ends as 2 and -1 as 0.
         EXPECT_EQ(d.LabelDir[1], 2);
         EXPECT_EQ(d.LabelDir[2], 0);
       }},
      {"[LabelDirection()]", 0, nullptr},
  });
}

TEST_F(TitleWordsTest, TextFontSetsSizeWeightItalicColourAndFace) {
  // The prepared face is Helvetica, whatever the lambda's name says, so a face stored as "Arial"
  // differs from a kept one.
  auto arial = [](PlotDocument &d) {
    for (int s = 1; s <= 8; ++s) {
      d.FontSlot[s].lfHeight = 10;
      d.FontSlot[s].lfWeight = 400;
      std::strcpy(d.FontSlot[s].lfFaceName, "Helvetica");
      // No argument of TextFont covers the underline, so this 1 must survive the word.
      d.FontSlot[s].lfUnderline = 1;
    }
    d.FontColor[1] = 0x112233;
  };
  // An empty face name keeps the old face, and one of 40 characters is cut to 31 to leave room for
  // the NUL. TextFont(2,20,"Arial") fails with the height still 10, so the arguments are read
  // before the slot is changed. FontPoints(5,0) is accepted and stores 0.
  RunCases({
      {"[TextFont(2,20,500,0,0,0,255,\"Arial\")]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.FontSlot[2].lfHeight, 20);
         EXPECT_EQ(d.FontSlot[2].lfWeight, 500);
         EXPECT_EQ(d.FontSlot[2].lfItalic, 0);
         // Colours are given as red, green, blue and stored with red in the lowest byte, so
         // 0,0,255 becomes 0xFF0000.
         EXPECT_EQ(d.FontColor[2], 0xFF0000);
         EXPECT_STREQ(d.FontSlot[2].lfFaceName, "Arial");
         EXPECT_EQ(d.FontSlot[2].lfUnderline, 1);
       },
       arial},
      {"[TextFont(1,12)]", 0x8000,
       [](const PlotDocument &d) {
         // Arguments missing after the size keep weight, colour and face.
         EXPECT_EQ(d.FontSlot[1].lfHeight, 12);
         EXPECT_EQ(d.FontSlot[1].lfWeight, 400);
         EXPECT_EQ(d.FontColor[1], 0x112233);
         EXPECT_STREQ(d.FontSlot[1].lfFaceName, "Helvetica");
       },
       arial},
      {"[TextFont(6,-14,700,1,255,0,0,\"Times New Roman\")]", 0x8000,
       [](const PlotDocument &d) {
         // The sign of the size is dropped: -14 is stored as 14.
         EXPECT_EQ(d.FontSlot[6].lfHeight, 14);
         EXPECT_EQ(d.FontSlot[6].lfWeight, 700);
         EXPECT_EQ(d.FontSlot[6].lfItalic, 1);
         EXPECT_EQ(d.FontColor[6], 0xFF);
         EXPECT_STREQ(d.FontSlot[6].lfFaceName, "Times New Roman");
       },
       arial},
      {"[TextFont(3,10,-5,7,300,-2,9)]", 0x8000,
       [](const PlotDocument &d) {
         // Values out of range are held rather than refused: weight -5 becomes 0, italic 7 becomes
         // 1, and the colour 300,-2,9 becomes 255,0,9, stored as 0x0900FF.
         EXPECT_EQ(d.FontSlot[3].lfWeight, 0);
         EXPECT_EQ(d.FontSlot[3].lfItalic, 1);
         EXPECT_EQ(d.FontColor[3], 0x0900FF);
       },
       arial},
      {"[TextFont(4,10,400,0,0,0,0,\"\")]", 0x8000,
       [](const PlotDocument &d) { EXPECT_STREQ(d.FontSlot[4].lfFaceName, "Helvetica"); }, arial},
      {"[TextFont(4,10,400,0,0,0,0,\"" + std::string(40, 'f') + "\")]", 0x8000,
       [](const PlotDocument &d) { EXPECT_EQ(std::string(d.FontSlot[4].lfFaceName), std::string(31, 'f')); }, arial},
      {"[TextFont(2,20,\"Arial\")]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.FontSlot[2].lfHeight, 10); }, arial},
      {"[TextFont(9,12)]", 0, nullptr},
      {"[TextFont(,12)]", 0, nullptr},
      {"[TextFont()]", 0, nullptr},
      {"[FontPoints(5,16)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.FontSlot[5].lfHeight, 16); }},
      {"[FontPoints(5,0)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.FontSlot[5].lfHeight, 0); }, arial},
      {"[FontPoints(0,10)]", 0, nullptr},
      {"[FontPoints(5)]", 0, nullptr},
  });
}

// A font taller than the largest page cannot be drawn: refused before the slot changes. A size the slot has already
// (a settings file may bring one) is kept, and a size at the limit is taken.
TEST_F(TitleWordsTest, FontSizesTallerThanAPageAreRefused) {
  // A height above the limit of 72000, put straight into the slot as a settings file might do.
  auto tall = [](PlotDocument &d) { d.FontSlot[2].lfHeight = 100000; };
  // The limit applies to the size without its sign, so -72001 is refused too. The smallest 32-bit
  // integer is in the table because its positive counterpart does not fit the same type.
  RunRefusals({
      {"[FontPoints(5,2147483647)]", "FontPoints"},
      {"[FontPoints(5,72001)]", "FontPoints"},
      {"[TextFont(2,2147483647)]", "TextFont"},
      {"[TextFont(2,-72001,700)]", "TextFont"},
      {"[TextFont(2,-2147483648)]", "TextFont"},
  });
  RunCases({
      {"[FontPoints(5,72000)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.FontSlot[5].lfHeight, 72000); }},
      {"[TextFont(2,-72000)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.FontSlot[2].lfHeight, 72000); }},
      {"[TextFont(2,,700)]", 0x8000,
       [](const PlotDocument &d) {
         // The empty size is not checked against the limit, so the oversized height stays while
         // the weight changes.
         EXPECT_EQ(d.FontSlot[2].lfHeight, 100000);
         EXPECT_EQ(d.FontSlot[2].lfWeight, 700);
       },
       tall},
  });
}

// Nine commands in one text, from several word groups, must all succeed for the result to be
// 0x8000. A failing word anywhere would show here even if the fields checked below were right.
TEST_F(TitleWordsTest, TheCalculatorsFontsRunAsOneText) {
  ASSERT_EQ(Run("[TextFont(1,16,100,1,0,0,0,\"Arial\")][TextFont(2,20,500,0,0,0,255,\"Arial\")]"
                "[TextFont(3,18,100,0,0,0,0,\"Arial\")][TextFont(4,20,500,0,0,0,0,\"Arial\")]"
                "[TextFont(5,20,500,0,0,0,0,\"Arial\")][TextFont(6,12,200,0,0,0,0,\"Arial\")][LineWidth(-2,35)]"
                "[NumberFormat(0,12)][XAxisLabel(\"Stage\")]"),
            0x8000);
  EXPECT_EQ(Doc().FontSlot[6].lfWeight, 200);
  EXPECT_EQ(Doc().FontSlot[1].lfItalic, 1);
  EXPECT_STREQ(Doc().FontSlot[5].lfFaceName, "Arial");
  EXPECT_EQ(Doc().NumberFormatX, 12);
  EXPECT_EQ(TEXT(Doc().XAxis), "Stage");
  // The document is redrawn once for the whole text, not once per command.
  EXPECT_EQ(refreshed_, std::vector<int>{1});
}

}  // namespace
