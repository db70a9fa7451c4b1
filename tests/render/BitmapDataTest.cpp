/*
 * Small bitmaps are run through the pixel operations of BitmapData and through the PNG codec, and
 * the resulting pixels are compared exactly, or within one step where blending rounds. Expected
 * values come from three places: constants worked out by hand, a plain per-pixel loop that
 * restates the clipping rule, or the same operation run on an untouched clone. A numbered test
 * pattern makes a pixel read from the wrong place show up, and a text mask shows which pixels hold
 * one given colour. The tests build their own bitmaps, so they do not depend on one another's
 * order.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/render/PngCodec.h"

using platform::display::BitmapData;
using platform::geom::ColorTransform;
using platform::geom::Point;
using platform::geom::Rectangle;
using platform::render::PngCodec;

namespace {

// Every pixel differs, alpha included: 0xAA xx yy 5A with AA = 16·x + y.
BitmapData numbered(int w, int h) {
    // The bitmap is transparent so that the varying alpha is stored as given. Pixel (3, 2) becomes
    // 0x3203025A, as 3 · 16 + 2 = 50 = 0x32. Even pixel (0, 0) is 0x0000005A, not 0, so it can be
    // told from a read outside the bitmap.
    BitmapData b(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel32(x, y,
                         static_cast<uint32_t>((x * 16 + y) & 255) << 24 | static_cast<uint32_t>(x) << 16 |
                             static_cast<uint32_t>(y) << 8 | 0x5Au);
    return b;
}

// The set of pixels equal to `v`, as a string of '#' and '.', one row per line.
std::string mask(const BitmapData& b, uint32_t v) {
    // The comparison is exact, so a half-blended pixel shows as '.'. Each row ends in a newline,
    // the last one included: a 4 × 3 bitmap gives 15 characters, and an expected string must match
    // that.
    std::string s;
    for (int y = 0; y < b.get_height(); ++y) {
        for (int x = 0; x < b.get_width(); ++x) s += b.getPixel32(x, y) == v ? '#' : '.';
        s += '\n';
    }
    return s;
}

}  // namespace

TEST(BitmapData, FillRectTruncatesTowardZeroAndClips) {
    const double nan = std::nan("");
    // Position and size are truncated separately, not the far edge: x 1.9 with width 2.9 covers
    // columns 1 and 2, although 1.9 + 2.9 = 4.8. In the last row the right edge is -2147483648 +
    // 2147483647 = -1, still left of the bitmap, so nothing is lit.
    struct Case {
        Rectangle r;
        const char* lit;
    } cases[] = {
        {{1.9, 0.2, 2.9, 1.99}, ".##.\n....\n....\n"},  // x 1, w 2, y 0, h 1
        {{-1.7, 1.9, 3.9, 2.5}, "....\n##..\n##..\n"},  // x -1 (clipped), w 3, y 1, h 2
        {{2, 1, 100, 100}, "....\n..##\n..##\n"},
        {{-5, -5, 3, 3}, "....\n....\n....\n"},
        {{1, 1, -2, 2}, "....\n....\n....\n"},  // a negative size draws nothing
        {{nan, 0, nan, 2}, "....\n....\n....\n"},
        {{0, 0, 1e300, 1e300}, nullptr},  // wraps like any out-of-range number: no crash
        {{-2147483648.0, 0, 2147483647.0, 3}, "....\n....\n....\n"},
    };
    for (const auto& c : cases) {
        BitmapData b(4, 3, true, 0);
        b.fillRect(c.r, 0x80112233);
        // A null pattern means that the fill has only to return; the pixels it leaves are not
        // compared.
        if (c.lit) {
            EXPECT_EQ(mask(b, 0x80112233), c.lit) << c.r.x << "," << c.r.y << " " << c.r.width << "x" << c.r.height;
        }
    }
    // fillRect replaces alpha too, and an opaque bitmap keeps 0xFF.
    BitmapData t(2, 1, true, 0xFFFFFFFF), o(2, 1, false, 0);
    t.fillRect(t.get_rect(), 0x00ABCDEF);
    o.fillRect(o.get_rect(), 0x00ABCDEF);
    EXPECT_EQ(t.getPixel32(1, 0), 0x00ABCDEFu);
    EXPECT_EQ(o.getPixel32(1, 0), 0xFFABCDEFu);
}

TEST(BitmapData, CopyPixelsReplacesOrMergesAndClipsAgainstBoth) {
    // One source row is copied three ways: a takes a plain replace, m merges by alpha (the last
    // argument), and o is an opaque target. The three source pixels are transparent, half
    // transparent and solid, so the ways give different results.
    BitmapData src(4, 4, true, 0);
    src.setPixel32(0, 0, 0x00FF0000);  // transparent: replace copies it, merge leaves the target
    src.setPixel32(1, 0, 0x80FFFFFF);
    src.setPixel32(2, 0, 0xFF00FF00);
    BitmapData a(4, 1, true, 0xFF000000), m(4, 1, true, 0xFF000000), o(4, 1, false, 0xFF000000);
    a.copyPixels(src, Rectangle(0, 0, 3, 1), Point(0, 0));
    m.copyPixels(src, Rectangle(0, 0, 3, 1), Point(0, 0), nullptr, nullptr, true);
    o.copyPixels(src, Rectangle(0, 0, 3, 1), Point(0, 0));
    EXPECT_EQ(a.getPixel32(0, 0), 0x00FF0000u);
    EXPECT_EQ(a.getPixel32(1, 0), 0x80FFFFFFu);
    EXPECT_EQ(m.getPixel32(0, 0), 0xFF000000u);
    // White at alpha 0x80 over black gives 255 · 128 / 255 = 128; one step of slack allows for
    // rounding. The target was solid, so its alpha must stay 0xFF.
    EXPECT_NEAR(static_cast<int>(m.getPixel32(1, 0) & 0xFF), 128, 1);
    EXPECT_EQ(m.getPixel32(1, 0) >> 24, 0xFFu);
    EXPECT_EQ(m.getPixel32(2, 0), 0xFF00FF00u);
    EXPECT_EQ(o.getPixel32(0, 0), 0xFFFF0000u);  // an opaque target forces alpha
    EXPECT_EQ(o.getPixel32(1, 0), 0xFFFFFFFFu);

    // Clipping: a source rectangle hanging off the source and a destination off the target.
    BitmapData n = numbered(4, 4);
    struct Case {
        Rectangle r;
        Point p;
        int dx, dy;  // where source (0, 0) lands; pixels outside the clipped area stay 0
    } cases[] = {{{-2, -1, 8, 8}, {0, 0}, 0, 0},
                 {{0, 0, 4, 4}, {-1, 2}, -1, 2},
                 {{1.7, 1.2, 2.9, 9}, {3.8, 0.9}, 2, -1},
                 {{0, 0, 4, 4}, {5, 0}, 5, 0}};
    for (const auto& c : cases) {
        BitmapData d(5, 5, true, 0);
        d.copyPixels(n, c.r, c.p);
        // The expected area is rebuilt here with the same truncation of origin and size. For the
        // third case the source origin is (1, 1), the end is (3, 10) and the destination is (3,
        // 0).
        int x0 = static_cast<int>(c.r.x), y0 = static_cast<int>(c.r.y);
        int x1 = x0 + static_cast<int>(c.r.width), y1 = y0 + static_cast<int>(c.r.height);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                // Maps a target pixel back to the source pixel it should show. In the third case
                // target (3, 0) reads source (3 - 3 + 1, 0 - 0 + 1) = (1, 1), and target (3, 3)
                // reads row 4, which is past the source and gives 0.
                int sx = x - static_cast<int>(c.p.x) + x0, sy = y - static_cast<int>(c.p.y) + y0;
                bool in = sx >= x0 && sx < x1 && sy >= y0 && sy < y1;
                uint32_t want = in ? n.getPixel32(sx, sy) : 0u;  // 0 outside the source too
                ASSERT_EQ(d.getPixel32(x, y), want) << c.r.x << " " << x << "," << y;
            }
    }
}

TEST(BitmapData, CopyPixelsWithinOneBitmapReadsTheSourceBeforeWriting) {
    // Both copy modes are tried with all 25 shifts from -2 to 2 on each axis, because the
    // direction of the shift decides which pixels an in-place pass would overwrite before reading
    // them. Going left to right with a shift of 1, pixel 1 would be written to 2 and then carried
    // on to 3.
    for (bool merge : {false, true})
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                BitmapData b = numbered(6, 6);
                // The clone must be taken before the copy. It serves as a separate source with the
                // original pixels, so the reference copy below has no overlap to deal with.
                auto before = b.clone();
                b.copyPixels(b, Rectangle(1, 1, 4, 4), Point(1 + dx, 1 + dy), nullptr, nullptr, merge);
                BitmapData want = numbered(6, 6);
                want.copyPixels(*before, Rectangle(1, 1, 4, 4), Point(1 + dx, 1 + dy), nullptr, nullptr, merge);
                for (int y = 0; y < 6; ++y)
                    for (int x = 0; x < 6; ++x)
                        ASSERT_EQ(b.getPixel32(x, y), want.getPixel32(x, y))
                            << "merge " << merge << " shift " << dx << "," << dy << " at " << x << "," << y;
            }
}

TEST(BitmapData, CopyChannelClipsAndWritesOnlyTheChosenChannel) {
    BitmapData src = numbered(4, 4);
    BitmapData d(5, 3, true, 0x11223344);
    // A rectangle larger than the source, partly off the target.
    d.copyChannel(src, Rectangle(-1, 2, 9, 9), Point(1, 0), BitmapData::ALPHA, BitmapData::ALPHA);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // Target x 1 matches source x -1, so the first real source column lands at x 2, and
            // source rows 2 and 3 land at y 0 and 1. Six pixels change; (4, 1) takes the alpha of
            // source (2, 3), 2 · 16 + 3 = 0x23, and becomes 0x23223344. Where there is no source
            // pixel, the target keeps its value.
            int sx = x - 1 - 1, sy = y + 2;
            bool in = sx >= 0 && sx < 4 && sy < 4;
            uint32_t want = in ? (src.getPixel32(sx, sy) & 0xFF000000u) | 0x223344u : 0x11223344u;
            ASSERT_EQ(d.getPixel32(x, y), want) << x << "," << y;
        }
    // Other pairs of channels, one bitmap for both ends, and a huge rectangle that must not hang.
    BitmapData s(2, 1, true, 0);
    s.setPixel32(0, 0, 0x10203040);
    s.setPixel32(1, 0, 0x50607080);
    // The source channel comes first, then the channel written. Red 0x20 of pixel 0 replaces blue
    // 0x80 of pixel 1, and the other three channels of pixel 1 stay.
    s.copyChannel(s, Rectangle(0, 0, 2, 1), Point(1, 0), BitmapData::RED, BitmapData::BLUE);
    EXPECT_EQ(s.getPixel32(1, 0), 0x50607020u);
    // The rectangle and the destination share an origin, so each pixel is copied onto itself,
    // green into red. The second result still carries blue 0x20 from the copy before.
    s.copyChannel(s, Rectangle(-1e9, -1e9, 2e9, 2e9), Point(-1e9, -1e9), BitmapData::GREEN, BitmapData::RED);
    EXPECT_EQ(s.getPixel32(0, 0), 0x10303040u);
    EXPECT_EQ(s.getPixel32(1, 0), 0x50707020u);
    // Alpha of an opaque bitmap stays 0xFF; an unknown channel does nothing.
    BitmapData o(1, 1, false, 0xFF000000);
    // The source pixel has alpha 0, so a copy that did reach the opaque bitmap's alpha would show.
    o.copyChannel(src, Rectangle(0, 0, 1, 1), Point(0, 0), BitmapData::ALPHA, BitmapData::ALPHA);
    o.copyChannel(src, Rectangle(0, 0, 1, 1), Point(0, 0), 3, BitmapData::RED);
    EXPECT_EQ(o.getPixel32(0, 0), 0xFF000000u);
}

TEST(BitmapData, PixelReadsAndWritesOutOfRangeAreNeutral) {
    BitmapData b(3, 2, true, 0x80102030);
    EXPECT_EQ(b.getPixel32(-1, 0), 0u);
    EXPECT_EQ(b.getPixel32(3, 0), 0u);
    EXPECT_EQ(b.getPixel(0, 2), 0u);
    b.setPixel32(3, 0, 0xFFFFFFFF);
    b.setPixel(-1, 1, 0xFFFFFF);
    // setPixel keeps alpha; getPixel drops it.
    b.setPixel(1, 1, 0xFFABCDEF);
    EXPECT_EQ(b.getPixel32(1, 1), 0x80ABCDEFu);
    EXPECT_EQ(b.getPixel(1, 1), 0xABCDEFu);
    // getPixels: A, R, G, B per pixel, w × h × 4 bytes, zeros outside the bitmap.
    auto px = b.getPixels(Rectangle(0.9, -1, 3.2, 2.7));  // x 0, y -1, 3 × 2
    // Fractions are cut as in fillRect, so 3.2 × 2.7 gives 3 × 2 pixels, or 24 bytes. The first 12
    // bytes are the row above the bitmap, and pixel (0, 0) starts at byte 12.
    ASSERT_EQ(px.size(), 3u * 2 * 4);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(px[i], 0) << i;  // row -1
    EXPECT_EQ(std::vector<uint8_t>(px.begin() + 12, px.begin() + 16), (std::vector<uint8_t>{0x80, 0x10, 0x20, 0x30}));
    auto far = b.getPixels(Rectangle(-5, -5, 2, 2));
    EXPECT_EQ(far, std::vector<uint8_t>(16, 0));
    // A negative size gives an empty array, unlike the rectangle above, which lies wholly outside
    // but still yields its 2 · 2 · 4 = 16 zero bytes.
    EXPECT_TRUE(b.getPixels(Rectangle(0, 0, -1, 2)).empty());
    // Opaque bitmaps force alpha on construction and on every write.
    BitmapData o(2, 1, false, 0x00123456);
    EXPECT_EQ(o.getPixel32(0, 0), 0xFF123456u);
    o.setPixel32(1, 0, 0x00654321);
    EXPECT_EQ(o.getPixel32(1, 0), 0xFF654321u);
    EXPECT_EQ(o.clone()->get_transparent(), false);
    // Sizes of 0 or less give an empty bitmap.
    for (auto [w, h] : {std::pair{0, 5}, {5, -1}, {-3, -3}}) {
        // One bad side empties both: 0 × 5 must report height 0 as well as width 0. Fills and
        // reads on such a bitmap still have to be harmless.
        BitmapData e(w, h);
        EXPECT_EQ(e.get_width(), 0);
        EXPECT_EQ(e.get_height(), 0);
        e.fillRect(Rectangle(0, 0, 9, 9), 1);
        EXPECT_EQ(e.getPixel32(0, 0), 0u);
    }
}

TEST(BitmapData, ColorTransformRoundsHalfUpAndClamps) {
    // The transform takes four multipliers for red, green, blue and alpha, then four offsets in
    // the same order, while the pixels are written alpha first. In the fourth row, 128 · 2 = 256
    // and 128 + 200 = 328 clamp to 255, while 0 - 10 and 128 - 200 clamp to 0. A NaN multiplier
    // makes its channel 0.
    struct Case {
        uint32_t in;
        ColorTransform ct;
        uint32_t out;
    } cases[] = {
        {0xFF030201, {1, 1, 1, 0.5}, 0x80030201},       // 127.5 -> 128
        {0x03FF0000, {0.5, 1, 1, 0.5}, 0x02800000},     // 1.5 -> 2, 127.5 -> 128
        {0x01010101, {0.5, 0.49, 1, 0.5}, 0x01010001},  // 0.5 -> 1, 0.49 -> 0
        {0x80808080, {2, 1, 0, 1, 0, 200, -10, -200}, 0x00FFFF00},
        {0x80808080, {1, 1, 1, 1, 0.4999, -0.5, 0, 0}, 0x80808080},
        {0x80808080, {std::nan(""), 1, 1, 1}, 0x80008080},
    };
    for (const auto& c : cases) {
        BitmapData b(1, 1, true, c.in);
        b.colorTransform(b.get_rect(), c.ct);
        EXPECT_EQ(b.getPixel32(0, 0), c.out) << std::hex << c.in << " -> " << c.out;
    }
    // Only the truncated, clipped rectangle changes; an opaque bitmap keeps alpha 0xFF.
    BitmapData b(3, 1, false, 0xFF646464);
    // Origin 0.7 and width 1.9 truncate to column 0 alone, so pixel 1 stays as it was. Red 0x64 =
    // 100 is halved to 50 = 0x32, and the alpha multiplier of 0 has no effect on an opaque bitmap.
    b.colorTransform(Rectangle(0.7, -4, 1.9, 9), ColorTransform(0.5, 1, 1, 0));
    EXPECT_EQ(b.getPixel32(0, 0), 0xFF326464u);
    EXPECT_EQ(b.getPixel32(1, 0), 0xFF646464u);
}

TEST(BitmapData, DisposedBitmapReadsZeroAndIgnoresEveryOperation) {
    BitmapData b = numbered(4, 4);
    BitmapData other = numbered(4, 4);
    b.dispose();
    EXPECT_TRUE(b.isDisposed());
    EXPECT_EQ(b.get_width(), 0);
    EXPECT_EQ(b.get_height(), 0);
    EXPECT_FALSE(b.surface().valid());
    // Taken after the first dispose, so the count is the baseline for the operations below, a
    // second dispose among them.
    const uint64_t count = b.get_changeCount();
    const std::vector<std::function<void()>> ops = {
        [&] { b.fillRect(Rectangle(0, 0, 4, 4), 0xFFFFFFFF); },
        [&] { b.copyPixels(other, Rectangle(0, 0, 4, 4), Point(0, 0)); },
        [&] { b.copyPixels(b, Rectangle(0, 0, 4, 4), Point(1, 1), nullptr, nullptr, true); },
        [&] { b.copyChannel(other, Rectangle(0, 0, 4, 4), Point(0, 0), 8, 8); },
        [&] { b.draw(other); },
        [&] { b.setPixel32(0, 0, 1); },
        [&] { b.setPixel(0, 0, 1); },
        [&] { b.colorTransform(Rectangle(0, 0, 4, 4), ColorTransform(0, 0, 0, 0)); },
        [&] { b.dispose(); },
    };
    // The lambdas hold references, so nothing has touched the bitmap until this loop runs them.
    for (const auto& op : ops) op();
    EXPECT_EQ(b.get_changeCount(), count);
    EXPECT_EQ(b.getPixel32(0, 0), 0u);
    EXPECT_EQ(b.getPixels(Rectangle(0, 0, 1, 1)), std::vector<uint8_t>(4, 0));
    EXPECT_EQ(b.clone()->get_width(), 0);
    // A disposed source draws and copies nothing.
    BitmapData target(4, 4, true, 0x11111111);
    const uint64_t before = target.get_changeCount();
    target.draw(b);
    target.copyPixels(b, Rectangle(0, 0, 4, 4), Point(0, 0));
    target.copyChannel(b, Rectangle(0, 0, 4, 4), Point(0, 0), 8, 8);
    EXPECT_EQ(mask(target, 0x11111111), "####\n####\n####\n####\n");
    // A draw or copy from a disposed source must leave the target's counter alone too, not just
    // its pixels.
    EXPECT_EQ(target.get_changeCount(), before);
}

TEST(BitmapData, ChangeCounterRisesWithEveryChangeInPlace) {
    BitmapData b(4, 4, true, 0);
    BitmapData src = numbered(2, 2);
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"fillRect", [&] { b.fillRect(Rectangle(0, 0, 1, 1), 1); }},
        {"copyPixels", [&] { b.copyPixels(src, src.get_rect(), Point(1, 1)); }},
        {"copyChannel", [&] { b.copyChannel(src, src.get_rect(), Point(0, 0), 1, 1); }},
        {"draw", [&] { b.draw(src); }},
        {"setPixel", [&] { b.setPixel(0, 0, 5); }},
        {"setPixel32", [&] { b.setPixel32(0, 0, 5); }},
        {"colorTransform", [&] { b.colorTransform(b.get_rect(), ColorTransform(1, 1, 1, 0.5)); }},
    };
    for (const auto& [name, op] : changes) {
        uint64_t c = b.get_changeCount();
        op();
        // The counter has to rise, but by how much is left open, so an operation may count more
        // than once.
        EXPECT_GT(b.get_changeCount(), c) << name;
    }
    // Reads do not count.
    uint64_t c = b.get_changeCount();
    b.getPixel32(0, 0);
    b.getPixels(b.get_rect());
    (void)b.clone();
    EXPECT_EQ(b.get_changeCount(), c);
}

TEST(BitmapData, DrawOfItselfReadsTheOriginalPixels) {
    BitmapData b = numbered(4, 1);
    BitmapData want = numbered(4, 1);
    // The pixels are partly transparent, so the drawn result is a blend. The reference repeats the
    // same draw from a separate clone, which avoids working out the blended values by hand.
    auto copy = want.clone();
    platform::geom::Matrix shift(1, 0, 0, 1, 1, 0);
    b.draw(b, &shift);
    want.draw(*copy, &shift);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(b.getPixel32(x, 0), want.getPixel32(x, 0)) << x;
}

TEST(BitmapData, DrawAppliesMatrixColourBlendAndClip) {
    BitmapData src(2, 2, true, 0xFF804020);
    BitmapData dst(6, 4, false, 0xFF101010);
    platform::geom::Matrix m(2, 0, 0, 2, 1, 0);  // 4 × 4 at x 1
    ColorTransform half(0.5, 1, 1, 1);
    Rectangle clip(0, 0, 4, 3);
    dst.draw(src, &m, &half, platform::display::BlendMode::ADD, &clip);
    // Red halved to 0x40, then added: 0x10 + 0x40, 0x10 + 0x40, 0x10 + 0x20; clipped at x 4 and y 3.
    EXPECT_EQ(mask(dst, 0xFF505030),
              ".###..\n"
              ".###..\n"
              ".###..\n"
              "......\n");
    // This pixel lies inside the 4 × 4 drawn area, which spans x 1 to 4, but outside the clip,
    // which ends before x 4. It must keep the background.
    EXPECT_EQ(dst.getPixel32(4, 1), 0xFF101010u);
    // Smoothing blends neighbouring texels: halfway between black and white in a 2 × 1 stretch.
    BitmapData pair(2, 1, true, 0xFF000000);
    pair.setPixel32(1, 0, 0xFFFFFFFF);
    BitmapData wide(4, 1, false, 0);
    platform::geom::Matrix stretch(2, 0, 0, 1, 0, 0);
    wide.draw(pair, &stretch, nullptr, platform::display::BlendMode::NORMAL, nullptr, true);
    EXPECT_EQ(wide.getPixel32(0, 0), 0xFF000000u);
    // The centre of target pixel 1 falls at 1.5 / 2 = 0.75 in the source, a quarter of the way
    // from the black centre at 0.5 to the white one at 1.5: 255 / 4 is about 64. Pixel 2 falls at
    // 1.25, three quarters of the way, about 191. The outer pixels lie beyond the centres and take
    // the edge colour.
    EXPECT_NEAR(static_cast<int>(wide.getPixel32(1, 0) & 0xFF), 64, 1);
    EXPECT_NEAR(static_cast<int>(wide.getPixel32(2, 0) & 0xFF), 191, 1);
    EXPECT_EQ(wide.getPixel32(3, 0), 0xFFFFFFFFu);
}

// ---------- PNG ----------

TEST(Png, RoundTripKeepsEveryStraightPixel) {
    for (bool transparent : {true, false}) {
        BitmapData b(17, 5, transparent, 0);
        // Alpha runs from 0 in column 0 to 240 in column 16. Column 0 still has colour in the rows
        // below the first, which would be lost if the codec multiplied colour by alpha. The opaque
        // bitmap forces alpha to 0xFF on writing, so the comparison is with what b stored.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 17; ++x)
                b.setPixel32(x, y,
                             static_cast<uint32_t>(x * 15) << 24 | static_cast<uint32_t>(x * 7 + y) << 16 |
                                 static_cast<uint32_t>(y * 50) << 8 | static_cast<uint32_t>(x ^ y));
        auto bytes = PngCodec::encode(b);
        ASSERT_FALSE(bytes.empty());
        auto back = PngCodec::decode(bytes.data(), bytes.size());
        ASSERT_TRUE(back);
        ASSERT_EQ(back->get_width(), 17);
        ASSERT_EQ(back->get_height(), 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 17; ++x) {
                // Straight storage: even fully transparent pixels keep their colour.
                ASSERT_EQ(back->getPixel32(x, y), b.getPixel32(x, y)) << x << "," << y;
            }
    }
    // Through a file as well.
    BitmapData one(2, 2, true, 0x7F102030);
    std::string path = ::testing::TempDir() + "/render_roundtrip.png";
    ASSERT_TRUE(PngCodec::writeFile(one, path));
    auto back = PngCodec::readFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getPixel32(1, 1), 0x7F102030u);
    EXPECT_FALSE(PngCodec::readFile(path + ".missing"));
    BitmapData empty(0, 0);
    // A bitmap without pixels has no PNG form: encoding returns no bytes, and writing a file
    // reports failure.
    EXPECT_TRUE(PngCodec::encode(empty).empty());
    EXPECT_FALSE(PngCodec::writeFile(empty, path));
}

namespace {
void putBE32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    // Writes the most significant byte first, as PNG stores its integers: 16384 becomes 00 00 40
    // 00. Four existing bytes are overwritten and the vector is not grown, so at + 4 must not
    // exceed its size.
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (24 - 8 * i));
}
}  // namespace

TEST(Png, BadBytesGiveNull) {
    BitmapData b = numbered(8, 8);
    auto good = PngCodec::encode(b);
    ASSERT_GT(good.size(), 40u);
    std::vector<std::vector<uint8_t>> bad = {
        {},
        {0x89, 'P', 'N', 'G'},
        std::vector<uint8_t>(good.begin(), good.begin() + 8),                // the signature only
        std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),  // cut in the data
        std::vector<uint8_t>(300, 0xAB),
    };
    // Image data corrupted after a valid header.
    auto flipped = good;
    // Starts past the header chunk, which ends at byte 32, and stops before the 12 bytes of the
    // closing chunk, so both stay intact and the damage lies between them.
    for (size_t i = 45; i < flipped.size() - 12; i += 3) flipped[i] ^= 0x5A;
    bad.push_back(flipped);
    // Headers claiming sizes beyond the limits (CRC fixed so only the size is wrong).
    for (auto [w, h] : {std::pair<uint32_t, uint32_t>{100000, 1}, {1, 0x7FFFFFFF}, {16384, 16384}, {0, 4}}) {
        auto big = good;
        putBE32(big, 16, w);
        putBE32(big, 20, h);
        // The checksum covers 17 bytes from offset 12, the chunk type and its 13 data bytes, so it
        // must be computed after both sizes are in place. With a stale checksum the file could be
        // refused for that reason, and the size check would go untested.
        putBE32(big, 29, static_cast<uint32_t>(crc32(0, big.data() + 12, 17)));
        bad.push_back(big);
    }
    for (size_t i = 0; i < bad.size(); ++i)
        EXPECT_FALSE(PngCodec::decode(bad[i].data(), bad[i].size())) << "case " << i;
    // A null pointer with a length that claims data: a check on the size alone would let this
    // through to a read.
    EXPECT_FALSE(PngCodec::decode(nullptr, 100));
}
