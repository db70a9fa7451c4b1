#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/render/Rasterizer.h"

using platform::display::BitmapData;
using namespace platform::render;

namespace {

// A 16×16 tile whose every pixel differs, so any misplaced texel shows.
BitmapData makeTile(bool withAlpha = false) {
    BitmapData t(16, 16, true, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint32_t a = withAlpha ? static_cast<uint32_t>((x * 16 + y) & 255) : 255u;
            t.setPixel32(x, y, (a << 24) | (static_cast<uint32_t>(x * 13 + 7) << 16) |
                                   (static_cast<uint32_t>(y * 11 + 3) << 8) | static_cast<uint32_t>((x ^ y) * 9));
        }
    return t;
}

Clip whole(const BitmapData& b) { return Clip::box(0, 0, b.get_width(), b.get_height()); }

void draw(BitmapData& dst, const BitmapData& src, const Affine& m, Blend blend = Blend::Normal, bool smooth = false,
          ColorXf c = {}) {
    Rasterizer::drawQuad(dst.surface(), whole(dst), src.surface(), 0, 0, src.get_width(), src.get_height(), m, c,
                         blend, smooth);
}

} // namespace

TEST(Rasterizer, IntegerTranslationReproducesTileExactlyAndOnlyThere) {
    BitmapData tile = makeTile();
    for (bool smooth : {false, true}) {
        BitmapData dst(40, 40, false, 0xFF000000);
        draw(dst, tile, Affine::translation(5, 7), Blend::Normal, smooth);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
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
    EXPECT_EQ(dst.getPixel32(36, 6), 0xFF000000u);
    EXPECT_EQ(dst.getPixel32(4, 38), 0xFF000000u);
}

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
                ASSERT_EQ(dst.getPixel32(x, y), (s >> 24) ? s : 0u) << c.name << " " << x << "," << y;
            }
    }
}

TEST(Rasterizer, NeighbouringTilesCoverEveryPixelOnceAtAnyScale) {
    // ADD of a 1-valued tile counts how often each pixel is drawn.
    BitmapData one(16, 16, true, 0xFF010101);
    for (double s : {1.0, 2.0, 1.99583, 3.7, 0.73}) {
        BitmapData dst(200, 200, false, 0xFF000000);
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i)
                draw(dst, one, Affine{s, 0, 0, s, 3.3 + i * 16 * s, 2.1 + j * 16 * s}, Blend::Add);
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
    Affine base{c, s, -s, c, 50, 10};
    for (int i = 0; i < 2; ++i) draw(dst, one, base * Affine::translation(16.0 * i, 0), Blend::Add);
    int twice = 0, once = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            uint32_t v = dst.getPixel32(x, y) & 0xFF;
            twice += v > 1;
            once += v == 1;
        }
    EXPECT_EQ(twice, 0);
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
    for (int sh : {16, 8, 0}) EXPECT_NEAR(static_cast<int>((p >> sh) & 255), 127.5, 1.0);
}

TEST(Rasterizer, BlendModesFollowTheirFormulas) {
    // Straight source (colour C, alpha A) over an opaque destination D, each channel in 0..1.
    auto expect = [](Blend b, double C, double A, double D) {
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
                Rasterizer::blendPixel(&out, s, b, false);
                EXPECT_EQ(out >> 24, 0xFFu);
                double A = (s >> 24) / 255.0;
                for (int sh : {16, 8, 0}) {
                    double want = expect(b, ((s >> sh) & 255) / 255.0, A, ((d >> sh) & 255) / 255.0) * 255.0;
                    EXPECT_NEAR(static_cast<double>((out >> sh) & 255), want, 1.0)
                        << "blend " << int(b) << " src " << std::hex << s << " dst " << d;
                }
            }
}

