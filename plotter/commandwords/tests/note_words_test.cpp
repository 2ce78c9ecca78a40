// Notes made, changed and deleted by command.
#include <cstring>
#include <string>
#include <vector>

#include "commandwords/curve_words.h"
#include "commandwords/note_words.h"
#include "commandwords/view_words.h"
#include "files/settings_file.h"
#include "support/window_calls.h"
#include "text/note_chain.h"
#include "text/notes.h"
#include "word_test.h"
#include "words_fixture.h"

namespace {

// Checks the words that create, change, place and delete text notes, and the buttons and pop-ups
// that belong to them. A creating word adds a record to the document's chain and makes it
// g_CurrentNote; the changing words act on that note, or on the first of the chain when there is
// no current one. Records are reached through handles, kv_FindNote giving the handle for a
// position and kv_NoteAt the record, and coordinates are packed, so they are read through
// kv_PackedValue. The button tests use WordsTest because they need a real document window.
class NoteWordsTest : public WordTest {
 protected:
  void SetUp() override {
    WordTest::SetUp();
    kv_InstallNoteWords();
    // The current note is a global, and a handle left by an earlier test must not decide which
    // note the words act on.
    g_CurrentNote = 0;
  }
  // Note k of document 1 (1 = the first of the chain).
  static const NoteRecord &Note(int k) {
    const NoteRecord *note = kv_NoteAt(kv_FindNote(1, k));
    EXPECT_NE(note, nullptr) << "note " << k;
    // The missing note has already been reported, so an empty record lets the caller's comparisons
    // go on without a null pointer.
    static NoteRecord none{};
    return note != nullptr ? *note : none;
  }
};

// The colour key of a vector curve is a note of the document, linked to its curve: the vector words make it, the
// note words act on it as on the document's first note, and it goes when its curve loses its vectors.
TEST_F(NoteWordsTest, TheColourKeyIsANoteOfTheDocument) {
  ASSERT_EQ(Run("[VectorPlot(1,2,2)]"), 0x8000);
  EXPECT_EQ(Doc().NumNotes, 0);  // no key shown
  ASSERT_EQ(Run("[VectorPlotOptions(32,150,20)]"), 0x8000);
  ASSERT_EQ(Doc().NumNotes, 1);
  EXPECT_EQ(Note(1).CurveLink, 1);
  EXPECT_EQ(Note(1).Flags & kNoteHasText, kNoteHasText);
  EXPECT_EQ(Run("[NotePosition(0.6,0.5)][NoteOptions(1)]"), 0x8000);
  EXPECT_EQ(kv_PackedValue(Note(1).PosX), 0.6);
  EXPECT_EQ(kv_PackedValue(Note(1).PosY), 0.5);
  // NoteOptions replaces the key's flags, and the 1 that remains is the has-text bit.
  EXPECT_EQ(Note(1).Flags, 1);
  // Set again, the settings keep the one note.
  ASSERT_EQ(Run("[VectorPlot(1,2,2)][VectorPlotOptions(32,150,20)]"), 0x8000);
  ASSERT_EQ(Doc().NumNotes, 1);
  EXPECT_EQ(kv_PackedValue(Note(1).PosX), 0.6);
  // A curve without vectors keeps no key note; an ordinary note stays.
  ASSERT_EQ(Run("[TextNote(\"mine\",0.1,0.2,1,0,0,8)]"), 0x8000);
  // Taking the vectors away deletes the key, which came first in the chain, so the ordinary note
  // moves up to position 1.
  ASSERT_EQ(Run("[VectorPlot(1,0,0)]"), 0x8000);
  ASSERT_EQ(Doc().NumNotes, 1);
  EXPECT_STREQ(Note(1).Text, "mine");
}

// A vector curve shown again makes its key note within the run that shows it, a postponed redraw or not: the key
// is there for the files and pictures that follow before any window paints.
TEST_F(NoteWordsTest, AKeyNoteIsMadeByTheRunThatShowsItsCurveWhateverTheRedraw) {
  // The fixture installs only the note words itself, and this test also needs HideCurve, ShowCurve
  // and PostponeRedraw.
  kv_InstallCurveWords();
  kv_InstallViewWords();
  ASSERT_EQ(Run("[HideCurve(1)][VectorPlot(1,2,2)][VectorPlotOptions(32,150,20)]"), 0x8000);
  EXPECT_EQ(Doc().NumNotes, 0);  // a hidden curve shows no key
  ASSERT_EQ(Run("[PostponeRedraw()][ShowCurve(1)]"), 0x8000);
  ASSERT_EQ(Doc().NumNotes, 1);
  EXPECT_EQ(Note(1).CurveLink, 1);
}

TEST_F(NoteWordsTest, CreatingWords) {
  // Each row gives the command text, the expected result and a check on the document; nullptr
  // means that only the result counts.
  RunCases({
      {"[TextNote(\"Line one\\nLine two\",0.1,0.2,1,0,0,8)]", 0x8000,
       [](const PlotDocument &d) {
         ASSERT_EQ(d.NumNotes, 1);
         // The command contains a backslash and an n, which TextNote turns into a carriage return
         // and line feed.
         EXPECT_STREQ(Note(1).Text, "Line one\r\nLine two");
         // 3 is the has-text bit 1 plus 2 for the frame asked for by the value after the position.
         EXPECT_EQ(Note(1).Flags, 3);
         EXPECT_EQ(Note(1).Anchor, 0);
         EXPECT_EQ(kv_PackedValue(Note(1).PosX), 0.1);
         EXPECT_EQ(kv_PackedValue(Note(1).PosY), 0.2);
         EXPECT_EQ(Note(1).Background, -1);
         EXPECT_STREQ(Note(1).ButtonText, "Note");
       }},
      {"[TextNote(\"a\",,0.5,5,-3,1,2)]", 0x8000,
       [](const PlotDocument &) {
         // The text gives 1, the 5 gives 2 as any nonzero frame value does here, and the 1 before
         // the tab stops gives 8 for the button. The -3 adds no bit.
         EXPECT_EQ(Note(1).Flags, 1 + 2 + 8);
         // When a note is created a blank coordinate counts as 0; NotePosition instead keeps the
         // former one.
         EXPECT_EQ(kv_PackedValue(Note(1).PosX), 0);
         EXPECT_EQ(Note(1).TabStops, 2);
       }},
      {"[TextNote(\"" + std::string(511, 'x') + "\",0,0,0,0,0,8)]", 0x8000,
       [](const PlotDocument &) { EXPECT_EQ(std::strlen(Note(1).Text), 511u); }},
      // Fewer than six values, an empty sixth value, an empty frame, no text: the empty note stays.
      {"[TextNote(\"a\",0,0,1,0,0)]", 0,
       [](const PlotDocument &d) {
         // The note is added before its values are read, so a value list that proves too short
         // leaves a note without text.
         EXPECT_EQ(d.NumNotes, 1);
         EXPECT_EQ(Note(1).Flags & kNoteHasText, 0);
       }},
      {"[TextNote(\"a\",0,0,1,0,0,)]", 0, nullptr},
      {"[TextNote(\"a\",0,0,,0,0,8)]", 0, nullptr},
      {"[TextNote(\"\",0,0,1,0,0,8)]", 0, nullptr},
      {"[TextNote(\"a\"]", 0, nullptr},
      {"[TextNoteEx(\"b\",0.5,0.25,24,5,,2.5,3.5,255)]", 0x8000,
       [](const PlotDocument &) {
         const NoteRecord &n = Note(1);
         // The 24 from the command is 0x18, and the has-text bit makes it 0x19.
         EXPECT_EQ(n.Flags, 0x19);
         EXPECT_EQ(n.Anchor, 5);
         // The tab stops were left blank, and TextNoteEx then takes 4, whereas NoteText below
         // starts with 8.
         EXPECT_EQ(n.TabStops, 4);
         EXPECT_EQ(kv_PackedValue(n.ArrowX), 2.5);
         EXPECT_EQ(kv_PackedValue(n.ArrowY), 3.5);
         EXPECT_EQ(n.Background, 255);
       }},
      {"[TextNoteEx(\"b\",x,0,0,0,8,0,0,-1)]", 0,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.NumNotes, 1);
         EXPECT_EQ(Note(1).Flags & kNoteHasText, 0);
       }},
      {"[TextNoteEx(\"b\")]", 0, nullptr},
      {"[TextNote3D(\"c\",1,2,3,16,0,6,4,5,6,-1)]", 0x8000,
       [](const PlotDocument &) {
         const NoteRecord &n = Note(1);
         EXPECT_EQ(kv_PackedValue(n.PosZ), 3);
         EXPECT_EQ(kv_PackedValue(n.ArrowZ), 6);
         EXPECT_EQ(n.Flags, 0x11);
         EXPECT_EQ(n.TabStops, 6);
       }},
      {"[NoteText(\"one\\ntwo\")]", 0x8000,
       [](const PlotDocument &) {
         // NoteText stores the backslash and n as they stand, unlike TextNote.
         EXPECT_STREQ(Note(1).Text, "one\\ntwo");
         EXPECT_EQ(Note(1).Flags, kNoteHasText);
         EXPECT_EQ(Note(1).TabStops, 8);
       }},
      {"[NoteText(\"\")]", 0x8000, [](const PlotDocument &) { EXPECT_EQ(Note(1).Flags, 0); }},
      {"[NoteText(\"open)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.NumNotes, 0); }},
  });
}

