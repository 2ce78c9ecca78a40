// The Insert Image dialog driven headless: deleting, locking the proportions, transparency, replacing a picture.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include <winport.h>

#include <FreeImage.h>

#include "axes/length_units.h"
#include "dialog_driver.h"
#include "dialogkit/option_dialog.h"
#include "document_fixture.h"
#include "documents/document_table.h"
#include "pictures/image_library.h"
#include "heldpictures/held_pictures.h"
#include "placeddialogs/image_dialog.h"
#include "placeddialogs/image_dialog_ids.h"
#include "files/picture_files.h"

namespace {

// Every test works on the document in slot 1 of the table: Give fills its picture entries, Run
// opens the dialog over it and plays the steps, and the expectations then read the document back.
class ImageDialogTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // Fixed to inches so that a typed 3 and a stored 3 are the same number.
    g_LengthUnit = kLengthInches;
    for (PlacedImage &p : Doc().Settled.PlacedImages) p.Opacity = 255;
  }
  void TearDown() override {
    // Has to come before the base class's TearDown, since it still reaches the document through
    // the table.
    kv_DeleteDocumentPictures(Doc());
    DocumentTest::TearDown();
  }
  static PlotDocument &Doc() { return *g_DocTable[1]; }

  // A picture file of w x h pixels.
  std::string PictureFile(const std::string &name, int w, int h) const {
    const std::string path = home_ + "/" + name;
    FIBITMAP *bitmap = FreeImage_Allocate(w, h, 24);
    FreeImage_Save(FIF_PNG, bitmap, path.c_str());
    FreeImage_Unload(bitmap);
    return path;
  }
  // Entry n holds the picture file, sized in inches.
  void Give(int n, const std::string &name, double width, double height) {
    PlacedImage &p = Doc().Settled.PlacedImages[n];
    // The file is 4 x 2 pixels whatever size is asked for, so the picture's own proportions stay
    // 2:1 while the placed size can differ from them.
    const std::string path = PictureFile(name, 4, 2);
    std::snprintf(p.ImagePath, sizeof p.ImagePath, "%s", path.c_str());
    kv_GetDIB_(nullptr, p.ImageHandle, p.ImagePath);
    p.ImageWidth = width, p.ImageHeight = height;
    // The count is raised to n but never lowered, so giving an earlier entry again keeps the later
    // ones counted.
    Doc().NumPlacedImages = std::max(Doc().NumPlacedImages, n);
  }
  static INT_PTR Run(const std::function<void(DialogControls &)> &steps, int button = IDOK) {
    DialogDriver driver;
    driver.When("IMAGE", [&](DialogControls &d) {
      steps(d);
      d.Press(button);
      // If the button left the dialog open, Cancel ends it, so the test fails on the result
      // instead of waiting.
      if (!d.Ended()) d.Press(IDCANCEL);
    });
    return kv_OpenOptionDialog(1, "IMAGE", nullptr, kv_ImageDlgProc, 1, kImageDialogHelpContext, kFollowMarkModified);
  }
  static bool Released(uint32_t handle) {
    // The width starts at 0 and a loaded picture is at least one pixel wide, so a width still 0
    // means that the handle no longer leads to a picture.
    int w = 0, h = 0;
    kv_GetDIBDims_(handle, w, h);
    return w == 0;
  }
};

TEST_F(ImageDialogTest, DeletingPictureTwoOfFourMovesTheLaterOnesDown) {
  // Entry n gets the width n as well as its own file, so path and width both tell which picture
  // ended up where.
  for (int n = 1; n <= 4; ++n) Give(n, std::string(1, static_cast<char>('a' + n - 1)) + ".png", n, 1);
  // Taken before the dialog runs, because entry 2 holds the handle of c.png afterwards.
  const uint32_t second = Doc().Settled.PlacedImages[2].ImageHandle;
  ASSERT_EQ(Run([this](DialogControls &d) {
              EXPECT_EQ(d.Text(IDC_IMAGE_PIXEL_WIDTH), "4");
              EXPECT_EQ(d.Text(IDC_IMAGE_WIDTH_LABEL), "Image width, pixels:");
              d.SetText(IDC_IMAGE_NUMBER, "2");
              EXPECT_EQ(d.Text(IDC_IMAGE_FILE), home_ + "/b.png");
              d.Press(IDC_IMAGE_DELETE);
              // The later pictures move down while the dialog is still open: the number stays 2
              // and now shows what was picture 3.
              EXPECT_EQ(d.Text(IDC_IMAGE_FILE), home_ + "/c.png");
              d.SetText(IDC_IMAGE_NUMBER, "7");  // no such picture: the number stays
              EXPECT_EQ(d.Text(IDC_IMAGE_NUMBER), "2");
            }),
            1);
  EXPECT_EQ(Doc().NumPlacedImages, 3);
  const char *names[] = {"a.png", "c.png", "d.png"};
  const double widths[] = {1, 3, 4};
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(std::string(Doc().Settled.PlacedImages[n].ImagePath), home_ + "/" + names[n - 1]);
    EXPECT_EQ(kv_PackedValue(Doc().Settled.PlacedImages[n].ImageWidth), widths[n - 1]);
    EXPECT_FALSE(Released(Doc().Settled.PlacedImages[n].ImageHandle));
  }
  // The entry freed at the end is not simply zeroed: its handle is 0, but its opacity is 255.
  EXPECT_EQ(Doc().Settled.PlacedImages[4].ImageHandle, 0u);
  EXPECT_EQ(Doc().Settled.PlacedImages[4].Opacity, 255);
  EXPECT_TRUE(Released(second));
}

