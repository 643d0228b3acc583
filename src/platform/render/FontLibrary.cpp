#include "platform/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/base/Assert.h"
#include "platform/render/Utf8.h"

namespace sa::render {
namespace {

// Each whole-pixel size a text is measured or drawn at keeps its font open: a panel that pops in
// with a scale tween passes through dozens of sizes, and each opened again would parse the font
// anew (and make the glyph atlas rasterise through it). The cap only bounds what a size tween
// that never ends could open; the interface's sizes times the window scale stay well below it.
constexpr std::size_t MaxOpenFonts = 256;
constexpr int MinFontSize = 2;
constexpr int MaxFontSize = 1024;

Result<std::vector<std::uint8_t>> ReadFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    return Error{"text: cannot open font " + path + ": " + std::strerror(errno) +
                 " (install the fonts-dejavu-core package)"};
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + got);
  std::fclose(file);
  if (bytes.empty()) return Error{"text: font " + path + " is empty"};
  return bytes;
}

}  // namespace

struct FontLibrary::State {
  struct OpenFont {
    FontWeight weight;
    int size;
    TTF_Font* font;
  };
  std::vector<std::uint8_t> regular;
  std::vector<std::uint8_t> bold;
  std::string regularPath;
  std::string boldPath;
  mutable std::vector<OpenFont> fonts;
  mutable std::size_t opened = 0;
  bool ttfStarted = false;

  ~State() {
    for (const OpenFont& f : fonts) TTF_CloseFont(f.font);
    if (ttfStarted) TTF_Quit();
  }

  // Fonts are kept in order of use and the least recently used one is closed at the cap. A layout
  // that rasterises glyphs while it walks its text holds a font it has just used, so never that one.
  TTF_Font* Font(FontWeight weight, int size) const {
    for (auto it = fonts.begin(); it != fonts.end(); ++it) {
      if (it->weight == weight && it->size == size) {
        std::rotate(it, it + 1, fonts.end());
        return fonts.back().font;
      }
    }
    if (fonts.size() >= MaxOpenFonts) {
      TTF_CloseFont(fonts.front().font);
      fonts.erase(fonts.begin());
    }
    const std::vector<std::uint8_t>& bytes = weight == FontWeight::Bold ? bold : regular;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* font = TTF_OpenFontRW(source, 1, size);
    ++opened;
    // The bytes were parsed once at creation; a font that opened then opens at any size.
    SA_ASSERT(font != nullptr, "text: a font that loaded once failed to open at another size");
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts.push_back({weight, size, font});
    return font;
  }
};

Result<std::unique_ptr<FontLibrary>> FontLibrary::Create(const FontDef& def) {
  auto state = std::make_unique<State>();
  if (TTF_Init() != 0) return Error{std::string("text: cannot start SDL_ttf: ") + TTF_GetError()};
  state->ttfStarted = true;
  auto regular = ReadFile(def.regularPath);
  SA_RETURN_IF_ERROR(regular);
  auto bold = ReadFile(def.boldPath);
  SA_RETURN_IF_ERROR(bold);
  state->regular = std::move(regular).Value();
  state->bold = std::move(bold).Value();
  state->regularPath = def.regularPath;
  state->boldPath = def.boldPath;
  // Opening once proves the files are fonts, so later sizes cannot fail.
  for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
    const std::vector<std::uint8_t>& bytes = weight == FontWeight::Bold ? state->bold : state->regular;
    TTF_Font* probe = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, 16);
    if (!probe) {
      return Error{"text: " + (weight == FontWeight::Bold ? def.boldPath : def.regularPath) +
                   " is not a font SDL_ttf can read: " + TTF_GetError()};
    }
    TTF_CloseFont(probe);
  }
  return std::unique_ptr<FontLibrary>(new FontLibrary(std::move(state)));
}

FontLibrary::FontLibrary(std::unique_ptr<State> state) : state(std::move(state)) {}
FontLibrary::~FontLibrary() = default;

