// Words a person writes on a page (notes, point labels, legend texts) read back from every output that keeps words:
// each stays on the paper or inside the metafile's frame however long it is and wherever its place puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "figure_checks.h"
#include "figure_documents.h"
#include "figure_outputs.h"
#include "text/note_chain.h"

namespace {

constexpr FigureOutput kOutputs[] = {FigureOutput::kPrinted, FigureOutput::kMetafile, FigureOutput::kWindowsMetafile};

// The words of the page that belong to the text: a word of it, or a piece of three letters or more of one that a
// reader split.
WordPage WordsOf(const WordPage &page, const std::string &text) {
  WordPage own{page.width, page.height, {}};
  std::copy_if(page.words.begin(), page.words.end(), std::back_inserter(own.words), [&text](const Word &w) {
    return w.text.size() >= 3 ? text.find(w.text) != std::string::npos : text == w.text;
  });
  return own;
}

// A point label on curve 1's point, set off to the right of it and up by a tenth of an inch.
void AddPointLabel(int n, int point, const std::string &text) {
  ASSERT_TRUE(kv_ReplacePointLabels(n, 1));
  PointLabel &label = g_DocTable[n]->LabelData[0];
  kv_InitPointLabel(label);
  label.Curve = 1, label.Point = point;
  label.Flags = 0x10;  // placed in inches from its point
  label.PositionX = 0.1, label.PositionY = 0.1;
  std::memcpy(label.Template, text.data(), std::min(text.size(), sizeof label.Template));
}

class WordsOnPageTest : public DocumentTest {};

// A note the note dialog places at a corner of the plot or its user moved to the plot's middle, and a point label set
// off from a point near the plot's right side, each longer than the room their place leaves on the page: their words
// are read back whole on the paper and inside the metafiles' frames, on pages of the output's size and of fixed size.
TEST_F(WordsOnPageTest, NotesAndPointLabelsStayOnThePage) {
  const std::string note = "Xqueugjxzbxjkpuztxdhharsozudqavpmuzoqjbsafqffixjqknitldwdbvd",
                    label = "Lznktkeolevnzbekdqteqlzchtlkxixknawmsxyehvnhwtsvaxaz";
  struct Case {
    const char *name;
    int scale, curves;
    double width, height;
    bool note;
    double noteX;  // where its user moved the note's left edge, a fraction of the plot; below 0 where it was placed
  };
  const Case cases[] = {
      {"a new note on a page of the output's size", 1, 2, 0, 0, true, -1},
      {"a note moved to the plot's middle on a page of the output's size", 1, 2, 0, 0, true, 0.5},
      {"a note moved to the plot's middle on a polar page of fixed size", 8, 9, 6, 4.5, true, 0.5},
      {"a point label on a page of the output's size", 1, 2, 0, 0, false, -1},
      {"a point label on a page of fixed size", 1, 2, 6, 4.5, false, -1},
  };
  std::vector<std::string> faults;
  for (const Case &c : cases)
    for (const FigureOutput output : kOutputs) {
      // A page of fixed size keeps its notes and labels where they stand in the metafiles, whose frames hold the
      // figure.
      MakeCurvesFigure(1, c.scale, c.curves);
      SetFigureSize(1, c.width, c.height);
      if (c.note) {
        ASSERT_TRUE(AddNewNote(1, note.c_str())) << c.name;
        if (c.noteX >= 0)
          kv_ForEachNote(*g_DocTable[1], [&c](NoteRecord &moved, uint32_t) {
            moved.PosX = c.noteX, moved.PosY = 0.5, moved.Anchor = 0;
          });
      } else {
        AddPointLabel(1, 36, label);
      }
      const WordPage own = WordsOf(FigureWords(output, 1, home_), c.note ? note : label);
      const std::string where = std::string(c.name) + ", " + OutputName(output) + ": ";
      if (own.words.empty()) faults.push_back(where + "its words are not read back");
      for (const std::string &f : OffPageFaults(own, output == FigureOutput::kPrinted)) faults.push_back(where + f);
    }
  EXPECT_EQ(FaultLines(faults), "");
}

// Two columns of legend texts of thirty characters, with blanks and without, are wider than their room on a page of the
// output's size, where they are set smaller to it, and than the plot of middling fixed pages, which keep them whole:
// every word is read back on the paper and inside both metafiles' frames.
TEST_F(WordsOnPageTest, LegendTextsWiderThanTheirRoomStayOnThePage) {
  const std::string texts[] = {"Dissolved oxygen below the weir", "Vowalbkykfhsvkutuqiyepiaidftilj",
                               "Amhczobskbzyhlzzajwpvhyennszvnd"};
  const struct {
    const char *name;
    double width, height;
  } sizes[] = {{"a page of the output's size", 0, 0}, {"4 x 3 in", 4, 3}, {"5 x 4 in", 5, 4}};
  std::vector<std::string> faults;
  for (const auto &size : sizes)
    for (const FigureOutput output : kOutputs) {
      MakeCurvesFigure(1, 1, 11);  // two columns of legend texts
      for (int c = 1; c <= 11; ++c)
        std::snprintf(g_DocTable[1]->Legend[c], sizeof g_DocTable[1]->Legend[c], "%s", texts[c % 3].c_str());
      SetFigureSize(1, size.width, size.height);
      const WordPage page = FigureWords(output, 1, home_);
      for (const std::string &text : texts) {
        const WordPage own = WordsOf(page, text);
        const std::string where = std::string(size.name) + ", " + OutputName(output) + ", \"" + text + "\": ";
        if (own.words.empty()) faults.push_back(where + "its words are not read back");
        for (const std::string &f : OffPageFaults(own, output == FigureOutput::kPrinted)) faults.push_back(where + f);
      }
    }
  EXPECT_EQ(FaultLines(faults), "");
}

// A page of the output's size whose legend of two columns, the left one widened by a long run of letters, is wider
// than the plot: every word of both metafiles is read back inside the frame, which grows to hold the figure.
TEST_F(WordsOnPageTest, AWindowSizedPagesMetafileFrameHoldsItsLegend) {
  const std::string wide = "Vkvj Er Yku Qacbjfxorrzb Edzdobnwvef Re Kauxrgtjpte K",
                    run = "Umxsysthfhyssrmsbmpkjztqcnenfjvffbthvizqogthtpnlvwrhcxtslfvu", narrow = "Xddvpfcc Dwzkimkfm";
  std::vector<std::string> faults;
  for (const FigureOutput output : {FigureOutput::kMetafile, FigureOutput::kWindowsMetafile}) {
    MakeCurvesFigure(1, 1, 11);
    PlotDocument &doc = *g_DocTable[1];
    for (int c = 1; c <= 11; ++c)
      std::snprintf(doc.Legend[c], sizeof doc.Legend[c], "%s", (c == 11 ? wide : c == 8 ? run : narrow).c_str());
    const WordPage page = FigureWords(output, 1, home_);
    const std::string where = std::string(OutputName(output)) + ": ";
    if (WordsOf(page, wide).words.empty()) faults.push_back(where + "the wide legend text is not read back");
    for (const std::string &f : OffPageFaults(page, false)) faults.push_back(where + f);
  }
  EXPECT_EQ(FaultLines(faults), "");
}

// A box plot and a dot graph of fixed size wider than the largest metafile frame holds are shown smaller as a whole
// in both metafiles, as on the paper: their group names stand as tall against the spread of the groups as printed.
TEST_F(WordsOnPageTest, AFixedStatPageLargerThanTheFrameKeepsItsProportionsInMetafiles) {
  // Within a tenth: the Windows metafile's words are read at whole points.
  constexpr double kWidth = 20, kHeight = 6, kAlike = 0.1;
  // The height of the first group name's letters over the distance between the first and last names' middles.
  const auto proportion = [](const WordPage &page) {
    const auto named = [&page](const char *name) {
      const std::string first(name, std::strchr(name, ' '));
      return std::find_if(page.words.begin(), page.words.end(), [&first](const Word &w) { return w.text == first; });
    };
    const auto a = named(kSiteNames[0]), b = named(kSiteNames[7]);
    if (a == page.words.end() || b == page.words.end() || b->CentreX() <= a->CentreX()) return 0.0;
    return a->Thickness() / (b->CentreX() - a->CentreX());
  };
  std::vector<std::string> faults;
  for (const FigureKind kind : {FigureKind::kBoxPlot, FigureKind::kDotGraph}) {
    const char *name = kind == FigureKind::kBoxPlot ? "box plot" : "dot graph";
    double printed = 0;
    for (const FigureOutput output : kOutputs) {
      MakeSitesFigure(1, kind, 8);
      SetFigureSize(1, kWidth, kHeight);
      const double p = proportion(FigureWords(output, 1, home_));
      if (output == FigureOutput::kPrinted) printed = p;
      char line[160];
      std::snprintf(line, sizeof line, "%s, %s: names %.4f of the groups' spread, %.4f printed", name,
                    OutputName(output), p, printed);
      if (p <= 0 || printed <= 0 || std::fabs(p - printed) > kAlike * printed) faults.push_back(line);
    }
  }
  EXPECT_EQ(FaultLines(faults), "");
}

// A polar page of fixed size whose legend of long texts stands left of the round plot and whose point label of a
// long text is set off from a point near the plot's right side: the figure is wider than the largest frame a metafile
// may have, and is laid out smaller in both metafiles, every word of the label read back inside their frames.
TEST_F(WordsOnPageTest, APolarFigurePastTheLargestFrameStaysInsideTheMetafiles) {
  const std::string label = "Dlsfgm Duokegdudv Tp Jhwy Llyzqmqel Wpw",
                    legend[] = {"Bqcjuxndppy Izkmtkm Et Iptq Ovemics Avpccjz Nniadp", "Jn Zqlxl Rozv Lgledodzdjm Psh",
                                "Kyailbrzjbcjraauhpulylmporhcnekhhpsxbd"};
  std::vector<std::string> faults;
  for (const FigureOutput output : {FigureOutput::kMetafile, FigureOutput::kWindowsMetafile}) {
    MakeCurvesFigure(1, kPolarScale, 9);
    PlotDocument &doc = *g_DocTable[1];
    for (int c = 1; c <= 9; ++c) {  // spirals out from 0 to 350 degrees
      std::snprintf(doc.Legend[c], sizeof doc.Legend[c], "%s", legend[c % 3].c_str());
      for (int j = 1; j <= doc.NumPoints[c]; ++j) {
        const double t = (j - 1.0) / (doc.NumPoints[c] - 1);
        kv_X(doc, j, c) = 350 * t, kv_Y(doc, j, c) = 1 + c + 5 * t;
      }
    }
    SetFigureSize(1, 10.9, 8.26);
    AddPointLabel(1, 22, label);
    PointLabel &placed = doc.LabelData[0];
    placed.Curve = 7, placed.PositionX = placed.PositionY = -0.1;
    const WordPage own = WordsOf(FigureWords(output, 1, home_), label);
    const std::string where = std::string(OutputName(output)) + ": ";
    if (own.words.empty()) faults.push_back(where + "its words are not read back");
    for (const std::string &f : OffPageFaults(own, false)) faults.push_back(where + f);
  }
  EXPECT_EQ(FaultLines(faults), "");
}

// A polar or triangle page of fixed size wider than the paper, its legend of long texts slid off the plot: the page
// is printed smaller to the paper with the legend beside the plot, every word of the legend read back on the paper.
TEST_F(WordsOnPageTest, ALegendBesideAPlotLargerThanThePaperStaysOnIt) {
  const std::string texts[] = {"Puexuvnzbekdqteqlzchtlkxixknawmsxyehvnhwtsvaxaz", "Ruivu Lznktkeole Nrlhekjojzy",
                               "Krvsyipmuzoqjbsafqffixjqknitldwdbvdcqiuwdoktkcloonq"};
  const struct {
    const char *name;
    int scale;
  } kinds[] = {{"polar", 8}, {"triangle", 11}};
  std::vector<std::string> faults;
  for (const auto &kind : kinds) {
    MakeCurvesFigure(1, kind.scale, 9);
    for (int c = 1; c <= 9; ++c)
      std::snprintf(g_DocTable[1]->Legend[c], sizeof g_DocTable[1]->Legend[c], "%s", texts[c % 3].c_str());
    SetFigureSize(1, 10.1, 8.5);
    const WordPage page = FigureWords(FigureOutput::kPrinted, 1, home_);
    for (const std::string &text : texts) {
      const WordPage own = WordsOf(page, text);
      const std::string where = std::string(kind.name) + ", \"" + text + "\": ";
      if (own.words.empty()) faults.push_back(where + "its words are not read back");
      for (const std::string &f : OffPageFaults(own, true)) faults.push_back(where + f);
    }
  }
  EXPECT_EQ(FaultLines(faults), "");
}

// A note added as the note dialog adds one to a plot whose legend of two columns in a 16-point font reaches into every
// quarter of it: the note's words are read back clear of the legend's on the paper and in the metafile.
TEST_F(WordsOnPageTest, ANewNoteStandsClearOfALegendInEveryQuarter) {
  const std::string note = "Resonance Qyeecmrb";
  std::vector<std::string> faults;
  for (const FigureOutput output : {FigureOutput::kPrinted, FigureOutput::kMetafile}) {
    MakeCurvesFigure(1, 1, 14);  // two columns of ten and four rows
    PlotDocument &d = *g_DocTable[1];
    d.FontSlot[kFontLegend].lfHeight = 16;
    std::vector<std::string> legend;
    for (int k = 1; k <= 14; ++k) {
      std::snprintf(d.Legend[k], sizeof d.Legend[k], "Station %c below the weir", 'A' + k);
      legend.push_back(d.Legend[k]);
    }
    ASSERT_TRUE(AddNewNote(1, note.c_str()));
    const WordPage page = FigureWords(output, 1, home_);
    const std::string where = std::string(OutputName(output)) + ": ";
    if (WordsOf(page, note).words.empty()) faults.push_back(where + "the note's words are not read back");
    // The note's words and the legend's, each word once.
    WordPage both{page.width, page.height, {}};
    for (const Word &w : page.words) {
      const WordPage one{page.width, page.height, {w}};
      if (!WordsOf(one, note).words.empty() || std::any_of(legend.begin(), legend.end(), [&one](const std::string &t) {
            return !WordsOf(one, t).words.empty();
          }))
        both.words.push_back(w);
    }
    for (const std::string &f : OverlapFaults(both)) faults.push_back(where + f);
  }
  EXPECT_EQ(FaultLines(faults), "");
}

// A page of fixed size with a long title, long axis titles and a legend of long texts beside its plot makes a figure
// wider than eight inches: every word of its Windows metafile is read back inside the frame, which holds the figure.
TEST_F(WordsOnPageTest, AFixedPagesWindowsMetafileFrameHoldsItsWords) {
  const std::string title = "Dissolved oxygen below the weir through the dry summer months",
                    xTitle = "Days since the first reading at the upper weir of the river",
                    yTitle = "Dissolved oxygen in milligrams a litre at the weir",
                    legend = "Vowalbkykfhsvkutuqiyepiaidftiljpqwjnavmqqlzfavbnxawed";
  MakeCurvesFigure(1, 1, 4);
  SetFigureSize(1, 5, 3.5);
  PlotDocument &doc = *g_DocTable[1];
  std::snprintf(doc.Title1, sizeof doc.Title1, "%s", title.c_str());
  std::snprintf(doc.XAxis, sizeof doc.XAxis, "%s", xTitle.c_str());
  std::snprintf(doc.YAxis[1], sizeof doc.YAxis[1], "%s", yTitle.c_str());
  for (int c = 1; c <= doc.NumCurves; ++c) std::snprintf(doc.Legend[c], sizeof doc.Legend[c], "%s", legend.c_str());
  doc.LegendLocation[0] = 2, doc.LegendLocation[1] = 0;  // a character right of the plot's top right corner
  const WordPage page = FigureWords(FigureOutput::kWindowsMetafile, 1, home_);
  std::vector<std::string> faults;
  for (const std::string &text : {title, xTitle, yTitle, legend})
    if (WordsOf(page, text).words.empty()) faults.push_back("\"" + text + "\" is not read back");
  for (const std::string &f : OffPageFaults(page, false)) faults.push_back(f);
  EXPECT_EQ(FaultLines(faults), "");
}

// The title of a small dot graph of fixed size, wider than the rest of its figure, begins its enhanced metafile: of
// titles of several lengths, each of its words is read back inside the frame.
TEST_F(WordsOnPageTest, ATitleWiderThanItsFigureBeginsTheMetafileWhole) {
  const std::string titles[] = {"Ifzjntuzmiqdhjoiajrskxxntghrmonoyxlvjhoq", "Ifzjntuzmiqdhjoiajrskxxntghrmonoyxlvjhoqn",
                                "Dissolved oxygen below the weir in summer",
                                "Dissolved oxygen below the weir in summers", "Readings of the four plants, daily"};
  std::vector<std::string> faults;
  for (const std::string &title : titles) {
    MakePlantsFigure(1, FigureKind::kDotGraph);
    SetFigureSize(1, 1.5, 1.2);
    std::snprintf(g_DocTable[1]->Title1, sizeof g_DocTable[1]->Title1, "%s", title.c_str());
    const WordPage own = WordsOf(FigureWords(FigureOutput::kMetafile, 1, home_), title);
    if (own.words.empty()) faults.push_back("\"" + title + "\" is not read back");
    for (const std::string &f : OffPageFaults(own, false)) faults.push_back(f);
  }
  EXPECT_EQ(FaultLines(faults), "");
}

// A box plot of twelve groups whose names break under their slots, its title one word wider than the rest of its
// figure: the title is read back inside the enhanced metafile's frame.
TEST_F(WordsOnPageTest, ABoxPlotsTitleWiderThanItsFigureIsInsideTheMetafile) {
  const std::string title = "Zavstveasqegagcrhtsapxfulphtzyvfcys";
  const char *names[] = {"Ntu Jqhewydk Lzmcgew Vyvyaym Kiodvkxddmop Mtgn Ikswj Rdtjxu",
                         "Qff Cjp Cjuqj Rrifuo Lizubsmpqfss",
                         "Mf An Ggqqzpdpzk Lztrxwgbws Grcnrky Jorugcdhwqqf Ariljo",
                         "Uflsqvaolbog Pkmgdpinoa Xcxoqn Spllarmvi A Bejcztocre",
                         "Dehoukhrtv Wsuau Bovg Utterl Cgccpqht Kfvrinbmzho Ykouiyy",
                         "Xwa Tqtwelf G",
                         "Dmhvslffunlnlufpfhjwzotwirkugwlgttxwdfyhijoibmwswh",
                         "Yrbwj Sh Wrbbaohh Kmswp Vvqurk Sx Gvvjcmqsqxfz G Hhl Bxyh",
                         "Enkhd Atf S Qtnwknam Pcnwi",
                         "Vea Hvwcvmdzivsv Afaqy Avr Krch Yydatsmip",
                         "Fwkzsxvzptynhg",
                         "Aglixtllip Ip"};
  constexpr int kGroups = 12, kValues = 12;
  MakeSitesFigure(1, FigureKind::kBoxPlot, 8);
  PlotDocument &doc = *g_DocTable[1];
  int result = 0;
  kv_AllocateCurves(1, kGroups, kValues, result);
  ASSERT_NE(result, 0);
  doc.NumCurves = kGroups, doc.FirstCurveShown = 1, doc.LastCurveShown = kGroups;
  for (int g = 1; g <= kGroups; ++g) {
    doc.NumPoints[g] = kValues;
    for (int j = 1; j <= kValues; ++j) kv_Y(doc, j, g) = 20 + 2 * j + 3 * g;
    std::snprintf(doc.Legend[g], sizeof doc.Legend[g], "%s", names[g - 1]);
  }
  std::snprintf(doc.Title1, sizeof doc.Title1, "%s", title.c_str());
  std::snprintf(doc.XAxis, sizeof doc.XAxis, "%s", "Py Uorjyf By Dm");
  std::snprintf(doc.YAxis[1], sizeof doc.YAxis[1], "%s", "Znppuifgzgkdjhwvcltdjhwffhqebieklbyp");
  SetFigureSize(1, 2.4730105071226327, 1.8249540260992811);
  const WordPage own = WordsOf(FigureWords(FigureOutput::kMetafile, 1, home_), title);
  ASSERT_FALSE(own.words.empty()) << "\"" << title << "\" is not read back";
  EXPECT_EQ(FaultLines(OffPageFaults(own, false)), "");
}

}  // namespace