// With locking on, a changed width carries the height along the picture's 2:1 proportions; the same width typed
// again, or locking off, leaves the height alone.
TEST_F(ImageDialogTest, LockedSizesKeepThePicturesProportions) {
  // The picture starts 2 wide and 5 high, which is not its own 2:1 shape. A locked width of 3
  // therefore gives the height 3 / 2 = 1.5, while a height still at 5 shows that nothing was
  // recomputed.
  struct Case {
    const char *name;
    bool lock;
    const char *width;
    double expected_width, expected_height;
  } cases[] = {
      {"a new width", true, "3", 3, 1.5},
      {"the same width", true, "2", 2, 5},
      {"unlocked", false, "3", 3, 5},
  };
  for (const Case &c : cases) {
    Give(1, "a.png", 2, 5);
    ASSERT_EQ(Run([&](DialogControls &d) {
                // Locking is expected to be on when the dialog opens, so only the unlocked case
                // touches the box.
                if (!c.lock) d.Check(IDC_IMAGE_LOCK, false);
                // The focus enters the width before the text is set and leaves it afterwards, so
                // whatever the dialog does on leaving the field happens before OK.
                d.Focus(IDC_IMAGE_WIDTH);
                d.SetText(IDC_IMAGE_WIDTH, c.width);
                d.Focus(IDC_IMAGE_OPACITY);
              }),
              1)
        << c.name;
    EXPECT_DOUBLE_EQ(Doc().Settled.PlacedImages[1].ImageWidth, c.expected_width) << c.name;
    EXPECT_DOUBLE_EQ(Doc().Settled.PlacedImages[1].ImageHeight, c.expected_height) << c.name;
    kv_DeleteDocumentPictures(Doc());
  }
}

TEST_F(ImageDialogTest, FieldsAreStoredOnOk) {
  Give(1, "a.png", 1, 1);
  const uint32_t old = Doc().Settled.PlacedImages[1].ImageHandle;
  const std::string replacement = PictureFile("wide.png", 8, 2);
  ASSERT_EQ(Run([&](DialogControls &d) {
              d.SetText(IDC_IMAGE_OPACITY, "300");
              d.Check(IDC_IMAGE_BEHIND, true);
              d.Check(IDC_IMAGE_DATA, true);
              d.Check(IDC_IMAGE_RIGHT, true);
              d.Check(IDC_IMAGE_BOTTOM, true);
              d.SetText(IDC_IMAGE_X, "2.5");
              d.SetText(IDC_IMAGE_Y, "-4");
              // The new file is expected to load as the focus leaves its field, not at OK: the
              // pixel width must read 8 straight away.
              d.Focus(IDC_IMAGE_FILE);
              d.SetText(IDC_IMAGE_FILE, replacement);
              d.Focus(IDC_IMAGE_X);
              EXPECT_EQ(d.Text(IDC_IMAGE_PIXEL_WIDTH), "8");
            }),
            1);
  const PlacedImage &p = Doc().Settled.PlacedImages[1];
  EXPECT_EQ(p.Opacity, 300);
  // Four boxes were checked and four bits are expected; the equality also fails when a further
  // flag is set.
  EXPECT_EQ(p.ImageFlags, 0x20 | 0x1 | 0x4 | 0x10);
  EXPECT_EQ(kv_PackedValue(p.ImageX), 2.5);
  EXPECT_EQ(kv_PackedValue(p.ImageY), -4);
  EXPECT_EQ(std::string(p.ImagePath), replacement);
  int w = 0, h = 0;
  kv_GetDIBDims_(p.ImageHandle, w, h);
  EXPECT_EQ(w, 8);
  EXPECT_TRUE(Released(old));
}

// Cancel leaves the document as it was, its picture still loaded.
TEST_F(ImageDialogTest, CancelKeepsTheDocument) {
  Give(1, "a.png", 1, 1);
  const PlacedImage before = Doc().Settled.PlacedImages[1];
  const std::string other = PictureFile("other.png", 3, 3);
  EXPECT_EQ(Run(
                [&](DialogControls &d) {
                  d.Focus(IDC_IMAGE_FILE);
                  d.SetText(IDC_IMAGE_FILE, other);
                  d.Focus(IDC_IMAGE_X);
                  // A replacement and a deletion both precede Cancel, so neither may reach the
                  // document before OK.
                  d.Press(IDC_IMAGE_DELETE);
                },
                IDCANCEL),
            0);
  EXPECT_EQ(std::memcmp(&before, &Doc().Settled.PlacedImages[1], sizeof before), 0);
  // The bytes would match even if the picture behind the handle had been freed, so the handle is
  // looked up too.
  EXPECT_FALSE(Released(before.ImageHandle));
}

}  // namespace
