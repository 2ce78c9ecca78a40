// The background image set by command: loading, the settings read after the name, the fitted plot size, removal.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <winport.h>

#include <FreeImage.h>

#include "files/file_names.h"
#include "pictures/image_library.h"
#include "words_fixture.h"
#include "files/picture_files.h"

namespace {

class BackgroundWordsTest : public WordsTest {
 protected:
  void SetUp() override {
    WordsTest::SetUp();
    saved_folder_ = kv_FileNames().ImagesFolder;
    std::snprintf(kv_FileNames().ImagesFolder, sizeof kv_FileNames().ImagesFolder, "%s/", home_.c_str());
    images_before_ = kv_LoadedImageCount();
  }
  void TearDown() override {
    kv_DeleteDIB_(Document(1).Background.ImageHandle);
    EXPECT_EQ(kv_LoadedImageCount(), images_before_);
    std::snprintf(kv_FileNames().ImagesFolder, sizeof kv_FileNames().ImagesFolder, "%s", saved_folder_.c_str());
    WordsTest::TearDown();
  }
  // A plain picture file of the size in the pictures folder.
  void WriteImage(const char *name, int width, int height) {
    FIBITMAP *image = FreeImage_Allocate(width, height, 24);
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, image, (home_ + "/" + name).c_str(), 0));
    FreeImage_Unload(image);
  }
  std::string saved_folder_;
  int images_before_ = 0;
};

// A fresh background record as a new document has it.
void ResetBackground(PlotDocument &d, int user_size, double width, double height) {
  kv_DeleteDIB_(d.Background.ImageHandle);
  d.Background = BackgroundImage{};
  d.Background.ImageFlags = 3;
  d.Background.Opacity = 255;
  d.Background.TransparentColor = -1;
  d.UserSize = user_size;
  d.PlotWidth = width, d.PlotHeight = height;
}

TEST_F(BackgroundWordsTest, TheWordLoadsThePictureAndReadsItsSettings) {
  WriteImage("map.png", 1000, 800);
  struct Case {
    const char *text;
    uint16_t result;
    int user_size;   // before
    double size[2];  // before, and after unless the word fails
    bool loaded;
    int flags;
    int crop[4];
    int opacity, color;
    double want[2];
  } cases[] = {
      {"[SetBackgroundImage(\"map.png\",0,1,10,20,409,219)]",
       kDone,
       0,
       {1, 1},
       true,
       2,
       {10, 20, 409, 219},
       255,
       -1,
       {8, 4}},
      {"[SetBackgroundImage(\"map.png\",0,1,10,20,409,219)]",
       kDone,
       1,
       {5, 6},
       true,
       2,
       {10, 20, 409, 219},
       255,
       -1,
       {6, 3}},
      {"[SetBackgroundImage(\"map.png\",0,0,10,20,409,219,1,128,255)]",
       kDone,
       0,
       {1, 1},
       true,
       4,
       {10, 20, 409, 219},
       128,
       255,
       {1, 1}},
      {"[SetBackgroundImage(\"map.png\",,,,,,,,300)]", kDone, 1, {5, 6}, true, 3, {0, 0, 0, 0}, 255, -1, {6, 4.8}},
      {"[SetBackgroundImage(\"map.png\",1,0,,,,,,-4)]", kDone, 1, {5, 6}, true, 1, {0, 0, 0, 0}, 0, -1, {5, 6}},
      {"[SetBackgroundImage(\"map.png\")]", kDone, 0, {1, 1}, true, 3, {0, 0, 0, 0}, 255, -1, {8, 6.4}},
      {"[SetBackgroundImage(\"map.png\",0,2,five)]", kFailed, 0, {1, 1}, true, 2, {0, 0, 0, 0}, 255, -1, {1, 1}},
      {"[SetBackgroundImage(\"missing.png\")]", kFailed, 0, {1, 1}, false, 3, {0, 0, 0, 0}, 255, -1, {1, 1}},
      {"[SetBackgroundImage(map.png)]", kFailed, 0, {1, 1}, true, 3, {0, 0, 0, 0}, 255, -1, {1, 1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    PlotDocument &d = Document(1);
    ResetBackground(d, c.user_size, c.size[0], c.size[1]);
    const std::string before = home_ + "/map.png";
    kv_GetDIB_(nullptr, d.Background.ImageHandle, before.c_str());  // a picture already shown
    std::snprintf(d.Background.ImagePath, sizeof d.Background.ImagePath, "%s", before.c_str());
    boxes_.clear();
    EXPECT_EQ(Run(c.text), c.result);
    const BackgroundImage &b = d.Background;
    EXPECT_EQ(b.ImageHandle != 0, c.loaded);
    EXPECT_EQ(b.ImageFlags, c.flags);
    EXPECT_EQ((std::vector<int>{b.CropX1, b.CropY1, b.CropX2, b.CropY2}),
              (std::vector<int>{c.crop[0], c.crop[1], c.crop[2], c.crop[3]}));
    EXPECT_EQ(b.Opacity, c.opacity);
    EXPECT_EQ(b.TransparentColor, c.color);
    EXPECT_DOUBLE_EQ(d.PlotWidth, c.want[0]);
    EXPECT_DOUBLE_EQ(d.PlotHeight, c.want[1]);
  }
}

// A missing file: the loader's message with the full name, the word fails, the shown picture is gone and the
// record names the new file.
TEST_F(BackgroundWordsTest, AMissingFileLeavesNoPicture) {
  WriteImage("map.png", 20, 10);
  ASSERT_EQ(Run("[SetBackgroundImage(\"map.png\")]"), kDone);
  ASSERT_NE(Document(1).Background.ImageHandle, 0u);
  EXPECT_EQ(Run("[SetBackgroundImage(\"missing.bmp\")]"), kFailed);
  EXPECT_EQ(Document(1).Background.ImageHandle, 0u);
  EXPECT_STREQ(Document(1).Background.ImagePath, (home_ + "/missing.bmp").c_str());
  // Shown as a box, or logged while the program runs a client's commands.
  const std::string message = "File not found: " + home_ + "/missing.bmp";
  EXPECT_TRUE(std::find(boxes_.begin(), boxes_.end(), message) != boxes_.end() ||
              Logs().find(message) != std::string::npos);
}

// An empty name removes the picture and keeps its settings; the next command runs.
TEST_F(BackgroundWordsTest, AnEmptyNameRemovesThePictureAndKeepsItsSettings) {
  WriteImage("map.png", 20, 10);
  ASSERT_EQ(Run("[SetBackgroundImage(\"map.png\",1,0,1,2,3,4,1,99,255)]"), kDone);
  EXPECT_EQ(Run("[SetBackgroundImage(\"\")][SetBackgroundImage(\"" + home_ + "/map.png\")][SetBackgroundImage(\"\")]"),
            kDone);
  const BackgroundImage &b = Document(1).Background;
  EXPECT_EQ(b.ImageHandle, 0u);
  EXPECT_EQ(b.ImagePath[0], '\0');
  EXPECT_EQ(b.ImageFlags, 5);
  EXPECT_EQ(b.CropX2, 3);
  EXPECT_EQ(b.Opacity, 99);
  EXPECT_EQ(b.TransparentColor, 255);
}

}  // namespace