int FontLibrary::FontSize(float pixelSize) {
  return std::clamp(static_cast<int>(std::lround(pixelSize)), MinFontSize, MaxFontSize);
}

int FontLibrary::RasterSize(float pixels) {
  const int whole = FontSize(pixels);
  if (whole <= ExactRasterSizes) return whole;
  // Steps of a 16th of an octave and less: 32 to 63 in twos, 64 to 127 in fours, and so on.
  int step = 2;
  for (int octave = ExactRasterSizes * 2; whole >= octave; octave *= 2) step *= 2;
  return std::clamp((whole + step / 2) / step * step, MinFontSize, MaxFontSize);
}

std::size_t FontLibrary::FontsOpened() const { return state->opened; }

FontMetrics FontLibrary::Metrics(float pixelSize, FontWeight weight) const {
  SA_ASSERT(pixelSize > 0, "text: pixel size must be positive");
  const int size = FontSize(pixelSize);
  TTF_Font* font = state->Font(weight, size);
  // Fractional sizes scale the whole-pixel font's metrics, so tweened sizes change smoothly.
  const float k = pixelSize / static_cast<float>(size);
  const float ascent = static_cast<float>(TTF_FontAscent(font)) * k;
  const float descent = static_cast<float>(-TTF_FontDescent(font)) * k;
  return {ascent, descent, ascent + descent, static_cast<float>(TTF_FontLineSkip(font)) * k};
}

std::pair<float, int> FontLibrary::Layout(std::string_view text, float pixelSize, FontWeight weight,
                                          GlyphSink sink, void* context) const {
  SA_ASSERT(pixelSize > 0, "text: pixel size must be positive");
  const int size = FontSize(pixelSize);
  TTF_Font* font = state->Font(weight, size);
  const float k = pixelSize / static_cast<float>(size);
  float widest = 0;
  int line = 0;
  int pen = 0;
  char32_t previous = 0;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t codepoint = NextCodepoint(text, at);
    if (codepoint == U'\n') {
      widest = std::max(widest, static_cast<float>(pen) * k);
      ++line;
      pen = 0;
      previous = 0;
      continue;
    }
    if (previous != 0) pen += TTF_GetFontKerningSizeGlyphs32(font, previous, codepoint);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) advance = 0;
    if (sink && codepoint != U' ' && maxX > minX)
      sink(context, {codepoint, static_cast<float>(pen) * k, line});
    pen += advance;
    previous = codepoint;
  }
  widest = std::max(widest, static_cast<float>(pen) * k);
  return {widest, line + 1};
}

Vec2 FontLibrary::MeasureText(std::string_view text, float pixelSize, FontWeight weight) const {
  const auto [width, lines] = Layout(text, pixelSize, weight, nullptr, nullptr);
  const FontMetrics metrics = Metrics(pixelSize, weight);
  return {width, static_cast<float>(lines - 1) * metrics.lineSkip + metrics.height};
}

bool FontLibrary::RasterizeGlyph(char32_t codepoint, int pixelSize, FontWeight weight,
                                 GlyphBitmap& out) const {
  TTF_Font* font = state->Font(weight, std::clamp(pixelSize, MinFontSize, MaxFontSize));
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
  if (!rendered) return false;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return false;
  // The surface spans the whole line; keep only the inked box.
  int left = surface->w, right = -1, top = surface->h, bottom = -1;
  const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      if (pixels[y * surface->pitch + x * 4 + 3] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < left) {
    SDL_FreeSurface(surface);
    return false;
  }
  out.width = right - left + 1;
  out.height = bottom - top + 1;
  // SDL_ttf draws the line's top at row 0 with the baseline at the ascent, and puts the pen at
  // column 0 unless the glyph reaches left of it, in which case the pen moves right to fit.
  out.left = left - std::max(0, -minX);
  out.top = TTF_FontAscent(font) - top;
  out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      out.coverage[static_cast<std::size_t>(y) * out.width + x] =
          pixels[(top + y) * surface->pitch + (left + x) * 4 + 3];
    }
  }
  SDL_FreeSurface(surface);
  return true;
}

}  // namespace sa::render
