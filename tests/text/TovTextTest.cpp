// TovText: construction and sizes, when the image is made again, border passes, colours, ranges,
// markup, and the pictures of an outlined and a shadowed text.
#include "EngineText.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/assets/Assets.h"
#include "shell/DefaultAssetLibrary.h"
#include "support/GoldenPicture.h"
#include "tovrina/TovG.h"
#include "tovrina/TovState.h"
#include "tovrina/graphics/atlas/TovAtlas.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"

using tovrina::TovG;
using tovrina::text::TovText;
using tovrina::text::TovTextAlign;
using tovrina::text::TovTextBorderStyle;
using tovrina::text::TovTextFormat;
using tovrina::text::TovTextFormatMarkerPair;
using namespace texttest;

namespace {

using TovTextTest = EngineText;

// Sets nothing but the colour. Each call makes a separate object, and the range tests compare
// formats by pointer, so they can tell which one a range holds.
std::shared_ptr<TovTextFormat> colour(uint32_t rgb) { return std::make_shared<TovTextFormat>(rgb); }

}  // namespace

TEST_F(TovTextTest, WithoutAFieldWidthTheTextSizesItselfAndItsImageFitsTheText) {
    auto t = TovText::create(0, 0, 0, std::string("Hello, world"));
    EXPECT_TRUE(t->get_autoSize());
    EXPECT_FALSE(t->get_wordWrap());
    auto& field = *t->textField;
    ASSERT_TRUE(image(*t));
    // The 4 is a gutter of 2 pixels on each side of the text. The ink checks below rely on it: no
    // ink may enter the outer 2 pixels of the image.
    EXPECT_EQ(image(*t)->get_width(), field.get_textWidth() + 4);
    EXPECT_EQ(image(*t)->get_height(), field.get_textHeight() + TovText::VERTICAL_GUTTER);
    EXPECT_EQ(t->get_width(), field.get_width());
    EXPECT_EQ(t->get_height(), field.get_textHeight() + 4);
    const Ink ink = inkOf(*image(*t));
    ASSERT_TRUE(ink.any());
    EXPECT_GE(ink.x0, 2);
    EXPECT_GE(ink.y0, 2);
    EXPECT_LT(ink.x1, image(*t)->get_width() - 2);
    EXPECT_LT(ink.y1, image(*t)->get_height() - 2);
    EXPECT_EQ(t->allowCollisions, tovrina::TovObject::NONE);
    EXPECT_FALSE(t->moves);
}

TEST_F(TovTextTest, WithoutTextTheFieldHoldsASpaceAndTheImageALinesHeight) {
    // A field width above 0 turns automatic sizing off and word wrap on; the test before this one
    // passes 0 and gets the opposite.
    auto t = TovText::create(0, 0, 100);
    EXPECT_EQ(t->text, "");
    // The text itself stays empty. The space is only in the field, which gives it a line to
    // measure, so the image is one line high: 5 pixels plus the gutter of 4.
    EXPECT_EQ(t->textField->get_text(), " ");
    EXPECT_FALSE(t->get_autoSize());
    EXPECT_TRUE(t->get_wordWrap());
    ASSERT_TRUE(image(*t));
    EXPECT_EQ(image(*t)->get_width(), 100);
    EXPECT_EQ(image(*t)->get_height(), 5 + 4);  // the default font's line at size 8
}

TEST_F(TovTextTest, TheSameTextTwiceDoesNotRegenerate) {
    auto t = CountingText::create(0, 0, 0, std::string("abc"));
    const int first = t->draws;
    // Creating the text has already drawn it once. The checks below compare with this count, so
    // they see only what the later calls add.
    EXPECT_EQ(first, 1);
    t->set_text("abc");
    EXPECT_FALSE(t->_regen);
    t->draw();
    EXPECT_EQ(t->draws, first);
    t->set_text("abd");
    EXPECT_TRUE(t->_regen);
    EXPECT_EQ(t->get_width(), t->textField->get_width());  // reading the size draws first
    EXPECT_EQ(t->draws, first + 1);
}

