// The Background Image dialog: what it shows, the crop refusals, the slender-image question, the plot proportions,
// and that every image it loads is released exactly once.
#include <functional>
#include <string>
#include <vector>

#include "backgrounddialog/background_dialog.h"
#include "dialog_driver.h"
#include "dialogkit/option_dialog.h"
#include "document_fixture.h"
#include "documents/document_table.h"
#include "files/file_names.h"
#include "pictures/image_library.h"
#include "support/preferences.h"
#include "test_images.h"
#include "undo/undo.h"
#include "files/picture_files.h"

namespace {

class BackgroundDialogTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterColorPickerClasses();
    g_AllowUndo = 1;
    kv_UndoPurgeFiles(1);
    images_before_ = kv_LoadedImageCount();
    BackgroundImage &bg = Doc().Background;
    bg = BackgroundImage{};
    bg.ImageFlags = 3;
    bg.Opacity = 255;
    bg.TransparentColor = -1;
    Doc().UserSize = 0;
    Doc().PlotWidth = Doc().PlotHeight = 0;
  }
  void TearDown() override {
    kv_DeleteDIB_(Doc().Background.ImageHandle);
    EXPECT_EQ(kv_LoadedImageCount(), images_before_);
    kv_UndoPurgeFiles(1);
    DocumentTest::TearDown();
  }
  static PlotDocument &Doc() { return *g_DocTable[1]; }
  std::string Picture(const char *name, const TestImage &shape) {
    const std::string path = home_ + "/" + name;
    EXPECT_TRUE(WriteTestImage(path, shape));
    return path;
  }
  // Gives the document the picture as its background image.
  void Show(const std::string &path) {
    std::snprintf(Doc().Background.ImagePath, sizeof Doc().Background.ImagePath, "%s", path.c_str());
    kv_GetDIB_(nullptr, Doc().Background.ImageHandle, path.c_str());
    ASSERT_NE(Doc().Background.ImageHandle, 0u);
  }
  static INT_PTR Run(const std::function<void(DialogControls &)> &steps, int button = IDOK) {
    DialogDriver driver;
    driver.When("BGIMAGE", [&](DialogControls &d) {
      steps(d);
      if (!d.Ended()) d.Press(button);
      if (!d.Ended()) d.Press(IDCANCEL);
    });
    return kv_OpenOptionDialog(1, "BGIMAGE", nullptr, kv_BackgroundImageDlgProc, 0, kBackgroundImageHelpContext,
                               kFollowMarkModified);
  }
  int images_before_ = 0;
};

TEST_F(BackgroundDialogTest, OpeningShowsTheImageAndAWholeImageCrop) {
  Show(Picture("wide.png", {640, 480, 24}));
  Doc().Background.ImageFlags = 2;
  Run(
      [](DialogControls &d) {
        EXPECT_EQ(d.Text(96), "640");
        EXPECT_EQ(d.Text(97), "480");
        EXPECT_EQ(d.Text(102), "24");
        EXPECT_EQ((std::vector<std::string>{d.Text(146), d.Text(147), d.Text(148), d.Text(149)}),
                  (std::vector<std::string>{"0", "0", "639", "479"}));
        EXPECT_TRUE(d.Enabled(146));
        EXPECT_TRUE(d.Enabled(304));
        EXPECT_FALSE(d.Checked(304));
        EXPECT_FALSE(d.Enabled(150));
        d.Check(301, true);
        EXPECT_FALSE(d.Enabled(149));
        EXPECT_FALSE(d.Enabled(213));
      },
      IDCANCEL);
  EXPECT_EQ(Doc().Background.CropX2, 0);  // cancelled: the document keeps its own rectangle
}

TEST_F(BackgroundDialogTest, NoImageLeavesTheFactsEmptyAndTheCropOff) {
  Run(
      [](DialogControls &d) {
        for (int id : {96, 97, 102}) EXPECT_EQ(d.Text(id), "") << id;
        for (int id : {146, 147, 148, 149, 303, 304, 150, 500}) EXPECT_FALSE(d.Enabled(id)) << id;
      },
      IDCANCEL);
}