TEST_F(NoteWordsTest, OverlongTextsAreReported) {
  const struct {
    // The lengths lie on the limit: 512 characters are refused where CreatingWords shows 511
    // accepted. A null caption marks the case that fails without any message about length.
    std::string text;
    const char *caption, *message;
  } cases[] = {
      {"[TextNote(\"" + std::string(512, 'x') + "\",0,0,0,0,0,8)]", "TextNote",
       "Label is too long. Maximum length is 512 characters."},
      {"[TextNoteEx(\"" + std::string(4096, 'x') + "\",0,0,0,0,8,0,0,-1)]", "TextNoteEx",
       "Label is too long. Maximum length is 4096 characters."},
      {"[TextNote3D(\"" + std::string(4096, 'x') + "\",0,0,0,0,0,8,0,0,0,-1)]", nullptr, nullptr},
  };
  for (const auto &c : cases) {
    boxes_.clear();
    EXPECT_EQ(Run(c.text), 0) << c.caption;
    if (c.caption == nullptr) {
      for (const RecordedBox &box : boxes_) EXPECT_EQ(box.text.find("too long"), std::string::npos);
      continue;
    }
    ASSERT_FALSE(boxes_.empty());
    EXPECT_EQ(boxes_[0].caption, c.caption);
    EXPECT_EQ(boxes_[0].text, c.message);
  }
}

