// The commands of a placed picture's menu and the Insert Image command, on the program's frame.
#include <cstdio>
#include <string>
#include <tuple>

#include <winport.h>

#include <FreeImage.h>

#include "dialog_driver.h"
#include "documents/document_table.h"
#include "menucommands/context_menus.h"
#include "frame/frame_window.h"
#include "frame_fixture.h"
#include "pictures/image_library.h"
#include "heldpictures/held_pictures.h"
#include "files/picture_files.h"

namespace {

// Drives the placed-picture commands through the frame's command handling and checks the document
// records they leave. The menu cases first fill document 1 with four known pictures, then set
// ContextImage, which stands in for the right click that would have chosen a picture, and only
// then send the command. The dialog cases answer with Cancel, so the document must stay as it was.
// The closing case works on a second document and compares the library's count of loaded images
// before and after.
class PictureCommandsTest : public FrameTest {
 protected:
  void TearDown() override {
    // The pictures are released while the records still hold their handles; blanking the records
    // first would lose them.
    PlotDocument &doc = *kv_Document(1);
    kv_DeleteDocumentPictures(doc);
    for (PlacedImage &p : doc.Settled.PlacedImages) p = PlacedImage{};
    doc.NumPlacedImages = 0;
    kv_ContextTarget().ContextImage = 0;
    FrameTest::TearDown();
  }
  // Document 1 with the four pictures a..d, the second drawn behind the plot.
  PlotDocument &FourPictures() {
    PlotDocument &doc = *kv_Document(1);
    kv_DeleteDocumentPictures(doc);
    // Slots count from 1, so slot 1 gets a.png and slot 4 gets d.png; a ContextImage of 0 can then
    // mean no picture.
    for (int n = 1; n <= 4; ++n) {
      PlacedImage &p = doc.Settled.PlacedImages[n];
      p = PlacedImage{};
      const std::string path = home_ + "/" + static_cast<char>('a' + n - 1) + ".png";
      FIBITMAP *bitmap = FreeImage_Allocate(2, 2, 24);
      FreeImage_Save(FIF_PNG, bitmap, path.c_str());
      FreeImage_Unload(bitmap);
      std::snprintf(p.ImagePath, sizeof p.ImagePath, "%s", path.c_str());
      kv_GetDIB_(nullptr, p.ImageHandle, p.ImagePath);
      p.ImageFlags = n == 2 ? 0x20 : 0;
      p.Opacity = 255;
    }
    doc.NumPlacedImages = 4;
    return doc;
  }
  std::string Name(int n) const { return kv_Document(1)->Settled.PlacedImages[n].ImagePath; }
};

TEST_F(PictureCommandsTest, TheMenuCommandsChangeThePictureTheMenuWasOpenedOn) {
  // For example, deleting picture 2 leaves three, and c.png moves from slot 3 to slot 2 with its
  // own flags of 0, so both the name and the flags show the shift.
  struct Case {
    int picture, command;
    int count;
    int32_t flags2;  // of picture 2 afterwards
    const char *second;
  } cases[] = {
      {2, 4540, 3, 0, "c.png"},                                               // deleted: c moves into its place
      {2, 4541, 4, 0, "b.png"},                                               // brought to front
      {3, 4542, 4, 0x20, "b.png"},                                            // another picture sent back
      {2, 4544, 4, 0x20 | 0x2, "b.png"},                                      // centred
      {2, 4545, 4, 0x20 | 0x4, "b.png"},  {2, 4547, 4, 0x20 | 0x8, "b.png"},  // middle
      {2, 4548, 4, 0x20 | 0x10, "b.png"}, {0, 4540, 4, 0x20, "b.png"},        // no picture: nothing
      {5, 4542, 4, 0x20, "b.png"},
  };
  for (const Case &c : cases) {
    // Rebuilt for every case, because the case before may have deleted a picture or changed its
    // flags.
    FourPictures();
    kv_ContextTarget().ContextImage = c.picture;
    Command(static_cast<UINT>(c.command));
    const PlotDocument &doc = *kv_Document(1);
    EXPECT_EQ(doc.NumPlacedImages, c.count) << c.command;
    EXPECT_EQ(doc.Settled.PlacedImages[2].ImageFlags, c.flags2) << c.command << " on " << c.picture;
    EXPECT_EQ(Name(2), home_ + "/" + c.second) << c.command;
    // The table holds only picture 2's flags, so the picture sent back here needs its own check.
    if (c.picture == 3) { EXPECT_EQ(doc.Settled.PlacedImages[3].ImageFlags, 0x20); }
  }
  // An alignment command replaces the former alignment.
  FourPictures();
  // Picture 1 starts with flags 0, so ending at exactly 0x2 shows that neither 0x4 from 4545 nor
  // 0x10 from 4548 remains.
  kv_ContextTarget().ContextImage = 1;
  Command(4545);
  Command(4544);
  Command(4548);
  Command(4546);
  EXPECT_EQ(kv_Document(1)->Settled.PlacedImages[1].ImageFlags, 0x2);
}

TEST_F(PictureCommandsTest, InsertImageAndEditOpenTheDialogOnTheirPicture) {
  FourPictures();
  // With picture 3 as context, 4280 still shows 1, while 4539 follows the context.
  for (const auto &[command, context, shown] : {std::tuple{4280u, 3, "1"}, std::tuple{4539u, 3, "3"}}) {
    DialogDriver driver;
    std::string number;
    driver.When("IMAGE", [&](DialogControls &d) {
      number = d.Text(144);
      d.Press(IDCANCEL);
    });
    kv_ContextTarget().ContextImage = context;
    Command(command);
    EXPECT_EQ(number, shown) << command;
  }
  EXPECT_EQ(kv_Document(1)->NumPlacedImages, 4);
}

// A document window that closes gives back the pictures its document holds: its background and each placed one.
TEST_F(PictureCommandsTest, ClosingADocumentReleasesItsPictures) {
  const int before = kv_LoadedImageCount();
  ASSERT_EQ(SendMessageA(frame_, kFrameNewDocument, 0, 1), 2);
  Pump();
  PlotDocument &doc = *kv_Document(2);
  const std::string path = home_ + "/held.png";
  FIBITMAP *bitmap = FreeImage_Allocate(3, 2, 24);
  ASSERT_TRUE(FreeImage_Save(FIF_PNG, bitmap, path.c_str()));
  FreeImage_Unload(bitmap);
  kv_GetDIB_(nullptr, doc.Background.ImageHandle, path.c_str());
  for (int n = 1; n <= 2; ++n) {
    PlacedImage &p = doc.Settled.PlacedImages[n];
    std::snprintf(p.ImagePath, sizeof p.ImagePath, "%s", path.c_str());
    kv_GetDIB_(nullptr, p.ImageHandle, p.ImagePath);
    p.Opacity = 255;
  }
  doc.NumPlacedImages = 2;
  // One file loaded three times counts as three images, so each holder must release its own.
  ASSERT_EQ(kv_LoadedImageCount(), before + 3);
  SendMessageA(frame_, WM_COMMAND, SC_CLOSE, 0);
  Pump();
  ASSERT_EQ(g_DocumentWindows[2], nullptr);
  EXPECT_EQ(kv_LoadedImageCount(), before);
}

}  // namespace
