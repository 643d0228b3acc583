#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/Assert.h"
#include "platform/base/Math.h"

namespace sa::render {

/// An 8-bit RGBA picture, rows top to bottom (as screenshots and PNG files store them).
struct Image {
  int width = 0;                   ///< pixels
  int height = 0;                  ///< pixels
  std::vector<std::uint8_t> rgba;  ///< width × height × 4 bytes

  /// A `width` × `height` image filled with one colour.
  static Image Filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                      std::uint8_t a = 255) {
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
      image.rgba[i] = r;
      image.rgba[i + 1] = g;
      image.rgba[i + 2] = b;
      image.rgba[i + 3] = a;
    }
    return image;
  }
  /// The pixel at column `x`, row `y` (row 0 at the top) as a colour in [0, 1].
  Color At(int x, int y) const {
    SA_ASSERT(x >= 0 && y >= 0 && x < width && y < height, "image: pixel out of range");
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
};

}  // namespace sa::render
