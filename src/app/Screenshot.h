#pragma once
#include <ctime>
#include <string>

#include "platform/base/Result.h"

namespace sa::render {
class Renderer;
}

namespace sa::app {

/// Writes the frame `renderer` finished last (before it is presented) as a PNG at `path`,
/// replacing the file. Fails with the reason (no pixels from the null renderer, a file error).
Result<void> SaveScreenshot(render::Renderer& renderer, const std::string& path);

/// A path in `folder` that no file holds yet, named after the local time `now`:
/// `silent-arc-YYYYMMDD-HHMMSS.png`, then `…-2.png`, `…-3.png` for more in the same second.
std::string NewScreenshotPath(const std::string& folder, std::time_t now);

}  // namespace sa::app
