// The main window under a private X server: editing, Run and the result tables, files, and a screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chain.h"
#include "chain_file.h"
#include "desktop.h"
#include "preferences.h"
#include "screenshot.h"
#include "settings.h"
#include "stage_table.h"
#include "status.h"
#include "table_window.h"
#include "temp_dir.h"
#include "type_history.h"
#include "xvfb.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace tavrin;

namespace {

const char *const example_chain = "-20\t1\r\nLNA\tAmplifier\t15\t1.2\t-5\t10\t\r\nCable\tLoss\t-3\t\t\t\t\r\n";

class TavrinWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home = std::make_unique<TempDir>();
    server = std::make_unique<PrivateXServer>();
    ASSERT_TRUE(read_work_area());
    dpi = GetScreenDPI();
    static int argc = 1;
    static char name[] = "tavrin_window_tests";
    static char *argv[] = {name, nullptr};
    app = new FXApp(program_title, "Orvane");
    app->init(argc, argv);
    app->create();
  }

  static void TearDownTestSuite() {
    delete app;
    app = nullptr;
    server.reset();
    home.reset();
  }

  void SetUp() override {
    free_mem(0);
    results_ready = 0;
    title_switch = 0;
    status_text = "Ready";
    graphing = wpoint = vlinear = 1;
    comboisupdated(0, "", history_clear);
    write_file(dir.file("data.txt"), example_chain);
    write_file(dir.file("tavrin.ini"), ".\nGraphics=0\nWpoint=0\nVlinear=1\n");
    window = new TableWindow(app);
    window->create();
    comboisupdated(-1, "LAST", history_push);
    settle();
  }

  void TearDown() override {
    delete window;
    free_mem(0);
  }

  // Lets the toolkit lay out, update and paint: each round waits for the server and handles what it sent.
  static void settle() {
    for (int round = 0; round < 5; ++round) {
      app->refresh();
      app->flush(true);
      app->runWhileEvents();
      app->repaint();
    }
  }

  static FXWindow *editor_of(FXTable *table) {
    for (FXWindow *w = table->getFirst(); w != nullptr; w = w->getNext())
      if (w->isMemberOf(FXMETACLASS(FXTextField)) || w->isMemberOf(FXMETACLASS(FXComboBox))) return w;
    return nullptr;
  }

  // Edits a cell the way the user does: start input, change the editor, accept.
  static void type_into(FXTable *table, FXint row, FXint column, const char *text) {
    table->setCurrentItem(row, column, TRUE);
    table->startInput(row, column);
    FXWindow *editor = editor_of(table);
    ASSERT_NE(editor, nullptr) << "no editor for cell " << row << "," << column;
    if (editor->isMemberOf(FXMETACLASS(FXComboBox))) {
      auto *combo = static_cast<FXComboBox *>(editor);
      const FXint index = combo->findItem(text);
      ASSERT_GE(index, 0) << text;
      combo->setCurrentItem(index);
    } else {
      static_cast<FXTextField *>(editor)->setText(text);
    }
    table->acceptInput(TRUE);
  }

  static std::string cell(FXTable *table, FXint row, FXint column) { return table->getItemText(row, column).text(); }

  // The width a column's heading takes whole, by the toolkit's measure of the heading item.
  static FXint heading_width(FXTable *table, FXint column) {
    FXHeader *header = table->getColumnHeader();
    return header->getItem(column)->getWidth(header);
  }

  // The pixels of a picture that differ from its background within a rectangle: how many, and the size of the box
  // that holds them.
  struct Ink {
    FXint pixels = 0, width = 0, height = 0;
    bool operator==(const Ink &) const = default;
  };
  static Ink ink_in(const std::vector<FXColor> &picture, FXint stride, FXint left, FXint top, FXint right, FXint bottom,
                    FXColor background) {
    Ink ink;
    FXint x0 = right, y0 = bottom, x1 = left, y1 = top;
    for (FXint y = top; y < bottom; ++y)
      for (FXint x = left; x < right; ++x)
        if (picture[static_cast<std::size_t>(y) * stride + x] != background) {
          ++ink.pixels;
          x0 = std::min(x0, x), x1 = std::max(x1, x + 1), y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
        }
    if (ink.pixels > 0) ink.width = x1 - x0, ink.height = y1 - y0;
    return ink;
  }

  // A heading's text drawn alone, in its header's font and colours, with room all round.
  static Ink heading_drawn_alone(FXHeader *header, FXint item) {
    FXFont *font = header->getFont();
    const FXString text = header->getItemText(item);
    FXImage image(app, nullptr, 0, font->getTextWidth(text) + 8, font->getFontAscent() + font->getFontDescent() + 8);
    image.create();
    {
      FXDCWindow dc(&image);
      dc.setForeground(header->getBackColor());
      dc.fillRectangle(0, 0, image.getWidth(), image.getHeight());
      dc.setFont(font);
      dc.setForeground(header->getTextColor());
      dc.drawText(4, 4 + font->getFontAscent(), text);
    }
    const std::vector<FXColor> picture = window_pixels(&image);
    if (picture.empty()) return {};
    return ink_in(picture, image.getWidth(), 0, 0, image.getWidth(), image.getHeight(), header->getBackColor());
  }

  // A heading's text as its header shows it on the display: within the item's frame, and within the header's window.
  static Ink heading_shown(FXHeader *header, const std::vector<FXColor> &picture, FXint item) {
    const bool vertical = (header->getHeaderStyle() & HEADER_VERTICAL) != 0;
    const FXint start = header->getPosition() + header->getItemOffset(item), size = header->getItemSize(item);
    const FXint border = header->getBorderWidth(), w = header->getWidth(), h = header->getHeight();
    const FXint left = vertical ? border : start + border, right = vertical ? w - border : start + size - border;
    const FXint top = vertical ? start + border : border, bottom = vertical ? start + size - border : h - border;
    return ink_in(picture, w, std::max(left, 0), std::max(top, 0), std::min(right, w), std::min(bottom, h),
                  header->getBackColor());
  }

  // The labels and buttons below a window that are shown narrower or lower than their text needs.
  static std::vector<std::string> cut_labels(FXWindow *root) {
    std::vector<std::string> cut;
    for (FXWindow *w = root->getFirst(); w != nullptr; w = w->getNext()) {
      if (!w->shown()) continue;
      if (w->isMemberOf(FXMETACLASS(FXLabel)) && !static_cast<FXLabel *>(w)->getText().empty() &&
          (w->getWidth() < w->getDefaultWidth() || w->getHeight() < w->getDefaultHeight()))
        cut.emplace_back(static_cast<FXLabel *>(w)->getText().text());
      for (std::string &below : cut_labels(w)) cut.push_back(std::move(below));
    }
    return cut;
  }

  // The status line shown in the window's status bar.
  FXStatusLine *shown_status_line() const {
    for (FXWindow *w = window->getFirst(); w != nullptr; w = w->getNext())
      if (w->isMemberOf(FXMETACLASS(FXStatusBar)))
        for (FXWindow *c = w->getFirst(); c != nullptr; c = c->getNext())
          if (c->shown() && c->isMemberOf(FXMETACLASS(FXStatusLine))) return static_cast<FXStatusLine *>(c);
    return nullptr;
  }

  long command(FXSelector id) { return window->handle(window, FXSEL(SEL_COMMAND, id), nullptr); }

  static std::unique_ptr<TempDir> home;
  static std::unique_ptr<PrivateXServer> server;
  static FXApp *app;
  TempDir dir;
  TableWindow *window = nullptr;
};

