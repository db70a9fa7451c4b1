/*
 * Turns font bytes into measured and drawn characters through FreeType. load parses the bytes and
 * decides once whether the outlines are pixel style; charInfo then maps a character to its glyph
 * index and unscaled advance, which advance and render both build on. Sizes pass through sizeKey
 * first, so layout, drawing and cache keys agree on one 1/64 pixel value. The caches and the
 * face's current FreeType size change without a lock, so one face must not be used by two threads
 * at once.
 */
#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace platform::text {

namespace {

// One FreeType library for the program. Faces are created and released under the mutex (FreeType
// asks that of a library shared between threads); work on one face needs no lock.
std::mutex& libraryMutex() {
    static std::mutex m;
    return m;
}

FT_Library library() {
    // Runs once. A failed start is kept as null, so later loads return null as well.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

std::atomic<uint64_t> rasterized{0};

constexpr int kMaxSizeKey = 4096 * 64;
constexpr std::size_t kMaxCachedGlyphs = 8192;
constexpr FT_Fixed kItalicShear = 0x0366A;  // 0.2126 in 16.16

// The size in 1/64 pixel, clamped; NaN and negative sizes are 0.
int sizeKey(double size) {
    // NaN fails every comparison, so the negated test catches it; "size <= 0" would let it reach
    // the integer cast.
    if (!(size > 0)) return 0;
    if (size >= kMaxSizeKey / 64.0) return kMaxSizeKey;
    // 12.3 pixels give 787.2, kept as 787.
    return static_cast<int>(std::floor(size * 64 + 0.5));
}

int roundPx(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// 40 pixels give 2.5, rounded to 3; 4 pixels give 0.25, raised to 1.
int boldStrength(int key) { return std::max(1, roundPx(key / 64.0 / 16.0)); }

bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0xA0; }

FT_Face ft(void* f) { return static_cast<FT_Face>(f); }

}  // namespace

// The surface borrows this image's pixels, so it must not outlive the image.
render::Surface GlyphImage::surface() const {
    render::Surface s;
    if (pixels.empty()) return s;
    s.pixels = const_cast<uint32_t*>(pixels.data());  // read only: the rasteriser only samples sources
    s.width = width;
    s.height = height;
    s.stride = width;
    s.transparent = true;
    return s;
}

FontFace::~FontFace() {
    if (face_) {
        std::lock_guard<std::mutex> lock(libraryMutex());
        // FreeType reads from bytes_ until this call; members are destroyed after the destructor
        // body, so the bytes are still there.
        FT_Done_Face(ft(face_));
    }
}

std::shared_ptr<FontFace> FontFace::load(std::vector<uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    std::shared_ptr<FontFace> f(new FontFace());
    // FreeType does not copy a memory font, so the object takes the bytes before parsing and keeps
    // them for the face's lifetime.
    f->bytes_ = std::move(bytes);
    FT_Face face = nullptr;
    {
        std::lock_guard<std::mutex> lock(libraryMutex());
        if (!library()) return nullptr;
        if (FT_New_Memory_Face(library(), f->bytes_.data(), static_cast<FT_Long>(f->bytes_.size()), 0, &face) != 0)
            return nullptr;
    }
    // The lock's block has ended here. That matters for the early return below, as the destructor
    // takes the same non-recursive mutex.
    f->face_ = face;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return nullptr;  // released by the destructor
    f->family_ = face->family_name ? face->family_name : "";
    f->style_ = face->style_name ? face->style_name : "";
    f->bold_ = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    f->italic_ = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    f->unitsPerEm_ = face->units_per_EM;
    f->ascender_ = face->ascender;
    f->descender_ = face->descender;
    f->detectPixelFont();
    return f;
}

std::shared_ptr<FontFace> FontFace::boxes() {
    // With face_ left null, charInfo gives index 0 for every character, so advance and render take
    // their box or blank branches and never reach FreeType.
    std::shared_ptr<FontFace> f(new FontFace());
    f->family_ = "";
    return f;
}

std::string FontFace::fullName() const {
    if (style_.empty() || style_ == "Regular") return family_;
    return family_ + " " + style_;
}

// Checks every glyph in unscaled font units, where straight edges compare exactly. One curve point
// or slanted edge returns early with pixel_ still false; glyphs that fail to load are skipped.
void FontFace::detectPixelFont() {
    FT_Face face = ft(face_);
    bool anyOutline = false;
    for (FT_Long g = 0; g < face->num_glyphs; ++g) {
        if (FT_Load_Glyph(face, static_cast<FT_UInt>(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) continue;
        if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return;
        const FT_Outline& o = face->glyph->outline;
        int start = 0;
        for (int c = 0; c < o.n_contours; ++c) {
            const int end = o.contours[c];
            for (int i = start; i <= end; ++i) {
                // The last point joins back to the first, so the closing edge is checked too.
                const int j = i == end ? start : i + 1;
                if (FT_CURVE_TAG(o.tags[i]) != FT_CURVE_TAG_ON) return;
                // An edge is slanted when both coordinates differ: (0,0) to (0,100) passes, (0,0)
                // to (50,100) does not.
                if (o.points[i].x != o.points[j].x && o.points[i].y != o.points[j].y) return;
            }
            start = end + 1;
            anyOutline = true;
        }
    }
    pixel_ = anyOutline;
}

FontFace::LineMetrics FontFace::lineMetrics(double size) const {
    const int key = sizeKey(size);
    if (key == 0) return {};
    const double px = key / 64.0;
    if (!face_) return {static_cast<int>(std::ceil(px * 0.8)), static_cast<int>(std::ceil(px * 0.2))};
    // Each part is rounded up on its own: 800 and -200 units of 1000 at 12 pixels give 9.6 and
    // 2.4, so 10 and 3, a line of 13.
    return {static_cast<int>(std::ceil(static_cast<double>(ascender_) * px / unitsPerEm_)),
            static_cast<int>(std::ceil(static_cast<double>(-descender_) * px / unitsPerEm_))};
}

// Lacking characters are cached too, with index 0. The returned reference survives later
// insertions, since an unordered_map does not move its elements.
const FontFace::CharInfo& FontFace::charInfo(char32_t c) {
    auto it = chars_.find(c);
    if (it != chars_.end()) return it->second;
    CharInfo info;
    if (face_) {
        FT_Face face = ft(face_);
        // A tab borrows the space's glyph and advance.
        info.index = FT_Get_Char_Index(face, c == U'\t' ? U' ' : c);
        FT_Fixed adv = 0;
        if (info.index && FT_Get_Advance(face, info.index, FT_LOAD_NO_SCALE, &adv) == 0) info.advanceUnits = adv;
    }
    return chars_.emplace(c, info).first->second;
}

bool FontFace::hasGlyph(char32_t c) { return charInfo(c).index != 0; }

namespace {
// The replacement box of a size: its width and height in pixels.
struct Box {
    int w, h, advance;
};
Box boxOf(int key, int ascent) {
    const double px = key / 64.0;
    // At 16 pixels the box is 5 wide and advances 6. The minimum of 3 leaves at least one hollow
    // pixel inside the border.
    const int w = std::max(3, roundPx(px * 5 / 16));
    return {w, std::max(3, ascent), w + std::max(1, roundPx(px / 16))};
}
}  // namespace

int FontFace::advance(char32_t c, double size, bool synthBold) {
    const int key = sizeKey(size);
    if (key == 0) return 0;
    const CharInfo& info = charInfo(c);
    if (!info.index) {
        if (isBlank(c)) return roundPx(key / 64.0 / 4);
        return boxOf(key, lineMetrics(size).ascent).advance;
    }
    // 600 units of 1000 at 12 pixels are 7.2, so 7; synthetic bold makes it 8. Boxes and blanks
    // above get no bold widening.
    int a = roundPx(static_cast<double>(info.advanceUnits) * (key / 64.0) / unitsPerEm_);
    if (synthBold) a += boldStrength(key);
    return a;
}

const GlyphImage& FontFace::glyph(char32_t c, double size, bool synthBold, bool synthItalic) {
    const int key = sizeKey(size);
    // Bits 0 to 20 hold the character (Unicode ends at 0x10FFFF), bit 21 bold, bit 22 italic, and
    // the size starts at bit 23.
    const uint64_t k = static_cast<uint64_t>(c) | static_cast<uint64_t>(synthBold) << 21 |
                       static_cast<uint64_t>(synthItalic) << 22 | static_cast<uint64_t>(key) << 23;
    auto it = glyphs_.find(k);
    if (it != glyphs_.end()) return it->second;
    // Clearing ends the life of every image returned before, so callers must not keep a reference
    // or its surface across calls.
    if (glyphs_.size() >= kMaxCachedGlyphs) glyphs_.clear();  // bounded: a rare full rebuild
    // The entry exists before drawing, so a blank or failed glyph stays cached as an empty image
    // and is not tried again.
    GlyphImage& img = glyphs_[k];
    if (key > 0) render(c, key, synthBold, synthItalic, img);
    return img;
}

void FontFace::render(char32_t c, int key, bool synthBold, bool synthItalic, GlyphImage& out) {
    ++rasterized;
    const CharInfo& info = charInfo(c);
    if (!info.index) {
        if (isBlank(c)) return;
        const Box b = boxOf(key, lineMetrics(key / 64.0).ascent);
        out.width = b.w;
        out.height = b.h;
        out.left = 0;
        // Puts the box's bottom row on the baseline.
        out.top = b.h;
        out.pixels.assign(static_cast<size_t>(b.w) * static_cast<size_t>(b.h), 0x00FFFFFFu);
        for (int y = 0; y < b.h; ++y)
            for (int x = 0; x < b.w; ++x)
                if (x == 0 || y == 0 || x == b.w - 1 || y == b.h - 1)
                    out.pixels[static_cast<size_t>(y) * static_cast<size_t>(b.w) + static_cast<size_t>(x)] =
                        0xFFFFFFFFu;
        return;
    }
    FT_Face face = ft(face_);
    // The size is state of the FreeType face, set again only when it changes; after a failure -1
    // forces a new attempt.
    if (currentSizeKey_ != key) {
        // At 72 dpi a point is a pixel, so the key, already in 1/64, is passed as it is.
        if (FT_Set_Char_Size(face, 0, key, 72, 72) != 0) {
            currentSizeKey_ = -1;
            return;
        }
        currentSizeKey_ = key;
    }
    const FT_Int32 flags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | (pixel_ ? FT_LOAD_TARGET_MONO : 0);
    if (FT_Load_Glyph(face, info.index, flags) != 0) return;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
    if (synthBold) {
        // Outline coordinates are in 1/64 pixel; the vertical strength of 0 keeps the glyph's
        // height.
        const FT_Pos s = boldStrength(key) * 64;
        FT_Outline_EmboldenXY(&slot->outline, s, 0);
        FT_Outline_Translate(&slot->outline, s / 2, 0);  // grow to the right only
    }
    if (synthItalic) {
        // A point 10 pixels above the baseline moves about 2.1 to the right; the baseline stays
        // put.
        FT_Matrix shear{0x10000, kItalicShear, 0, 0x10000};
        FT_Outline_Transform(&slot->outline, &shear);
    }
    if (FT_Render_Glyph(slot, pixel_ ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bm = slot->bitmap;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    if (w <= 0 || h <= 0) return;
    out.width = w;
    out.height = h;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0x00FFFFFFu);
    for (int y = 0; y < h; ++y) {
        // Rows are pitch bytes apart, which can be more than the pixels need. The slot's bitmap is
        // reused by the next load, hence the copy.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        uint32_t* dst = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x) {
            unsigned a;
            // Monochrome rows pack eight pixels a byte, leftmost in the high bit: x = 10 is byte
            // 1, shifted by 5.
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO) a = (row[x >> 3] >> (7 - (x & 7))) & 1 ? 255u : 0u;
            else a = row[x];
            dst[x] = a << 24 | 0xFFFFFFu;
        }
    }
}

uint64_t FontFace::rasterizedCount() { return rasterized.load(); }

}  // namespace platform::text