TEST_F(NoteWordsTest, WordsOnTheCurrentNote) {
  // The first two rows have no note to act on and fail. In the later ones a 40-character button
  // text is cut, and NoteOptions(34) is expected as 0x23, because 34 is 0x22 and the has-text bit
  // is kept.
  RunCases({
      {"[NoteButtonText(\"Go\")]", 0, nullptr},
      {"[NoteOptions(2)]", 0, nullptr},
      {"[TextNote(\"a\",0,0,0,0,0,8)][NoteButtonText(\"Press me\")]", 0x8000,
       [](const PlotDocument &) { EXPECT_STREQ(Note(1).ButtonText, "Press me"); }},
      {"[TextNote(\"a\",0,0,0,0,0,8)][NoteButtonText(\"" + std::string(40, 'B') + "\")]", 0x8000,
       [](const PlotDocument &) { EXPECT_EQ(std::string(Note(1).ButtonText, 32), std::string(32, 'B')); }},
      {"[TextNote(\"a\",0,0,0,0,0,8)][NoteButtonText(\"\")]", 0, nullptr},
      {"[TextNote(\"a\",0,0,0,0,0,8)][NoteOptions(34)]", 0x8000,
       [](const PlotDocument &) { EXPECT_EQ(Note(1).Flags, 0x23); }},
      {"[TextNote(\"a\",0,0,0,0,0,8)][NoteOptions()]", 0, nullptr},
      {"[TextNote(\"a\",0.3,0.4,0,0,0,8)][NotePosition(,0.5)]", 0x8000,
       [](const PlotDocument &) {
         // The blank first value keeps 0.3; only the second coordinate changes.
         EXPECT_EQ(kv_PackedValue(Note(1).PosX), 0.3);
         EXPECT_EQ(kv_PackedValue(Note(1).PosY), 0.5);
       }},
      {"[TextNote(\"a\",0,0,0,0,0,8)][NoteTabStops(3)]", 0x8000,
       [](const PlotDocument &) { EXPECT_EQ(Note(1).TabStops, 3); }},
      {"[TextNote(\"a\",0,0,0,0,0,8)][NoteTabStops(z)]", 0, nullptr},
  });
}