std::unique_ptr<TempDir> TavrinWindowTest::home;
std::unique_ptr<PrivateXServer> TavrinWindowTest::server;
FXApp *TavrinWindowTest::app = nullptr;

TEST_F(TavrinWindowTest, StartShowsDataFileAndSettings) {
  EXPECT_EQ(std::string(window->getTitle().text()), "Zintuvar - 2.4 - data.txt");
  EXPECT_EQ(window->stage_table->getNumRows(), 2);
  EXPECT_EQ(present_r, 2);
  EXPECT_EQ(cell(window->stage_table, 0, 0), "LNA");
  EXPECT_EQ(cell(window->stage_table, 1, 2), "-3");
  EXPECT_EQ(cell(window->table_for_inputs, 0, 0), "-20");
  EXPECT_EQ(status_text, "Fill in a new chain or modify the opened example file (./data.txt)");
  EXPECT_FALSE(window->graph_check->getCheck());
  EXPECT_FALSE(window->wpoint_check->getCheck());
  EXPECT_TRUE(window->vlinear_check->getCheck());
  EXPECT_EQ(wpoint, 0);
  // Work area 1280 wide: stage columns 72 (wide ones 108), result columns 89 (133), system columns 156, each
  // widened to its heading where that needs more.
  EXPECT_EQ(window->stage_table->getColumnWidth(0), std::max(108, heading_width(window->stage_table, 0)));
  EXPECT_EQ(window->stage_table->getColumnWidth(2), std::max(72, heading_width(window->stage_table, 2)));
  EXPECT_EQ(window->table_for_outputs->getColumnWidth(0), std::max(133, heading_width(window->table_for_outputs, 0)));
  EXPECT_EQ(window->table_for_outputs->getColumnWidth(1), std::max(89, heading_width(window->table_for_outputs, 1)));
  EXPECT_EQ(window->table_for_system->getColumnWidth(3), std::max(156, heading_width(window->table_for_system, 3)));
}

