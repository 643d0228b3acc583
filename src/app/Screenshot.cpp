/*
 * Saves the renderer's pixels as a PNG and picks a time-stamped file name that is not yet taken.
 */
#include "app/Screenshot.h"

#include <filesystem>

#include "platform/render/Png.h"
#include "platform/render/Renderer.h"

namespace sa::app {

Result<void> SaveScreenshot(render::Renderer& renderer, const std::string& path) {
  Result<render::Image> pixels = renderer.ReadPixels();
  SA_RETURN_IF_ERROR(pixels, "screenshot: ");
  return render::WritePng(path, pixels.Value());
}

std::string NewScreenshotPath(const std::string& folder, std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  // The stamp takes 15 characters and a terminator, as in "20300102-030405".
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::filesystem::path base = std::filesystem::path(folder) / ("silent-arc-" + std::string(stamp));
  std::string candidate = base.string() + ".png";
  std::error_code error;
  for (int copy = 2; std::filesystem::exists(candidate, error); ++copy) {
    // Built from `base` each time, so the suffix is replaced, not stacked: "-2", then "-3".
    candidate = base.string() + "-" + std::to_string(copy) + ".png";
  }
  return candidate;
}

}  // namespace sa::app
