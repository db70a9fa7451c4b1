// Drawing text: where glyphs land, the field's clip, UTF-8 input, missing characters, very long
// text, text on the stage, and golden pictures of the three fonts.
#include "TextFixture.h"

#include <string>

#include "platform/Backend.h"
#include "platform/display/Stage.h"
#include "platform/text/Utf8.h"
#include "support/GoldenPicture.h"

using platform::text::TextFieldAutoSize;
using platform::text::TextFormat;
using platform::text::Utf8;
using namespace texttest;

// Untranslated, the first ink is at (2, 2), so each expected value is 2 plus the rounded
// translation. Halves go up, not away from zero: 0.5 becomes 1 and gives 3, -0.5 becomes 0 and
// gives 2, while -0.51 becomes -1 and gives 1.
TEST_F(TextTest, TranslationsAreRoundedToWholePixels) {
    auto f = field("A");
    struct Case {
        double dx, dy;
        int x0, y0;
    } cases[] = {{0, 0, 2, 2}, {0.49, 0.49, 2, 2}, {0.5, 0.5, 3, 3}, {-0.5, -0.51, 2, 1}, {3.7, 1.2, 6, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        const Ink ink = inkOf(*drawn(*f, c.dx, c.dy, 30, 30));
        EXPECT_EQ(ink.x0, c.x0);
        EXPECT_EQ(ink.y0, c.y0);
    }
}

TEST_F(TextTest, DrawingIsClippedToTheFieldsBox) {
    auto f = field("ABCDEFGH\nABCDEFGH");
    // Automatic sizing goes off before the size is set, so that the box stays smaller than its
    // text and leaves something to clip.
    f->set_autoSize(TextFieldAutoSize::NONE);
    f->set_width(21);  // the D starts at 20: one column of it shows
    // The box keeps rows 0 to 11; drawn at y 5, its last inked row is 16.
    f->set_height(12);
    const Ink ink = inkOf(*drawn(*f, 5, 5, 100, 100));
    EXPECT_EQ(ink.x0, 7);
    EXPECT_EQ(ink.x1, 5 + 20);
    EXPECT_EQ(ink.y1, 5 + 11);
}

TEST(TextUtf8, InvalidBytesBecomeOneReplacementEach) {
    // The literal holding \xFF is split before the b because a hex escape would take that letter
    // as a further digit. The last case passes its length, since a string built from the bare
    // literal would end at the zero byte.
    struct Case {
        std::string in;
        std::u32string out;
    } cases[] = {
        {"plain", U"plain"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\x80", U"\uFFFD"},
        {"\xE2\x82", U"\uFFFD\uFFFD"},                      // truncated at the end
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Utf8::decode(c.in), c.out);
        // Sanitizing must keep the characters that decoding gives, and must not change text that
        // is already valid. The length counts characters after replacement, so the two bytes
        // \xE2\x82 count as 2.
        EXPECT_EQ(Utf8::decode(Utf8::sanitize(c.in)), c.out);
        EXPECT_EQ(Utf8::sanitize(Utf8::encode(c.out)), Utf8::encode(c.out));
        EXPECT_EQ(Utf8::length(c.in), c.out.size());
    }
}

// A character no font has is a hollow box, one pixel thick, five wide and the ascent high.
TEST_F(TextTest, MissingCharactersAndInvalidBytesShowAReplacementBox) {
    for (const char* text : {"\xC3\xA9", "\xFF", "\xE4\xB8\xAD"}) {
        SCOPED_TRACE(text);
        auto f = field(text);
        EXPECT_EQ(f->get_text(), Utf8::sanitize(text));
        EXPECT_EQ(f->get_length(), 1);
        EXPECT_EQ(f->get_textWidth(), 6);
        auto b = drawn(*f);
        const Ink ink = inkOf(*b);
        ASSERT_TRUE(ink.any());
        EXPECT_EQ(ink.x1 - ink.x0 + 1, 5);
        EXPECT_EQ(ink.y1 - ink.y0 + 1, 7);
        EXPECT_EQ(ink.y1, 2 + 6);
        // The top and bottom rows take 5 pixels each, and the two sides 5 each in the rows between
        // them: 20 in all.
        EXPECT_EQ(ink.count, 2 * 5 + 2 * 5);
        EXPECT_EQ(b->getPixel32(ink.x0 + 2, ink.y0 + 3), 0u);
    }
}

TEST_F(TextTest, VeryLongTextIsLaidOutAndDrawnWithoutTrouble) {
    std::string text;
    while (text.size() < 200000) text += "Rudo hits the Congealed Puddle for 1234! \xE2\x9C\x93 ";
    auto wrapped = field(text, CRUX, 16, 192);
    EXPECT_GT(wrapped->get_numLines(), 4000);
    EXPECT_EQ(wrapped->get_textHeight(), 9.0 * wrapped->get_numLines());
    wrapped->set_height(wrapped->get_textHeight() + 4);
    const Ink ink = inkOf(*drawn(*wrapped, 0, -9.0 * 1000, 196, 40));
    EXPECT_TRUE(ink.any());
    EXPECT_LT(ink.x1, 192 - 2);

    auto oneLine = field(text.substr(0, 20000), CRUX, 16);
    EXPECT_EQ(oneLine->get_numLines(), 1);
    EXPECT_GT(oneLine->get_width(), 20000);
    // Moving left by half the width puts the middle of the single line in the 64-pixel picture.
    EXPECT_TRUE(inkOf(*drawn(*oneLine, -oneLine->get_width() / 2, 0, 64, 16)).any());
    // Huge sizes are clamped and still laid out.
    auto huge = field(text.substr(0, 5000), CRUX, 1e12);
    EXPECT_GT(huge->get_textWidth(), 0);
}

TEST_F(TextTest, FieldsOnTheStageTakeTheirTransformAlphaAndColourTransform) {
    platform::display::Stage stage(64, 32, 0x000000);
    auto f = field("A", NOKIA, 16, 0, 0xFFFFFF);
    f->set_x(10);
    f->set_y(4);
    f->set_scaleX(2);
    f->set_scaleY(2);
    f->set_alpha(0.5);
    platform::geom::ColorTransform ct;
    // White without its green is magenta; at half alpha over the black stage, 255 becomes 0x80,
    // which gives 0xFF800080.
    ct.greenMultiplier = 0;
    f->setColorTransform(ct);
    stage.addChild(f);
    platform::Picture picture;
    platform::compositeStage(stage, picture);
    auto px = [&](int x, int y) { return picture.pixels[static_cast<size_t>(y) * 64 + static_cast<size_t>(x)]; };
    // Glyph pixel (0, 1) of the A lands on (10 + 2·2, 4 + 2·3) and covers 2 × 2 stage pixels.
    EXPECT_EQ(px(14, 10), 0xFF800080u);
    EXPECT_EQ(px(15, 11), 0xFF800080u);
    EXPECT_EQ(px(14, 9), 0xFF000000u);  // (0, 0) of the A is blank
}

TEST_F(TextTest, GoldenPangramInEachFont) {
    struct Case {
        const char* font;
        const char* file;
    } cases[] = {{NOKIA, "text_pangram_nokia.png"},
                 {CRUX, "text_pangram_coderscrux.png"},
                 {MONSTERRAT, "text_pangram_monsterrat.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        // The two lines hold the whole alphabet in small letters and again in capitals, plus the
        // ten digits, so a change to one of these glyphs shows in the picture.
        auto f =
            field("The quick brown fox jumps over the lazy dog.\nPACK MY BOX WITH FIVE DOZEN LIQUOR JUGS! 0123456789",
                  c.font, 16, 0, 0xF7E26B);
        auto b = drawn(*f);
        testsupport::expectGolden(b->data(), b->get_width(), b->get_height(), c.file);
    }
}