// At the window's default size every text shows whole: each column heading within its column, each row heading
// within the row header, and a status message longer than the window is wide on as many lines as it needs, each
// showing its text.
TEST_F(TavrinWindowTest, TextsShowWholeAtTheDefaultSize) {
  for (FXTable *t :
       {static_cast<FXTable *>(window->stage_table), static_cast<FXTable *>(window->table_for_inputs),
        static_cast<FXTable *>(window->table_for_outputs), static_cast<FXTable *>(window->table_for_system)}) {
    FXHeader *columns = t->getColumnHeader();
    for (FXint c = 0; c < columns->getNumItems(); ++c)
      EXPECT_GE(t->getColumnWidth(c), heading_width(t, c)) << columns->getItemText(c).text();
    FXHeader *rows = t->getRowHeader();
    if (rows->getWidth() <= 0) continue;
    for (FXint r = 0; r < rows->getNumItems(); ++r)
      EXPECT_GE(rows->getWidth(), rows->getItem(r)->getWidth(rows)) << rows->getItemText(r).text();
  }

  // Each heading shows on the display as it looks drawn alone: no stroke cut at its frame (a descender below the
  // baseline included) nor at the edge of its table.
  for (FXTable *t :
       {static_cast<FXTable *>(window->stage_table), static_cast<FXTable *>(window->table_for_inputs),
        static_cast<FXTable *>(window->table_for_outputs), static_cast<FXTable *>(window->table_for_system)}) {
    for (FXHeader *header : {t->getColumnHeader(), t->getRowHeader()}) {
      if (header->getWidth() <= 0) continue;
      const std::vector<FXColor> picture = window_pixels(header);
      ASSERT_EQ(picture.size(), static_cast<std::size_t>(header->getWidth()) * header->getHeight());
      for (FXint i = 0; i < header->getNumItems(); ++i) {
        const Ink alone = heading_drawn_alone(header, i);
        ASSERT_GT(alone.pixels, 0) << header->getItemText(i).text();
        const Ink shown = heading_shown(header, picture, i);
        EXPECT_TRUE(shown == alone) << header->getItemText(i).text() << ": shown " << shown.width << " x "
                                    << shown.height << " (" << shown.pixels << " pixels), drawn alone " << alone.width
                                    << " x " << alone.height << " (" << alone.pixels << " pixels)";
      }
    }
  }

  EXPECT_EQ(cut_labels(window), std::vector<std::string>{});
  {
    Preferences preferences(window);
    preferences.create();
    preferences.show(PLACEMENT_OWNER);
    settle();
    EXPECT_EQ(cut_labels(&preferences), std::vector<std::string>{});
  }

  status_text =
      "ERROR: " + dir.file("bad.txt") + " not loaded: line 3 (stage row 1) has the unknown component type \"Amplifer\"";
  // The status line takes the text at the toolkit's update, and the window lays out again for its new height.
  for (int round = 0; round < 3; ++round) {
    app->forceRefresh();
    settle();
  }
  FXStatusLine *line = shown_status_line();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(std::string(line->getText().text()), status_text);
  FXFont *font = line->getFont();
  const FXint room = line->getWidth() - line->getPadLeft() - line->getPadRight() - 2 * line->getBorderWidth();
  const FXint needed = (font->getTextWidth(line->getText()) + room - 1) / room;
  ASSERT_GE(needed, 2) << "the message fits one line of " << room << " pixels";
  const FXint height = font->getFontHeight();
  const FXint inside = line->getHeight() - line->getPadTop() - line->getPadBottom() - 2 * line->getBorderWidth();
  ASSERT_GE(inside, needed * height);
  // Each line's band of the status line holds text.
  const std::vector<FXColor> pixels = window_pixels(line);
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(line->getWidth()) * line->getHeight());
  const FXint top = line->getPadTop() + line->getBorderWidth() + (inside - needed * height) / 2;
  for (FXint band = 0; band < needed; ++band) {
    int ink = 0;
    for (FXint y = top + band * height; y < top + (band + 1) * height; ++y)
      for (FXint x = 0; x < line->getWidth(); ++x)
        ink += pixels[static_cast<std::size_t>(y) * line->getWidth() + x] == line->getTextColor();
    EXPECT_GT(ink, 10) << "line " << band + 1 << " of " << needed;
  }
}