TEST_F(BackgroundDialogTest, CropValuesOutsideTheImageOrOutOfOrderAreRefused) {
  struct Case {
    std::vector<std::string> crop;  // left, top, right, bottom
    const char *message;
    int focus;
  } cases[] = {
      {{"5", "0", "5", "10"}, "Right value must be greater than Left value.", 146},
      {{"0", "9", "10", "3"}, "Bottom value must be greater than Top value.", 147},
      {{"0", "0", "640", "10"}, "Right value must be less than image width.", 148},
      {{"0", "0", "639", "480"}, "Bottom value must be less than image height.", 149},
  };
  const std::string path = Picture("wide.png", {640, 480, 24});
  Show(path);
  Doc().Background.ImageFlags = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.message);
    boxes_.clear();
    bool focused = false, open = false;
    Run(
        [&](DialogControls &d) {
          for (int k = 0; k < 4; ++k) d.SetText(146 + k, c.crop[k]);
          d.Press(IDOK);
          open = !d.Ended();
          focused = d.HasFocus(c.focus);
        },
        IDCANCEL);
    EXPECT_TRUE(open);
    EXPECT_TRUE(focused);
    EXPECT_EQ(boxes_, std::vector<std::string>{c.message});
    EXPECT_EQ(Doc().Background.CropX2, 0);
    EXPECT_STREQ(Doc().Background.ImagePath, path.c_str());
  }
}

// OK forces the proportions of the image: 8 inches on the longer side without a user size, else the user's size
// keeps its longer side.
TEST_F(BackgroundDialogTest, OkForcesThePlotToTheImagesProportions) {
  struct Case {
    int user_size;
    double before[2], after[2];
  } cases[] = {{0, {0, 0}, {8, 6}}, {1, {5, 5}, {5, 3.75}}};
  const std::string path = Picture("four.png", {400, 300, 24});
  for (const Case &c : cases) {
    SCOPED_TRACE(c.user_size);
    Doc().UserSize = c.user_size;
    Doc().PlotWidth = c.before[0], Doc().PlotHeight = c.before[1];
    EXPECT_EQ(Run([&](DialogControls &d) {
                d.SetText(144, path);
                d.Check(300, true);
              }),
              1);
    EXPECT_EQ(Doc().UserSize, 1);
    EXPECT_DOUBLE_EQ(Doc().PlotWidth, c.after[0]);
    EXPECT_DOUBLE_EQ(Doc().PlotHeight, c.after[1]);
    EXPECT_NE(Doc().Background.ImageHandle, 0u);
    EXPECT_EQ(kv_LoadedImageCount(), images_before_ + 1);  // the one the document draws
  }
}

int g_Answer = IDNO;

TEST_F(BackgroundDialogTest, ASlenderImageAsksAndNoKeepsThePlotSize) {
  const std::string path = Picture("slender.png", {800, 60, 24});
  std::vector<std::string> asked;
  winport_set_message_box_hook(
      [](const WINPORT_MESSAGEBOX *box, void *context) {
        static_cast<std::vector<std::string> *>(context)->push_back(std::string(box->caption) + ": " + box->text);
        return g_Answer;
      },
      &asked);
  Doc().UserSize = 1;
  Doc().PlotWidth = 5, Doc().PlotHeight = 4;
  EXPECT_EQ(Run([&](DialogControls &d) {
              d.SetText(144, path);
              d.Check(300, true);
            }),
            1);
  EXPECT_EQ(asked, std::vector<std::string>{
                       "Background image: The image has an aspect ratio (w:h) of 40:3. Are you sure you want to use "
                       "\"Force plot extents to match aspect ratio of image\"? (This will result in a very slender "
                       "plot."});
  EXPECT_EQ(Doc().Background.ImageFlags & 2, 0);
  EXPECT_DOUBLE_EQ(Doc().PlotWidth, 5);
  EXPECT_DOUBLE_EQ(Doc().PlotHeight, 4);
}

TEST_F(BackgroundDialogTest, AnImageWithAlphaHasNoBackgroundColour) {
  const std::string path = Picture("alpha.png", {8, 8, 32});
  Doc().Background.TransparentColor = 255;
  Show(path);
  Run([](DialogControls &d) {
    EXPECT_FALSE(d.Enabled(304));
    EXPECT_FALSE(d.Checked(304));
  });
  EXPECT_EQ(Doc().Background.TransparentColor, -1);
}

