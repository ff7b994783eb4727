// Picture files written by the kit read back, bitmaps, the clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics_test_support.h"
#include "kit/graphics/picture_files.h"

namespace quelmar::testing {
namespace {

// Writes images as PNG, JPEG and BMP and reads them back, then checks saved areas, the clipboard
// and the bitmap slots. Small computed images make the expected pixels known at every position.
// Files are checked by decoding them, and for PNG and BMP also byte by byte. The later tests draw
// into a picture or a bitmap and look at the saved file, the clipboard or the display list. They
// share the kit's global state and the application's clipboard, so a test puts its own target or
// clipboard content in place where it depends on it.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Widens each of the upper bytes before shifting, so that a high bit moved up by 24 does not run
// into a signed int. The caller makes sure that four bytes are there; 0, 0, 0, 37 gives 37.
std::uint32_t BigEndian32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Every pixel different in each channel's pattern, so a swapped channel, a
// flipped row or a shifted column shows.
RasterImage Pattern(int w, int h) {
  // Red follows the column, green the row and blue both. Pixel (5, 2) has red 35, green 22 and
  // blue 2 * 5 + 3 = 13, that is 0x23160D. Up to 37 columns and 23 rows, red and green stay below
  // 256 and so do not repeat.
  RasterImage image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.Set(x, y,
                (std::uint32_t((x * 7) & 255) << 16) | (std::uint32_t((y * 11) & 255) << 8) |
                    std::uint32_t((x * y + 3) & 255));
  return image;
}

using PictureFiles = GraphicsTest;

TEST_F(PictureFiles, PngReadsBackWithTheSamePixelsAndSoundChunks) {
  const auto path = ScratchFolder() / "pattern.png";
  // Width and height differ and are both odd, so swapped dimensions or a row length rounded up
  // would show.
  const RasterImage image = Pattern(37, 23);
  ASSERT_TRUE(WritePngFile(path, image));

  QImage back(QString::fromStdString(path.string()));
  ASSERT_FALSE(back.isNull());
  ASSERT_EQ(back.width(), 37);
  ASSERT_EQ(back.height(), 23);
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x)
      ASSERT_EQ(back.pixel(x, y) & 0xFFFFFFu, image.At(x, y)) << x << "," << y;

