#pragma once

namespace sa::app {
/// The version the binary reports.
inline constexpr const char* VersionText = "0.1.0";
}  // namespace sa::app
