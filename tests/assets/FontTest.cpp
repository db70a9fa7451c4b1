// The pixel fonts: names the text layer looks them up by, and the metrics the battle screens rely on.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <sstream>

#include "platform/assets/Resources.h"

namespace {

// Opens one embedded font with FreeType at 16 pixels and owns everything that takes. FreeType
// reads from bytes without copying them, so the vector must stay unchanged as long as the face is
// open.
class Face {
public:
    // A constructor cannot use the ASSERT macros, which return from the function. On failure face
    // stays null, so tests check it before use.
    explicit Face(const std::string& resource) {
        auto found = platform::assets::Resources::lookup(resource);
        EXPECT_TRUE(found) << resource;
        if (found) bytes = std::move(*found);
        EXPECT_EQ(FT_Init_FreeType(&lib), 0);
        EXPECT_EQ(FT_New_Memory_Face(lib, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face), 0);
        // A width of 0 means the same as the height.
        if (face) FT_Set_Pixel_Sizes(face, 0, 16);
    }
    // The face goes first, because closing the library also destroys the faces still open in it.
    ~Face() {
        if (face) FT_Done_Face(face);
        FT_Done_FreeType(lib);
    }
    // Needs an open face. The advance is in 1/64 pixel, so 448 gives 7; -1 means that the glyph
    // could not be loaded.
    int advance(char c) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(static_cast<unsigned char>(c)), FT_LOAD_DEFAULT) != 0) return -1;
        return static_cast<int>(face->glyph->advance.x >> 6);
    }
    std::vector<uint8_t> bytes;
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
};

TEST(Fonts, FamiliesAreTheNamesTextLooksFor) {
    struct Case {
        const char* resource;
        const char* family;
        const char* style;
    };
    for (const Case& c : {Case{"EMB_font___ASSET__assets_font_ttf", "Coder's Crux", "Regular"},
                          Case{"EMB_font___ASSET__tovrina_fonts_nokiafc22_ttf", "Nokia Cellphone FC", "Small"},
                          Case{"EMB_font___ASSET__tovrina_fonts_monsterrat_ttf", "Monsterrat", "Regular"}}) {
        Face f(c.resource);
        ASSERT_TRUE(f.face);
        EXPECT_STREQ(f.face->family_name, c.family);
        EXPECT_STREQ(f.face->style_name, c.style);
    }
}

TEST(Fonts, GameFontHasANinePixelLineAndFitsTheLongestMessage) {
    Face f("EMB_font___ASSET__assets_font_ttf");
    ASSERT_TRUE(f.face);
    double ascender = f.face->size->metrics.ascender / 64.0;
    double descender = f.face->size->metrics.descender / 64.0;
    // The descender is negative below the baseline, so subtracting it adds its depth. Heights
    // above 8 and up to 9 pass.
    EXPECT_EQ(std::ceil(ascender - descender), 9);
    for (char c = 32; c < 127; ++c) EXPECT_GT(f.advance(c), 0) << c;
    // Word wrap at 192 px: the longest battle message takes at most five lines.
    std::istringstream words(
        "Xxxxxxxxxx the Congealed Puddle's weakpoint was hit! Rudo hits Xxxxxxxxxx the Congealed Puddle for 1234!");
    int lines = 1, width = 0, space = f.advance(' ');
    for (std::string w; words >> w;) {
        int ww = 0;
        for (char c : w) ww += f.advance(c);
        // With 150 used, a space of 5 and a word of 40, 195 exceeds 192 and the word starts a new
        // line at width 40. The test for width > 0 keeps an overlong first word from opening an
        // extra line.
        if (width > 0 && width + space + ww > 192) {
            ++lines;
            width = ww;
        } else {
            width += (width > 0 ? space : 0) + ww;
        }
    }
    EXPECT_LE(lines, 5);
}

}  // namespace
