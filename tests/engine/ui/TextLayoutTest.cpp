/*
 * Checks how UTF-8 text becomes code points, how those find glyphs, and how glyphs are laid out as
 * quads inside a box. The tests that need a working font share one atlas, loaded on first use and
 * then only read, so they can run in any order. Y grows upwards in these boxes: upper text has the
 * larger y. The last test lays text into a kept result, where the first call makes the storage
 * that the second must reuse.
 */
#include <gtest/gtest.h>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/AllocationCounter.h"

namespace sw {
namespace {

// The static is filled by a lambda on the first call and kept for the whole run. A failed load is
// reported in whichever test calls first, and later calls get the same atlas without trying again.
const FontAtlas& font() {
    static const FontAtlas atlas = [] {
        FontAtlas a;
        std::string error;
        EXPECT_TRUE(a.load(UiSystem::kDefaultFontPath, error)) << error;
        return a;
    }();
    return atlas;
}

TEST(TextLayout, Utf8DecodesTurkishLettersAndReplacesBrokenBytes) {
    EXPECT_EQ(decodeUtf8("çğıİöşü"), (std::u32string{0xE7, 0x11F, 0x131, 0x130, 0xF6, 0x15F, 0xFC}));
    // The literal is split because a hex escape takes as many hex digits as follow, and b is one:
    // unsplit it would read as a single escape.
    EXPECT_EQ(decodeUtf8("a\xFF" "b"), (std::u32string{U'a', 0xFFFD, U'b'}));
    EXPECT_EQ(decodeUtf8("a\xC3"), (std::u32string{U'a', 0xFFFD}));  // cut-off sequence
}

TEST(TextLayout, EveryTurkishLetterHasItsOwnGlyph) {
    for (char32_t cp : std::u32string(U"çÇğĞıİöÖşŞüÜ")) {
        EXPECT_TRUE(font().hasGlyph(cp)) << static_cast<unsigned>(cp);
        const Glyph& g = font().glyph(cp);
        EXPECT_GT(g.x1, g.x0);
        // Compares addresses, so glyph() must return a reference to stored glyphs and not to a
        // temporary.
        EXPECT_NE(&g, &font().glyph(0x4E00));  // not the replacement glyph
    }
    const TextLayoutResult r = layoutText(font(), "Şoför İğne", 24.0f, {0, 0, 1000, 100}, TextAnchor::UpperLeft);
    // Five letters and four.
    EXPECT_EQ(r.glyphs.size(), 9u);  // the space makes no quad
}

TEST(TextLayout, AlignmentPlacesTheBlockInTheBox) {
    const Rect box{100, 100, 400, 200};
    const auto left = layoutText(font(), "Seviye 1", 24.0f, box, TextAnchor::UpperLeft);
    const auto centre = layoutText(font(), "Seviye 1", 24.0f, box, TextAnchor::MiddleCenter);
    const auto right = layoutText(font(), "Seviye 1", 24.0f, box, TextAnchor::LowerRight);
    ASSERT_FALSE(left.glyphs.empty());
    EXPECT_NEAR(left.glyphs.front().quad.x, 100.0f, 3.0f);
    // The top of the box is at 100 + 200 = 300, so the first glyph must end below that and start
    // above 250.
    EXPECT_LE(left.glyphs.front().quad.y + left.glyphs.front().quad.height, 300.0f + 1e-3f);
    EXPECT_GT(left.glyphs.front().quad.y, 250.0f);
    // Middle of the inked span, from the left edge of the first quad to the right edge of the
    // last. The box centre is 100 + 400 / 2 = 300.
    const float centreMid = (centre.glyphs.front().quad.x + centre.glyphs.back().quad.x + centre.glyphs.back().quad.width) / 2;
    EXPECT_NEAR(centreMid, 300.0f, 3.0f);
    EXPECT_NEAR(right.glyphs.back().quad.x + right.glyphs.back().quad.width, 500.0f, 3.0f);
    EXPECT_LT(right.glyphs.back().quad.y, 130.0f);
}

TEST(TextLayout, WrapsAtSpacesAndBreaksAtNewlines) {
    const Rect narrow{0, 0, 120, 500};
    const auto wrapped = layoutText(font(), "kova kepce bom kol", 24.0f, narrow, TextAnchor::UpperLeft);
    EXPECT_GE(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.width, 120.0f);
    // The last argument turns wrapping off, so the same string stays on one line and runs past the
    // box.
    const auto unwrapped = layoutText(font(), "kova kepce bom kol", 24.0f, narrow, TextAnchor::UpperLeft, false);
    EXPECT_EQ(unwrapped.lineCount, 1);
    EXPECT_GT(unwrapped.width, 120.0f);
    const auto lines = layoutText(font(), "a\nb\n\nc", 24.0f, narrow, TextAnchor::UpperLeft);
    EXPECT_EQ(lines.lineCount, 4);
    // The empty line between the two newlines counts, which makes four line steps. At size 24 one
    // step is half of lineHeight().
    EXPECT_NEAR(lines.height, 4 * font().lineHeight() * 0.5f, 1e-3f);
    // One long word overflows rather than being cut.
    const auto word = layoutText(font(), "Süperkaldıraçlar", 24.0f, {0, 0, 20, 100}, TextAnchor::UpperLeft);
    EXPECT_EQ(word.lineCount, 1);
}

TEST(TextLayout, MissingFontFailsWithItsPath) {
    FontAtlas a;
    std::string error;
    EXPECT_FALSE(a.load("/nonexistent/font.ttf", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    // An atlas whose load failed can still be laid out with; it gives no glyphs.
    EXPECT_TRUE(layoutText(a, "text", 24.0f, {0, 0, 100, 100}, TextAnchor::UpperLeft).glyphs.empty());
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

TEST(TextLayout, ANewTextLaidIntoTheSameResultAllocatesNothing) {
    TextLayoutResult result;
    const Rect box{0, 0, 400, 100};
    layoutTextInto(result, font(), "Süre 01 : 15 : 50", 24, box, TextAnchor::MiddleCenter);
    const std::size_t glyphs = result.glyphs.size();
    test::AllocationCounter counter;
    // The text differs only in its last digit, so the storage grown by the first call is large
    // enough. The counter starts after that call so its allocations are not counted.
    layoutTextInto(result, font(), "Süre 01 : 15 : 51", 24, box, TextAnchor::MiddleCenter);
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_EQ(result.glyphs.size(), glyphs);
    EXPECT_EQ(result.lineCount, 1);
}

}  // namespace
}  // namespace sw
