#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Surface.h"

namespace platform::text {

// One glyph drawn at one size: white pixels whose alpha is the coverage (0 or 255 for pixel
// fonts). `left` goes from the pen position to the first column, `top` from the baseline up to the
// first row.
struct GlyphImage {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    int left = 0, top = 0;

    render::Surface surface() const;
};

// A parsed font (FreeType) with its glyph images cached per size and style.
//
// Rules, fixed so that text is laid out and drawn the same way on every run:
// - Sizes are pixels per em, kept in 1/64 pixel and clamped to [0, 4096]; size 0 has no ink and no width.
// - A pixel font (every outline made of straight horizontal and vertical edges) is drawn in
//   monochrome, any other font with 256-level grey coverage; outlines are never hinted.
// - Advances are the font's own, rounded to whole pixels, so every glyph starts on a pixel.
// - Line metrics: ascent = ceil(ascender), descent = ceil(-descender), in pixels.
// - Synthetic bold widens every stem to the right by max(1, round(size / 16)) pixels and adds as
//   much to the advance; synthetic italic shears by 0.2126 (x += 0.2126 y).
// - A character the font lacks is a hollow box (one pixel thick, the ascent high); a missing
//   space, tab or no-break space is a blank quarter em.
// Glyph images are made and cached on the main thread only; faces themselves may be created on
// any thread.
class FontFace {
public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Parses TrueType or OpenType data (the first face of a collection); null when it is no font.
    static std::shared_ptr<FontFace> load(std::vector<uint8_t> bytes);
    // A face without font data, whose every character is a replacement box: the last resort when
    // no font is known at all.
    static std::shared_ptr<FontFace> boxes();

    const std::string& family() const { return family_; }
    const std::string& style() const { return style_; }
    // The name text formats use: the family, then a space and the style unless it is "Regular".
    std::string fullName() const;
    bool isBold() const { return bold_; }
    bool isItalic() const { return italic_; }
    bool isPixelFont() const { return pixel_; }

    struct LineMetrics {
        int ascent = 0;
        int descent = 0;
    };
    LineMetrics lineMetrics(double size) const;
    bool hasGlyph(char32_t c);
    int advance(char32_t c, double size, bool synthBold);
    const GlyphImage& glyph(char32_t c, double size, bool synthBold, bool synthItalic);

    // How many glyph images have been made since the program started (all faces).
    static uint64_t rasterizedCount();

private:
    FontFace() = default;
    struct CharInfo {
        unsigned index = 0;  // 0: the font lacks it
        long advanceUnits = 0;
    };
    const CharInfo& charInfo(char32_t c);
    void render(char32_t c, int key, bool synthBold, bool synthItalic, GlyphImage& out);
    void detectPixelFont();

    std::vector<uint8_t> bytes_;
    void* face_ = nullptr;  // FT_Face
    std::string family_, style_;
    bool bold_ = false, italic_ = false, pixel_ = false;
    int unitsPerEm_ = 1000;
    long ascender_ = 800, descender_ = -200;
    int currentSizeKey_ = -1;
    std::unordered_map<char32_t, CharInfo> chars_;
    std::unordered_map<uint64_t, GlyphImage> glyphs_;
};

using FontFacePtr = std::shared_ptr<FontFace>;

}  // namespace platform::text