TEST_F(TovTextTest, AnEmptyTextKeepsItsHeightAndIsCleared) {
    // The width is fixed at 100 so that emptying the text cannot change the image's width. With
    // the height kept as well, the graphic can be used again, and the old letters have to be wiped
    // from it.
    auto t = TovText::create(0, 0, 100, std::string("abc"));
    const auto key = t->graphic->key;
    const int h = image(*t)->get_height();
    ASSERT_TRUE(inkOf(*image(*t)).any());
    t->set_text("");
    t->drawFrame();
    EXPECT_EQ(t->graphic->key, key);  // same size: same graphic, cleared
    EXPECT_EQ(image(*t)->get_height(), h);
    EXPECT_FALSE(inkOf(*image(*t)).any());
}

TEST_F(TovTextTest, ASizeChangeTakesANewGraphicAndReleasesTheOld) {
    auto t = TovText::create(0, 0, 0, std::string("abc"));
    const auto oldKey = t->graphic->key;
    EXPECT_EQ(oldKey, "text");
    // Swapping the c for a d leaves the measured size alone, so the key must survive. The longer
    // text below needs a wider image, and with it a new graphic under a new key.
    t->set_text("abd");  // same size
    t->drawFrame();
    EXPECT_EQ(t->graphic->key, oldKey);
    t->set_text("abcdef");
    t->drawFrame();
    EXPECT_NE(t->graphic->key, oldKey);
    // Searching backwards from position 0 can only match at the start, so this checks that the new
    // key begins with "text".
    EXPECT_EQ(t->graphic->key->rfind("text", 0), 0u);
    // Nothing else uses the old graphic, so it must be gone from the cache; otherwise each change
    // of size would leave one behind.
    EXPECT_FALSE(TovG::bitmap->get(oldKey));
    EXPECT_EQ(image(*t)->get_width(), t->textField->get_width());
}

TEST_F(TovTextTest, BorderSettingsMarkForRegenerationOnlyWhenTheyShow) {
    auto t = TovText::create(0, 0, 0, std::string("abc"));
    ASSERT_FALSE(t->_regen);
    // How far the blue shadow reaches right of and below the white text.
    auto shadowReach = [&] {
        // Only pure white and pure blue pixels are counted, each colour keeping its own rightmost
        // column and lowest row. The result is the distance between those edges, or (0, 0) when
        // there is no blue, as without a border style.
        Ink white, blue;
        const auto& b = *image(*t);
        for (int y = 0; y < b.get_height(); ++y)
            for (int x = 0; x < b.get_width(); ++x) {
                const uint32_t p = b.getPixel32(x, y);
                Ink* ink = p == 0xFFFFFFFFu ? &white : p == 0xFF0000FFu ? &blue : nullptr;
                if (!ink) continue;
                ++ink->count;
                ink->x1 = std::max(ink->x1, x);
                ink->y1 = std::max(ink->y1, y);
            }
        EXPECT_TRUE(white.any());
        return blue.any() ? std::pair{blue.x1 - white.x1, blue.y1 - white.y1} : std::pair{0, 0};
    };
    t->set_borderSize(3);
    t->set_borderColor(0xFF0000FF);
    t->set_borderQuality(0.5);
    EXPECT_FALSE(t->_regen);  // no border style: nothing would change
    t->drawFrame();
    EXPECT_EQ(shadowReach(), (std::pair{0, 0}));
    // Choosing a style makes the stored size and colour visible, so the image must be made again.
    // A shadow of size 3 then ends 3 pixels right of and below the text.
    t->set_borderStyle(TovTextBorderStyle::SHADOW);
    EXPECT_TRUE(t->_regen);
    t->drawFrame();
    EXPECT_EQ(shadowReach(), (std::pair{3, 3}));
    // Setting the value it already has must not cost a redraw; the change to 2 below must.
    t->set_borderSize(3);
    EXPECT_FALSE(t->_regen);
    t->set_borderSize(2);
    EXPECT_TRUE(t->_regen);
    t->drawFrame();
    EXPECT_EQ(shadowReach(), (std::pair{2, 2}));

    // Quality is held between 0 and 1, and the setter returns the stored value, not the one
    // passed: 5 gives 1, and -1 is stored as 0.
    EXPECT_EQ(t->set_borderQuality(5), 1);
    EXPECT_EQ(t->borderQuality, 1);
    t->set_borderQuality(-1);
    EXPECT_EQ(t->borderQuality, 0);
    // The flag is set for a border colour that is not fully opaque: alpha 0x80 sets it and alpha
    // 0xFF clears it.
    t->set_borderColor(static_cast<int32_t>(0x80000000u));
    EXPECT_TRUE(t->_hasBorderAlpha);
    t->set_borderColor(static_cast<int32_t>(0xFF000000u));
    EXPECT_FALSE(t->_hasBorderAlpha);
}