// A place that no plot can hold is refused, and the note made for it goes again.
TEST_F(NoteWordsTest, PlacesThatCannotBeDrawnAreRefused) {
  // Adds an empty note and makes it current, so that NotePosition has a note to refuse the place
  // for.
  auto one_note = [](PlotDocument &) {
    uint32_t handle = 0;
    int count = 0;
    kv_AddNote(1, handle, count);
    g_CurrentNote = handle;
  };
  // The limit depends on the units. Plot fractions are accepted up to 100 either way, so -101 is
  // refused; with 16 in the flags the position is in data units, where 1e150 passes and 1e151 does
  // not. Arrow positions and the third coordinate are checked too.
  RunRefusals({
      {"[TextNote(\"a\",1e300,0.5,1,0,1,8)]", "TextNote", one_note},
      {"[TextNote(\"a\",0.5,-101,1,0,1,8)]", "TextNote"},
      {"[TextNoteEx(\"a\",0.5,0.5,0,0,4,1e300,0,-1)]", "TextNoteEx"},
      {"[TextNoteEx(\"a\",1e151,0.5,16,0,4,0,0,-1)]", "TextNoteEx", one_note},
      {"[TextNote3D(\"a\",0,0,1e300,0,0,4,0,0,0,-1)]", "TextNote3D"},
      {"[NotePosition(1e300,0)]", "NotePosition", one_note},
      {"[NotePosition(,-1e300)]", "NotePosition", one_note},
  });
}

TEST_F(NoteWordsTest, ARefusedNoteLeavesTheCurrentNoteAndItsPlace) {
  ASSERT_EQ(Run("[TextNote(\"a\",0.1,0.2,0,0,0,8)]"), 0x8000);
  const uint32_t first = g_CurrentNote;
  EXPECT_EQ(Run("[TextNote(\"b\",1e300,0,0,0,0,8)]"), 0);
  EXPECT_EQ(Doc().NumNotes, 1);
  // The refused note is taken out of the chain, and the current note must again be the one before
  // it, or later words would act on a note that is gone.
  EXPECT_EQ(g_CurrentNote, first);
  // The 0.5 alone would be valid, but the pair is refused as a whole, so the x position stays 0.1.
  EXPECT_EQ(Run("[NotePosition(0.5,200)]"), 0);
  EXPECT_EQ(kv_PackedValue(Note(1).PosX), 0.1);
  EXPECT_EQ(kv_PackedValue(Note(1).PosY), 0.2);
  // Data units reach the data range; plot fractions reach beside the plot.
  EXPECT_EQ(Run("[TextNoteEx(\"c\",1e150,-1e150,16,0,4,0,0,-1)][TextNote(\"d\",-100,100,0,0,0,8)]"), 0x8000);
  EXPECT_EQ(Doc().NumNotes, 3);
}

TEST_F(NoteWordsTest, ChangingWordsDoNotRedraw) {
  ASSERT_EQ(Run("[TextNote(\"a\",0,0,0,0,0,8)]"), 0x8000);
  // Drops the refreshes recorded while the note was created, leaving only those of the changing
  // words to be seen.
  refreshed_.clear();
  ASSERT_EQ(Run("[NotePosition(0.1,0.2)][NoteTabStops(4)][NoteOptions(3)][NoteButtonText(\"B\")]"), 0x8000);
  EXPECT_TRUE(refreshed_.empty());
}

TEST_F(NoteWordsTest, TheFirstNoteServesWhenThereIsNoCurrentNote) {
  // Note 2 is the current one, so deleting it sets g_CurrentNote to 0 although another note
  // remains.
  ASSERT_EQ(Run("[TextNote(\"a\",0,0,0,0,0,8)][TextNote(\"b\",0,0,0,0,0,8)][DeleteNote(2)]"), 0x8000);
  ASSERT_EQ(g_CurrentNote, 0u);
  ASSERT_EQ(Run("[NoteTabStops(5)]"), 0x8000);
  EXPECT_EQ(Note(1).TabStops, 5);
  // Falling back on the first note also makes it the current note.
  EXPECT_EQ(g_CurrentNote, kv_FindNote(1, 1));
}

