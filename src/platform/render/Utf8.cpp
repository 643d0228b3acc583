/*
 * Decodes UTF-8 one code point per call, advancing the caller's byte position by at least one each
 * time. The lead byte sets the length, then continuation bytes add six bits each.
 */
#include "platform/render/Utf8.h"

#include "platform/base/Assert.h"

namespace sa::render {

char32_t NextCodepoint(std::string_view text, std::size_t& at) {
  SA_ASSERT(at < text.size(), "utf8: read past the end of the text");
  constexpr char32_t Replacement = 0xFFFD;
  const auto lead = static_cast<unsigned char>(text[at]);
  int extra = 0;
  char32_t codepoint = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    codepoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    codepoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    codepoint = lead & 0x07;
  } else {
    ++at;
    return Replacement;
  }
  // A sequence cut off by the end of the text consumes only its lead byte; the leftover
  // continuation bytes then fail as leads.
  if (at + extra >= text.size()) {
    ++at;
    return Replacement;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return Replacement;
    }
    // E2 82 AC goes 0x2, 0x82, 0x20AC.
    codepoint = (codepoint << 6) | (next & 0x3F);
  }
  at += extra + 1;
  // Overlong forms and surrogates are not characters.
  static constexpr char32_t Minimum[] = {0, 0x80, 0x800, 0x10000};
  // `at` is already past the whole sequence here.
  if (codepoint < Minimum[extra] || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
    return Replacement;
  }
  return codepoint;
}

}  // namespace sa::render