// Each border pass draws the whole field once per copy, then the text itself is drawn once.
TEST_F(TovTextTest, BorderPassesDrawTheFieldOncePerCopy) {
    struct Case {
        TovTextBorderStyle style;
        double size, quality;
        // Passes follow size times quality, with at least one. OUTLINE draws 8 copies a pass: size
        // 2 at quality 1 makes 16, at quality 0.5 only 8, and size 3 at quality 0 still 8.
        // OUTLINE_FAST draws 4 copies a pass and SHADOW 1. The final 1 is the text itself.
        int draws;
        // clang-format off
    } cases[] = {
        {TovTextBorderStyle::NONE, 1, 1, 1},         {TovTextBorderStyle::OUTLINE, 1, 1, 8 + 1},
        {TovTextBorderStyle::OUTLINE_FAST, 1, 1, 4 + 1}, {TovTextBorderStyle::SHADOW, 1, 1, 1 + 1},
        {TovTextBorderStyle::OUTLINE, 2, 1, 16 + 1},  {TovTextBorderStyle::OUTLINE, 2, 0.5, 8 + 1},
        {TovTextBorderStyle::SHADOW, 3, 1, 3 + 1},    {TovTextBorderStyle::OUTLINE, 3, 0, 8 + 1},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        auto t = CountingText::create(0, 0, 0, std::string("abc"));
        t->setBorderStyle(c.style, static_cast<int32_t>(0xFF000000u), c.size, c.quality);
        // The count restarts here to leave out the draw made on creation. The frame is then
        // forced, so the result does not depend on whether setting the style marked the image for
        // regeneration.
        t->draws = 0;
        t->drawFrame(true);
        EXPECT_EQ(t->draws, c.draws);
    }
}

TEST_F(TovTextTest, ColourGoesToTheDefaultFormatOnce) {
    auto t = CountingText::create(0, 0, 0, std::string("abc"));
    t->set_color(static_cast<int32_t>(0xFF00FF00u));
    // The format keeps only the RGB part, while the text's own colour keeps its alpha byte.
    EXPECT_EQ(t->_defaultFormat->color, 0x00FF00u);
    EXPECT_EQ(t->color.value, static_cast<int32_t>(0xFF00FF00u));
    t->drawFrame();
    // Collects the distinct colours of all pixels that are not fully transparent. A set holding a
    // single colour shows that the whole text took it, with no blended edges.
    auto inkColours = [&] {
        std::set<uint32_t> colours;
        const auto& b = *image(*t);
        for (int y = 0; y < b.get_height(); ++y)
            for (int x = 0; x < b.get_width(); ++x)
                if (b.getPixel32(x, y) >> 24) colours.insert(b.getPixel32(x, y));
        return colours;
    };
    EXPECT_EQ(inkColours(), (std::set<uint32_t>{0xFF00FF00u}));  // the text is drawn green
    const int draws = t->draws;
    // Only the alpha byte differs, and the comparison leaves it out. The stored colour therefore
    // keeps its old alpha too, as the last check on it shows.
    t->set_color(static_cast<int32_t>(0x8000FF00u));  // the same RGB: nothing
    EXPECT_FALSE(t->_regen);
    t->drawFrame();
    EXPECT_EQ(t->draws, draws);
    EXPECT_EQ(inkColours(), (std::set<uint32_t>{0xFF00FF00u}));
    EXPECT_EQ(t->color.value, static_cast<int32_t>(0xFF00FF00u));
    // The sprite's alpha fades the quad; the text's colour is not tinted.
    t->set_alpha(0.5);
    EXPECT_TRUE(t->useColorTransform);
    EXPECT_EQ(t->colorTransform->alphaMultiplier, 0.5);
    EXPECT_EQ(t->colorTransform->greenMultiplier, 1);
}