TEST(Rasterizer, TransparentTargetsKeepStraightColourAndCompositeAlpha) {
    // Over a fully transparent pixel the source is stored exactly.
    uint32_t d = 0x00000000;
    Rasterizer::blendPixel(&d, 0x64C81E0A, Blend::Normal, true);
    EXPECT_EQ(d, 0x64C81E0Au);
    // Half over half: alpha 0.75; colour weighted 2:1 toward the source.
    d = 0x800000FF;
    Rasterizer::blendPixel(&d, 0x80FF0000, Blend::Normal, true);
    EXPECT_NEAR(static_cast<int>(d >> 24), 192, 1);
    EXPECT_NEAR(static_cast<int>((d >> 16) & 255), 170, 1);
    EXPECT_NEAR(static_cast<int>(d & 255), 85, 1);
    // ADD and friends leave destination alpha alone; ERASE removes it.
    d = 0x40102030;
    Rasterizer::blendPixel(&d, 0xFF010101, Blend::Add, true);
    EXPECT_EQ(d, 0x40112131u);
    d = 0xFF102030;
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
    for (double ang : {0.0, 0.4, 1.3, 2.9}) {
        double c = std::cos(ang) * 9.3, s = std::sin(ang) * 9.3;
        Rasterizer::drawQuad(dst.surface(), whole(dst), sheet.surface(), 3, 4, 2, 1, Affine{c, s, -s, c, 32, 32}, {},
                             Blend::Normal, false);
    }
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_NE(dst.getPixel32(x, y), 0xFFFF0000u);
}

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
    EXPECT_EQ((mid >> 16) & 255, 255u);
}

TEST(Rasterizer, DegenerateAndNonFiniteInputDrawsNothing) {
    BitmapData tile = makeTile();
    BitmapData dst(20, 20, true, 0);
    const double nan = std::nan("");
    const double inf = INFINITY;
    for (Affine m : {Affine{0, 0, 0, 0, 1, 1}, Affine{nan, 0, 0, 1, 0, 0}, Affine{1, 0, 0, 1, inf, 0},
                     Affine{1, 2, 2, 4, 0, 0}, Affine{1e300, 0, 0, 1e300, 0, 0}})
        draw(dst, tile, m);
    ColorXf c;
    c.rm = nan;
    draw(dst, tile, Affine{}, Blend::Normal, false, c);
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
    Rasterizer::fillRect(dst.surface(), clip, 0, 0, 40, 40, Affine{}, 0xFFFFFFFF, {}, Blend::Normal);
    int lit = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            double cx = x + 0.5 - 20, cy = y + 0.5 - 5;
            double u = r * cx + r * cy, v = -r * cx + r * cy;
            bool in = u >= 0 && u < 10 && v >= 0 && v < 10;
            // Centres within rounding distance of an edge may go either way.
            bool edge = std::fabs(u) < 1e-9 || std::fabs(v) < 1e-9 || std::fabs(u - 10) < 1e-9 || std::fabs(v - 10) < 1e-9;
            if (!edge) {
                ASSERT_EQ(dst.getPixel32(x, y) == 0xFFFFFFFFu, in) << x << "," << y;
            }
            lit += dst.getPixel32(x, y) == 0xFFFFFFFFu;
        }
    EXPECT_GT(lit, 90);
}

TEST(Rasterizer, TrianglesShareEdgesWithoutOverlap) {
    BitmapData one(4, 4, true, 0xFF010101);
    BitmapData dst(32, 32, false, 0xFF000000);
    Rasterizer::Vertex a{2.2, 3.1, 0, 0, 0xFFFFFFFF}, b{29.7, 4.4, 4, 0, 0xFFFFFFFF}, c{27.1, 28.9, 4, 4, 0xFFFFFFFF},
        d{3.3, 26.2, 0, 4, 0xFFFFFFFF};
    Rasterizer::drawTriangle(dst.surface(), whole(dst), one.surface(), a, b, c, {}, Blend::Add, false, false);
    Rasterizer::drawTriangle(dst.surface(), whole(dst), one.surface(), a, c, d, {}, Blend::Add, false, false);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_LE(dst.getPixel32(x, y) & 0xFF, 1u) << x << "," << y;
    EXPECT_EQ(dst.getPixel32(15, 15) & 0xFF, 1u);
}