TEST_F(TavrinWindowTest, FillRunAndReadResultTables) {
  type_into(window->table_for_inputs, 0, 0, "-10");
  window->stage_table->setCurrentItem(1, 0, TRUE);
  window->stage_table->handle(window, FXSEL(SEL_COMMAND, FXTable::ID_INSERT_ROW), nullptr);
  ASSERT_EQ(window->stage_table->getNumRows(), 3);
  EXPECT_EQ(cell(window->stage_table, 1, 1), "Double click me");
  EXPECT_EQ(std::string(window->stage_table->getRowText(2).text()), "Stage3");

  type_into(window->stage_table, 1, 1, "Mixer");
  EXPECT_EQ(cell(window->stage_table, 1, 2), "Fill me!");
  EXPECT_EQ(cell(window->stage_table, 1, 6), "Optional");
  type_into(window->stage_table, 1, 2, "8");
  type_into(window->stage_table, 1, 3, "7");
  type_into(window->stage_table, 1, 4, "5");
  type_into(window->stage_table, 1, 5, "5");
  type_into(window->stage_table, 1, 6, "8");
  EXPECT_EQ(std::string(window->getTitle().text()), "Zintuvar - 2.4 - data.txt*");

  EXPECT_EQ(command(TableWindow::ID_RUN), 1);
  settle();

  // Expected values computed independently (python3) from the cascade formulas, printed with "%3.1f".
  const char *expected[3][6] = {{"LNA", "-10.0", "15.0", "1.2", "-5.0", "5.0"},
                                {"Component2", "5.0", "17.6", "1.6", "-11.2", "7.6"},
                                {"Cable", "7.6", "14.6", "1.6", "-11.2", "4.6"}};
  ASSERT_EQ(window->table_for_outputs->getNumRows(), 3);
  for (FXint r = 0; r < 3; ++r) {
    EXPECT_EQ(std::string(window->table_for_outputs->getRowText(r).text()), "Stage" + std::to_string(r + 1));
    for (FXint c = 0; c < 6; ++c) EXPECT_EQ(cell(window->table_for_outputs, r, c), expected[r][c]) << r << "," << c;
    EXPECT_FALSE(window->table_for_outputs->isItemEnabled(r, 0));
  }
  // LNA compressing, mixer saturated, cable linear.
  EXPECT_EQ(window->table_for_outputs->getItem(0, 1)->getStipple(), STIPPLE_2);
  EXPECT_EQ(window->table_for_outputs->getItem(1, 1)->getStipple(), STIPPLE_16);
  EXPECT_EQ(window->table_for_outputs->getItem(2, 1)->getStipple(), STIPPLE_NONE);

  const char *system1[] = {"-10.0", "14.6", "4.6", "1.6"};
  const char *system3[] = {"2.4", "-7.6", "7.0", "-11.2", "3.4"};
  for (FXint r = 0; r < 5; ++r) {
    if (r < 4) { EXPECT_EQ(cell(window->table_for_system, r, 1), system1[r]); }
    EXPECT_EQ(cell(window->table_for_system, r, 3), system3[r]);
  }
  EXPECT_EQ(cell(window->table_for_system, 2, 2), "OIM3 [dBm]");

  // A second run gives the same tables.
  EXPECT_EQ(command(TableWindow::ID_RUN), 1);
  ASSERT_EQ(window->table_for_outputs->getNumRows(), 3);
  EXPECT_EQ(cell(window->table_for_outputs, 2, 5), "4.6");
  settle();
  EXPECT_TRUE(save_window_png(window, TAVRIN_SCREENSHOT));
}