  // Signature, then chunks whose CRC covers type and data, IHDR first and
  // IEND last.
  const auto bytes = ReadAll(path);
  const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ASSERT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
  std::vector<std::string> types;
  std::size_t at = 8;
  // A chunk is 12 bytes plus its data: length, type and CRC of four bytes each. IHDR has 13 bytes
  // of data, so the walk goes from 8 to 8 + 25 = 33.
  while (at + 12 <= bytes.size()) {
    const std::uint32_t length = BigEndian32(bytes, at);
    // Must come before the CRC is computed, because a wrong length would otherwise send the reads
    // past the end of the buffer.
    ASSERT_LE(at + 12 + length, bytes.size());
    types.emplace_back(bytes.begin() + at + 4, bytes.begin() + at + 8);
    // The inner call gives zlib's starting value. The range begins at the type, after the length
    // field, hence 4 + length bytes.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), bytes.data() + at + 4, 4 + length);
    EXPECT_EQ(BigEndian32(bytes, at + 8 + length), crc) << types.back();
    if (types.back() == "IHDR") {
      EXPECT_EQ(BigEndian32(bytes, at + 8), 37u);
      EXPECT_EQ(BigEndian32(bytes, at + 12), 23u);
      EXPECT_EQ(bytes[at + 16], 8);  // bit depth
      EXPECT_EQ(bytes[at + 17], 2);  // RGB
    }
    at += 12 + length;
  }
  // Nothing may follow the last chunk, nor may a partial one be left over.
  EXPECT_EQ(at, bytes.size());
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
}

TEST_F(PictureFiles, JpegReadsBackWithinTolerance) {
  const auto path = ScratchFolder() / "gradient.jpg";
  // The channels stay within a byte: red up to 252, green up to 235, blue from 81 to 191. No value
  // wraps round, so there are no sharp edges for JPEG to blur.
  RasterImage image(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      image.Set(
          x, y,
          (std::uint32_t(x * 4) << 16) | (std::uint32_t(y * 5) << 8) | std::uint32_t(128 + x - y));
  ASSERT_TRUE(WriteJpegFile(path, image));
  RasterImage back;
  ASSERT_TRUE(ReadJpegFile(path, back));
  ASSERT_EQ(back.width, 64);
  ASSERT_EQ(back.height, 48);
  // A smooth gradient at quality 90 comes back within a few levels.
  long total = 0;
  int worst = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      for (int shift : {16, 8, 0}) {
        // Each channel is turned into an int before subtracting; the difference of two unsigned
        // values would wrap instead of going negative.
        const int d =
            std::abs(int((image.At(x, y) >> shift) & 255u) - int((back.At(x, y) >> shift) & 255u));
        total += d;
        worst = std::max(worst, d);
      }
  // The mean over 64 * 48 * 3 = 9216 samples catches a general shift in colour, while the limit on
  // the worst one catches a single bad spot.
  EXPECT_LT(static_cast<double>(total) / (64 * 48 * 3), 2.0);
  EXPECT_LT(worst, 24);
  EXPECT_FALSE(ReadJpegFile(ScratchFolder() / "missing.jpg", back));
  std::ofstream(ScratchFolder() / "bad.jpg") << "not a jpeg";
  EXPECT_FALSE(ReadJpegFile(ScratchFolder() / "bad.jpg", back));
}

TEST_F(PictureFiles, BmpRowsArePaddedBottomUp) {
  const auto path = ScratchFolder() / "small.bmp";
  const RasterImage image = Pattern(5, 3);
  ASSERT_TRUE(WriteBmpFile(path, image));
  const auto bytes = ReadAll(path);
  // 5 pixels of 3 bytes = 15, padded to 16; 3 rows; 54 bytes of headers.
  ASSERT_EQ(bytes.size(), 54u + 16u * 3u);
  // The first row stored is the bottom one, blue first.
  EXPECT_EQ(bytes[54], image.At(0, 2) & 255u);
  EXPECT_EQ(bytes[56], (image.At(0, 2) >> 16) & 255u);
  QImage back(QString::fromStdString(path.string()));
  ASSERT_EQ(back.width(), 5);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(back.pixel(x, y) & 0xFFFFFFu, image.At(x, y));
}

// Fixture for saving an area: whatever is saved should be 40 x 30 px and red throughout, so a
// wrong crop shows in the size or the colour.
class AreaImages : public GraphicsTest {
 protected:
  // An 80 x 60 picture whose middle area (0.25..0.75 both ways) is filled red.
  void SetUp() override {
    GraphicsTest::SetUp();
    UsePicture(1285, 80, 60);
    IGrArea(0.25, 0.25, 0.75, 0.75);
    IGrColourModel(kColourModelRgb);
    IGrColourN(KitRgb(255, 0, 0));
    IGrFillPattern(4);
    // Drawn from 0 to 1 both ways, which fills the current area and not the whole picture; the
    // rest of the picture stays undrawn.
    IGrRectangle(0, 0, 1, 1);
  }
};

TEST_F(AreaImages, SaveImageWritesTheAreaByItsExtension) {
  const auto dir = ScratchFolder();
  IGrSaveImage((dir / "area.png").string());
  IGrSaveImage((dir / "area.bmp").string());
  IGrSaveImage((dir / "area.jpeg").string());
  EXPECT_EQ(InfoError(), 0);
  // The area: x from 20 to 60 px, y from 15 to 45 px: 40 x 30.
  for (const char* name : {"area.png", "area.bmp"}) {
    QImage back(QString::fromStdString((dir / name).string()));
    ASSERT_EQ(back.width(), 40) << name;
    ASSERT_EQ(back.height(), 30) << name;
    // The middle of the 40 x 30 result, away from edges where rounding could matter.
    EXPECT_EQ(back.pixel(20, 15) & 0xFFFFFFu, 0xFF0000u) << name;
  }
  RasterImage jpeg;
  ASSERT_TRUE(ReadJpegFile(dir / "area.jpeg", jpeg));
  EXPECT_EQ(jpeg.width, 40);
  // An extension without a writer must raise an error and leave no file behind, not even an empty
  // one.
  IGrSaveImage((dir / "area.gif").string());  // not a picture file the kit writes
  EXPECT_NE(InfoError(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "area.gif"));
}

TEST_F(AreaImages, ABlankNamePutsTheAreaOnTheClipboard) {
  std::vector<RasterImage> seen;
  SetClipboardObserver([&](const RasterImage& image) { seen.push_back(image); });
  // A name of spaces alone counts as blank. The observer and the system clipboard must both
  // receive the same area, and the observer just once.
  IGrSaveImage("   ");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].width, 40);
  const QImage clip = QGuiApplication::clipboard()->image();
  ASSERT_EQ(clip.width(), 40);
  ASSERT_EQ(clip.height(), 30);
  EXPECT_EQ(clip.pixel(20, 15) & 0xFFFFFFu, 0xFF0000u);
}

using Bitmaps = GraphicsTest;

TEST_F(Bitmaps, FiftySlotsTakenFirstFreeFirst) {
  int h = 0;
  for (int i = 1; i <= kBitmapSlotCount; ++i) {
    // Each width differs, so a slot can be told by its size: slot 8 is 18 wide, which is checked
    // at the end.
    WBitmapCreate(h, 10 + i, 5);
    ASSERT_EQ(h, i);
  }
  WBitmapCreate(h, 10, 10);
  // With every slot taken the handle is set to 0 and an error raised, so the handle from the last
  // good call does not survive.
  EXPECT_EQ(h, 0);
  EXPECT_NE(InfoError(), 0);
  WBitmapDestroy(7);
  EXPECT_EQ(WBitmapInfo(7, 1), 0);
  WBitmapCreate(h, 33, 44);
  // The freed slot is used again, and its size is that of the new bitmap.
  EXPECT_EQ(h, 7);
  EXPECT_EQ(WBitmapInfo(7, 1), 33);
  EXPECT_EQ(WBitmapInfo(7, 2), 44);
  EXPECT_EQ(WBitmapInfo(8, 1), 18);
}