TEST_F(TovTextTest, SetFormatWithItsDefaults) {
    // The size of 16 and the outline differ from what setFormat falls back to, so the checks show
    // that calling it without arguments resets them instead of leaving them alone.
    auto t = TovText::create(0, 0, 0, std::string("abc"), 16);
    t->setBorderStyle(TovTextBorderStyle::OUTLINE, static_cast<int32_t>(0xFF000000u));
    t->setFormat();
    EXPECT_EQ(t->get_font(), std::string(NOKIA));
    EXPECT_EQ(t->get_size(), 8);
    EXPECT_EQ(t->_defaultFormat->color, 0xFFFFFFu);
    EXPECT_EQ(t->borderStyle, TovTextBorderStyle::NONE);
    EXPECT_EQ(t->borderColor.value, 0);
    EXPECT_TRUE(t->get_embedded());
    EXPECT_EQ(t->get_alignment(), "left");
}

TEST_F(TovTextTest, FontsByAssetIdByNameAndUnknownNames) {
    // The asset id below is looked up through this library, so it has to be in place before
    // set_font is called.
    platform::assets::Assets::initialize(std::make_shared<DefaultAssetLibrary>());
    auto t = TovText::create(0, 0, 0, std::string("abc"));
    EXPECT_EQ(t->get_font(), std::string(NOKIA));
    // An asset id is turned into the name of the font it holds. That name is what get_font
    // returns, and it reaches the field without waiting for a draw.
    t->set_font(std::string("assets/font.ttf"));
    EXPECT_EQ(t->get_font(), std::string(CRUX));
    EXPECT_EQ(t->textField->getTextFormat().font, std::string(CRUX));
    t->set_font(std::string("Nobody's Font"));  // kept as named; drawn with the default font
    EXPECT_EQ(t->get_font(), std::string("Nobody's Font"));
    // The image may already show the text or may still be waiting for its draw. If there is no ink
    // yet, the comma expression draws a frame and looks again.
    EXPECT_TRUE(inkOf(*image(*t)).any() || (t->drawFrame(), inkOf(*image(*t)).any()));
    // No name means the default font again, not the last one that worked.
    t->set_font(std::nullopt);
    EXPECT_EQ(t->get_font(), std::string(NOKIA));
    t->set_systemFont("Arial");
    EXPECT_FALSE(t->get_embedded());
    EXPECT_EQ(t->get_font(), std::string(NOKIA));  // _font is the embedded choice
    // The library is shared by the whole process, so it is taken out again before other tests run.
    // The checks above are EXPECTs, which carry on after a failure, so a failed one does not skip
    // this line.
    platform::assets::Assets::reset();
}

TEST_F(TovTextTest, AlignmentWordsMapToThemselvesOrLeft) {
    for (const char* word : {"center", "right", "justify", "left"}) {
        EXPECT_EQ(TovTextAlign::fromPlatform(std::string(word)), word);
        EXPECT_EQ(TovTextAlign::toPlatform(std::string(word)), word);
    }
    // The words are matched by case, so capitals count as unknown. Unknown and absent values both
    // fall back to left.
    EXPECT_EQ(TovTextAlign::fromPlatform(std::string("CENTER")), "left");
    EXPECT_EQ(TovTextAlign::fromPlatform(std::nullopt), "left");
    auto t = TovText::create(0, 0, 100, std::string("ab"));
    t->set_alignment(std::string("right"));
    EXPECT_EQ(t->get_alignment(), "right");
    t->drawFrame();
    // Two letters take only a small part of the 100 pixels, so ink that starts beyond the middle
    // can only come from the right alignment.
    EXPECT_GT(inkOf(*image(*t)).x0, 50);
}

TEST_F(TovTextTest, RangesAreSortedByStartAndRemovedByIdentity) {
    auto t = TovText::create(0, 0, 0, std::string("0123456789abcdefghijklmnopqrstuvwxyz"));
    auto a = colour(1), b = colour(2), c = colour(3);
    // Two of the formats start at 5, and they must keep the order in which they were added: b at 0
    // comes first, then a, then c.
    t->addFormat(a, 5)->addFormat(b, 0)->addFormat(c, 5);
    ASSERT_EQ(t->_formatRanges.size(), 3u);
    EXPECT_EQ(t->_formatRanges[0]->format, b);
    EXPECT_EQ(t->_formatRanges[1]->format, a);
    EXPECT_EQ(t->_formatRanges[2]->format, c);

    auto f = colour(4);
    t->clearFormats();
    // The same format on two neighbouring ranges: removing it without a range must take both, so
    // the second must not be skipped when the first one goes.
    t->addFormat(f, 0, 5)->addFormat(f, 5, 9);
    t->removeFormat(f);
    EXPECT_TRUE(t->_formatRanges.empty());  // both adjacent ranges
    t->addFormat(f, 0, 5)->addFormat(f, 15, 30);
    // Removal takes whole ranges that overlap 10 to 20 and does not trim them. The range 15 to 30
    // goes entirely, although it reaches past 20, and 0 to 5 stays because it lies outside.
    t->removeFormat(f, 10, 20);
    ASSERT_EQ(t->_formatRanges.size(), 1u);
    EXPECT_EQ(t->_formatRanges[0]->range.start, 0);
}