// The name emptied: OK removes the image; a typed name that is cancelled leaves the document's image alone; each
// image the dialog loads is released once (the count of the fixture's tear-down).
TEST_F(BackgroundDialogTest, ImagesChangeHandsWithoutLeaksOrDoubleReleases) {
  const std::string first = Picture("first.png", {20, 10, 24}), second = Picture("second.png", {30, 10, 24});
  Show(first);
  const uint32_t shown = Doc().Background.ImageHandle;
  Run(
      [&](DialogControls &d) {
        d.SetText(144, second);
        d.Focus(144);
        d.Focus(1);  // the name loads when the field loses the focus
        EXPECT_EQ(d.Text(96), "30");
      },
      IDCANCEL);
  EXPECT_EQ(Doc().Background.ImageHandle, shown);
  EXPECT_EQ(kv_LoadedImageCount(), images_before_ + 1);

  // Apply, then Cancel: the document is put back, its image loaded again by name.
  Run(
      [&](DialogControls &d) {
        d.SetText(144, second);
        d.Press(kApplyButton);
        EXPECT_STREQ(Doc().Background.ImagePath, second.c_str());
      },
      IDCANCEL);
  EXPECT_STREQ(Doc().Background.ImagePath, first.c_str());
  EXPECT_NE(Doc().Background.ImageHandle, 0u);
  EXPECT_EQ(kv_LoadedImageCount(), images_before_ + 1);

  // Apply, then OK.
  EXPECT_EQ(Run([&](DialogControls &d) {
              d.SetText(144, second);
              d.Press(kApplyButton);
            }),
            1);
  EXPECT_STREQ(Doc().Background.ImagePath, second.c_str());
  EXPECT_EQ(kv_LoadedImageCount(), images_before_ + 1);

  EXPECT_EQ(Run([](DialogControls &d) { d.SetText(144, ""); }), 1);
  EXPECT_EQ(Doc().Background.ImageHandle, 0u);
  EXPECT_EQ(kv_LoadedImageCount(), images_before_);
}

// Browse: the file dialog, titled "Background Image", starts in the pictures folder while no name is given; the
// picture chosen is loaded and shown, a slender one (at most 10 pixels one way, 100 or more the other) clears
// "Force plot extents to match aspect ratio of image", one with alpha turns the background colour off, and a
// cancelled choice changes nothing.
TEST_F(BackgroundDialogTest, BrowseLoadsThePictureChosenInTheFileDialog) {
  std::snprintf(kv_FileNames().ImagesFolder, sizeof kv_FileNames().ImagesFolder, "%s/Images/", home_.c_str());
  CreateDirectoryA(kv_FileNames().ImagesFolder, nullptr);
  struct Case {
    const char *name;  // nullptr: the file dialog is cancelled
    TestImage shape;
    const char *width;
    bool aspect, colourAllowed;
  } cases[] = {
      {"slender.png", {8, 120, 24}, "8", false, true},
      {"plain.png", {40, 30, 24}, "40", true, true},
      {"alpha.png", {40, 30, 32}, "40", true, false},
      {nullptr, {}, "", true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name ? c.name : "cancelled");
    Doc().Background.ImageFlags = 3;
    if (c.name) { ASSERT_TRUE(WriteTestImage(std::string(kv_FileNames().ImagesFolder) + c.name, c.shape)); }
    DialogDriver driver;
    std::string title;
    std::string folder;
    driver.When("", [](DialogControls &) {});  // the file dialog's inner page, made in memory, opens first
    driver.When("", [&](DialogControls &f) {
      title = f.Caption();
      folder = f.Text(cmb2) + "/";
      if (!c.name) return f.Press(IDCANCEL);
      f.SetText(cmb13, c.name);
      f.Press(IDOK);
    });
    driver.When("BGIMAGE", [&](DialogControls &d) {
      d.Press(16);
      EXPECT_EQ(d.Text(96), c.width);
      EXPECT_EQ(d.Checked(300), c.aspect);
      EXPECT_EQ(d.Enabled(304), c.colourAllowed);
      d.Press(IDCANCEL);
    });
    kv_OpenOptionDialog(1, "BGIMAGE", nullptr, kv_BackgroundImageDlgProc, 0, kBackgroundImageHelpContext,
                        kFollowMarkModified);
    EXPECT_EQ(title, "Background Image");
    EXPECT_EQ(folder, kv_FileNames().ImagesFolder);
    EXPECT_EQ(Doc().Background.ImageHandle, 0u);  // cancelled: the document keeps no image
  }
}

}  // namespace
