/*
 * Loads and releases pictures through their handles and checks what is left behind: the handle
 * field, the message boxes and the log. A release empties the field it is given, so the tests read
 * the field afterwards, and they use made-up handles to see from the log which release function
 * was called.
 */
#include <fstream>
#include <string>
#include <vector>

#include "pictures/pictures.h"
#include "heldpictures/held_pictures.h"
#include "program_fixture.h"
#include "files/picture_files.h"

namespace {

using PicturesTest = ProgramTest;

void WriteBytes(const std::string &path, const std::string &bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST_F(PicturesTest, EmptyHandlesAreLeftAlone) {
  uint32_t image = 0;
  uint32_t metafile = 0;
  kv_DeleteDIB_(image);
  kv_DeleteMetafilePicture(metafile);
  EXPECT_EQ(image, 0u);
  EXPECT_EQ(metafile, 0u);
  EXPECT_EQ(LayerLog(), "");
}

// A handle that names no loaded picture is said so in the log; the field is emptied all the same.
TEST_F(PicturesTest, AHandleOfNoLoadedPictureIsLoggedAndEmptied) {
  uint32_t image = 41;
  uint32_t metafile = 42;
  kv_DeleteDIB_(image);
  kv_DeleteMetafilePicture(metafile);
  EXPECT_EQ(image, 0u);
  EXPECT_EQ(metafile, 0u);
  std::string log = LayerLog();
  EXPECT_NE(log.find("kv_DeleteDIB_: handle 41 names no loaded image"), std::string::npos);
  EXPECT_NE(log.find("kv_DeleteMetafilePicture: handle 42 names no loaded metafile"), std::string::npos);
}

TEST_F(PicturesTest, PicturesLoadFromTheirFilesAndAreReleased) {
  const std::string picture = home_ + "/picture.bmp", text = home_ + "/words.bmp";
  // The file is 3 x 2 pixels, the size expected back below.
  WriteBytes(picture, BitmapFileBytes(3, 2, 0x7f));
  WriteBytes(text, "no picture here");
  uint32_t image = 0;
  kv_GetDIB_(nullptr, image, picture.c_str());
  ASSERT_NE(image, 0u);
  int width = 0, height = 0;
  kv_GetDIBDims_(image, width, height);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  kv_DeleteDIB_(image);
  EXPECT_EQ(image, 0u);
  // The handle is zero by now, so the width must be reset to 0 instead of keeping the 3 from
  // before.
  kv_GetDIBDims_(image, width, height);
  EXPECT_EQ(width, 0);
  EXPECT_TRUE(boxes_.empty());

  for (const std::string &path : {home_ + "/missing.bmp", text}) {
    // Starting from 7 shows that a failed load writes the zero itself.
    image = 7;
    kv_GetDIB_(nullptr, image, path.c_str());
    EXPECT_EQ(image, 0u) << path;
  }
  // The successful load showed no box, so the list holds exactly the two failures, in loop order.
  EXPECT_EQ(boxes_, (std::vector<std::string>{"File not found: " + home_ + "/missing.bmp",
                                              "Unknown or unsupported file type for " + text}));

  // An enhanced metafile picture is deleted with its handle.
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  uint32_t metafile = HandleToUlong(CloseEnhMetaFile(dc));
  // The release zeroes the field, so a copy is kept; deleting that copy must fail because the
  // metafile is already gone.
  const uint32_t id = metafile;
  kv_DeleteMetafilePicture(metafile);
  EXPECT_EQ(metafile, 0u);
  EXPECT_FALSE(DeleteEnhMetaFile(kv_HandleFrom<HENHMETAFILE>(id)));
}

TEST_F(PicturesTest, ADocumentsPicturesGoToTheirOwnRelease) {
  static PlotDocument doc;
  doc.Background.ImageHandle = 1;
  doc.NumPlacedImages = 5;  // more than the four slots: only those are looked at
  doc.Settled.PlacedImages[1].ImageHandle = 2;
  doc.Settled.PlacedImages[2].ImageHandle = 3;
  // This flag sends entry 2 to the metafile release, while the entries without it go to
  // kv_DeleteDIB_.
  doc.Settled.PlacedImages[2].ImageFlags = 0x100;
  doc.Settled.PlacedImages[4].ImageHandle = 4;
  kv_DeleteDocumentPictures(doc);
  std::string log = LayerLog();
  // Handles 1 to 4 name nothing loaded, so each release logs its own name and number.
  for (const char *line : {"kv_DeleteDIB_: handle 1 ", "kv_DeleteDIB_: handle 2 ",
                           "kv_DeleteMetafilePicture: handle 3 ", "kv_DeleteDIB_: handle 4 "})
    EXPECT_NE(log.find(line), std::string::npos) << line;
}

}  // namespace
