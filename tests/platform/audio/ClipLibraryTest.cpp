/*
 * Checks that a ClipLibrary finds clips by exact name, lists them in the order registered and
 * refuses a second clip of the same name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/TestClips.h"

namespace sa {
namespace {

TEST(ClipLibrary, FindsClipsByExactName) {
  ClipLibrary library;
  const ClipId tone = library.Register(test::MakeTone("Tone", 0.1));
  const ClipId other = library.Register(test::MakeTone("Other Tone", 0.1));
  EXPECT_EQ(library.Find("Tone"), tone);
  EXPECT_EQ(library.Find("Other Tone"), other);
  // A different case or a trailing space is another name, and yields an invalid id.
  EXPECT_FALSE(library.Find("tone").IsValid());
  EXPECT_FALSE(library.Find("Tone ").IsValid());
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"Tone", "Other Tone"}));
}

TEST(ClipLibrary, DuplicateNamesAreAProgrammerError) {
  ClipLibrary library;
  library.Register(test::MakeTone("Tone", 0.1));
  // Expects the death only in debug builds; with NDEBUG the statement simply runs.
  EXPECT_DEBUG_DEATH(library.Register(test::MakeTone("Tone", 0.2)), "unique");
}

}  // namespace
}  // namespace sa
