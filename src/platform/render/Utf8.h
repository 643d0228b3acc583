#pragma once
#include <cstddef>
#include <string_view>

namespace sa::render {

/// Decodes the code point of `text` starting at byte `at` and moves `at` past it. Malformed
/// bytes decode as U+FFFD one byte at a time, so every input terminates.
char32_t NextCodepoint(std::string_view text, std::size_t& at);

}  // namespace sa::render