TEST_F(NoteWordsTest, LeaderSizes) {
  // Builds the preparation step that gives the three sizes known values, so a kept size can be
  // told from a stored one.
  auto leader = [](int height, int width, int line) {
    return [=](PlotDocument &d) {
      d.NoteArrowHeadHeight = height, d.NoteArrowHeadWidth = width, d.NoteArrowLineWidth = line;
    };
  };
  // A blank size keeps its old value. A single size is refused before anything is stored, so the
  // height stays 1, while in the last case 100 is stored before the "q" fails the word.
  RunCases({
      {"[TextNoteLeader(100,50)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.NoteArrowHeadHeight, 100);
         EXPECT_EQ(d.NoteArrowHeadWidth, 50);
         EXPECT_EQ(d.NoteArrowLineWidth, 7);
       },
       leader(1, 2, 7)},
      {"[TextNoteLeader(-1,,3)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.NoteArrowHeadHeight, -1);
         EXPECT_EQ(d.NoteArrowHeadWidth, 2);
         EXPECT_EQ(d.NoteArrowLineWidth, 3);
       },
       leader(1, 2, 7)},
      {"[TextNoteLeader(12)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.NoteArrowHeadHeight, 1); }, leader(1, 2, 7)},
      {"[TextNoteLeader(100,q,3)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.NoteArrowHeadHeight, 100); },
       leader(1, 2, 7)},
  });
}

TEST_F(NoteWordsTest, DeleteNote) {
  const std::string three = "[NoteText(\"1\")][NoteText(\"2\")][NoteText(\"3\")]";
  // 0 deletes the current note, which is the one made last, -1 deletes all, and a positive number
  // deletes the note at that position. Position 7 does not exist, so nothing goes, yet the word
  // succeeds; without a number it fails.
  const struct {
    std::string text;
    uint16_t result;
    std::vector<std::string> left;
  } cases[] = {
      {three + "[DeleteNote(0)]", 0x8000, {"1", "2"}},      {three + "[DeleteNote(2)]", 0x8000, {"1", "3"}},
      {three + "[DeleteNote(1)]", 0x8000, {"2", "3"}},      {three + "[DeleteNote(-1)]", 0x8000, {}},
      {three + "[DeleteNote(7)]", 0x8000, {"1", "2", "3"}}, {three + "[DeleteNote()]", 0, {"1", "2", "3"}},
      {three + "[DeleteNote(,)]", 0, {"1", "2", "3"}},
  };
  for (const auto &c : cases) {
    ResetDocument();
    EXPECT_EQ(Run(c.text), c.result) << c.text;
    ASSERT_EQ(Doc().NumNotes, static_cast<int>(c.left.size())) << c.text;
    EXPECT_EQ(Doc().FirstNote == 0, c.left.empty());
    for (size_t k = 0; k < c.left.size(); ++k) {
      EXPECT_STREQ(Note(static_cast<int>(k) + 1).Text, c.left[k].c_str()) << c.text;
      // Numbers close up after a deletion: once note "1" is gone, "2" has Number 1 and "3" has
      // Number 2.
      EXPECT_EQ(Note(static_cast<int>(k) + 1).Number, static_cast<int>(k) + 1) << c.text;
    }
  }
}

TEST_F(NoteWordsTest, NotesMadeByCommandSurviveTheSettingsFile) {
  ASSERT_EQ(Run("[TextNoteEx(\"Peak\\nhere\",0.25,0.75,66,5,6,1.5,2.5,65280)][TextNoteLeader(120,60,10)]"
                "[TextNote3D(\"Z\",1,2,3,17,0,8,4,5,6,-1)]"),
            0x8000);
  const std::string path = home_ + "/notes.set";
  ASSERT_EQ(kv_SaveSettingsFile(1, path.c_str()), 1);
  // Copies, not references, because the next command deletes both records.
  const NoteRecord first = Note(1), second = Note(2);
  // The sizes are set to 0 so that the 120, 60 and 10 checked at the end can only come from the
  // file.
  ASSERT_EQ(Run("[DeleteNote(-1)][TextNoteLeader(0,0,0)]"), 0x8000);
  ASSERT_EQ(kv_ReadSettingsFile(1, path.c_str()), 1);
  ASSERT_EQ(Doc().NumNotes, 2);
  for (const auto &[read, saved] : {std::pair{Note(1), first}, std::pair{Note(2), second}}) {
    EXPECT_STREQ(read.Text, saved.Text);
    EXPECT_EQ(kv_PackedValue(read.PosX), kv_PackedValue(saved.PosX));
    EXPECT_EQ(kv_PackedValue(read.PosY), kv_PackedValue(saved.PosY));
    EXPECT_EQ(kv_PackedValue(read.PosZ), kv_PackedValue(saved.PosZ));
    EXPECT_EQ(read.Flags, saved.Flags);
    EXPECT_EQ(read.Anchor, saved.Anchor);
    EXPECT_EQ(read.TabStops, saved.TabStops);
    EXPECT_EQ(kv_PackedValue(read.ArrowX), kv_PackedValue(saved.ArrowX));
    EXPECT_EQ(kv_PackedValue(read.ArrowY), kv_PackedValue(saved.ArrowY));
    EXPECT_EQ(read.Background, saved.Background);
  }
  EXPECT_EQ(Doc().NoteArrowHeadHeight, 120);
  EXPECT_EQ(Doc().NoteArrowHeadWidth, 60);
  EXPECT_EQ(Doc().NoteArrowLineWidth, 10);
}

