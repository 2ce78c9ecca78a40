// The status bar's progress percentage: whole percents, values kept inside the total, large totals without
// overflow, and no progress for a total that is not positive.
#include <gtest/gtest.h>

#include "support/status_bar.h"

namespace {

// The expected percents are cut, not rounded: 9 of 1000 is 0.9 and shows 0, while 10 of 1000 is
// exactly 1. Values outside the range are pulled to its ends, so 5000 of 1000 gives 100 and -5
// gives 0. A total of 0 or below gives 0, which also keeps it from being used as a divisor.
TEST(StatusBarTest, ProgressPercentages) {
  struct Case {
    // 64-bit fields hold the large cases with room to spare. 30000000 times 100 is 3000000000,
    // above the 32-bit limit of 2147483647, so a product taken in 32 bits would overflow long
    // before the value itself does.
    long long value, total;
    int percent;
  };
  const Case cases[] = {{0, 1000, 0},
                        {9, 1000, 0},
                        {10, 1000, 1},
                        {1000, 1000, 100},
                        {5000, 1000, 100},
                        {-5, 1000, 0},
                        {30000000, 40000000, 75},
                        {2147483647, 2147483647, 100},
                        {5, 0, 0},
                        {5, -3, 0}};
  // The message names the pair as value/total, since the rows carry no label of their own.
  for (const Case &c : cases) EXPECT_EQ(kv_ProgressPercent(c.value, c.total), c.percent) << c.value << "/" << c.total;
}

// The status bar is one object shared by the whole process, so each test here first puts a known
// text into it and does not rely on what an earlier one left.
TEST(StatusBarTest, TextsIdsAndTheEmptyField) {
  kv_ShowStatusString(0);
  kv_ShowStatusMessage("first");
  // A message passed as text has no entry in the string table, and the id -1 records that. Zero
  // would not do, as it is the id that empties the field.
  EXPECT_EQ(kv_StatusBar().StatusTextId, -1);
  EXPECT_STREQ(kv_StatusBar().StatusText, "first");
  kv_ShowStatusString(0);
  // The length is kept apart from the text, so both are checked: emptying the field has to reset
  // the two together.
  EXPECT_EQ(kv_StatusBar().StatusTextLength, 0);
  EXPECT_STREQ(kv_StatusBar().StatusText, "");
  // An id that is not in the string table shows an empty text.
  kv_ShowStatusString(31000);
  // The id asked for is stored even though no text was found for it, so the id alone does not
  // prove that the field shows anything.
  EXPECT_EQ(kv_StatusBar().StatusTextId, 31000);
  EXPECT_EQ(kv_StatusBar().StatusTextLength, 0);
}

// The text is saved, replaced and then restored. The second message is what gives the test its
// force: without it the first text would still be there even if restoring did nothing.
TEST(StatusBarTest, SavedTextComesBack) {
  kv_ShowStatusMessage("working");
  kv_SaveStatusText();
  kv_ShowStatusMessage("other");
  kv_RestoreStatusText();
  EXPECT_STREQ(kv_StatusBar().StatusText, "working");
  // The seven letters of the first message. The text that replaced it has five, so a restore that
  // brought back the characters but not their length would fail here.
  EXPECT_EQ(kv_StatusBar().StatusTextLength, 7);
}

// The status texts of the string table, word for word: the hints of the menu commands (whose ids are their numbers),
// of the pop-up menus and of the plot's parts, and the progress texts.
TEST(StatusBarTest, StatusTextsOfTheStringTable) {
  // Each row pairs an id with the exact text expected for it, punctuation included, so a reworded
  // entry in the string table needs the same edit here. The ids rise but leave gaps, and an id
  // that is not listed is not checked. Texts that hold an ampersand, such as the one of 4247, have
  // to come back unchanged too.
  const struct {
    int id;
    const char *text;
  } texts[] = {{514, "Click and drag to define a rectangle, or click to zoom by 2"},
               {518, "Finding extents of data ..."},
               {520, "Integrating ..."},
               {533, "Attempting to resize X,Y arrays ..."},
               {4104, "Close the active document window"},
               {4105, "Close all document windows"},
               {4106, "Save as a Korvex file"},
               {4107, "Save data to a disk file"},
               {4108, "Read plot settings from a file"},
               {4109, "Save current settings to a file"},
               {4110, "Print the active document"},
               {4112, "Enter margins for a hard copy"},
               {4124, "Shut down this program"},
               {4125, "Undoes the previous action"},
               {4126, "Save the plot to the Windows clipboard"},
               {4127, "Save one curve's data to the clipboard"},
               {4128, "Enter dimensions for bitmaps and metafiles"},
               {4129, "Create a new curve from clipboard data"},
               {4131, "Create a link to data in another application"},
               {4132, "Erase one or more curves"},
               {4165, "Move or copy one or more curves between documents"},
               {4166, "Label each triangle in the surface plot"},
               {4167, "Delete one or more triangles"},
               {4171, "Delete triangles with small interior angles"},
               {4172, "Redoes the previously undone action"},
               {4182, "Edit or enter various labels"},
               {4183, "Edit or enter legend"},
               {4185, "Label an individual data point or edit a label"},
               {4186, "Turn display of date off"},
               {4187, "Add a notation to the plot"},
               {4190, "Change the appearance of various labels"},
               {4199, "Print the document filename in the lower right corner"},
               {4216, "Linear X, Linear Y scaling"},
               {4217, "Linear X, Logarithmic Y scaling"},
               {4218, "Logarithmic X, Linear Y scaling"},
               {4219, "Logarithmic X, Logarithmic Y scaling"},
               {4220, "Tripartite grid (log-log)"},
               {4221, "Linear X, Probability Y scale"},
               {4222, "Grain size distribution plot"},
               {4223, "Polar coordinates"},
               {4224, "Vertical bar chart"},
               {4225, "Logarithmic X, Probability Y scaling"},
               {4226, "Probability X, Linear Y scaling"},
               {4227, "Probability X, Logarithmic Y scaling"},
               {4228, "Probability scales on both X and Y axes"},
               {4229, "Triangle plot, X+Y+Z=100"},
               {4230, "N1.85 Hydraulic curve, X axis proportional to X^1.85"},
               {4231, "Mercator projection"},
               {4232, "No grid lines"},
               {4233, "Grid lines at each tick mark"},
               {4234, "No grid lines, box around plot"},
               {4235, "Vertical grid lines"},
               {4236, "Horizontal grid lines"},
               {4237, "Change symbol and line formats"},
               {4239, "User-defined plot extents, tick mark intervals, and plot size"},
               {4242, "Equal intervals between log cycles"},
               {4243, "Independent or associated second axes"},
               {4245, "Edit the colors used for XY plots"},
               {4246, "Restore default colors"},
               {4247, "Use B&W for printed output"},
               {4248, "Change the appearance of numbers"},
               {4250, "Paint the area between two curves"},
               {4251, "Define error bars"},
               {4252, "Change view angle, drawing method, other plot features"},
               {4254, "Toggle axis lines at X=0 and/or Y=0"},
               {4256, "Odds and ends"},
               {4257, "Box & Whisker plot"},
               {4258, "Dot Graph"},
               {4259, "Formatting options and plot parameters"},
               {4260, "Add reference lines at specified amplitudes"},
               {4261, "Display group statistics on the plot"},
               {4262, "Tick mark labels at powers of 10 only"},
               {4263, "Tick mark labels at powers of 10 times 1 and 5"},
               {4264, "Draws labels at all major tick marks"},
               {4265, "Labels at minor tick marks, if present"},
               {4268, "Add a horizontal or vertical line at a specified value"},
               {4270, "Define bubble (symbol size) parameters"},
               {4278, "Define vector plot parameters"},
               {4311, "List minimum and maximum amplitudes"},
               {4312, "List minimum and maximum amplitudes within a range"},
               {4313, "Interpolate to find amplitude at X="},
               {4314, "Display data values"},
               {4315, "Find the average amplitude between two points"},
               {4316, "Display number of data points in each curve"},
               {4332, "More tools"},
               {4376, "Move this curve up the list"},
               {4377, "Move this curve down the list"},
               {8192, "Move, size or close application window"},
               {8193, "Move, size or close document window"},
               {8194, "Open, save, print document or exit"},
               {8195, "Copy picture, paste or edit data"},
               {8196, "Modify plot title, axis labels, data labels"},
               {8197, "Change the plot format"},
               {8198, "Generate new plot with a function/operation"},
               {8199, "Scan or interpolate data, report peaks"},
               {8200, "Zoom, choose alternate views, redraw"},
               {8201, "Rearrange windows or activate specified window"},
               {8202, "Get Help"},
               {8203, "Select a command on which to get Help"},
               {12288, "Double-click to edit the title"},
               {12289, "Double-click to edit the X axis label"},
               {12290, "Double-click to edit the Y axis label"},
               {12291, "Click and drag or double-click to edit legend"},
               {12293, "Click and drag or double-click to edit label"},
               {12294, "Click and drag or double-click to edit note"},
               {12295, "Click to view note"},
               {12296, "Click and drag to move legend"},
               {12297, "Double-click to edit the Z axis label"},
               {12298, "Double-click to edit the secondary X axis label"},
               {12299, "Double-click to edit this secondary Y axis label"},
               {12300, "Right-click to change the font or number format"}};
  // A mismatch does not end the loop, and the id in the message tells which entry differs, so one
  // run lists all the texts that have drifted.
  for (const auto &t : texts) {
    // Zeroed on each pass, before the text is shown, so that every id starts from the same hold
    // state whatever an earlier message or test has left in the shared object.
    kv_StatusBar().StatusHoldUntil = 0;
    kv_ShowStatusString(t.id);
    // Reads the text back from the status bar and not from the table, so the lookup and the copy
    // into the field are checked together.
    EXPECT_STREQ(kv_StatusBar().StatusText, t.text) << t.id;
  }
  // Leaves the shared field empty, so the last hint of the table does not stay behind for a test
  // that runs later.
  kv_ShowStatusString(0);
}

}  // namespace