TEST_F(TavrinWindowTest, PassiveGainTypedPositiveIsNegated) {
  type_into(window->stage_table, 1, 2, "6");
  EXPECT_EQ(cell(window->stage_table, 1, 2), "-6");
  EXPECT_EQ(status_text, "WARNING: Data related to 'Cable' reverted to negative. Gain in passive must be negative!");
  type_into(window->stage_table, 1, 2, "0");
  EXPECT_EQ(status_text, "Ready");
}

TEST_F(TavrinWindowTest, SameTypeAgainKeepsValuesOtherTypeResetsRow) {
  type_into(window->stage_table, 0, 1, "Amplifier");  // the loaded type again
  EXPECT_EQ(cell(window->stage_table, 0, 2), "15");
  type_into(window->stage_table, 0, 1, "Loss");
  EXPECT_EQ(cell(window->stage_table, 0, 2), "Fill me!");
  EXPECT_EQ(cell(window->stage_table, 0, 3), "");
  EXPECT_FALSE(window->stage_table->isItemEnabled(0, 3));
}

TEST_F(TavrinWindowTest, DeleteRowsRenumbersAtNextMove) {
  window->stage_table->insertRows(2, 3, TRUE);  // one notification for three rows
  EXPECT_EQ(present_r, 5);
  EXPECT_EQ(cell(window->stage_table, 4, 0), "Component5");
  window->stage_table->removeRows(0, 2, TRUE);
  EXPECT_EQ(present_r, 3);
  window->stage_table->setCurrentItem(1, 1, TRUE);
  EXPECT_EQ(std::string(window->stage_table->getRowText(2).text()), "Stage3");
}

TEST_F(TavrinWindowTest, CsvPasteOfWholeRowsInsertsThem) {
  window->stage_table->selectRange(1, 1, 0, 0);
  window->stage_table->paste_text("Att\tAttenuator\t3\t\t\t\t\nPA\tAmplifier\t20\t5\t10\t20\t\n", true);
  ASSERT_EQ(window->stage_table->getNumRows(), 4);
  EXPECT_EQ(present_r, 4);
  EXPECT_EQ(cell(window->stage_table, 1, 0), "Att");
  EXPECT_EQ(cell(window->stage_table, 1, 2), "-3.000");
  EXPECT_FALSE(window->stage_table->isItemEnabled(1, 3));
  EXPECT_EQ(cell(window->stage_table, 2, 5), "20");
  EXPECT_EQ(cell(window->stage_table, 3, 0), "Cable");
}

