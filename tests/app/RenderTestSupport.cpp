/*
 * Gives rendering tests a shared offscreen window and GL renderer, a fresh engine for each test,
 * pixel comparisons and a small PNG decoder. Suite set-up creates the window, then the renderer
 * from it, and publishes both through static pointers; a test's own set-up fails while the
 * renderer pointer is still null. A test then ticks the engine, reads the pixels back and compares
 * them at a pixel or a logical point. The decoder needs none of that state: it gathers chunks,
 * inflates them and undoes the row filters from top to bottom.
 */
#include "RenderTestSupport.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/render/ScreenMapping.h"

namespace sa::app::test {
namespace {

// These own the objects; the fixture's static pointers only borrow them and are cleared before the
// owners are reset.
std::unique_ptr<render::Window> ownedWindow;
std::unique_ptr<render::GlRenderer> ownedRenderer;
// Keeps the reason for a failed creation until a test's SetUp can print it. Each suite clears it
// first, so an earlier suite's reason cannot show up.
std::string setUpError;

constexpr int Width = 540;
constexpr int Height = 1170;

// PNG stores integers with the high byte first: 00 00 02 1C reads as 540. There is no bounds check
// here, so the caller must ensure that four bytes exist from `at`.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

// Undoes one row's PNG filter in place; `previous` is the unfiltered row above (zeros for the first).
bool Unfilter(std::uint8_t type, std::uint8_t* row, const std::uint8_t* previous, std::size_t size) {
  // Filters work on bytes, but "left" means the same channel of the previous pixel, four bytes
  // back. The first four bytes have no such neighbour and use 0.
  constexpr std::size_t Bpp = 4;
  for (std::size_t i = 0; i < size; ++i) {
    // Going left to right matters: row[i - Bpp] must already hold its restored value, not the
    // filtered one.
    const int left = i >= Bpp ? row[i - Bpp] : 0;
    const int up = previous[i];
    const int upLeft = i >= Bpp ? previous[i - Bpp] : 0;
    int predictor = 0;
    switch (type) {
      case 0:
        predictor = 0;
        break;
      case 1:
        predictor = left;
        break;
      case 2:
        predictor = up;
        break;
      case 3:
        // The sum is taken as int, so it does not wrap before halving: 200 and 101 give 150.
        predictor = (left + up) / 2;
        break;
      case 4: {
        // Picks the neighbour closest to left + up - upLeft, with ties going to left, then up. For
        // left 10, up 20, upLeft 12, p is 18 and the distances are 8, 2 and 6, so up is chosen.
        const int p = left + up - upLeft;
        const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
        predictor = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
        break;
      }
      default:
        return false;
    }
    // The cast keeps the low eight bits, as the filter's arithmetic is modulo 256: 250 + 10
    // becomes 4.
    row[i] = static_cast<std::uint8_t>(row[i] + predictor);
  }
  return true;
}

}  // namespace

render::Window* OffscreenScene::window = nullptr;
render::GlRenderer* OffscreenScene::renderer = nullptr;

void OffscreenScene::SetUpTestSuite() {
  log::SetEcho(false);
  setUpError.clear();
  auto created =
      render::Window::Create({.width = Width, .height = Height, .mode = render::WindowMode::Offscreen});
  if (!created) {
    setUpError = created.GetError().message;
    return;
  }
  ownedWindow = std::move(created).Value();
  auto gl = render::GlRenderer::Create(*ownedWindow);
  if (!gl) {
    setUpError = gl.GetError().message;
    // Without a renderer the window is of no use; both static pointers stay null, which makes
    // every SetUp fail with the stored message.
    ownedWindow.reset();
    return;
  }
  ownedRenderer = std::move(gl).Value();
  window = ownedWindow.get();
  renderer = ownedRenderer.get();
}

void OffscreenScene::TearDownTestSuite() {
  renderer = nullptr;
  window = nullptr;
  ownedRenderer.reset();
  ownedWindow.reset();
}

void OffscreenScene::SetUp() {
  // The pointers are set only after both objects exist, so testing the renderer covers the window
  // too. A fatal failure here also keeps the test body from running.
  ASSERT_TRUE(renderer != nullptr) << "offscreen GL is unavailable, so nothing can be drawn: " << setUpError;
  // Window and renderer outlive a test, so size and lighting are put back in case the previous
  // test changed them.
  window->SetSize(Width, Height);
  renderer->SetLighting(FlatLighting({0, 0, 0}));
  engine = std::make_unique<Engine>();
  renderSystem = std::make_unique<RenderSystem>(*engine, *renderer);
}

void OffscreenScene::TearDown() {
  // The render system was built on the engine, so it goes first.
  renderSystem.reset();
  engine.reset();
}

render::Lighting OffscreenScene::FlatLighting(Color sky) {
  render::Lighting lighting;
  lighting.sunIntensity = 0;
  lighting.ambientSky = {1, 1, 1};
  lighting.ambientGround = {1, 1, 1};
  lighting.shadowStrength = 0;
  lighting.fogStart = lighting.fogEnd = 0;
  lighting.skyTop = lighting.skyHorizon = lighting.skyBelow = sky;
  return lighting;
}

render::Image OffscreenScene::Frame() {
  engine->Tick(1.0 / 60.0);
  // Pixels are read before Present, because GL leaves the back buffer undefined after a swap. A
  // failed read is recorded without ending the test, and a default image is returned.
  auto image = renderer->ReadPixels();
  EXPECT_TRUE(image.IsOk()) << (image.IsOk() ? "" : image.GetError().message);
  window->Present();
  return image.IsOk() ? std::move(image).Value() : render::Image{};
}

void LogicalToPixel(Vec2 logical, int& x, int& y) {
  const Vec2 pixel = render::ScreenMapping(Width, Height).LogicalToWindow(logical);
  // Rounding down instead of towards zero turns -0.5 into -1, so a point just outside the picture
  // fails the range check rather than landing on pixel 0.
  x = static_cast<int>(std::floor(pixel.x));
  y = static_cast<int>(std::floor(pixel.y));
}

float ColorDistance(Color a, Color b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

::testing::AssertionResult PixelNear(const render::Image& image, int x, int y, Color expected,
                                     float tolerance) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is outside the " << image.width
                                         << "x" << image.height << " image";
  }
  const Color got = image.At(x, y);
  if (ColorDistance(got, expected) <= tolerance) return ::testing::AssertionSuccess();
  std::ostringstream out;
  out << "pixel (" << x << ", " << y << ") is (" << got.r << ", " << got.g << ", " << got.b << "), expected ("
      << expected.r << ", " << expected.g << ", " << expected.b << ") within " << tolerance;
  return ::testing::AssertionFailure() << out.str();
}

