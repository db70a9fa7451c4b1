// Fonts: the embedded fonts by the names text formats use, the catalogue's real fonts, the fallback
// to the bundled default, and the rules every glyph is drawn by.
#include "TextFixture.h"

#include <algorithm>
#include <set>

#include "platform/assets/Assets.h"
#include "platform/assets/Resources.h"
#include "platform/text/Font.h"
#include "platform/text/FontFace.h"
#include "shell/DefaultAssetLibrary.h"

using platform::text::Font;
using platform::text::FontFace;
using platform::text::FontRegistry;
using platform::text::FontStyle;
using platform::text::FontType;
using platform::text::TextFormat;
using namespace texttest;

// The fixture's SetUp has already registered these three fonts, so each one made here comes second
// under its name. The registry must still answer with the face of the font just returned.
TEST_F(TextTest, EmbeddedFontsAreNamedByFamilyAndStyleAndRegistered) {
    struct Case {
        const char* id;
        const char* name;
    } cases[] = {{"assets/font.ttf", CRUX},
                 {"tovrina/fonts/nokiafc22.ttf", NOKIA},
                 {"tovrina/fonts/monsterrat.ttf", MONSTERRAT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto font = createEmbeddedFont(EmbeddedAsset::forId(c.id, EmbeddedAssetKind::Font).resourceName);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->fontName, c.name);
        EXPECT_EQ(font->fontStyle, FontStyle::REGULAR);
        EXPECT_EQ(font->fontType, FontType::EMBEDDED);
        EXPECT_EQ(FontRegistry::find(c.name), font->face());
        EXPECT_TRUE(font->face()->isPixelFont());
    }
}

TEST_F(TextTest, CatalogueGivesFontsThatTextCanName) {
    platform::assets::Assets::initialize(std::make_shared<DefaultAssetLibrary>());
    auto font = platform::assets::Assets::getFont("tovrina/fonts/nokiafc22.ttf");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->fontName, NOKIA);
    EXPECT_EQ(platform::assets::Assets::getFont("assets/font.ttf")->fontName, CRUX);
    // The fixture's TearDown resets only the font registry, so the asset catalogue set up here has
    // to be reset by the test itself.
    platform::assets::Assets::reset();
}

// Uses no fixture, so nothing registers the embedded fonts first and the empty registry at the end
// shows that neither a null font nor one without data was added.
TEST(TextFont, DataThatIsNoFontGivesNoFont) {
    EXPECT_FALSE(Font::fromBytes({}));
    EXPECT_FALSE(Font::fromBytes({0x00, 0x01, 0x00, 0x00, 0x42}));
    Font::registerFont(nullptr);
    Font::registerFont(std::make_shared<Font>());  // no data: nothing registered
    EXPECT_TRUE(FontRegistry::names().empty());
}

TEST_F(TextTest, UnknownFontNamesFallBackToTheDefaultFont) {
    auto nokia = field("Hello, world", NOKIA);
    auto named = drawn(*nokia);
    for (const char* name : {"No Such Font", "", "nokia cellphone fc small"}) {
        SCOPED_TRACE(name);
        auto f = field("Hello, world", name);
        EXPECT_EQ(f->get_textWidth(), nokia->get_textWidth());
        auto other = drawn(*f);
        // The loop below takes its bounds from the first bitmap, so the widths must agree before
        // pixels are compared.
        ASSERT_EQ(other->get_width(), named->get_width());
        for (int y = 0; y < named->get_height(); ++y)
            for (int x = 0; x < named->get_width(); ++x) ASSERT_EQ(other->getPixel32(x, y), named->getPixel32(x, y));
    }
}

// Nothing registered (a program that never built its catalogue): the default font still draws, read
// from the bundled resource.
TEST(TextFont, DefaultFontIsReadFromTheBundledResourceWhenNobodyRegisteredIt) {
    FontRegistry::reset();
    auto f = field("AB", "Anything");
    // The helper's default size is 16, where A and B advance 6 pixels each: 12 in all.
    EXPECT_EQ(f->get_textWidth(), 12);
    EXPECT_EQ(f->get_textHeight(), 9);
    EXPECT_TRUE(inkOf(*drawn(*f)).any());
    // With no fixture to tear down, the test leaves the registry empty for the next one itself.
    FontRegistry::reset();
}

TEST_F(TextTest, PixelFontsDrawOnlyFullOrNoCoverageAtAnySizeAndStyle) {
    for (const char* font : {NOKIA, CRUX, MONSTERRAT})
        for (double size : {8.0, 13.0, 16.0, 32.0})
            for (int style = 0; style < 4; ++style) {
                SCOPED_TRACE(std::string(font) + " " + std::to_string(size) + " style " + std::to_string(style));
                auto f = field("Quick Brown Fox 0123!", font, size);
                // The low bit of style is bold and the next is italic: 0 is plain, 1 bold, 2
                // italic and 3 both.
                f->setTextFormat(TextFormat(std::nullopt, std::nullopt, std::nullopt, style & 1, style & 2));
                auto b = drawn(*f);
                std::set<uint32_t> alphas;
                for (int y = 0; y < b->get_height(); ++y)
                    for (int x = 0; x < b->get_width(); ++x) alphas.insert(b->getPixel32(x, y) >> 24);
                // Some full coverage is required first; otherwise a blank bitmap would pass the
                // emptiness check below.
                EXPECT_TRUE(alphas.count(255));
                alphas.erase(0);
                alphas.erase(255);
                EXPECT_TRUE(alphas.empty());
            }
}

