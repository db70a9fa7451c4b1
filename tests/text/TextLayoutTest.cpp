// Text metrics and layout: the gutter, autosize, wrapping, line breaks, alignment and format ranges,
// all measured without drawing and checked against the drawn ink.
#include "TextFixture.h"

#include "platform/text/TextFormatAlign.h"

using platform::text::TextFieldAutoSize;
using platform::text::TextFormat;
using platform::text::TextFormatAlign;
using namespace texttest;

namespace {

const char* const SENTENCE =
    "Xxxxxxxxxx the Congealed Puddle's weakpoint was hit! Rudo hits Xxxxxxxxxx the Congealed Puddle for 1234!";

TextFormat aligned(const char* align) {
    TextFormat f;
    f.align = align;
    return f;
}

}  // namespace

TEST_F(TextTest, OneLineAutoSizedTextHasTheGutterAroundAllItsInk) {
    for (const char* font : {NOKIA, CRUX, MONSTERRAT})
        for (double size : {8.0, 16.0, 24.0})
            for (const char* text : {"A", "Hello, world!", "gjpqy|_", "The quick brown fox"}) {
                SCOPED_TRACE(std::string(font) + " " + std::to_string(size) + " \"" + text + "\"");
                auto f = field(text, font, size);
                EXPECT_EQ(f->get_numLines(), 1);
                EXPECT_EQ(f->get_width(), f->get_textWidth() + 4);
                EXPECT_EQ(f->get_height(), f->get_textHeight() + 4);
                const Ink ink = inkOf(*drawn(*f));
                ASSERT_TRUE(ink.any());
                EXPECT_GE(ink.x0, 2);
                EXPECT_GE(ink.y0, 2);
                EXPECT_LT(ink.x1, f->get_width() - 2);
                EXPECT_LT(ink.y1, f->get_height() - 2);
            }
}

// The game's font at its size: a 9-pixel line, glyphs of 5 pixels and a 1-pixel space between them,
// the baseline 7 pixels below the line's top.
TEST_F(TextTest, PixelFontMetricsAtItsDesignSize) {
    auto f = field("AB", CRUX, 16);
    EXPECT_EQ(f->get_textWidth(), 12);
    EXPECT_EQ(f->get_textHeight(), 9);
    const Ink ink = inkOf(*drawn(*f));
    EXPECT_EQ(ink.x0, 2);
    EXPECT_EQ(ink.x1, 2 + 6 + 4);
    EXPECT_EQ(ink.y0, 2);
    EXPECT_EQ(ink.y1, 2 + 6);
    EXPECT_EQ(field("AB", CRUX, 8)->get_textHeight(), 5);
}

TEST_F(TextTest, EmptyTextHasOneLineOfNoHeightAndASpaceHasALine) {
    auto empty = field("");
    EXPECT_EQ(empty->get_numLines(), 1);
    EXPECT_EQ(empty->get_textWidth(), 0);
    EXPECT_EQ(empty->get_textHeight(), 0);
    EXPECT_EQ(empty->get_width(), 4);
    EXPECT_EQ(empty->get_height(), 4);
    auto space = field(" ");
    EXPECT_EQ(space->get_textWidth(), 0);
    EXPECT_EQ(space->get_textHeight(), 9);
}

TEST_F(TextTest, LineBreaksEndLines) {
    struct Case {
        const char* text;
        int lines;
    } cases[] = {{"A\nB", 2}, {"A\r\nB", 2}, {"A\rB", 2}, {"A\n", 2}, {"\n\n", 3}, {"A\n\nB", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto f = field(c.text);
        EXPECT_EQ(f->get_numLines(), c.lines);
        EXPECT_EQ(f->get_textHeight(), 9 * c.lines);
    }
    // Each line starts at the left gutter, 9 pixels below the last.
    auto f = field("A\nA");
    const Ink ink = inkOf(*drawn(*f));
    EXPECT_EQ(ink.x0, 2);
    EXPECT_EQ(ink.x1, 6);
    EXPECT_EQ(ink.y1, 2 + 9 + 6);
}

TEST_F(TextTest, WrappedLinesNeverPassTheWidthLessTheGutters) {
    for (double width : {12.0, 30.0, 55.5, 80.0, 192.0}) {
        SCOPED_TRACE(width);
        auto f = field(SENTENCE, CRUX, 16, width);
        EXPECT_GT(f->get_numLines(), 1);
        EXPECT_EQ(f->get_textHeight(), 9 * f->get_numLines());
        for (const auto& line : f->layout().lines) {
            if (line.glyphCount > 1) {
                EXPECT_LE(line.width, width - 4);
            }
        }
        const Ink ink = inkOf(*drawn(*f, 0, 0, 300, static_cast<int>(f->get_textHeight()) + 4));
        EXPECT_LT(ink.x1, width - 2);
    }
}

// The battle message box (192 pixels) holds the longest message in five lines.
TEST_F(TextTest, LongestBattleMessageFitsFiveLines) { EXPECT_LE(field(SENTENCE, CRUX, 16, 192)->get_numLines(), 5); }

TEST_F(TextTest, WrappingBreaksAtSpacesAndSplitsOnlyWordsTooLongForALine) {
    // 4 glyphs of 6 pixels fit in 26 (width 30): "AAA BBB" breaks at the space, the space hangs.
    auto words = field("AAA BBB", NOKIA, 16, 30);
    ASSERT_EQ(words->get_numLines(), 2);
    EXPECT_EQ(words->layout().lines[0].width, 18);
    EXPECT_EQ(words->layout().lines[1].glyphCount, 3);
    auto longWord = field("ABCDEFGHIJ", NOKIA, 16, 30);
    EXPECT_EQ(longWord->get_numLines(), 3);
    EXPECT_EQ(longWord->layout().lines[0].glyphCount, 4);
    // A field narrower than any glyph still shows one character per line.
    EXPECT_EQ(field("ABC", NOKIA, 16, 1)->get_numLines(), 3);
}

TEST_F(TextTest, AlignmentPlacesLinesWithinTheWidth) {
    struct Case {
        const char* align;
        int inkLeft;
        // clang-format off
    } cases[] = {{TextFormatAlign::LEFT, 2}, {TextFormatAlign::CENTER, 2 + (96 - 12) / 2},
                 {TextFormatAlign::RIGHT, 2 + 96 - 12}, {"unknown", 2}};
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        auto f = field("AB", NOKIA, 16, 100);
        f->setTextFormat(aligned(c.align));
        EXPECT_EQ(inkOf(*drawn(*f, 0, 0, 100, 20)).x0, c.inkLeft);
    }
    // Justify: every line of a paragraph but the last ends at the right edge of the width.
    auto j = field("AA BB CC DD EE", NOKIA, 16, 60);
    j->setTextFormat(aligned(TextFormatAlign::JUSTIFY));
    const auto& lay = j->layout();
    ASSERT_EQ(lay.lines.size(), 2u);
    const auto& first = lay.lines[0];
    const auto& last =
        lay.glyphs[static_cast<size_t>(first.firstGlyph + first.glyphCount - 2)];  // before the hanging space
    EXPECT_EQ(last.x + 6, 2 + 56);
    EXPECT_EQ(lay.glyphs[static_cast<size_t>(lay.lines[1].firstGlyph)].x, 2);
    // A field that sizes itself centres its shorter lines within its widest.
    auto auto_ = field("AAAA\nAA");
    auto_->setTextFormat(aligned(TextFormatAlign::CENTER));
    EXPECT_EQ(auto_->layout().glyphs[4].x, 2 + 6);
}