::testing::AssertionResult LogicalPixelNear(const render::Image& image, Vec2 logical, Color expected,
                                            float tolerance) {
  int x = 0, y = 0;
  LogicalToPixel(logical, x, y);
  return PixelNear(image, x, y, expected, tolerance)
         << " at logical (" << logical.x << ", " << logical.y << ")";
}

Result<render::Image> ReadPng(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Error{"png: cannot open " + path};
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 8 || !std::equal(signature, signature + 8, bytes.begin()))
    return Error{"png: bad signature"};
  render::Image image;
  std::vector<std::uint8_t> packed;
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, hence 12 bytes plus the
  // length. The CRC is stepped over unread, and so are chunks of other types.
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const std::uint32_t length = ReadU32(bytes, at);
    if (at + 12 + length > bytes.size()) return Error{"png: a chunk runs past the end"};
    const std::string type(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           bytes.begin() + static_cast<std::ptrdiff_t>(at + 8));
    const std::size_t data = at + 8;
    if (type == "IHDR") {
      image.width = static_cast<int>(ReadU32(bytes, data));
      image.height = static_cast<int>(ReadU32(bytes, data + 4));
      if (bytes[data + 8] != 8 || bytes[data + 9] != 6 || bytes[data + 12] != 0) {
        return Error{"png: only 8-bit RGBA without interlacing is read"};
      }
    } else if (type == "IDAT") {
      // One zlib stream may be split over several IDAT chunks, so their data is joined in file
      // order before inflating.
      packed.insert(packed.end(), bytes.begin() + static_cast<std::ptrdiff_t>(data),
                    bytes.begin() + static_cast<std::ptrdiff_t>(data + length));
    }
    at += 12 + length;
  }
  if (image.width <= 0 || image.height <= 0) return Error{"png: no header"};
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
  // Each row is preceded by its filter byte: a picture 540 wide takes 2161 bytes per row here and
  // 2160 in the result.
  std::vector<std::uint8_t> raw((rowBytes + 1) * static_cast<std::size_t>(image.height));
  // Holds the buffer's capacity going in and the number of bytes written coming out; a stream that
  // ends early is caught by the size comparison.
  uLongf rawSize = raw.size();
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size()) {
    return Error{"png: the pixel data does not inflate to the image size"};
  }
  image.rgba.resize(rowBytes * static_cast<std::size_t>(image.height));
  const std::vector<std::uint8_t> zeros(rowBytes, 0);
  for (int y = 0; y < image.height; ++y) {
    std::uint8_t* row = &image.rgba[rowBytes * static_cast<std::size_t>(y)];
    const std::uint8_t* source = &raw[(rowBytes + 1) * static_cast<std::size_t>(y)];
    std::copy(source + 1, source + 1 + rowBytes, row);
    // Points at the row above in the output, which is already unfiltered; this is why rows must be
    // handled from the top.
    const std::uint8_t* previous = y == 0 ? zeros.data() : row - rowBytes;
    if (!Unfilter(source[0], row, previous, rowBytes)) return Error{"png: unknown row filter"};
  }
  return image;
}

}  // namespace sa::app::test
