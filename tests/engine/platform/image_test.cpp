// Pictures: the size read from a file's header must agree with the decoded
// picture (loaders that only measure art rely on it), and bad files fail
// naming the file instead of claiming a size.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/image.h"

namespace vt {
namespace {

std::string temp_path(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("vt_image_test-" + std::to_string(::getpid()) + "-" + name)).string();
}

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A PNG signature and header chunk claiming width x height (no pixel data).
std::string png_header(uint32_t width, uint32_t height) {
  std::string out("\x89PNG\r\n\x1a\n", 8);
  out += std::string("\0\0\0\x0d", 4) + "IHDR";
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
  return out + std::string("\x08\x06\0\0\0", 5);
}

TEST(ImageSizeTest, TheHeaderAgreesWithTheDecodedPictureInEveryCookedFile) {
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VT_DATA_DIR) + "/art")) {
    if (entry.path().extension() != ".png") continue;
    SCOPED_TRACE(entry.path().string());
    Result<ImageSize> size = ReadImageSize(entry.path().string());
    Result<Bitmap> image = LoadImageFile(entry.path().string());
    ASSERT_TRUE(size) << size.error();
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(size->width, image->width);
    EXPECT_EQ(size->height, image->height);
    EXPECT_EQ(image->rgba.size(), static_cast<size_t>(image->width) * image->height * 4);
    ++checked;
  }
  EXPECT_GT(checked, 10);
}

TEST(ImageSizeTest, BadFilesFailNamingTheFile) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {
      {"text.png", "this is not a picture at all, only words", "cannot read the picture"},
      {"short.png", std::string("\x89PNG\r\n", 6), "cannot read the picture"},
      {"no_header.png", png_header(4, 4).replace(12, 4, "IDAT"), "no PNG header"},
      {"huge.png", png_header(9000, 10), "9000x10 is outside"},
      {"empty_side.png", png_header(0, 10), "0x10 is outside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = temp_path(c.name);
    write_bytes(path, c.bytes);
    Result<ImageSize> size = ReadImageSize(path);
    ASSERT_FALSE(size);
    EXPECT_NE(size.error().find(path), std::string::npos) << size.error();
    EXPECT_NE(size.error().find(c.says), std::string::npos) << size.error();
    std::filesystem::remove(path);
  }
  EXPECT_FALSE(ReadImageSize("/nonexistent/x.png"));
}

TEST(ImageSizeTest, OtherFormatsAreMeasuredByDecoding) {
  Bitmap picture;
  picture.width = 6;
  picture.height = 3;
  picture.rgba.assign(6 * 3 * 4, 200);
  std::string jpg = temp_path("p.jpg");
  ASSERT_TRUE(SaveJPG(picture, jpg, 90));
  Result<ImageSize> size = ReadImageSize(jpg);
  ASSERT_TRUE(size) << size.error();
  EXPECT_EQ(size->width, 6);
  EXPECT_EQ(size->height, 3);
  std::filesystem::remove(jpg);
}

}  // namespace
}  // namespace vt
