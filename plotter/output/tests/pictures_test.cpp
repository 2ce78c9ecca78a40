#include <string>

#include "output/pictures.h"
#include "program_fixture.h"

namespace {

using PicturesTest = ProgramTest;

TEST_F(PicturesTest, EmptyHandlesAreLeftAlone) {
  uint32_t image = 0;
  uint32_t metafile = 0;
  kv_DeleteDIB_(image);
  kv_DeleteMetafilePicture(metafile);
  EXPECT_EQ(image, 0u);
  EXPECT_EQ(metafile, 0u);
  EXPECT_EQ(LayerLog(), "");
}

// No picture can have been loaded, so a handle names none: the release fails, says so and keeps the handle.
TEST_F(PicturesTest, AHandleOfNoLoadedPictureIsRefusedWithALogLine) {
  uint32_t image = 41;
  uint32_t metafile = 42;
  kv_DeleteDIB_(image);
  kv_DeleteMetafilePicture(metafile);
  EXPECT_EQ(image, 41u);
  EXPECT_EQ(metafile, 42u);
  std::string log = LayerLog();
  EXPECT_NE(log.find("kv_DeleteDIB_: handle 41 names no loaded image; not released"), std::string::npos);
  EXPECT_NE(log.find("kv_DeleteMetafilePicture: handle 42 names no loaded metafile; not released"),
            std::string::npos);
}

TEST_F(PicturesTest, ADocumentsPicturesGoToTheirOwnRelease) {
  static PlotDocument doc;
  doc.Background.ImageHandle = 1;
  doc.NumPlacedImages = 5;  // more than the four slots: only those are looked at
  doc.PlacedImages[1].ImageHandle = 2;
  doc.PlacedImages[2].ImageHandle = 3;
  doc.PlacedImages[2].ImageFlags = 0x100;
  doc.PlacedImages[4].ImageHandle = 4;
  kv_DeleteDocumentPictures(doc);
  std::string log = LayerLog();
  for (const char *line : {"kv_DeleteDIB_: handle 1 ", "kv_DeleteDIB_: handle 2 ", "kv_DeleteMetafilePicture: handle 3 ",
                           "kv_DeleteDIB_: handle 4 "})
    EXPECT_NE(log.find(line), std::string::npos) << line;
}

}  // namespace