// Nothing without pixels: no slot for a bitmap of no size, nothing put
// into or saved from a picture of no size (a collapsed pane).
TEST_F(Bitmaps, NoBitmapOrImageWithoutPixels) {
  const int sizes[][2] = {{0, 10}, {10, 0}, {0, 0}, {-3, 5}};
  for (const auto& size : sizes) {
    // Starts at a value that is not 0, so the check shows that the failed call really wrote the
    // handle.
    int h = 9;
    WBitmapCreate(h, size[0], size[1]);
    EXPECT_EQ(h, 0) << size[0] << " x " << size[1];
    EXPECT_NE(InfoError(), 0);
  }
  for (int slot = 1; slot <= kBitmapSlotCount; ++slot) EXPECT_EQ(WBitmapInfo(slot, 1), 0);

  int h = 0;
  WBitmapCreate(h, 20, 10);
  // The first slot is still free, as the refused bitmaps took none.
  ASSERT_EQ(h, 1);
  UsePicture(1200, 0, 0);
  WBitmapPut(h, 1, 0);
  EXPECT_TRUE(CurrentDisplayList().items.empty());
  // The clipboard may hold something from an earlier test, so it is compared with its own state
  // before the call and not with an empty one.
  const QImage before = QGuiApplication::clipboard()->image();
  IGrSaveImage(" ");
  EXPECT_EQ(QGuiApplication::clipboard()->image(), before);
  WBitmapDestroy(h);
}

TEST_F(Bitmaps, AFreshBitmapGoesOnTheClipboardWhite) {
  int h = 0;
  WBitmapCreate(h, 30, 20);
  WClipboardPutBitmap(h);
  const QImage clip = QGuiApplication::clipboard()->image();
  ASSERT_EQ(clip.width(), 30);
  ASSERT_EQ(clip.height(), 20);
  EXPECT_EQ(clip.pixel(15, 10) & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(Bitmaps, ABlankBitmapLeavesTheClipboardAsItWas) {
  // Text is put there first so that even an empty or white image replacing it would be noticed.
  QGuiApplication::clipboard()->setText("kept");
  int h = 0;
  WBitmapCreate(h, 30, 20);
  EXPECT_FALSE(WClipboardPutDrawnBitmap(h));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
  EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
  // Once drawn into, it replaces the clipboard.
  IGrSelect(kTargetBitmap, h);
  IGrColourModel(kColourModelRgb);
  IGrColourN(KitRgb(0, 0, 255));
  IGrFillPattern(4);
  IGrRectangle(0, 0, 1, 1);
  EXPECT_TRUE(WClipboardPutDrawnBitmap(h));
  const QImage clip = QGuiApplication::clipboard()->image();
  ASSERT_EQ(clip.width(), 30);
  EXPECT_EQ(clip.pixel(15, 10) & 0xFFFFFFu, 0x0000FFu);
  WBitmapDestroy(h);
  EXPECT_FALSE(WClipboardPutDrawnBitmap(h));  // a freed slot
}

TEST_F(Bitmaps, PutCopiesTheBitmapUnscaledToTheTopLeft) {
  UsePicture(1200, 100, 50);
  // The bitmap will cover x from 0 to 0.2 and y from 0.8 to 1. This line lies wholly inside that
  // part, so the put removes it from the list.
  IGrJoin(0.05, 0.95, 0.1, 0.9);  // wholly under where the bitmap goes
  IGrJoin(0.5, 0.5, 0.9, 0.1);    // elsewhere
  int h = 0;
  WBitmapCreate(h, 20, 10);
  IGrSelect(kTargetBitmap, h);
  IGrColourModel(kColourModelRgb);
  IGrColourN(KitRgb(0, 0, 255));
  IGrFillPattern(4);
  IGrRectangle(0, 0, 1, 1);
  // Drawing was directed into the bitmap, so the picture must be selected again before the put.
  IGrSelect(kTargetPicture, 1200);
  WBitmapPut(h, 1, 0);
  WBitmapDestroy(h);  // the picture keeps its copy

  const DisplayList& list = CurrentDisplayList();
  // Three things went into the picture and two remain: the line elsewhere, then the image after
  // it.
  ASSERT_EQ(list.items.size(), 2u);
  const GrPrimitive& image = list.items[1];
  ASSERT_EQ(image.kind, GrKind::kImage);
  EXPECT_TRUE(image.unscaled);
  // 20 of 100 px across, 10 of 50 px down from the top.
  EXPECT_NEAR(image.device[1].x, 0.2, 1e-12);
  EXPECT_NEAR(image.device[1].y, 0.8, 1e-12);
  ASSERT_TRUE(image.image);
  EXPECT_EQ(image.image->width, 20);
  // Read after the bitmap was destroyed, so the blue pixel shows that the picture does not depend
  // on the slot.
  EXPECT_EQ(image.image->At(10, 5), 0x0000FFu);
}

}  // namespace
}  // namespace quelmar::testing