namespace {

// Reads a big-endian number of up to 4 bytes, the byte order of TrueType tables: 0x01 0x02 gives
// 0x0102, or 258. Reading past the end throws through at().
uint32_t be(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | b.at(at + static_cast<size_t>(i));
    return v;
}

// The default font with the first point of its first outlined glyph made a curve control point: its
// outlines are then no longer all straight edges.
std::vector<uint8_t> fontWithACurve() {
    // Dereferencing into a plain auto copies the bytes, so the change below never reaches the
    // bundled resource.
    auto b = *platform::assets::Resources::lookup(FontRegistry::DEFAULT_FONT_RESOURCE);
    size_t head = 0, loca = 0, glyf = 0;
    for (uint32_t i = 0, n = be(b, 4, 2); i < n; ++i) {
        // Table records of 16 bytes follow a 12-byte header, so record 2 starts at byte 44. Each
        // holds its tag first and the table's offset 8 bytes in.
        const size_t e = 12 + 16 * i;
        const std::string tag(b.begin() + static_cast<long>(e), b.begin() + static_cast<long>(e) + 4);
        const size_t offset = be(b, e + 8, 4);
        if (tag == "head") head = offset;
        if (tag == "loca") loca = offset;
        if (tag == "glyf") glyf = offset;
    }
    const bool longOffsets = be(b, head + 50, 2) == 1;
    for (size_t g = 0;; ++g) {
        // Short loca entries store half the offset, so an entry of 100 means byte 200 of glyf;
        // long entries store it whole.
        const size_t at = glyf + (longOffsets ? be(b, loca + 4 * g, 4) : 2 * be(b, loca + 2 * g, 2));
        const size_t next = glyf + (longOffsets ? be(b, loca + 4 * g + 4, 4) : 2 * be(b, loca + 2 * g + 2, 2));
        if (next == at) continue;  // no outline
        // The count is signed: a composite glyph has a negative one and no point flags of its own,
        // so it is passed over.
        const auto contours = static_cast<int16_t>(be(b, at, 2));
        if (contours <= 0) continue;
        // A 10-byte glyph header and one 2-byte end point per contour come before the instruction
        // length. With 2 contours and 5 instruction bytes, the length is at 14 and the first flag
        // at 14 + 2 + 5 = 21. Bit 0 of that flag marks a point on the curve.
        const size_t instructions = at + 10 + 2 * static_cast<size_t>(contours);
        b.at(instructions + 2 + be(b, instructions, 2)) &= 0xFE;  // first point off the curve
        return b;
    }
}

}  // namespace

TEST(TextFont, FontsWithCurvesAreDrawnWithGreyCoverage) {
    auto face = FontFace::load(fontWithACurve());
    ASSERT_TRUE(face);
    EXPECT_FALSE(face->isPixelFont());
    std::set<uint32_t> alphas;
    // Looping over the literal also visits its terminating zero, so the glyph for character 0 is
    // drawn too.
    for (char32_t c : U"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") {
        const auto& img = face->glyph(c, 13, false, false);  // edges between pixels
        for (uint32_t p : img.pixels) alphas.insert(p >> 24);
    }
    EXPECT_TRUE(alphas.count(255));
    EXPECT_TRUE(std::any_of(alphas.begin(), alphas.end(), [](uint32_t a) { return a > 0 && a < 255; }));
}

TEST_F(TextTest, SyntheticBoldWidensByOnePixelPerGlyphAndItalicLeansRight) {
    auto plain = field("II");
    auto bold = field("II");
    bold->setTextFormat(TextFormat(std::nullopt, std::nullopt, std::nullopt, true));
    // Two glyphs, each one pixel wider. The left edge checked below stays put, so the extra ink
    // goes to the right.
    EXPECT_EQ(bold->get_textWidth(), plain->get_textWidth() + 2);
    const Ink p = inkOf(*drawn(*plain)), b = inkOf(*drawn(*bold));
    EXPECT_EQ(b.x0, p.x0);
    EXPECT_GT(b.count, p.count);

    auto italic = field("I");
    italic->setTextFormat(TextFormat(std::nullopt, std::nullopt, std::nullopt, std::nullopt, true));
    // The fixed 20 by 20 bitmap matches the column loop below and gives the slanted stem room
    // beyond the field's own width.
    auto img = drawn(*italic, 0, 0, 20, 20);
    // The top row of the stem sits right of its bottom row.
    int top = -1, bottom = -1;
    const Ink ink = inkOf(*img);
    // Finds the leftmost inked column in the first and last inked rows; -1 means not found yet.
    for (int x = 0; x < 20; ++x) {
        if (top < 0 && img->getPixel32(x, ink.y0) >> 24) top = x;
        if (bottom < 0 && img->getPixel32(x, ink.y1) >> 24) bottom = x;
    }
    EXPECT_GT(top, bottom);
}

TEST_F(TextTest, GlyphImagesAreMadeOncePerFontSizeAndStyle) {
    auto f = field("Retyping a message draws from the cache.");
    drawn(*f);
    // The counter is shared by all faces, so only its change after this first drawing matters. The
    // shorter text uses no character that the first lacks.
    const auto made = FontFace::rasterizedCount();
    f->set_text("Retyping a message");
    drawn(*f);
    f->set_text("Retyping a message draws from the cache.");
    drawn(*f);
    EXPECT_EQ(FontFace::rasterizedCount(), made);
    // Only the size is set, so the font stays the same; the new size needs its own images, which
    // also shows that the counter does move.
    f->setTextFormat(TextFormat(std::nullopt, 24.0));
    drawn(*f);
    EXPECT_GT(FontFace::rasterizedCount(), made);
}
