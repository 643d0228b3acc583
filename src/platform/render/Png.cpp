/*
 * Turns an RGBA image into a complete PNG in memory and writes it to disk. EncodePng lays out the
 * signature and then the IHDR, IDAT and IEND chunks, each framed by PutChunk, with all rows
 * compressed by zlib into a single IDAT. WritePng encodes before it opens the file and returns
 * failures as an Error.
 */
#include "platform/render/Png.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sa::render {
namespace {

// Most significant byte first, as PNG requires: 0x01020304 is appended as 01 02 03 04 on any host.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

// A chunk is length, type, data and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data,
              std::size_t size) {
  PutU32(out, static_cast<std::uint32_t>(size));
  const std::size_t typeAt = out.size();
  // The fifth char of the literal is its terminating zero and is left out.
  out.insert(out.end(), type, type + 4);
  if (size > 0) out.insert(out.end(), data, data + size);
  // Starts at the type, so the length field stays outside the CRC; an empty chunk still covers 4
  // bytes.
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + size));
  PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
  SA_ASSERT(image.width > 0 && image.height > 0, "png: an image needs a positive size");
  SA_ASSERT(image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4,
            "png: pixel buffer does not match the image size");
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

  std::vector<std::uint8_t> header;
  PutU32(header, static_cast<std::uint32_t>(image.width));
  PutU32(header, static_cast<std::uint32_t>(image.height));
  // Bit depth 8, colour type 6 (RGBA), deflate, adaptive filtering, no interlace.
  header.insert(header.end(), {8, 6, 0, 0, 0});
  PutChunk(out, "IHDR", header.data(), header.size());

  // Every row starts with its filter type; 0 keeps the bytes as they are.
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> raw;
  // One filter byte per row: a 2 × 3 image needs (8 + 1) * 3 = 27 bytes.
  raw.reserve((rowBytes + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    const std::uint8_t* row = image.rgba.data() + rowBytes * y;
    raw.insert(raw.end(), row, row + rowBytes);
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  const int status = compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
  SA_ASSERT(status == Z_OK, "png: zlib refused a buffer sized by compressBound");
  (void)status;
  // compress2 has replaced the bound in packedSize with the real length, so the unused tail is not
  // written.
  PutChunk(out, "IDAT", packed.data(), packedSize);
  PutChunk(out, "IEND", nullptr, 0);
  return out;
}

Result<void> WritePng(const std::string& path, const Image& image) {
  const std::vector<std::uint8_t> bytes = EncodePng(image);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return Error{"png: cannot open " + path + " for writing: " + std::strerror(errno)};
  const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
  const int writeError = written == bytes.size() ? 0 : errno;
  // fclose flushes buffered bytes and can fail after a full fwrite. It stands first so that the
  // file is closed even when writing failed.
  if (std::fclose(file) != 0 || writeError != 0) {
    return Error{"png: cannot write " + path + ": " + std::strerror(writeError ? writeError : errno)};
  }
  return Ok();
}

}  // namespace sa::render
