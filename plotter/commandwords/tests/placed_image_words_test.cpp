// The words that place pictures on a plot and remove them.
#include <cstring>
#include <fstream>
#include <string>

#include <winport.h>

#include <FreeImage.h>

#include "commandwords/placed_image_words.h"
#include "files/file_names.h"
#include "pictures/image_library.h"
#include "heldpictures/held_pictures.h"
#include "pictures/placed_pictures.h"
#include "word_test.h"

namespace {

constexpr uint16_t kDone = 0x8000, kFailed = 0;

class PlacedImageWordsTest : public WordTest {
 protected:
  void SetUp() override {
    WordTest::SetUp();
    kv_InstallPlacedImageWords();
    folder_ = home_ + "/Images/";
    CreateDirectoryA(folder_.c_str(), nullptr);
    std::snprintf(kv_FileNames().ImagesFolder, sizeof kv_FileNames().ImagesFolder, "%s", folder_.c_str());
    CreateDirectoryA((folder_ + "sub").c_str(), nullptr);
    for (const char *name : {"a.png", "b.png", "c.png", "d.png", "logo.png", "sub/e.png"}) Picture(folder_ + name);
    const RECT frame{0, 0, 1000, 500};
    DeleteEnhMetaFile(CloseEnhMetaFile(CreateEnhMetaFileA(nullptr, (home_ + "/a.emf").c_str(), &frame, nullptr)));
  }
  void TearDown() override {
    kv_DeleteDocumentPictures(Doc());
    WordTest::TearDown();
  }
  static void Picture(const std::string &path) {
    FIBITMAP *bitmap = FreeImage_Allocate(3, 2, 24);
    FreeImage_Save(FIF_PNG, bitmap, path.c_str());
    FreeImage_Unload(bitmap);
  }
  std::string PathOf(int n) const { return Doc().Settled.PlacedImages[n].ImagePath; }
  // A fresh document whose free entries hold what a new document gives them.
  void Fresh() {
    kv_DeleteDocumentPictures(Doc());
    ResetDocument();
    for (PlacedImage &p : Doc().Settled.PlacedImages) p.Opacity = 255;
  }
  // Fresh, with the named pictures of the images folder inserted in order.
  void With(std::initializer_list<const char *> names) {
    Fresh();
    for (const char *name : names) ASSERT_EQ(Run(std::string("[InsertImage(\"") + name + "\")]"), kDone) << name;
  }