TEST_F(TovTextTest, RangesColourTheMainTextAndTheirBorderColourTheCopies) {
    auto t = TovText::create(0, 0, 0, std::string("AAAA"), 16);
    t->set_font(std::string(CRUX));
    auto red = std::make_shared<TovTextFormat>(0xFF0000u, std::nullopt, std::nullopt,
                                               tovrina::util::TovColor(static_cast<int32_t>(0xFF00FF00u)));
    // Range ends are exclusive, so 1 to 2 is the second A alone. Letters are 6 pixels apart from x
    // 2, which puts the four of them at 2, 8, 14 and 20, the columns read below.
    t->addFormat(red, 1, 2);
    t->addFormat(colour(0x0000FF), 3, 99);  // past the end: cut at the text's length
    t->addFormat(colour(0x00FFFF), 7, 9);   // starts past the last character: not applied
    t->setBorderStyle(TovTextBorderStyle::SHADOW, static_cast<int32_t>(0xFF333333u), 1, 1);
    t->drawFrame();
    auto img = image(*t);
    // Crossbar row of each A (row 3), first column: the main text's colours.
    EXPECT_EQ(img->getPixel32(2, 5), 0xFFFFFFFFu);
    EXPECT_EQ(img->getPixel32(8, 5), 0xFFFF0000u);
    EXPECT_EQ(img->getPixel32(14, 5), 0xFFFFFFFFu);
    EXPECT_EQ(img->getPixel32(20, 5), 0xFF0000FFu);
    // The shadow (one pixel down and right) below the last row: each range's border colour.
    EXPECT_EQ(img->getPixel32(3, 9), 0xFF333333u);
    // The second A starts at x 8, so its shadow starts at 9. Row 9 lies just below the letters,
    // where only the shadow can show.
    EXPECT_EQ(img->getPixel32(9, 9), 0xFF00FF00u);
    EXPECT_EQ(img->getPixel32(21, 9), 0xFF000000u);  // a format without a border colour: black
}

TEST_F(TovTextTest, AColourRangeDoesNotSwitchOffABoldDefault) {
    auto t = TovText::create(0, 0, 0, std::string("abc"));
    t->set_bold(true);
    // Without positions the format covers the whole text. It names no weight, so the field must
    // end up with both the default's bold and the range's red.
    t->addFormat(colour(0xFF0000));
    t->drawFrame();
    EXPECT_EQ(t->textField->getTextFormat().bold, true);
    EXPECT_EQ(t->textField->getTextFormat().color, 0xFF0000u);
}

