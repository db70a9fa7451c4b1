/*
 * Draws small known images through the rasterizer and checks the resulting pixels, first against
 * results worked out by hand and then against slow reference code kept in this file. The reference
 * quad decides coverage and sampling itself but mixes colours with Rasterizer::blendPixel, which
 * has its own test against floating-point formulas, so the exact comparisons rest on that test.
 * Comparisons that concern the vector kernels run once per SIMD level; the level is a setting
 * shared by the whole rasterizer, so the helper that changes it also restores it. Pseudo-random
 * inputs start from fixed seeds, which makes a failing pixel repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/RasterizerSampling.h"

using platform::display::BitmapData;
using namespace platform::render;

namespace {

// A 16×16 tile whose every pixel differs, so any misplaced texel shows.
BitmapData makeTile(bool withAlpha = false) {
    BitmapData t(16, 16, true, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // With alpha on, x * 16 + y takes each value 0 to 255 exactly once over the tile, so
            // clear, opaque and every partial alpha occur. Texel (0, 0) is the only clear one, and
            // its colour is not zero.
            uint32_t a = withAlpha ? static_cast<uint32_t>((x * 16 + y) & 255) : 255u;
            // The factors keep each channel within its byte without wrapping: red reaches 15 * 13
            // + 7 = 202, green 15 * 11 + 3 = 168 and blue 15 * 9 = 135.
            t.setPixel32(x, y,
                         (a << 24) | (static_cast<uint32_t>(x * 13 + 7) << 16) |
                             (static_cast<uint32_t>(y * 11 + 3) << 8) | static_cast<uint32_t>((x ^ y) * 9));
        }
    return t;
}

Clip whole(const BitmapData& b) { return Clip::box(0, 0, b.get_width(), b.get_height()); }

// Draws the whole of src through m, clipped only by the target's own bounds, so a test states just
// the matrix and whatever differs from a plain opaque draw.
void draw(BitmapData& dst, const BitmapData& src, const Affine& m, Blend blend = Blend::Normal, bool smooth = false,
          ColorXf c = {}) {
    Rasterizer::drawQuad(dst.surface(), whole(dst), src.surface(), 0, 0, src.get_width(), src.get_height(), m, c, blend,
                         smooth);
}

}  // namespace

// Smoothing must change nothing here. Under a whole-pixel shift each pixel centre lands on a texel
// centre, so interpolation gives that one texel the full weight and its neighbours none.
TEST(Rasterizer, IntegerTranslationReproducesTileExactlyAndOnlyThere) {
    BitmapData tile = makeTile();
    for (bool smooth : {false, true}) {
        BitmapData dst(40, 40, false, 0xFF000000);
        draw(dst, tile, Affine::translation(5, 7), Blend::Normal, smooth);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                // The 16-pixel tile covers columns 5 to 20 and rows 7 to 22; the far edges 21 and
                // 23 are already outside.
                bool inside = x >= 5 && x < 21 && y >= 7 && y < 23;
                uint32_t want = inside ? tile.getPixel32(x - 5, y - 7) : 0xFF000000u;
                ASSERT_EQ(dst.getPixel32(x, y), want) << x << "," << y << " smooth " << smooth;
            }
    }
}

TEST(Rasterizer, ScaleTwoMakesTwoByTwoBlocks) {
    BitmapData tile = makeTile();
    BitmapData dst(40, 40, false, 0xFF000000);
    draw(dst, tile, Affine{2, 0, 0, 2, 4, 6});
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(dst.getPixel32(x + 4, y + 6), tile.getPixel32(x / 2, y / 2));
    // The block is 32 pixels a side from (4, 6), so column 4 + 32 = 36 and row 6 + 32 = 38 are the
    // first ones beyond it and must keep the background.
    EXPECT_EQ(dst.getPixel32(36, 6), 0xFF000000u);
    EXPECT_EQ(dst.getPixel32(4, 38), 0xFF000000u);
}

// sx and sy give the source texel expected at a target pixel, which is the inverse of the matrix.
// For turn+90 the matrix sends (u, v) to (16 - v, u); the centre of pixel (0, 0) is (0.5, 0.5),
// which comes from u = 0.5, v = 15.5, so texel (0, 15).
TEST(Rasterizer, MirrorsAndQuarterTurnsMapEveryPixel) {
    BitmapData tile = makeTile(true);
    struct Case {
        const char* name;
        Affine m;
        int (*sx)(int, int);
        int (*sy)(int, int);
    } cases[] = {
        {"flipX", {-1, 0, 0, 1, 16, 0}, [](int x, int) { return 15 - x; }, [](int, int y) { return y; }},
        {"flipY", {1, 0, 0, -1, 0, 16}, [](int x, int) { return x; }, [](int, int y) { return 15 - y; }},
        {"turn+90", {0, 1, -1, 0, 16, 0}, [](int, int y) { return y; }, [](int x, int) { return 15 - x; }},
        {"turn-90", {0, -1, 1, 0, 0, 16}, [](int, int y) { return 15 - y; }, [](int x, int) { return x; }},
        {"turn180", {-1, 0, 0, -1, 16, 16}, [](int x, int) { return 15 - x; }, [](int, int y) { return 15 - y; }},
    };
    for (const auto& c : cases) {
        BitmapData dst(16, 16, true, 0);
        draw(dst, tile, c.m);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                uint32_t s = tile.getPixel32(c.sx(x, y), c.sy(x, y));
                // A texel with zero alpha leaves the target at 0, so its own colour must not
                // appear there; the tile has one such texel.
                ASSERT_EQ(dst.getPixel32(x, y), (s >> 24) ? s : 0u) << c.name << " " << x << "," << y;
            }
    }
}

TEST(Rasterizer, NeighbouringTilesCoverEveryPixelOnceAtAnyScale) {
    // ADD of a 1-valued tile counts how often each pixel is drawn.
    BitmapData one(16, 16, true, 0xFF010101);
    // The whole scales put every edge at the same fraction of a pixel, while the others move the
    // edges from tile to tile. At 3.7 the five tiles span 296 pixels and run off the target, so
    // clipping is covered as well.
    for (double s : {1.0, 2.0, 1.99583, 3.7, 0.73}) {
        BitmapData dst(200, 200, false, 0xFF000000);
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i)
                draw(dst, one, Affine{s, 0, 0, s, 3.3 + i * 16 * s, 2.1 + j * 16 * s}, Blend::Add);
        // A pixel belongs to a tile when its centre is at or past the near edge and before the far
        // edge. A centre exactly on a shared edge therefore goes to one tile only. At scale 1 the
        // columns drawn are 3 (centre 3.5 >= 3.3) to 82 (centre 82.5 < 83.3).
        double x0 = 3.3, y0 = 2.1, x1 = 3.3 + 80 * s, y1 = 2.1 + 80 * s;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                double cx = x + 0.5, cy = y + 0.5;
                bool inside = cx >= x0 && cx < x1 && cy >= y0 && cy < y1;
                ASSERT_EQ(dst.getPixel32(x, y) & 0xFF, inside ? 1u : 0u) << "scale " << s << " at " << x << "," << y;
            }
    }
}

TEST(Rasterizer, RotatedNeighboursLeaveNoSeamOrOverlap) {
    BitmapData one(16, 16, true, 0xFF010101);
    BitmapData dst(100, 100, false, 0xFF000000);
    double ang = 0.3, c = std::cos(ang) * 1.5, s = std::sin(ang) * 1.5;
    // The second tile is shifted by 16 in the tile's own space before the turn, so the two share
    // one slanted edge. Both stay wholly inside the 100 by 100 target; otherwise the area count
    // below would come out too small.
    Affine base{c, s, -s, c, 50, 10};
    for (int i = 0; i < 2; ++i) draw(dst, one, base * Affine::translation(16.0 * i, 0), Blend::Add);
    int twice = 0, once = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            uint32_t v = dst.getPixel32(x, y) & 0xFF;
            twice += v > 1;
            once += v == 1;
        }
    // A pixel drawn twice would hold 2, since ADD puts 1 on top of 1.
    EXPECT_EQ(twice, 0);
    // The expected area is two tiles of 256 texels, each enlarged by 1.5 * 1.5 = 2.25, so 1152
    // pixels. The slack of 40 allows for centres falling either way along the outer edges; a
    // missing line of pixels inside is only partly caught by it.
    EXPECT_NEAR(once, 2 * 16 * 16 * 2.25, 40);
}

TEST(Rasterizer, HalfAlphaOverBlackGivesHalfIntensity) {
    BitmapData white(4, 4, true, 0xFFFFFFFF);
    BitmapData dst(4, 4, false, 0xFF000000);
    ColorXf half;
    half.am = 0.5;
    draw(dst, white, Affine{}, Blend::Normal, false, half);
    uint32_t p = dst.getPixel32(1, 1);
    EXPECT_EQ(p >> 24, 0xFFu);
    // The exact value 127.5 has no byte of its own, so both 127 and 128 pass.
    for (int sh : {16, 8, 0}) EXPECT_NEAR(static_cast<int>((p >> sh) & 255), 127.5, 1.0);
}

// Compares blendPixel with each mode's formula in floating point. The reference code further down
// relies on blendPixel, so a mistake in it would go unseen there and has to show here.
TEST(Rasterizer, BlendModesFollowTheirFormulas) {
    // Straight source (colour C, alpha A) over an opaque destination D, each channel in 0..1.
    auto expect = [](Blend b, double C, double A, double D) {
        // With A = 0 every formula reduces to D, which the source 0x00FFFFFF checks: a clear white
        // pixel must not brighten anything. Screen with A = 1 becomes 1 - (1 - D) * (1 - C), and a
        // smaller A moves only that far from D. Erase returns D because an opaque target has no
        // alpha to take away.
        switch (b) {
            case Blend::Normal: return C * A + D * (1 - A);
            case Blend::Add: return std::min(1.0, D + C * A);
            case Blend::Subtract: return std::max(0.0, D - C * A);
            case Blend::Multiply: return D * (1 - A + C * A);
            case Blend::Screen: return D + A * (1 - (1 - D) * (1 - C) - D);
            case Blend::Erase: return D;
        }
        return 0.0;
    };
    const uint32_t srcs[] = {0xFFFFFFFF, 0xFF000000, 0x80FF8040, 0x40204080, 0xFF7F7F7F, 0x00FFFFFF, 0xC0103050};
    const uint32_t dsts[] = {0xFF000000, 0xFFFFFFFF, 0xFF808080, 0xFF204060, 0xFFF0C010};
    for (Blend b : {Blend::Normal, Blend::Add, Blend::Subtract, Blend::Multiply, Blend::Screen, Blend::Erase})
        for (uint32_t s : srcs)
            for (uint32_t d : dsts) {
                uint32_t out = d;
                // The last argument says whether the target keeps alpha. It is false here, so the
                // stored alpha has to stay 255 for every mode, Erase included.
                Rasterizer::blendPixel(&out, s, b, false);
                EXPECT_EQ(out >> 24, 0xFFu);
                double A = (s >> 24) / 255.0;
                for (int sh : {16, 8, 0}) {
                    double want = expect(b, ((s >> sh) & 255) / 255.0, A, ((d >> sh) & 255) / 255.0) * 255.0;
                    // One step of tolerance covers the rounding of the integer arithmetic.
                    EXPECT_NEAR(static_cast<double>((out >> sh) & 255), want, 1.0)
                        << "blend " << int(b) << " src " << std::hex << s << " dst " << d;
                }
            }
}

TEST(Rasterizer, TransparentTargetsKeepStraightColourAndCompositeAlpha) {
    // Over a fully transparent pixel the source is stored exactly.
    uint32_t d = 0x00000000;
    // Weighting by alpha and dividing back could lose a step in each channel, so equality here is
    // stricter than the tolerance used for the mixed case below.
    Rasterizer::blendPixel(&d, 0x64C81E0A, Blend::Normal, true);
    EXPECT_EQ(d, 0x64C81E0Au);
    // Half over half: alpha 0.75; colour weighted 2:1 toward the source.
    d = 0x800000FF;
    Rasterizer::blendPixel(&d, 0x80FF0000, Blend::Normal, true);
    // Alpha is 0.502 + 0.502 * (1 - 0.502) = 0.752, or about 192. The source supplies 0.502 /
    // 0.752 = two thirds of the colour, giving red 170 and leaving blue 85.
    EXPECT_NEAR(static_cast<int>(d >> 24), 192, 1);
    EXPECT_NEAR(static_cast<int>((d >> 16) & 255), 170, 1);
    EXPECT_NEAR(static_cast<int>(d & 255), 85, 1);
    // ADD and friends leave destination alpha alone; ERASE removes it.
    d = 0x40102030;
    // Each colour channel rises by one, 0x10 to 0x11 and so on, while alpha stays 0x40 although
    // the source is opaque.
    Rasterizer::blendPixel(&d, 0xFF010101, Blend::Add, true);
    EXPECT_EQ(d, 0x40112131u);
    d = 0xFF102030;
    // Erasing with alpha 128 leaves 255 * (1 - 128 / 255) = 127. The source is black, so an
    // unchanged colour also shows that only its alpha was used.
    Rasterizer::blendPixel(&d, 0x80000000, Blend::Erase, true);
    EXPECT_NEAR(static_cast<int>(d >> 24), 127, 1);
    EXPECT_EQ(d & 0xFFFFFF, 0x102030u);
}

TEST(Rasterizer, NearestNeverLeavesTheSourceRectangle) {
    // A 2×1 sub-rectangle of a sheet whose surroundings are red, drawn scaled and rotated.
    BitmapData sheet(8, 8, true, 0xFFFF0000);
    sheet.setPixel32(3, 4, 0xFF00FF00);
    sheet.setPixel32(4, 4, 0xFF0000FF);
    BitmapData dst(64, 64, true, 0);
    // The turns put pixel centres very close to the slanted edges, where rounding in the inverse
    // mapping could pick a texel one step outside. Any such step lands on red.
    for (double ang : {0.0, 0.4, 1.3, 2.9}) {
        double c = std::cos(ang) * 9.3, s = std::sin(ang) * 9.3;
        Rasterizer::drawQuad(dst.surface(), whole(dst), sheet.surface(), 3, 4, 2, 1, Affine{c, s, -s, c, 32, 32}, {},
                             Blend::Normal, false);
    }
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_NE(dst.getPixel32(x, y), 0xFFFF0000u);
}

// At scale 2 the centre of pixel 0 maps to 0.25, which is -0.25 measured from the first texel's
// centre; both neighbours then clamp to the red texel. Pixel 1 maps to 0.75, a quarter of the way
// to the clear texel, so alpha is 255 * 0.75 = 191.
TEST(Rasterizer, SmoothingInterpolatesPremultipliedAndClampsAtEdges) {
    BitmapData src(2, 1, true, 0);
    src.setPixel32(0, 0, 0xFFFF0000);
    src.setPixel32(1, 0, 0x000000FF);  // transparent blue must not tint the blend
    BitmapData dst(4, 1, true, 0);
    draw(dst, src, Affine{2, 0, 0, 1, 0, 0}, Blend::Normal, true);
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFFFF0000u);  // clamped edge: only the red texel
    uint32_t mid = dst.getPixel32(1, 0);
    EXPECT_NEAR(static_cast<int>(mid >> 24), 191, 2);
    EXPECT_EQ(mid & 0xFFFF, 0u);  // straight colour stays pure red
    // Premultiplied red is 191 as well, and dividing it by the alpha of 191 brings back 255.
    // Interpolating straight colours would have given a darker red with some blue.
    EXPECT_EQ((mid >> 16) & 255, 255u);
}

// All the draws share one transparent target, and the tile is opaque, so a single pixel let
// through by any of them shows in the check at the end.
TEST(Rasterizer, DegenerateAndNonFiniteInputDrawsNothing) {
    BitmapData tile = makeTile();
    BitmapData dst(20, 20, true, 0);
    const double nan = std::nan("");
    const double inf = INFINITY;
    // In turn: a zero matrix, a NaN entry, an infinite shift, a matrix that flattens everything to
    // a line (1 * 4 - 2 * 2 = 0), and a scale whose determinant overflows a double to infinity.
    for (Affine m : {Affine{0, 0, 0, 0, 1, 1}, Affine{nan, 0, 0, 1, 0, 0}, Affine{1, 0, 0, 1, inf, 0},
                     Affine{1, 2, 2, 4, 0, 0}, Affine{1e300, 0, 0, 1e300, 0, 0}})
        draw(dst, tile, m);
    ColorXf c;
    c.rm = nan;
    draw(dst, tile, Affine{}, Blend::Normal, false, c);
    // Here the matrix is fine but the width of the source rectangle is NaN; the next draw asks for
    // a rectangle starting at (100, 100), wholly outside the 16 by 16 tile.
    Rasterizer::drawQuad(dst.surface(), whole(dst), tile.surface(), 0, 0, nan, 16, Affine{}, {}, Blend::Normal, false);
    Rasterizer::drawQuad(dst.surface(), whole(dst), tile.surface(), 100, 100, 16, 16, Affine{}, {}, Blend::Normal,
                         false);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(dst.getPixel32(x, y), 0u);
}

TEST(Rasterizer, ClipRegionsFollowPixelCentresUnderRotation) {
    BitmapData dst(40, 40, false, 0xFF000000);
    Clip clip = whole(dst);
    // A 10×10 region turned by 45° about (20, 5).
    double r = std::sqrt(0.5);
    clip.addRegion(Affine{r, r, -r, r, 20, 5}, 10, 10);
    // The fill covers the entire target, so the lit pixels are exactly the ones the clip lets
    // through.
    Rasterizer::fillRect(dst.surface(), clip, 0, 0, 40, 40, Affine{}, 0xFFFFFFFF, {}, Blend::Normal);
    int lit = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            double cx = x + 0.5 - 20, cy = y + 0.5 - 5;
            // The inverse of a pure turn is its transpose, which takes the centre back into the
            // region's own axes. For pixel (19, 5) the offsets are -0.5 and 0.5, so u is 0: the
            // centre lies on an edge, one of the cases left undecided below.
            double u = r * cx + r * cy, v = -r * cx + r * cy;
            bool in = u >= 0 && u < 10 && v >= 0 && v < 10;
            // Centres within rounding distance of an edge may go either way.
            bool edge =
                std::fabs(u) < 1e-9 || std::fabs(v) < 1e-9 || std::fabs(u - 10) < 1e-9 || std::fabs(v - 10) < 1e-9;
            if (!edge) {
                ASSERT_EQ(dst.getPixel32(x, y) == 0xFFFFFFFFu, in) << x << "," << y;
            }
            lit += dst.getPixel32(x, y) == 0xFFFFFFFFu;
        }
    // The region's area is 100 pixels. This lower bound keeps the test from passing on a mostly
    // empty target if too many centres were treated as edge cases.
    EXPECT_GT(lit, 90);
}

TEST(Rasterizer, TrianglesShareEdgesWithoutOverlap) {
    BitmapData one(4, 4, true, 0xFF010101);
    BitmapData dst(32, 32, false, 0xFF000000);
    Rasterizer::Vertex a{2.2, 3.1, 0, 0, 0xFFFFFFFF}, b{29.7, 4.4, 4, 0, 0xFFFFFFFF}, c{27.1, 28.9, 4, 4, 0xFFFFFFFF},
        d{3.3, 26.2, 0, 4, 0xFFFFFFFF};
    // The two triangles split one uneven quadrilateral along the edge from a to c. That edge is
    // given in opposite directions, c to a in the first and a to c in the second, and still each
    // centre near it may belong to only one of them.
    Rasterizer::drawTriangle(dst.surface(), whole(dst), one.surface(), a, b, c, {}, Blend::Add, false, false);
    Rasterizer::drawTriangle(dst.surface(), whole(dst), one.surface(), a, c, d, {}, Blend::Add, false, false);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_LE(dst.getPixel32(x, y) & 0xFF, 1u) << x << "," << y;
    // An empty target would satisfy the check above, so one pixel close to the shared edge must
    // really have been drawn.
    EXPECT_EQ(dst.getPixel32(15, 15) & 0xFF, 1u);
}

namespace {

// Runs body once for each kind of pixel vector this processor has (plain C++ always), then puts
// the widest back.
template <class Body>
void atEverySimdLevel(Body body) {
    for (SimdLevel level : {SimdLevel::Scalar, SimdLevel::Sse2, SimdLevel::Avx2}) {
        // limitSimd returns the level now in force. When that is not the level asked for, the
        // processor lacks it, and running the body would only repeat another level.
        if (Rasterizer::limitSimd(level) != level) continue;
        SCOPED_TRACE(static_cast<int>(level));
        body();
    }
    // A failed ASSERT inside the body returns from the body alone, so the loop goes on and this
    // line still runs; later tests then start from the widest level again.
    Rasterizer::limitSimd(SimdLevel::Avx2);
}

// Bilinear sampling as the rule states it, in doubles: the four texels around (x, y) clamped to
// the sheet, weighted to 8 bits, interpolated premultiplied, divided back by the alpha.
uint32_t referenceBilinear(const BitmapData& s, double x, double y) {
    auto clamp = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
    double fx = std::floor(x), fy = std::floor(y);
    // Limiting the value while it is still a double keeps the conversion to int defined for
    // far-off coordinates. One step beyond each end is kept so that both neighbours clamp to the
    // same edge texel: x0 = -1 gives x1 = 0, and x0 itself then becomes 0.
    int x0 = static_cast<int>(std::clamp(fx, -1.0, static_cast<double>(s.get_width())));
    int y0 = static_cast<int>(std::clamp(fy, -1.0, static_cast<double>(s.get_height())));
    int x1 = clamp(x0 + 1, s.get_width() - 1), y1 = clamp(y0 + 1, s.get_height() - 1);
    x0 = clamp(x0, s.get_width() - 1);
    y0 = clamp(y0, s.get_height() - 1);
    // The fraction is rounded to 256ths and may reach 256 itself: 0.999 gives 256, which puts all
    // the weight on the farther texel. The four weights add up to 65536 in every case.
    uint32_t ix = static_cast<uint32_t>((x - fx) * 256 + 0.5), iy = static_cast<uint32_t>((y - fy) * 256 + 0.5);
    uint32_t p[4] = {s.getPixel32(x0, y0), s.getPixel32(x1, y0), s.getPixel32(x0, y1), s.getPixel32(x1, y1)};
    uint32_t w[4] = {(256 - ix) * (256 - iy), ix * (256 - iy), (256 - ix) * iy, ix * iy};
    double sum[4] = {0, 0, 0, 0};  // A, R, G, B
    for (int i = 0; i < 4; ++i) {
        uint32_t a = p[i] >> 24;
        sum[0] += static_cast<double>(a) * w[i];
        // Each channel is premultiplied and rounded to a whole number before it is weighted.
        // Rounding only once at the end could differ by a step, and the comparisons with the
        // kernels allow no difference.
        for (int c = 1; c < 4; ++c) sum[c] += std::floor(((p[i] >> (24 - 8 * c)) & 255) * a / 255.0 + 0.5) * w[i];
    }
    uint32_t a = static_cast<uint32_t>(std::floor(sum[0] / 65536 + 0.5));
    // A sum that rounds to zero alpha becomes a fully zero pixel, which also keeps the division
    // below from dividing by zero.
    if (a == 0) return 0;
    uint32_t out = a << 24;
    for (int c = 1; c < 4; ++c) {
        double premul = std::floor(sum[c] / 65536 + 0.5);
        out |= static_cast<uint32_t>(std::min(255.0, std::floor(premul * 255 / a + 0.5))) << (24 - 8 * c);
    }
    return out;
}

// The coverage, sampling and blending rule written out pixel by pixel, with no fast path: every
// kernel must give exactly this. `am` is an alpha multiplier (the other channels untouched).
void referenceQuad(BitmapData& dst, const Clip& clipIn, const BitmapData& src, int rx, int ry, int rw, int rh,
                   const Affine& m, double am, Blend blend, bool smooth) {
    Affine inv;
    // A matrix without an inverse covers no pixels, so the target stays as it was.
    if (!m.invert(inv)) return;
    Clip clip = clipIn;
    clip.intersectBox(0, 0, dst.get_width(), dst.get_height());
    // The multiplier is held in 65536ths. For 0.6 that is 39322, and alpha 255 becomes (255 *
    // 39322 + 32768) >> 16 = 153.
    const int64_t fam = static_cast<int64_t>(std::floor(am * 65536.0 + 0.5));
    for (int py = clip.y0; py < clip.y1; ++py) {
        double yc = py + 0.5;
        // The position is computed for the row's first pixel centre and then advanced by inv.a *
        // px, not by repeated addition. The order of these operations matters: another order can
        // change the last bit, and that bit decides centres lying on an edge.
        double f0u = inv.a * 0.5 + inv.c * yc + inv.tx, f0v = inv.b * 0.5 + inv.d * yc + inv.ty;
        for (int px = clip.x0; px < clip.x1; ++px) {
            double u = f0u + inv.a * px, v = f0v + inv.b * px;
            // Written as a negated test so that a NaN coordinate, for which every comparison is
            // false, is skipped too.
            if (!(u >= 0 && u < rw && v >= 0 && v < rh)) continue;
            bool in = true;
            for (int i = 0; i < clip.regionCount; ++i) {
                const auto& r = clip.regions[i];
                const Affine& q = r.inverse;
                // The centre is taken into each region's own space by the same arithmetic as
                // above, and it must lie inside all the regions to be drawn.
                double cu = q.a * 0.5 + q.c * yc + q.tx + q.a * px, cv = q.b * 0.5 + q.d * yc + q.ty + q.b * px;
                in = in && cu >= r.x0 && cu < r.x1 && cv >= r.y0 && cv < r.y1;
            }
            if (!in) continue;
            // Smooth sampling counts from texel centres, hence the shift by half a texel. Nearest
            // sampling may simply truncate, because u and v are known to be at least 0 here.
            uint32_t s = smooth ? referenceBilinear(src, rx + u - 0.5, ry + v - 0.5)
                                : src.getPixel32(rx + static_cast<int>(u), ry + static_cast<int>(v));
            uint32_t a = static_cast<uint32_t>(((s >> 24) * fam + 32768) >> 16);
            uint32_t* d = dst.surface().pixels + static_cast<size_t>(py) * dst.get_width() + px;
            Rasterizer::blendPixel(d, (a << 24) | (s & 0xFFFFFF), blend, dst.get_transparent());
        }
    }
}

}  // namespace

TEST(Rasterizer, EveryKernelMatchesThePerPixelRuleExactly) {
    uint32_t seed = 12345;
    auto rnd = [&seed] {
        // A linear congruential generator. The low bits of such a sequence repeat after few steps,
        // so the lowest eight are dropped.
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    // A sheet with runs of opaque, clear and part-transparent texels, and one like the game's art
    // (alpha 0 or 255 only) with whole opaque rows and whole clear rows among mixed ones.
    BitmapData mixed(64, 48, true, 0), binary(64, 48, true, 0);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            uint32_t kind = (x / 5 + y / 3) % 4, a = kind == 0 ? 255u : kind == 1 ? 0u : (rnd() & 255);
            // Clear texels get a random colour as well, so a kernel that lets the colour of a
            // clear texel through changes the result.
            mixed.setPixel32(x, y, (a << 24) | (rnd() & 0xFFFFFF));
            uint32_t b = y % 5 == 0 ? 255u : y % 5 == 1 ? 0u : (rnd() & 1) * 255u;
            binary.setPixel32(x, y, (b << 24) | (rnd() & 0xFFFFFF));
        }
    struct Geometry {
        const char* name;
        Affine m;
        int rw = 19;  // the drawn rectangle's width: 16 makes whole vector blocks at scales 1 and 2
        // clang-format off
    } geometries[] = {
        {"identity", {1, 0, 0, 1, 3, 2}},        {"scale2", {2, 0, 0, 2, -5, 7}},
        {"scale3", {3, 0, 0, 3, 11, -4}},         {"scale4", {4, 0, 0, 4, -20, -10}},
        {"flipX1", {-1, 0, 0, 1, 40, 3}},         {"flipX2", {-2, 0, 0, 2, 40, 1}},
        {"flipY1", {1, 0, 0, -1, 0, 30}},         {"flipY2", {2, 0, 0, -2, -3, 35}},
        {"flipXY3", {-3, 0, 0, -3, 50, 45}},      {"flipX2offgrid", {-2, 0, 0, 2, 40.5, 1.25}},
        {"fraction", {1.99583, 0, 0, 1.99583, 0.3, 0.7}},
        {"turn", {0, 2, -2, 0, 40, 0}},          {"rotated", {1.3, 0.7, -0.7, 1.3, 20, -3}},
        {"shrink", {0.6, 0, 0, 0.45, 1.5, 2.5}}, {"offgrid", {2, 0, 0, 2, 0.5, 0.25}},
        {"tile1", {1, 0, 0, 1, 5, 3}, 16},       {"tile2", {2, 0, 0, 2, -4, 6}, 16},
        {"tile2flipX", {-2, 0, 0, 2, 40, 1}, 16},
    };
    // clang-format on
    const Blend blends[] = {Blend::Normal, Blend::Add, Blend::Multiply, Blend::Screen, Blend::Subtract, Blend::Erase};
    int compared = 0;
    atEverySimdLevel([&] {
        for (const BitmapData* sheet : {&mixed, &binary})
            for (bool smooth : {false, true})
                for (bool transparent : {false, true})
                    for (const auto& g : geometries)
                        for (Blend blend : blends)
                            for (double am : {1.0, 0.6})
                                for (int clipKind = 0; clipKind < 4; ++clipKind) {
                                    BitmapData base(50, 40, transparent, 0);
                                    for (int y = 0; y < 40; ++y)
                                        for (int x = 0; x < 50; ++x) base.setPixel32(x, y, rnd());
                                    Clip clip = Clip::box(0, 0, 50, 40);
                                    if (clipKind == 1) clip = Clip::box(7, 3, 33, 29);
                                    // A turned region gives each row its own start and end. The
                                    // next kind stays upright but ends between pixels: it spans x
                                    // from 5.25 to 29.25, so columns 5 to 28 are drawn.
                                    if (clipKind == 2) clip.addRegion(Affine{0.9, 0.2, -0.2, 0.9, 9, 4}, 25, 20);
                                    if (clipKind == 3) clip.addRegion(Affine{2, 0, 0, 1.5, 5.25, 3}, 12, 17);
                                    auto got = base.clone();
                                    auto bare = base.clone();
                                    auto want = base.clone();
                                    // The rectangle lies well inside the sheet, so smooth draws
                                    // also read texels just outside the rectangle; the reference
                                    // clamps at the sheet's edge, not at the rectangle's.
                                    const int rx = 13, ry = 6, rw = g.rw, rh = 14;
                                    ColorXf c;
                                    c.am = am;
                                    Rasterizer::drawQuad(got->surface(), clip, sheet->surface(), rx, ry, rw, rh, g.m, c,
                                                         blend, smooth);
                                    // Also from pixels with no cache of their own (nothing known of them).
                                    Surface plain = sheet->surface();
                                    plain.cache = nullptr;
                                    Rasterizer::drawQuad(bare->surface(), clip, plain, rx, ry, rw, rh, g.m, c, blend,
                                                         smooth);
                                    referenceQuad(*want, clip, *sheet, rx, ry, rw, rh, g.m, am, blend, smooth);
                                    for (int y = 0; y < 40; ++y)
                                        for (int x = 0; x < 50; ++x) {
                                            ASSERT_EQ(got->getPixel32(x, y), want->getPixel32(x, y))
                                                << g.name << " blend " << int(blend) << " alpha " << am << " clip "
                                                << clipKind << (transparent ? " transparent" : " opaque")
                                                << (smooth ? " smooth" : "") << (sheet == &binary ? " binary" : "")
                                                << " at " << x << "," << y;
                                            ASSERT_EQ(bare->getPixel32(x, y), want->getPixel32(x, y))
                                                << g.name << " without a cache, at " << x << "," << y;
                                        }
                                    // Reached only when both draws matched. A failed ASSERT leaves
                                    // the body early and the count stops short of a full round.
                                    ++compared;
                                }
    });
    // One level makes 2 sheets * 2 smoothings * 2 targets * 18 geometries * 6 blends * 2 alphas *
    // 4 clips = 6912 comparisons. The count must be a whole number of such rounds and at least
    // one; adding a case to any list means changing these factors.
    EXPECT_EQ(compared % (2 * 2 * 2 * 18 * 6 * 2 * 4), 0);
    EXPECT_GE(compared, 2 * 2 * 2 * 18 * 6 * 2 * 4);
}

TEST(Rasterizer, FillsMatchThePerPixelRuleExactly) {
    atEverySimdLevel([] {
        for (bool transparent : {false, true})
            for (uint32_t argb : {0xFF336699u, 0x80336699u, 0x01FFFFFFu, 0xFEFFFFFFu})
                for (Blend blend : {Blend::Normal, Blend::Multiply, Blend::Screen})
                    for (const Affine& m :
                         {Affine{1, 0, 0, 1, 0, 0}, Affine{2, 0, 0, 2, 0.5, 0}, Affine{1, 1, -1, 1, 20, 0}}) {
                        // A width of 37 is not a multiple of 4 or 8, so rows can end in pixels
                        // that do not fill a vector.
                        BitmapData got(37, 23, transparent, 0), want(37, 23, transparent, 0);
                        for (int y = 0; y < 23; ++y)
                            for (int x = 0; x < 37; ++x) {
                                // Multiplying by large odd numbers spreads the values over all
                                // four bytes, alpha included, and gives both targets the same
                                // start without keeping a generator.
                                uint32_t v = static_cast<uint32_t>(x * 2654435761u ^ y * 40503u);
                                got.setPixel32(x, y, v);
                                want.setPixel32(x, y, v);
                            }
                        Rasterizer::fillRect(got.surface(), whole(got), 1.25, 2, 15.5, 9, m, argb, {}, blend);
                        Affine inv;
                        ASSERT_TRUE(m.invert(inv));
                        for (int y = 0; y < 23; ++y)
                            for (int x = 0; x < 37; ++x) {
                                double u = inv.a * 0.5 + inv.c * (y + 0.5) + inv.tx + inv.a * x;
                                double v = inv.b * 0.5 + inv.d * (y + 0.5) + inv.ty + inv.b * x;
                                // The rectangle runs from 1.25 to 1.25 + 15.5 = 16.75 and from 2
                                // to 11. Under the identity matrix that lights columns 1 to 16,
                                // since centre 1.5 is past the near edge and 17.5 is beyond the
                                // far one, and rows 2 to 10.
                                if (u >= 1.25 && u < 16.75 && v >= 2 && v < 11)
                                    Rasterizer::blendPixel(want.surface().pixels + y * 37 + x, argb, blend,
                                                           transparent);
                                ASSERT_EQ(got.getPixel32(x, y), want.getPixel32(x, y))
                                    << std::hex << argb << std::dec << " blend " << int(blend) << " at " << x << ","
                                    << y;
                            }
                    }
    });
}

TEST(Rasterizer, OpaqueMultiplyIsExactForEveryPairOfChannelValues) {
    // Source row: red, green and blue run through 0..255; destination rows likewise, so all
    // 65,536 pairs meet in each channel, drawn by the vector path and by the pixel formula.
    BitmapData src(256, 1, true, 0);
    // Each channel visits all 256 values once: red rises, green falls, and multiplying by the odd
    // number 7 modulo 256 only reorders the values for blue. The factor 3 does the same for green
    // in the target.
    for (int x = 0; x < 256; ++x)
        src.setPixel32(x, 0,
                       0xFF000000u | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(255 - x) << 8 |
                           static_cast<uint32_t>(x * 7 & 255));
    BitmapData want(256, 256, false, 0);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            uint32_t d = 0xFF000000u | static_cast<uint32_t>(y) << 16 | static_cast<uint32_t>(y * 3 & 255) << 8 |
                         static_cast<uint32_t>(255 - y);
            want.setPixel32(x, y, d);
            Rasterizer::blendPixel(want.surface().pixels + y * 256 + x, src.getPixel32(x, 0), Blend::Multiply, false);
        }
    atEverySimdLevel([&] {
        // The target is rebuilt at each level because multiplying changes it in place; a second
        // pass over the first result would no longer match.
        BitmapData got(256, 256, false, 0);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                got.setPixel32(x, y,
                               0xFF000000u | static_cast<uint32_t>(y) << 16 | static_cast<uint32_t>(y * 3 & 255) << 8 |
                                   static_cast<uint32_t>(255 - y));
        // The one-row source is stretched 256 times downwards, so every target row meets the same
        // 256 source pixels.
        Rasterizer::drawQuad(got.surface(), whole(got), src.surface(), 0, 0, 256, 1, Affine{1, 0, 0, 256, 0, 0}, {},
                             Blend::Multiply, false);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) ASSERT_EQ(got.getPixel32(x, y), want.getPixel32(x, y)) << x << "," << y;
    });
}

TEST(Rasterizer, UnpremultiplyTableDividesExactly) {
    // Smoothing takes premultiplied sums back to straight colour through a table in place of
    // round(x·255 / a); every (x, a) it can meet (x <= a) must agree with the division.
    const auto& un = platform::render::raster::unpremultiply();
    // Alpha 0 is left out because there is nothing to divide by. Adding a / 2 before the integer
    // division rounds to nearest: for x = 1 and a = 2 it gives (255 + 1) / 2 = 128.
    for (uint32_t a = 1; a < 256; ++a)
        for (uint32_t x = 0; x <= a; ++x) ASSERT_EQ(un(x, a), (x * 255 + a / 2) / a) << x << "/" << a;
}

TEST(Rasterizer, WhatIsKeptOfASourceFollowsItsChanges) {
    // A sheet's opacity map and premultiplied copy are kept between draws; a change to the sheet
    // (here the top half turned clear and the bottom half white) must show in the next draw, and
    // a clone must not share what was kept for the original.
    for (bool smooth : {false, true}) {
        BitmapData sheet(16, 16, true, 0xFF102030);
        BitmapData dst(32, 32, false, 0xFF000000);
        // This draw must come before the clone and the changes, so that whatever is kept for the
        // sheet already exists and could be stale or wrongly shared.
        draw(dst, sheet, Affine{2, 0, 0, 2, 0, 0}, Blend::Normal, smooth);
        EXPECT_EQ(dst.getPixel32(5, 5), 0xFF102030u);
        auto twin = sheet.clone();
        sheet.fillRect(platform::geom::Rectangle(0, 0, 16, 8), 0x00000000);
        sheet.fillRect(platform::geom::Rectangle(0, 8, 16, 8), 0xFFFFFFFF);
        // Back to black, so that a pixel of the cleared half shows the background and not what the
        // first draw left there.
        dst.fillRect(dst.get_rect(), 0xFF000000);
        draw(dst, sheet, Affine{2, 0, 0, 2, 0, 0}, Blend::Normal, smooth);
        // At scale 2 pixel (5, 5) shows texel (2, 2) in the cleared half, and (9, 25) shows texel
        // (4, 12) in the white half. Both are far enough from the border between the halves that
        // smoothing does not mix them.
        EXPECT_EQ(dst.getPixel32(5, 5), 0xFF000000u) << smooth;
        EXPECT_EQ(dst.getPixel32(9, 25), 0xFFFFFFFFu) << smooth;
        EXPECT_EQ(dst.getPixel32(30, 30), 0xFFFFFFFFu) << smooth;
        // The clone was made before the fills, so it still holds the old colour everywhere and,
        // being opaque, covers the white half again.
        draw(dst, *twin, Affine{2, 0, 0, 2, 0, 0}, Blend::Normal, smooth);
        EXPECT_EQ(dst.getPixel32(5, 5), 0xFF102030u) << smooth;
        EXPECT_EQ(dst.getPixel32(9, 25), 0xFF102030u) << smooth;
    }
}

TEST(Rasterizer, WideSheetsFollowTheRuleToo) {
    // More than 64 chunks of 8 texels a row: the opacity of a row is read chunk by chunk. The
    // drawn rectangle (texels 530 .. 570) ends three texels into a chunk that differs from the
    // rest of its row (half-transparent in opaque rows, opaque in clear rows), so a row judged
    // without that chunk is drawn wrongly.
    uint32_t seed = 777;
    auto rnd = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    BitmapData sheet(600, 24, true, 0);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 600; ++x) {
            // Column 568 is 71 * 8, the start of the chunk that the drawn rectangle only partly
            // enters. The remaining rows mix opaque and clear texels at random.
            uint32_t a = y % 4 == 0   ? (x >= 568 ? 128u : 255u)
                         : y % 4 == 1 ? (x >= 568 ? 255u : 0u)
                                      : (rnd() & 1) * 255u;
            sheet.setPixel32(x, y, (a << 24) | (rnd() & 0xFFFFFF));
        }
    atEverySimdLevel([&] {
        for (const Affine& m : {Affine{1, 0, 0, 1, 2, 1}, Affine{2, 0, 0, 2, -3, 0}, Affine{-2, 0, 0, 2, 90, 2}})
            for (Blend blend : {Blend::Normal, Blend::Multiply}) {
                BitmapData base(90, 44, false, 0);
                for (int y = 0; y < 44; ++y)
                    for (int x = 0; x < 90; ++x) base.setPixel32(x, y, rnd());
                auto got = base.clone(), want = base.clone();
                // The rectangle begins at texel 530, inside chunk 66, and takes 41 texels, so its
                // last one is 570 and every chunk it reads lies past the first 64.
                Rasterizer::drawQuad(got->surface(), whole(*got), sheet.surface(), 530, 2, 41, 21, m, {}, blend, false);
                referenceQuad(*want, whole(*want), sheet, 530, 2, 41, 21, m, 1.0, blend, false);
                for (int y = 0; y < 44; ++y)
                    for (int x = 0; x < 90; ++x)
                        ASSERT_EQ(got->getPixel32(x, y), want->getPixel32(x, y))
                            << int(blend) << " at " << x << "," << y;
            }
    });
}

TEST(Rasterizer, ABatchDrawsWhatItsQuadsDrawOneByOne) {
    // A batch joins a quad to the one before it when it carries on its texels at the same scale
    // (rows of neighbouring tiles), and draws quads placed side by side row by row; the chunks of the sheet differ (opaque, clear, part-transparent,
    // 0 or 255), so a joined row mixes kinds the single quads do not. Among the rows: quads that
    // overlap the held one, a different alpha multiplier, a mirror, a quad of another kind between.
    uint32_t seed = 4242;
    auto rnd = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    BitmapData sheet(64, 40, true, 0);
    for (int i = 0; i < 64 * 40; ++i) {
        // The kind changes every 8 texels across and every 10 rows down (640 texels are ten rows
        // of 64), so neighbouring tiles in a row come from chunks of different kinds.
        const uint32_t kind = (i % 64 / 8 + i / 640) % 4;
        const uint32_t a = kind == 0 ? 255u : kind == 1 ? 0u : kind == 2 ? (rnd() & 255) : (rnd() & 1) * 255u;
        sheet.setPixel32(i % 64, i / 64, (a << 24) | (rnd() & 0xFFFFFF));
    }
    struct Quad {
        int rx, ry, rw, rh;
        Affine m;
        double am;
    };
    std::vector<Quad> quads;
    // Each tile is 8 texels wide and 16 pixels wide when drawn, so tile i ends at 3 + 16 * (i +
    // 1), where the next one begins, and their texels follow on as well.
    for (int i = 0; i < 4; ++i) quads.push_back({8 * i, 4, 8, 8, {2, 0, 0, 2, 3.0 + 16 * i, 5}, 1});
    quads.push_back({32, 4, 8, 8, {2, 0, 0, 2, 51, 5}, 1});    // over the last tile
    quads.push_back({40, 4, 8, 8, {2, 0, 0, 2, 67, 5}, 1});    // carries on from it
    quads.push_back({48, 4, 8, 8, {2, 0, 0, 2, 83, 5}, 0.6});  // another alpha multiplier
    quads.push_back({56, 4, 8, 8, {2, 0, 0, 2, 99, 5}, 0.6});
    // With a mirrored matrix the row grows to the left: the first tile covers 94 to 110 and the
    // second 78 to 94, while the texels still advance by 8.
    for (int i = 0; i < 5; ++i) quads.push_back({4 + 8 * i, 20, 8, 12, {-2, 0, 0, 2, 110.0 - 16 * i, 20}, 1});
    quads.push_back({0, 12, 16, 8, {1.5, 0, 0, 1.5, 30.5, 24}, 1});  // not whole pixels, over the row above
    quads.push_back({44, 20, 8, 12, {-2, 0, 0, 2, 30, 20}, 1});      // would carry on the mirrored row
    for (int i = 0; i < 6; ++i) quads.push_back({3 + 9 * i, 30, 9, 10, {1, 0, 0, 1, 2.0 + 9 * i, 44}, 1});
    // Rows of three whose fourth carries on their placement but not their texels, rows, row
    // placement or scales.
    const Affine unlike[] = {
        {1, 0, 0, 1, 29, 47}, {2, 0, 0, 1, 29, 44}, {1, 0, 0, 2, 29, 44}, {1, 0, 0, 1, 29, 44}, {1, 0, 0, 1, 29, 44}};
    for (int k = 0; k < 5; ++k) {
        for (int i = 0; i < 3; ++i) quads.push_back({3 + 9 * i, 30, 9, 10, {1, 0, 0, 1, 2.0 + 9 * i, 44}, 1});
        // Three tiles end at texel 30 and pixel 29, where the fourth begins. In order, the fourth
        // differs in its vertical position, its horizontal scale, its vertical scale, its height
        // (7 rows, not 10) and its first texel (33, not 30); joining it on placement alone would
        // draw it wrongly.
        quads.push_back({k == 4 ? 33 : 30, 30, 9, k == 3 ? 7 : 10, unlike[k], 1});
    }
    for (int i = 0; i < 3; ++i) quads.push_back({16 * i, 1, 16, 9, {3, 0, 0, -3, 1.0 + 48 * i, 90}, 1});
    for (int i = 0; i < 3; ++i) quads.push_back({10 * i, 2 + i, 10, 6, {2, 0, 0, 2, 20.0 * i, 56}, 1});  // rows differ
    // Bands: tiles side by side taking their texels from anywhere on the sheet (neighbours of
    // different kinds), forward or with mirrored rows, at scales 2 and 3, under an alpha multiplier,
    // cut by the clip at either side and below; one wide quad among narrow ones.
    for (int i = 0; i < 9; ++i) quads.push_back({(i * 23) % 56, (i * 7) % 30, 8, 8, {2, 0, 0, 2, 4.0 + 16 * i, 70}, 1});
    for (int i = 0; i < 7; ++i)
        quads.push_back({(i * 13) % 58, 2 + (i * 11) % 28, 6, 10, {3, 0, 0, -2, 1.0 + 18 * i, 88}, 0.6});
    quads.push_back({40, 5, 8, 4, {2, 0, 0, 2, 0, 2}, 1});
    // This quad is 64 texels wide and fills pixels 16 to 144, between narrow ones of 16 pixels.
    // The two that follow begin at 144 and 160 on a target 150 wide, so one is cut and the other
    // falls wholly outside.
    quads.push_back({0, 30, 64, 4, {2, 0, 0, 2, 16, 2}, 1});
    for (int i = 0; i < 2; ++i) quads.push_back({17 * i, 33 - i, 8, 4, {2, 0, 0, 2, 144.0 + 16 * i, 2}, 1});
    atEverySimdLevel([&] {
        for (Blend blend : {Blend::Normal, Blend::Multiply})
            for (bool transparent : {false, true})
                for (int clipKind = 0; clipKind < 3; ++clipKind) {
                    BitmapData base(150, 90, transparent, 0);
                    for (int y = 0; y < 90; ++y)
                        for (int x = 0; x < 150; ++x) base.setPixel32(x, y, rnd());
                    Clip clip = Clip::box(0, 0, 150, 90);
                    if (clipKind == 1) clip = Clip::box(9, 6, 131, 77);
                    if (clipKind == 2) clip.addRegion(Affine{0.9, 0.2, -0.2, 0.9, 15, 4}, 120, 70);
                    auto got = base.clone(), want = base.clone();
                    {
                        // The inner braces end the batch's life before the pixels are compared. A
                        // batch may still be holding back a quad after the last draw call, and
                        // nothing else here tells it to finish.
                        QuadBatch batch(got->surface(), clip, sheet.surface(), blend, false);
                        for (const Quad& q : quads) {
                            ColorXf c;
                            c.am = q.am;
                            batch.draw(q.rx, q.ry, q.rw, q.rh, q.m, c);
                        }
                    }
                    // The same quads are drawn singly in the same order. Order counts because
                    // several overlap, and both Normal with partial alpha and Multiply depend on
                    // what is already in the target.
                    for (const Quad& q : quads) {
                        ColorXf c;
                        c.am = q.am;
                        Rasterizer::drawQuad(want->surface(), clip, sheet.surface(), q.rx, q.ry, q.rw, q.rh, q.m, c,
                                             blend, false);
                    }
                    for (int y = 0; y < 90; ++y)
                        for (int x = 0; x < 150; ++x)
                            ASSERT_EQ(got->getPixel32(x, y), want->getPixel32(x, y))
                                << int(blend) << (transparent ? " transparent" : "") << " clip " << clipKind << " at "
                                << x << "," << y;
                }
    });
}