  std::string folder_;
};

TEST_F(PlacedImageWordsTest, InsertImagePlacesAPictureInTheNextEntry) {
  struct Case {
    std::string text;
    uint16_t result;
    int count;
    std::string path;
    int32_t flags, opacity;
    double x, y, width, height;
  } cases[] = {
      {"[InsertImage(\"logo.png\",32,0.5,0.5,2,1,255)]", kDone, 1, folder_ + "logo.png", 32, 255, 0.5, 0.5, 2, 1},
      {"[InsertImage(\"" + folder_ + "a.png\")]", kDone, 1, folder_ + "a.png", 0, 255, 0, 0, 0, 0},
      {"[InsertImage(\"b.png\",9,,-1)]", kDone, 1, folder_ + "b.png", 9, 255, 0, -1, 0, 0},
      // A name without a drive, a backslash or a path from the root lies in the pictures folder.
      {"[InsertImage(\"sub/e.png\")]", kDone, 1, folder_ + "sub/e.png", 0, 255, 0, 0, 0, 0},
      {"[InsertImage(\"" + home_ + "/a.emf\",256,1,2,3,2,255)]", kDone, 1, home_ + "/a.emf", 256, 255, 1, 2, 3, 2},
      // The metafile without its flag goes to the image library, which cannot read it. A word that fails leaves the
      // free entry as it was: no path, flags or place of a picture that is not there.
      {"[InsertImage(\"" + home_ + "/a.emf\",0,1,2,3,2,255)]", kFailed, 0, "", 0, 255, 0, 0, 0, 0},
      {"[InsertImage(\"missing.png\")]", kFailed, 0, "", 0, 255, 0, 0, 0, 0},
      {"[InsertImage(\"a.png\",1,x,2)]", kFailed, 0, "", 0, 255, 0, 0, 0, 0},
      {"[InsertImage(\"\")]", kFailed, 0, "", 0, 255, 0, 0, 0, 0},
      {"[InsertImage(\"a.png)]", kFailed, 0, "", 0, 255, 0, 0, 0, 0},
      {"[InsertImage(\"a.png\",1,2)", kFailed, 0, "", 0, 255, 0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    Fresh();
    EXPECT_EQ(Run(c.text), c.result) << c.text;
    const PlacedImage &p = Doc().Settled.PlacedImages[1];
    EXPECT_EQ(Doc().NumPlacedImages, c.count) << c.text;
    EXPECT_EQ(p.ImagePath, c.path) << c.text;
    EXPECT_EQ(p.ImageHandle != 0, c.count == 1) << c.text;
    EXPECT_EQ(p.ImageFlags, c.flags) << c.text;
    EXPECT_EQ(p.Opacity, c.opacity) << c.text;
    EXPECT_EQ(kv_PackedValue(p.ImageX), c.x) << c.text;
    EXPECT_EQ(kv_PackedValue(p.ImageY), c.y) << c.text;
    EXPECT_EQ(kv_PackedValue(p.ImageWidth), c.width) << c.text;
    EXPECT_EQ(kv_PackedValue(p.ImageHeight), c.height) << c.text;
  }
  // The loaded metafile is one: its frame is the file's.
  Fresh();
  ASSERT_EQ(Run("[InsertImage(\"" + home_ + "/a.emf\",256,1,2,3,2,255)][DeleteImage(7)]"), kDone);
  EXPECT_EQ(Doc().NumPlacedImages, 0);
  ASSERT_EQ(Run("[InsertImage(\"" + home_ + "/a.emf\",256,1,2,3,2,255)]"), kDone);
  int32_t w = 0, h = 0;
  kv_GetEmfFrameSize(Doc().Settled.PlacedImages[1].ImageHandle, w, h);
  EXPECT_EQ(w, 1001);
  EXPECT_EQ(h, 501);
}

// A placement that cannot be drawn is refused before the picture is loaded: the free entry stays as it was.
TEST_F(PlacedImageWordsTest, PlacementsThatCannotBeDrawnAreRefused) {
  auto fresh = [](PlotDocument &d) {
    for (PlacedImage &p : d.Settled.PlacedImages) p.Opacity = 255;
  };
  RunRefusals({
      {"[InsertImage(\"p.png\",0,0.5,0.5,1e300,1,255)]", "InsertImage", fresh},
      {"[InsertImage(\"a.png\",0,0.5,0.5,1,-1,255)]", "InsertImage", fresh},
      {"[InsertImage(\"a.png\",0,1001,0.5,1,1,255)]", "InsertImage", fresh},
      {"[InsertImage(\"a.png\",1,1e151,0,1,1,255)]", "InsertImage", fresh},
      {"[InsertImage(\"a.png\",0,0,0,1,1,256)]", "InsertImage", fresh},
      {"[InsertImage(\"a.png\",0,0,0,1,1,-1)]", "InsertImage", fresh},
  });
  EXPECT_EQ(kv_LoadedImageCount(), 0);
  // The ends of the ranges are taken.
  Fresh();
  EXPECT_EQ(Run("[InsertImage(\"a.png\",1,-1e150,1e150,1000,0,0)][InsertImage(\"b.png\",0,-1000,1000,0,1000,255)]"),
            kDone);
  EXPECT_EQ(Doc().NumPlacedImages, 2);
}

// A photograph of 8000 x 6000 pixels, as a phone takes it, is placed whole; a header that asks for more than a
// picture may have is refused, and the box says why.
TEST_F(PlacedImageWordsTest, APhotographIsPlacedAndALyingHeaderIsRefusedWithItsReason) {
  FIBITMAP *photograph = FreeImage_Allocate(8000, 6000, 24);
  ASSERT_NE(photograph, nullptr);
  for (int y = 0; y < 6000; ++y) {
    BYTE *line = FreeImage_GetScanLine(photograph, y);
    for (int x = 0; x < 8000; ++x) {
      line[3 * x + FI_RGBA_RED] = static_cast<BYTE>(x), line[3 * x + FI_RGBA_GREEN] = static_cast<BYTE>(y);
      line[3 * x + FI_RGBA_BLUE] = static_cast<BYTE>(x / 256 + y / 256);
    }
  }
  ASSERT_TRUE(FreeImage_Save(FIF_PNG, photograph, (folder_ + "photograph.png").c_str(), PNG_Z_BEST_SPEED));
  FreeImage_Unload(photograph);
  std::ofstream(folder_ + "lying.xbm")
      << "#define a_width 20000\n#define a_height 20000\nstatic char a_bits[] = {\n0x00};\n";
  Fresh();
  Slot().ErrorMode = 1;
  ASSERT_EQ(Run("[InsertImage(\"photograph.png\",0,0,0,4,3,255)]"), kDone);
  ASSERT_EQ(Doc().NumPlacedImages, 1);
  int width = 0, height = 0;
  kv_GetDIBDims_(Doc().Settled.PlacedImages[1].ImageHandle, width, height);
  EXPECT_EQ(width, 8000);
  EXPECT_EQ(height, 6000);
  boxes_.clear();
  EXPECT_EQ(Run("[InsertImage(\"lying.xbm\")]"), kFailed);
  EXPECT_EQ(Doc().NumPlacedImages, 1);
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_[0].caption, "InsertImage");
  EXPECT_NE(boxes_[0].text.find("lying.xbm is 20000 x 20000 pixels of 1 bits: more than a picture may have"),
            std::string::npos)
      << boxes_[0].text;
}

TEST_F(PlacedImageWordsTest, AFifthPictureIsRefusedInEveryErrorMode) {
  const std::string report =
      "The maximum number of images is 4. This document already contains 4 images. To delete an existing image, use "
      "[DeleteImage(image_index)]";
  for (int mode : {1, 0}) {
    With({"a.png", "b.png", "c.png", "d.png"});
    Slot().ErrorMode = mode;
    boxes_.clear();
    EXPECT_EQ(Run("[InsertImage(\"logo.png\")]"), kFailed);
    EXPECT_EQ(Doc().NumPlacedImages, 4);
    EXPECT_EQ(PathOf(4), folder_ + "d.png");
    if (mode == 0) {
      EXPECT_TRUE(boxes_.empty());
    } else {
      ASSERT_FALSE(boxes_.empty());
      EXPECT_EQ(boxes_[0].caption, "Too many images");
      EXPECT_EQ(boxes_[0].text, report);
    }
  }
}

TEST_F(PlacedImageWordsTest, DeleteImageRemovesOnePictureAndMovesTheRestDown) {
  struct Case {
    const char *text;
    uint16_t result;
    std::vector<const char *> left;
  } cases[] = {
      {"[DeleteImage(2)]", kDone, {"a.png", "c.png", "d.png"}},
      {"[DeleteImage(1)]", kDone, {"b.png", "c.png", "d.png"}},
      {"[DeleteImage(4)]", kDone, {"a.png", "b.png", "c.png"}},
      {"[DeleteImage()]", kDone, {"a.png", "b.png", "c.png"}},
      {"[DeleteImage(0)]", kDone, {"a.png", "b.png", "c.png"}},
      {"[DeleteImage(9)]", kDone, {"a.png", "b.png", "c.png"}},
      {"[DeleteImage(x)]", kDone, {"a.png", "b.png", "c.png"}},
      // A longer list deletes, then the run fails inside the command.
      {"[DeleteImage(12)]", kFailed, {"b.png", "c.png", "d.png"}},
  };
  for (const Case &c : cases) {
    With({"a.png", "b.png", "c.png", "d.png"});
    const uint32_t handles[] = {0, Doc().Settled.PlacedImages[1].ImageHandle, Doc().Settled.PlacedImages[2].ImageHandle,
                                Doc().Settled.PlacedImages[3].ImageHandle, Doc().Settled.PlacedImages[4].ImageHandle};
    EXPECT_EQ(Run(c.text), c.result) << c.text;
    ASSERT_EQ(Doc().NumPlacedImages, static_cast<int>(c.left.size())) << c.text;
    for (size_t i = 0; i < c.left.size(); ++i)
      EXPECT_EQ(PathOf(static_cast<int>(i) + 1), folder_ + c.left[i]) << c.text;
    static const PlacedImage kZero{};
    EXPECT_EQ(std::memcmp(&Doc().Settled.PlacedImages[4], &kZero, sizeof kZero), 0) << c.text;
    // Exactly one of the four pictures was released.
    int released = 0;
    for (int n = 1; n <= 4; ++n) {
      int w = 0, h = 0;
      kv_GetDIBDims_(handles[n], w, h);
      released += w == 0;
    }
    EXPECT_EQ(released, 1) << c.text;
  }
}

TEST_F(PlacedImageWordsTest, DeleteImageOnNoPictureGoesOnToTheNextCommand) {
  Fresh();
  kv_FileNames().ImagesFolder[0] = '\0';
  EXPECT_EQ(Run("[DeleteImage(1)][InsertImage(\"" + folder_ + "a.png\",0,1,1,2,2,255)]"), kDone);
  EXPECT_EQ(Doc().NumPlacedImages, 1);
  // A freed entry is all zero: a picture inserted into it without an opacity is invisible.
  EXPECT_EQ(Run("[DeleteImage()][InsertImage(\"" + folder_ + "b.png\",0,1,1,2,2)]"), kDone);
  EXPECT_EQ(Doc().NumPlacedImages, 1);
  EXPECT_EQ(Doc().Settled.PlacedImages[1].Opacity, 0);
}

}  // namespace