TEST_F(TavrinWindowTest, SaveWritesTheTablesAndRefusedLoadChangesNothing) {
  type_into(window->stage_table, 0, 0, "Low noise");
  EXPECT_EQ(command(TableWindow::ID_SAVE), 1);
  EXPECT_EQ(status_text, "Data file successfully saved");
  EXPECT_EQ(read_file(dir.file("data.txt")),
            "-20\t1\r\nLow noise\tAmplifier\t15\t1.2\t-5\t10\t\r\nCable\tLoss\t-3\t\t\t\t\r\n");
  EXPECT_EQ(std::string(window->getTitle().text()), "Zintuvar - 2.4 - data.txt");

  write_file(dir.file("bad.txt"), "-1\t1\r\nX\tTransistor\t1\r\n");
  EXPECT_FALSE(loaddat(window, dir.file("bad.txt").c_str()));
  EXPECT_EQ(cell(window->stage_table, 0, 0), "Low noise");
  EXPECT_EQ(cell(window->table_for_inputs, 0, 0), "-20");
}

// Open with a misspelled stage type: the status line names the file, its line, the stage row and the cell; the
// tables and the title keep the chain shown before.
TEST_F(TavrinWindowTest, AMisspelledTypeOpenedIsNamedWithItsLineAndCell) {
  const std::string bad = dir.file("bad.txt");
  write_file(bad, "-20\t1\r\n# the chain\r\nLNA\tAmplifer\t15\t1.2\t-5\t10\t\r\n");
  EXPECT_FALSE(window->open_chain(bad.c_str()));
  EXPECT_EQ(status_text,
            "ERROR: " + bad + " not loaded: line 3 (stage row 1) has the unknown component type \"Amplifer\"");
  EXPECT_EQ(std::string(window->getTitle().text()), "Zintuvar - 2.4 - data.txt");
  EXPECT_EQ(cell(window->stage_table, 0, 0), "LNA");
  EXPECT_EQ(cell(window->stage_table, 1, 0), "Cable");
}

TEST_F(TavrinWindowTest, CorruptDataFileAtStartIsNamedWithItsReason) {
  delete window;
  write_file(dir.file("data.txt"), "Pin\t1\r\nLNA\tAmplifier\t15\r\n");
  window = new TableWindow(app);
  window->create();
  settle();
  EXPECT_EQ(std::string(window->getTitle().text()), "Zintuvar - 2.4 - untitled");
  EXPECT_EQ(status_text, "ERROR: ./data.txt not loaded: line 1 does not start with the input power (a digit or sign)");
  EXPECT_EQ(cell(window->stage_table, 0, 1), "Double click me");
}

// The stages of the long chain: 40,000, past any count of 16 bits with a sign. The toolkit adds a table's row
// headings one at a time, each growing its list by one element, and the address sanitizer's realloc always moves the
// block: there the rows cost their square in copying, and the chain is 8,000 stages, past the 8 rows a new table has.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLongChainStages = 8000;
#else
constexpr int kLongChainStages = 40000;
#endif

// A long chain opens whole: every row filled, numbered to the last, its types in the row history.
TEST_F(TavrinWindowTest, ALongChainOfStagesOpens) {
  constexpr int stages = kLongChainStages;
  const std::string last = std::to_string(stages);
  std::string chain = "-20\t1\r\n";
  for (int i = 1; i <= stages; ++i) chain += "S" + std::to_string(i) + "\tAmplifier\t10\t1\t5\t10\t\r\n";
  write_file(dir.file("long.txt"), chain);
  ASSERT_TRUE(window->open_chain(dir.file("long.txt").c_str()));
  settle();
  ASSERT_EQ(window->stage_table->getNumRows(), stages);
  EXPECT_EQ(present_r, stages);
  EXPECT_EQ(cell(window->stage_table, stages - 1, 0), "S" + last);
  EXPECT_EQ(cell(window->stage_table, stages - 1, 5), "10");
  EXPECT_EQ(std::string(window->stage_table->getRowText(stages - 1).text()), "Stage" + last);
  EXPECT_EQ(type_history.lookup(stages - 1, "Amplifier"), 1);
}

