/*
 * Tests PNG encoding by taking the result apart again: ReadChunks splits and verifies the
 * container, zlib inflates the pixel data, and the rows are compared with a generated pattern. Two
 * more tests cover writing to disk, one for the stored bytes and one for the error.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/render/Png.h"

namespace sa::render {
namespace {

// Reads a big-endian value, so the bytes 0, 0, 1, 2 give 258. The casts come before the shifts
// because a byte promotes to signed int, which a first byte of 0x80 or more would overflow. The
// caller must ensure that four bytes exist at the offset.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

struct Chunk {
  std::string type;
  std::vector<std::uint8_t> data;
};

// Splits a PNG into its chunks, checking the signature and every CRC on the way.
std::vector<Chunk> ReadChunks(const std::vector<std::uint8_t>& png) {
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  EXPECT_TRUE(png.size() >= 8 && std::equal(signature, signature + 8, png.begin())) << "bad signature";
  std::vector<Chunk> chunks;
  std::size_t at = 8;
  // Twelve bytes is the smallest chunk: length, type and CRC take four each, around no data.
  while (at + 12 <= png.size()) {
    const std::uint32_t length = ReadU32(png, at);
    EXPECT_LE(at + 12 + length, png.size()) << "chunk runs past the end";
    // EXPECT_LE does not leave the function, so this break keeps the copies below inside the
    // buffer.
    if (at + 12 + length > png.size()) break;
    Chunk chunk{std::string(png.begin() + at + 4, png.begin() + at + 8),
                std::vector<std::uint8_t>(png.begin() + at + 8, png.begin() + at + 8 + length)};
    // The CRC covers the type and the data but not the length field.
    const uLong crc = crc32(0L, png.data() + at + 4, 4 + length);
    EXPECT_EQ(ReadU32(png, at + 8 + length), static_cast<std::uint32_t>(crc)) << "bad CRC in " << chunk.type;
    chunks.push_back(std::move(chunk));
    at += 12 + length;
  }
  EXPECT_EQ(at, png.size()) << "trailing bytes";
  return chunks;
}

Image Pattern(int width, int height) {
  Image image = Image::Filled(width, height, 0, 0, 0, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      // Each channel has its own formula, so swapped channels, rows or columns show up. The pixel
      // at (2, 1) is 74, 91, 39, 253; larger products wrap modulo 256.
      p[0] = static_cast<std::uint8_t>(x * 37);
      p[1] = static_cast<std::uint8_t>(y * 91);
      p[2] = static_cast<std::uint8_t>((x ^ y) * 13);
      p[3] = static_cast<std::uint8_t>(255 - x);
    }
  }
  return image;
}

TEST(Png, EncodedFileDecodesBackToTheSamePixels) {
  for (auto [width, height] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{64, 129}}) {
    const Image image = Pattern(width, height);
    const std::vector<Chunk> chunks = ReadChunks(EncodePng(image));
    ASSERT_GE(chunks.size(), 3u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    EXPECT_TRUE(chunks.back().data.empty());
    const std::vector<std::uint8_t>& header = chunks.front().data;
    ASSERT_EQ(header.size(), 13u);
    EXPECT_EQ(ReadU32(header, 0), static_cast<std::uint32_t>(width));
    EXPECT_EQ(ReadU32(header, 4), static_cast<std::uint32_t>(height));
    EXPECT_EQ(header[8], 8);   // bits per channel
    EXPECT_EQ(header[9], 6);   // RGBA
    EXPECT_EQ(header[12], 0);  // not interlaced

    // A PNG may split its zlib stream over several IDAT chunks, so they are joined in file order
    // before inflating.
    std::vector<std::uint8_t> packed;
    for (const Chunk& chunk : chunks) {
      if (chunk.type == "IDAT") packed.insert(packed.end(), chunk.data.begin(), chunk.data.end());
    }
    // Each row starts with one filter byte, so a 7 × 3 image inflates to 3 · 29 = 87 bytes.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4 + 1;
    std::vector<std::uint8_t> raw(rowBytes * height);
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, packed.data(), packed.size()), Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    for (int y = 0; y < height; ++y) {
      // Filter 0 stores the bytes unchanged, which is what allows the direct comparison below.
      ASSERT_EQ(raw[rowBytes * y], 0) << "row " << y << " uses a filter";
      const auto row = raw.begin() + static_cast<std::ptrdiff_t>(rowBytes * y + 1);
      EXPECT_TRUE(std::equal(row, row + static_cast<std::ptrdiff_t>(rowBytes - 1),
                             image.rgba.begin() + static_cast<std::ptrdiff_t>((rowBytes - 1) * y)))
          << "row " << y << " of " << width << "x" << height;
    }
  }
}

TEST(Png, WritePngStoresTheEncodedBytes) {
  const Image image = Pattern(5, 4);
  const std::string path = ::testing::TempDir() + "render-png-test.png";
  ASSERT_TRUE(WritePng(path, image).IsOk());
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::vector<std::uint8_t> bytes;
  // An int keeps the byte 0xFF distinct from EOF.
  for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
  std::fclose(file);
  std::remove(path.c_str());
  EXPECT_EQ(bytes, EncodePng(image));
}

TEST(Png, WritePngIntoAMissingFolderFailsNamingThePath) {
  const Result<void> result = WritePng("/nonexistent-folder/shot.png", Pattern(2, 2));
  ASSERT_FALSE(result.IsOk());
  EXPECT_NE(result.GetError().message.find("/nonexistent-folder/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace sa::render
