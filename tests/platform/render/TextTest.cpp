/*
 * Checks how FontLibrary measures, lays out and rasterises text, and how the UTF-8 decoder treats
 * good and malformed bytes, with no window or GL context. The fixture builds one library for the
 * whole suite, so fonts opened by one test stay open for the next and a test that counts them has
 * to start from the current number. The tests outside the fixture share nothing: they call a
 * static function, create a library that must fail, or decode strings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/render/Utf8.h"

namespace sa::render {
namespace {

class FontLibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto created = FontLibrary::Create();
    // A failed creation returns here, before the result is unwrapped below.
    ASSERT_TRUE(created.IsOk()) << created.GetError().message;
    fonts = std::move(created).Value();
  }
  static void TearDownTestSuite() { fonts.reset(); }
  static std::unique_ptr<FontLibrary> fonts;
};
std::unique_ptr<FontLibrary> FontLibraryTest::fonts;

TEST_F(FontLibraryTest, MeasuresWithoutAnyWindow) {
  const Vec2 hello = fonts->MeasureText("Hello", 40);
  // Five letters at size 40: the bounds allow an average advance of 12 to 28, or 0.3 to 0.7 em.
  EXPECT_GT(hello.x, 60);
  EXPECT_LT(hello.x, 140);
  // DejaVu Sans's line is about 1.16 em tall.
  EXPECT_NEAR(hello.y, 40 * 1.16f, 3);
  EXPECT_EQ(fonts->MeasureText("", 40).x, 0);
}

TEST_F(FontLibraryTest, SizeScalesTheBoxAndBoldIsWider) {
  const Vec2 small = fonts->MeasureText("Silent Arc", 30);
  const Vec2 large = fonts->MeasureText("Silent Arc", 60);
  EXPECT_NEAR(large.x / small.x, 2, 0.1f);
  EXPECT_NEAR(large.y / small.y, 2, 0.1f);
  EXPECT_GT(fonts->MeasureText("Silent Arc", 30, FontWeight::Bold).x, small.x);
  // Fractional sizes sit between their neighbours, so tweened text grows smoothly.
  const float between = fonts->MeasureText("Silent Arc", 30.5f).x;
  EXPECT_GT(between, small.x);
  // The slack of 0.01 lets size 30.5 measure the same as 31, but no wider.
  EXPECT_LT(between, fonts->MeasureText("Silent Arc", 31).x + 0.01f);
}

TEST_F(FontLibraryTest, LinesStackByLineSkipAndTheWidestLineWins) {
  const FontMetrics metrics = fonts->Metrics(40);
  const Vec2 one = fonts->MeasureText("wide line", 40);
  const Vec2 two = fonts->MeasureText("wide line\nab", 40);
  EXPECT_FLOAT_EQ(two.x, one.x);
  // The second line adds one lineSkip, not another full height.
  EXPECT_FLOAT_EQ(two.y, one.y + metrics.lineSkip);
  EXPECT_FLOAT_EQ(metrics.height, metrics.ascent + metrics.descent);
}

TEST_F(FontLibraryTest, LayoutPlacesVisibleGlyphsAtIncreasingPenPositions) {
  std::vector<PlacedGlyph> glyphs;
  fonts->LayoutText("a b\ncd", 40, FontWeight::Regular, [&](const PlacedGlyph& g) { glyphs.push_back(g); });
  // Six characters give four glyphs: the space and the newline are not reported, though the space
  // still moves the pen, which is why 'b' starts beyond the width of "a".
  ASSERT_EQ(glyphs.size(), 4u);
  EXPECT_EQ(glyphs[0].codepoint, U'a');
  EXPECT_EQ(glyphs[0].penX, 0);
  EXPECT_GT(glyphs[1].penX, fonts->MeasureText("a", 40).x);
  EXPECT_EQ(glyphs[1].line, 0);
  EXPECT_EQ(glyphs[2].codepoint, U'c');
  EXPECT_EQ(glyphs[2].line, 1);
  EXPECT_EQ(glyphs[2].penX, 0);
  // The pen of 'd' must equal the measured width of "c", so layout and measuring have to use the
  // same advances.
  EXPECT_NEAR(glyphs[3].penX, fonts->MeasureText("c", 40).x, 1e-4f);
}

TEST_F(FontLibraryTest, RasterisedGlyphSitsOnTheBaseline) {
  GlyphBitmap bitmap;
  ASSERT_TRUE(fonts->RasterizeGlyph(U'H', 40, FontWeight::Regular, bitmap));
  EXPECT_EQ(bitmap.coverage.size(), static_cast<std::size_t>(bitmap.width * bitmap.height));
  // A capital stands on the baseline and rises about 0.73 em.
  EXPECT_NEAR(bitmap.top, 29, 2);
  EXPECT_NEAR(bitmap.height, 29, 2);
  ASSERT_TRUE(fonts->RasterizeGlyph(U'g', 40, FontWeight::Regular, bitmap));
  // The top is counted upwards from the baseline, so any height beyond it lies below.
  EXPECT_GT(bitmap.height, bitmap.top) << "a descender reaches below the baseline";
  // A space has no ink, so false here means nothing to draw rather than a broken font.
  EXPECT_FALSE(fonts->RasterizeGlyph(U' ', 40, FontWeight::Regular, bitmap));
}

TEST_F(FontLibraryTest, EverySizeATweenPassesThroughIsOpenedOnceAndKeptOpen) {
  // A panel popping in and out scales its texts through every size up to full, twice.
  const std::size_t before = fonts->FontsOpened();
  // Sizes 2 to 120 are 119 sizes, and two weights make 238 fonts at most. Reopening fonts on the
  // second pass could double that.
  for (int pass = 0; pass < 2; ++pass) {
    for (int size = 2; size <= 120; ++size) {
      (void)fonts->MeasureText("1,250", static_cast<float>(size));
      (void)fonts->MeasureText("NEXT", static_cast<float>(size), FontWeight::Bold);
    }
  }
  // Sizes the fixture opened before count as opened already.
  EXPECT_LE(fonts->FontsOpened() - before, 2u * 119u);
  const std::size_t afterFirst = fonts->FontsOpened();
  for (int size = 2; size <= 120; ++size) (void)fonts->MeasureText("1,250", static_cast<float>(size));
  EXPECT_EQ(fonts->FontsOpened(), afterFirst);
}

TEST(FontLibrary, RasterSizesAreExactForSmallTextAndOtherwiseFewAndClose) {
  int distinct = 0;
  int previous = 0;
  for (int pixels = 2; pixels <= 400; ++pixels) {
    const int raster = FontLibrary::RasterSize(static_cast<float>(pixels));
    if (pixels <= FontLibrary::ExactRasterSizes) {
      EXPECT_EQ(raster, pixels);
    }
    EXPECT_NEAR(static_cast<float>(raster) / static_cast<float>(pixels), 1.0f, 0.035f) << pixels;
    EXPECT_GE(raster, previous) << "raster sizes follow the size drawn";
    // The sizes never fall, as checked above, so counting the changes counts the distinct values.
    if (raster != previous) ++distinct;
    previous = raster;
  }
  // 31 exact sizes and 16 per octave above them: far fewer than the 399 sizes drawn.
  EXPECT_LE(distinct, 31 + 16 * 4);
}

TEST(FontLibrary, MissingFontFileFailsNamingItAndThePackage) {
  auto fonts = FontLibrary::Create({.regularPath = "/nonexistent/Font.ttf"});
  ASSERT_FALSE(fonts.IsOk());
  EXPECT_NE(fonts.GetError().message.find("/nonexistent/Font.ttf"), std::string::npos);
  EXPECT_NE(fonts.GetError().message.find("fonts-dejavu-core"), std::string::npos);
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  // The stray byte and its "a" are separate literals because a hex escape swallows every hex digit
  // that follows, and 'a' is one.
  const Case cases[] = {
      {"Az", U"Az"},
      {"\xC3\xA9t\xC3\xA9", U"\u00e9t\u00e9"},
      {"\xE2\x86\x92", U"\u2192"},
      {"\xF0\x9F\x8E\xAF", U"\U0001F3AF"},
      {"\xC3", U"\uFFFD"},  // cut short
      {"\x80"
       "a",
       U"\uFFFDa"},                        // stray continuation byte
      {"\xC0\xAF", U"\uFFFD"},             // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD"},         // surrogate
      {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},  // broken sequence resumes at the next byte
  };
  for (const Case& c : cases) {
    std::u32string decoded;
    // NextCodepoint moves `at` forward itself, so the loop ends only if each call consumes at
    // least one byte, even on malformed input.
    for (std::size_t at = 0; at < c.text.size();) decoded += NextCodepoint(c.text, at);
    EXPECT_EQ(decoded, c.expected) << c.text;
  }
}

}  // namespace
}  // namespace sa::render