// With the document window of the running frame: the push buttons of the notes.
using NoteButtonsTest = WordsTest;

// Reads the button's own style bit. IsWindowVisible would also depend on the parent windows, and
// give false whenever the frame is hidden.
bool Shown(HWND button) { return IsWindow(button) && (GetWindowLongA(button, GWL_STYLE) & WS_VISIBLE) != 0; }

int ButtonWidth(HWND button) {
  RECT r{};
  GetWindowRect(button, &r);
  return r.right - r.left;
}

TEST_F(NoteButtonsTest, ButtonActivatedNotesShowTheirButtonSizedToItsCaption) {
  // Only the first note asks for a button: the 1 before its tab stops sets bit 8, which the 16 of
  // the second and the plain NoteText lack.
  ASSERT_EQ(Run("[TextNote(\"a\",0,0,0,0,1,8)][TextNoteEx(\"b\",0,0,16,0,8,0,0,-1)][NoteText(\"\")]"), 0x8000);
  // Each note has a button window even while it is not shown, so a hidden one can still be
  // measured.
  const auto button = [](int k) { return kv_HandleFrom<HWND>(kv_NoteAt(kv_FindNote(1, k))->ButtonWindow); };
  ASSERT_EQ(Document(1).NumNotes, 3);
  EXPECT_TRUE(Shown(button(1)));
  EXPECT_FALSE(Shown(button(2)));
  EXPECT_FALSE(Shown(button(3)));
  const int four = ButtonWidth(button(2));  // "Note": eight average characters
  ASSERT_GT(four, 0);
  ASSERT_EQ(Run("[NoteButtonText(\"" + std::string(31, 'W') + "\")]"), 0x8000);
  // The width is the caption length plus four average characters: 4 + 4 = 8 for "Note" and 31 + 4
  // = 35 here. Had "Note" measured 64, 280 would be expected. Multiplying before dividing avoids
  // losing the fraction early.
  EXPECT_EQ(ButtonWidth(button(3)), four * 35 / 8);
  // 9 is the has-text bit 1 plus the button bit 8, which brings up the hidden button of the
  // current note, the third.
  ASSERT_EQ(Run("[NoteOptions(9)]"), 0x8000);
  EXPECT_TRUE(Shown(button(3)));
  // The handle is fetched first because the record that holds it goes with the deletion.
  const HWND first = button(1);
  ASSERT_EQ(Run("[DeleteNote(-1)]"), 0x8000);
  EXPECT_FALSE(IsWindow(first));
}

// A click on a note's button opens its pop-up, which the next key closes.
TEST_F(NoteButtonsTest, TheButtonOpensThePopUp) {
  ASSERT_EQ(Run("[TextNote(\"Hello\\nthere\",0,0,0,0,1,8)]"), 0x8000);
  const NoteRecord &note = *kv_NoteAt(kv_FindNote(1, 1));
  HWND button = kv_HandleFrom<HWND>(note.ButtonWindow);
  // Sends the parent the message that a real click produces. SendMessageA returns only after it is
  // handled, so PopupWindow can be read on the next line.
  SendMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(kNoteButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  HWND popup = kv_HandleFrom<HWND>(note.PopupWindow);
  ASSERT_TRUE(IsWindow(popup));
  char name[32] = "";
  GetClassNameA(popup, name, sizeof name);
  EXPECT_STREQ(name, "KORVEXNOTE");
  // The pop-up holds the mouse capture while it is open.
  EXPECT_EQ(GetCapture(), popup);
  SendMessageA(popup, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_FALSE(IsWindow(popup));
}

}  // namespace
