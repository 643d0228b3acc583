#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "platform/render/Image.h"

namespace sa::render {

/// The bytes of a PNG file holding `image` (8-bit RGBA, no interlacing, unfiltered rows).
std::vector<std::uint8_t> EncodePng(const Image& image);
/// Writes `image` as a PNG file at `path`, replacing it.
Result<void> WritePng(const std::string& path, const Image& image);

}  // namespace sa::render