TEST_F(TextTest, TextFormatRangesApplyTheirSetFieldsOnly) {
    auto f = field("ABCDEF", NOKIA, 16);
    f->setTextFormat(TextFormat(std::nullopt, std::nullopt, 0xFF0000u), 2, 4);
    EXPECT_EQ(f->getTextFormat(2, 4).color, 0xFF0000u);
    EXPECT_EQ(f->getTextFormat(0, 2).color, 0xFFFFFFu);
    EXPECT_FALSE(f->getTextFormat().color);                                  // mixed
    EXPECT_EQ(f->getTextFormat().font, NOKIA);                               // shared
    f->setTextFormat(TextFormat(std::nullopt, std::nullopt, 0x00FF00u), 4);  // to the end
    EXPECT_EQ(f->getTextFormat(4, 6).color, 0x00FF00u);
    EXPECT_EQ(f->getTextFormat(2, 4).color, 0xFF0000u);
    f->setTextFormat(TextFormat(std::nullopt, 32.0), -7, 1);  // clipped to the text; colours stay
    EXPECT_EQ(f->getTextFormat(0, 1).size, 32.0);
    EXPECT_EQ(f->getTextFormat(0, 1).color, 0xFFFFFFu);
    EXPECT_EQ(f->get_textHeight(), 18);  // the largest font on the line sets its height
    f->setTextFormat(TextFormat(std::nullopt, std::nullopt, 0x0000FFu), 3, 100);
    EXPECT_EQ(f->getTextFormat(3, 6).color, 0x0000FFu);
    f->setTextFormat(TextFormat(std::nullopt, std::nullopt, 0x123456u), 5, 5);  // empty: nothing
    f->setTextFormat(TextFormat(std::nullopt, std::nullopt, 0x123456u), 9, 12);
    EXPECT_EQ(f->getTextFormat(5, 6).color, 0x0000FFu);
    // New text takes the default format again.
    f->set_text("GH");
    EXPECT_EQ(f->getTextFormat().color, 0xFFFFFFu);
    EXPECT_EQ(f->getTextFormat().size, 16.0);
}

TEST_F(TextTest, EachCharacterIsDrawnInItsOwnColour) {
    auto f = field("AAA", NOKIA, 16);
    f->setTextFormat(TextFormat(std::nullopt, std::nullopt, 0x336699u), 1, 2);
    f->setTextFormat(TextFormat(std::nullopt, std::nullopt, 0xF7E26Bu), 2);
    auto b = drawn(*f);
    // The crossbar row of each A (4th row), at each glyph's first column.
    EXPECT_EQ(b->getPixel32(2, 5), 0xFFFFFFFFu);
    EXPECT_EQ(b->getPixel32(8, 5), 0xFF336699u);
    EXPECT_EQ(b->getPixel32(14, 5), 0xFFF7E26Bu);
    f->set_textColor(0x0A0B0C);
    EXPECT_EQ(drawn(*f)->getPixel32(14, 5), 0xFF0A0B0Cu);
}

TEST_F(TextTest, AutoSizeFollowsTheTextAndFixedBoxesKeepTheirSize) {
    auto f = field("AB");
    f->set_width(500);  // sized by its text
    EXPECT_EQ(f->get_width(), 16);
    f->set_text("ABC");
    EXPECT_EQ(f->get_width(), 22);
    f->set_autoSize(TextFieldAutoSize::NONE);
    EXPECT_EQ(f->get_width(), 500);
    EXPECT_EQ(f->get_height(), 100);
    f->set_width(-3);
    EXPECT_EQ(f->get_width(), 0);
    // Autosize with word wrap keeps the width and follows the height.
    auto w = field("AAA BBB", NOKIA, 16, 30);
    w->set_autoSize(TextFieldAutoSize::LEFT);
    EXPECT_EQ(w->get_width(), 30);
    EXPECT_EQ(w->get_height(), 22);
}