TEST_F(TovTextTest, MarkupBecomesRanges) {
    auto t = TovText::create(0, 0, 0, std::string("before"));
    auto f1 = colour(0xFF0000), f2 = colour(0x00FF00);
    // Positions are those in the text without markers. The b is character 2 of the input and moves
    // to 1 once the marker before it is gone; the d is character 6 and moves to 3, with three
    // markers before it.
    t->applyMarkup("a#b#c%d%e", {TovTextFormatMarkerPair(f1, "#"), TovTextFormatMarkerPair(f2, "%")});
    EXPECT_EQ(t->text, "abcde");
    ASSERT_EQ(t->_formatRanges.size(), 2u);
    EXPECT_EQ(t->_formatRanges[0]->format, f1);
    EXPECT_EQ(t->_formatRanges[0]->range.start, 1);
    EXPECT_EQ(t->_formatRanges[0]->range.end, 2);
    EXPECT_EQ(t->_formatRanges[1]->format, f2);
    EXPECT_EQ(t->_formatRanges[1]->range.start, 3);
    EXPECT_EQ(t->_formatRanges[1]->range.end, 4);
    t->drawFrame();
    EXPECT_EQ(t->textField->getTextFormat(1, 2).color, 0xFF0000u);
    EXPECT_EQ(t->textField->getTextFormat(3, 4).color, 0x00FF00u);
    // The e lies after the closing marker, so it must be back in the default white.
    EXPECT_EQ(t->textField->getTextFormat(4, 5).color, 0xFFFFFFu);

    // An unclosed block runs to the end.
    t->applyMarkup("x#ab", {TovTextFormatMarkerPair(f1, "#")});
    EXPECT_EQ(t->text, "xab");
    ASSERT_EQ(t->_formatRanges.size(), 1u);
    EXPECT_EQ(t->_formatRanges[0]->range.start, 1);
    // An end of -1 is stored as it is and stands for the end of the text, whatever its length.
    EXPECT_EQ(t->_formatRanges[0]->range.end, -1);
    // Rules always clear the ranges first, even when no marker is found; no rules change nothing.
    t->applyMarkup("plain", {TovTextFormatMarkerPair(f1, "#")});
    EXPECT_EQ(t->text, "plain");
    EXPECT_TRUE(t->_formatRanges.empty());
    t->addFormat(f1);
    t->applyMarkup("ignored", {});
    // With an empty list the call changes nothing at all: even its text is dropped, and the range
    // added just before survives.
    EXPECT_EQ(t->text, "plain");
    EXPECT_EQ(t->_formatRanges.size(), 1u);
    // Positions count characters: a two-byte marker moves what follows it back by one.
    const std::string section = "\xC2\xA7";
    t->applyMarkup("a" + section + "bc" + section + "d#e#",
                   {TovTextFormatMarkerPair(f1, section), TovTextFormatMarkerPair(f2, "#")});
    EXPECT_EQ(t->text, "abcde");
    ASSERT_EQ(t->_formatRanges.size(), 2u);
    // Without its markers the text has b and c at 1 and 2 and e at 4, which gives the ranges 1 to
    // 3 and 4 to 5. Counting the marker as two bytes would shift them.
    EXPECT_EQ(t->_formatRanges[0]->range.start, 1);
    EXPECT_EQ(t->_formatRanges[0]->range.end, 3);
    EXPECT_EQ(t->_formatRanges[1]->range.start, 4);
    EXPECT_EQ(t->_formatRanges[1]->range.end, 5);
    // Rules without a format lose their markers all the same.
    t->applyMarkup("a*b*c", {TovTextFormatMarkerPair(nullptr, "*")});
    EXPECT_EQ(t->text, "abc");
    EXPECT_TRUE(t->_formatRanges.empty());
    // A marker that removing one leaves behind goes too.
    t->applyMarkup("aabbz", {TovTextFormatMarkerPair(nullptr, "ab")});
    // Taking the inner ab out of aabbz leaves abz, which holds the marker again, and taking that
    // out leaves z.
    EXPECT_EQ(t->text, "z");
}

TEST_F(TovTextTest, StampedOnAnAtlasItDrawsFromItAndTheAtlasOutlivesIt) {
    tovrina::graphics::atlas::TovAtlas atlas("words");
    auto first = TovText::create(0, 0, 0, std::string("Hi"));
    // Stamping copies the text's pixels into the atlas and makes the atlas's graphic the text's
    // own, cached under the atlas's name.
    ASSERT_TRUE(first->stampOnAtlas(atlas));
    auto atlasGraphic = TovG::bitmap->get("words");
    ASSERT_TRUE(atlasGraphic);
    EXPECT_EQ(first->graphic, atlasGraphic);
    EXPECT_TRUE(inkOf(*atlas.get_bitmapData()).any());
    // The last text drawn from the atlas goes: the atlas's graphic and its pixels stay.
    first->destroy();
    EXPECT_EQ(TovG::bitmap->get("words"), atlasGraphic);
    ASSERT_TRUE(atlasGraphic->bitmap);
    // The graphic must still hold the atlas's own bitmap, not a copy or an emptied one, because
    // the next text is stamped onto the same pixels.
    EXPECT_EQ(atlasGraphic->bitmap, atlas.get_bitmapData());
    EXPECT_TRUE(inkOf(*atlas.get_bitmapData()).any());
    auto second = TovText::create(0, 0, 0, std::string("Yo"));
    ASSERT_TRUE(second->stampOnAtlas(atlas));
    EXPECT_EQ(second->graphic, atlasGraphic);
    // The second text goes before the atlas does, so no text still uses the graphic when the cache
    // is checked for its removal.
    second->destroy();
    // Destroying the atlas lets go of its graphic.
    atlas.destroy();
    EXPECT_FALSE(TovG::bitmap->get("words"));
}