// Dark pixels the display shows in cell (row, column) of the table.
int dark_pixels_in_cell(FXTable *table, FXint row, FXint column) {
  auto *display = static_cast<Display *>(table->getApp()->getDisplay());
  const FXint x = table->getColumnX(column) + 2, y = table->getRowY(row) + 2;
  const FXint w = table->getColumnWidth(column) - 4, h = table->getRowHeight(row) - 4;
  XImage *image = XGetImage(display, table->id(), x, y, w, h, AllPlanes, ZPixmap);
  if (image == nullptr) return -1;
  int dark = 0;
  for (FXint j = 0; j < h; ++j)
    for (FXint i = 0; i < w; ++i) {
      const unsigned long p = XGetPixel(image, i, j);
      dark += ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255) < 3 * 128;
    }
  XDestroyImage(image);
  return dark;
}

// A name of 10 MB is drawn cut and kept whole: the cell shows text, the other rows theirs, and a save writes the name.
TEST_F(TavrinWindowTest, ACellOfTenMegabytesIsShownCutAndKeptWhole) {
  const std::string name(10 << 20, 'x');
  const std::string chain = "-20\t1\r\n" + name + "\tAmplifier\t10\t1\t5\t10\t\r\nB\tLoss\t-1\t\t\t\t\r\n";
  write_file(dir.file("huge.txt"), chain);
  ASSERT_TRUE(window->open_chain(dir.file("huge.txt").c_str()));
  settle();
  EXPECT_EQ(cell(window->stage_table, 0, 0), name);
  EXPECT_EQ(cell(window->stage_table, 1, 0), "B");
  EXPECT_GT(dark_pixels_in_cell(window->stage_table, 0, 0), 0);
  EXPECT_GT(dark_pixels_in_cell(window->stage_table, 1, 0), 0);
  ASSERT_EQ(command(TableWindow::ID_SAVE), 1);
  EXPECT_TRUE(read_file(dir.file("huge.txt")) == chain);
}

TEST_F(TavrinWindowTest, RunKeepsTouchstoneWarning) {
  write_file(dir.file("amp.s2p"), "# GHz S DB R 50\n1 0 0 0 0 12 0 0 0\n2 0 0 0 0 11 0 0 0\n! noise\n1 2 3 4 5\n");
  window->stage_table->setItemText(1, 1, "S2p_Passive");
  window->stage_table->setItemText(1, 2, dir.file("amp.s2p").c_str());
  EXPECT_EQ(command(TableWindow::ID_RUN), 1);
  EXPECT_EQ(status_text, "WARNING: errors found or NF parameters ignored in s2p file reading");
  EXPECT_EQ(cell(window->table_for_outputs, 1, 2), "27.0");
}

TEST_F(TavrinWindowTest, NewResetsToEightEmptyRows) {
  EXPECT_EQ(command(TableWindow::ID_NEW), 1);
  EXPECT_EQ(window->stage_table->getNumRows(), 8);
  EXPECT_EQ(cell(window->stage_table, 7, 0), "Component8");
  EXPECT_EQ(cell(window->stage_table, 0, 1), "Double click me");
  EXPECT_EQ(cell(window->table_for_inputs, 0, 0), "Fill me!");
  EXPECT_EQ(std::string(window->getTitle().text()), "Zintuvar - 2.4 - untitled");
  EXPECT_EQ(command(TableWindow::ID_RUN), 0);
  EXPECT_EQ(status_text, "WARNING: please fill input table with valid data");
}

// The Preferences dialog carries the program's icons, as the main window does, not the window manager's blank one.
TEST_F(TavrinWindowTest, ThePreferencesDialogShowsTheProgramsIcons) {
  Preferences preferences(window);
  preferences.create();
  ASSERT_NE(window->getMiniIcon(), nullptr);
  EXPECT_EQ(preferences.getMiniIcon(), window->getMiniIcon());
  EXPECT_EQ(preferences.getIcon(), window->getIcon());
}

}  // namespace