TEST_F(TovTextTest, DestroyLeavesNothingThatDrawsAgain) {
    auto t = TovText::create(0, 0, 0, std::string("abc"));
    t->destroy();
    // The field is gone from here on, so the setters and regenGraphic below have to cope with a
    // null pointer. The test passes only if none of them uses it or brings it back.
    EXPECT_FALSE(t->textField);
    EXPECT_FALSE(t->shadowOffset);
    t->set_text("more");  // no field: stored only
    t->set_size(20);
    t->set_font(std::string(CRUX));
    t->regenGraphic();
    EXPECT_EQ(t->text, "more");
}

TEST_F(TovTextTest, GoldenOutlinedAndShadowedText) {
    auto outlined = TovText::create(0, 0, 0, std::string("Outline: 0123!"), 16);
    outlined->set_font(std::string(CRUX));
    outlined->setBorderStyle(TovTextBorderStyle::OUTLINE, static_cast<int32_t>(0xFF1D2B53u), 1, 1);
    outlined->drawFrame();
    auto o = image(*outlined);
    // Every pixel beside the text's ink and not ink itself is outline.
    for (int y = 1; y < o->get_height() - 1; ++y)
        for (int x = 1; x < o->get_width() - 1; ++x)
            if (o->getPixel32(x, y) == 0xFFFFFFFFu)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        // The outline of size 1 covers all eight neighbours, corners included, so
                        // around a white pixel there may be only white or the border colour. The
                        // loops start one pixel inside the image so that these reads stay within
                        // it.
                        const uint32_t n = o->getPixel32(x + dx, y + dy);
                        ASSERT_TRUE(n == 0xFFFFFFFFu || n == 0xFF1D2B53u) << x + dx << "," << y + dy;
                    }
    testsupport::expectGolden(o->data(), o->get_width(), o->get_height(), "text_tovtext_outline.png");

    auto shadowed = TovText::create(0, 0, 0, std::string("Shadow: 0123!"), 16);
    shadowed->set_font(std::string(CRUX));
    shadowed->set_color(static_cast<int32_t>(0xFFF7E26Bu));
    // The text and its shadow have different colours, neither of them white, so the picture would
    // show a mix-up of the two.
    shadowed->setBorderStyle(TovTextBorderStyle::SHADOW, static_cast<int32_t>(0xFF7E2553u), 2, 1);
    shadowed->drawFrame();
    auto s = image(*shadowed);
    testsupport::expectGolden(s->data(), s->get_width(), s->get_height(), "text_tovtext_shadow.png");
}

TEST_F(TovTextTest, ABorderColourWithAlphaIsAppliedOnceToTheWholeBorder) {
    auto t = TovText::create(0, 0, 0, std::string("I"), 16);
    // The copies of an outline overlap. If each were blended at half alpha, two on the same pixel
    // would already give about 75 percent, so the expected alpha of exactly 0x80 shows that it was
    // applied once.
    t->setBorderStyle(TovTextBorderStyle::OUTLINE, static_cast<int32_t>(0x80FF0000u), 1, 1);
    t->drawFrame();
    auto img = image(*t);
    ASSERT_TRUE(t->_borderPixels);
    // The I's top-left serif pixel is at (2, 2); the outline pixel to its left is half-transparent red.
    EXPECT_EQ(img->getPixel32(2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(img->getPixel32(1, 2), 0x80FF0000u);
}

TEST_F(TovTextTest, ShownInTheGameAsOneQuadOfItsImage) {
    auto t = TovText::create(10, 20, 0, std::string("A"), 16);
    // The text has to be in the current state to be drawn, and the step then runs the game for a
    // frame so that the window's pixels can be read.
    TovG::get_state()->add(t);
    hb->step();
    // Glyph pixel (0, 1) of the A: image (2, 3), logical (12, 23), window (24, 46) at scale 2.
    EXPECT_EQ(hb->pixel(24, 46), 0xFFFFFFFFu);
    // At scale 2 a glyph pixel fills 2 × 2 window pixels, and this is the opposite corner of the
    // same one. Window row 44 below is the glyph's blank row 0, where the black background shows.
    EXPECT_EQ(hb->pixel(25, 47), 0xFFFFFFFFu);
    EXPECT_EQ(hb->pixel(24, 44), 0xFF000000u);
}
