// Sprite utilities: shapes drawn into a sprite's image with their style defaults, alpha masks,
// placement on the 240x256 logical screen, and fades.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/display/BitmapData.h"
#include "support/EngineStatics.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/tweens/TovTween.h"
#include "tovrina/tweens/TovTweenManager.h"
#include "tovrina/util/TovSpriteUtil.h"

using platform::display::BitmapData;
using tovrina::TovG;
using tovrina::TovSprite;
using tovrina::math::TovPoint;
using tovrina::util::DrawStyle;
using tovrina::util::LineStyle;
using tovrina::util::TovSpriteUtil;

namespace {

class SpriteUtil : public testsupport::EngineStatics {
protected:
    // A sprite with an image of its own, transparent white like a light before it is drawn.
    static std::shared_ptr<TovSprite> blank(int w, int h, double x = 0, double y = 0) {
        auto s = TovSprite::create(x, y);
        s->makeGraphic(w, h, 0x00FFFFFF, true);
        return s;
    }
    static uint32_t at(TovSprite& s, int x, int y) { return s.get_pixels()->getPixel32(x, y); }
    static int alphaAt(TovSprite& s, int x, int y) { return static_cast<int>(at(s, x, y) >> 24); }
};

}  // namespace

TEST_F(SpriteUtil, DefaultCircleIsAWhiteDiscFillingTheFrame) {
    auto s = blank(64, 48, 100, 30);  // the sprite's position plays no part
    s->dirty = false;
    TovSpriteUtil::drawCircle(*s);
    EXPECT_TRUE(s->dirty);
    double covered = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            // Symmetric about (32, 24) on both axes, white wherever drawn, no outline.
            ASSERT_EQ(alphaAt(*s, x, y), alphaAt(*s, 63 - x, y)) << x << "," << y;
            ASSERT_EQ(alphaAt(*s, x, y), alphaAt(*s, x, 47 - y)) << x << "," << y;
            if (alphaAt(*s, x, y) > 0) {
                ASSERT_EQ(at(*s, x, y) & 0xFFFFFF, 0xFFFFFFu);
            }
            covered += alphaAt(*s, x, y) / 255.0;
        }
    EXPECT_NEAR(covered, M_PI * 24 * 24, 12);  // radius 24: half the smaller side
    // The edge runs 24 pixels from (32, 24): inside at 23.5 from the centre, outside at 24.5.
    for (auto [x, y, alpha] : {std::tuple{55, 24, 255}, {56, 24, 0}, {8, 24, 255}, {7, 24, 0}, {32, 0, 255}})
        EXPECT_EQ(alphaAt(*s, x, y), alpha) << x << "," << y;

    // A radius below 1 is replaced; a given x stays while y = -1 becomes the frame's middle.
    auto t = blank(64, 48);
    TovSpriteUtil::drawCircle(*t, 10, -1, 0.5, 0xFFFF0000);
    EXPECT_EQ(at(*t, 10, 24), 0xFFFF0000u);
    EXPECT_EQ(at(*t, 10 + 23, 24), 0xFFFF0000u);
    EXPECT_EQ(alphaAt(*t, 40, 24), 0);
}

TEST_F(SpriteUtil, LineStylesGetTheirDefaultsWrittenBack) {
    auto s = blank(20, 20);
    LineStyle red;
    red.color = static_cast<int32_t>(0xFFFF0000u);
    TovSpriteUtil::drawRect(*s, 2, 2, 10, 10, 0, &red);  // no fill: an outline only
    EXPECT_EQ(red.thickness, 1.0);
    EXPECT_EQ(red.pixelHinting, false);
    EXPECT_EQ(red.miterLimit, 3.0);
    EXPECT_EQ(at(*s, 2, 7) & 0xFFFFFF, 0xFF0000u);
    EXPECT_GT(alphaAt(*s, 2, 7), 100);
    EXPECT_EQ(alphaAt(*s, 7, 7), 0);

    // Only a thickness: a black outline; the colour is not written back.
    auto t = blank(20, 20);
    LineStyle thick;
    thick.thickness = 2;
    TovSpriteUtil::drawRect(*t, 5, 5, 10, 10, 0, &thick);
    EXPECT_FALSE(thick.color.has_value());
    EXPECT_EQ(at(*t, 5, 10), 0xFF000000u);
    EXPECT_EQ(at(*t, 4, 10), 0xFF000000u);  // 2 pixels wide, centred on the edge

    // Lines: white and 1 pixel thick by default, written into a record that is given.
    auto u = blank(20, 20);
    TovSpriteUtil::drawLine(*u, 0, 10.5, 20, 10.5);
    EXPECT_EQ(at(*u, 10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(alphaAt(*u, 10, 8), 0);
    LineStyle given;
    given.thickness = 3;
    TovSpriteUtil::drawLine(*u, 0, 0, 5, 5, &given);
    EXPECT_EQ(given.color->value, static_cast<int32_t>(0xFFFFFFFFu));
    EXPECT_EQ(given.thickness, 3.0);
    EXPECT_EQ(given.miterLimit, 3.0);
}

TEST_F(SpriteUtil, FillsPolygonsTrianglesAndDrawStyles) {
    auto s = blank(12, 12);
    TovSpriteUtil::PointList points{TovPoint::get(0, 0), TovPoint::get(10, 0), TovPoint::get(10, 10)};
    auto before = points;
    LineStyle red;
    red.color = static_cast<int32_t>(0xFFFF0000u);
    TovSpriteUtil::drawPolygon(*s, points, 0, &red);
    EXPECT_EQ(points, before);
    EXPECT_EQ(points[0]->get_x(), 0);
    EXPECT_EQ(at(*s, 5, 0) & 0xFFFFFF, 0xFF0000u);  // an edge of the outline
    EXPECT_EQ(alphaAt(*s, 4, 5), 0);                // no closing segment along the diagonal
    TovSpriteUtil::drawPolygon(*s, points);         // filled white: the fill closes the area
    EXPECT_EQ(at(*s, 8, 3), 0xFFFFFFFFu);
    EXPECT_EQ(alphaAt(*s, 2, 8), 0);

    auto t = blank(12, 12);
    TovSpriteUtil::drawTriangle(*t, 0, 0, 10);  // (5, 0), (10, 10), (0, 10)
    EXPECT_EQ(at(*t, 5, 8), 0xFFFFFFFFu);
    EXPECT_EQ(alphaAt(*t, 1, 1), 0);
    EXPECT_EQ(alphaAt(*t, 9, 1), 0);

    // A fill colour with alpha 0 begins a fill that changes nothing; smoothing is written back.
    auto u = blank(12, 12);
    DrawStyle style;
    TovSpriteUtil::drawRect(*u, 0, 0, 12, 12, 0x00FF0000, nullptr, &style);
    EXPECT_EQ(style.smoothing, false);
    EXPECT_EQ(at(*u, 6, 6), 0x00FFFFFFu);
    // A draw style places the canvas: the rectangle lands 4 pixels further right.
    style.matrix = platform::geom::Matrix(1, 0, 0, 1, 4, 0);
    TovSpriteUtil::drawRect(*u, 0, 0, 2, 2, 0xFF00FF00, nullptr, &style);
    EXPECT_EQ(at(*u, 4, 0), 0xFF00FF00u);
    EXPECT_EQ(alphaAt(*u, 0, 0), 0);
}

TEST_F(SpriteUtil, FillReplacesEveryPixelAndMarksOnlyARebuiltBuffer) {
    auto s = blank(8, 8);
    TovSpriteUtil::drawCircle(*s);
    s->dirty = false;
    TovSpriteUtil::fill(*s, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(at(*s, x, y), 0u);
    EXPECT_TRUE(s->dirty);
    s->framePixels = s->get_pixels();  // a sprite showing its graphic's bitmap itself
    s->dirty = false;
    TovSpriteUtil::fill(*s, static_cast<int32_t>(0x80112233u));
    EXPECT_EQ(at(*s, 3, 3), 0x80112233u);
    EXPECT_FALSE(s->dirty);
}

TEST_F(SpriteUtil, AlphaMasksTakeTheMasksAlpha) {
    auto source = std::make_shared<BitmapData>(4, 4, true, 0xFF336699);
    auto mask = std::make_shared<BitmapData>(4, 4, true, 0);
    mask->setPixel32(1, 2, 0x7F000000);
    auto out = blank(2, 2);
    ASSERT_EQ(TovSpriteUtil::alphaMask(*out, TovSpriteUtil::Source(source), TovSpriteUtil::Source(mask)), out.get());
    EXPECT_EQ(at(*out, 1, 2), 0x7F336699u);
    EXPECT_EQ(at(*out, 0, 0), 0x00336699u);
    EXPECT_EQ(source->getPixel32(1, 2), 0xFF336699u);  // the source is not changed

    auto kept = out->graphic;
    EXPECT_EQ(TovSpriteUtil::alphaMask(*out, TovSpriteUtil::Source(source),
                                       TovSpriteUtil::Source(std::string("no such image"))),
              nullptr);
    EXPECT_EQ(out->graphic, kept);

    auto sprite = TovSprite::create(0, 0, source), maskSprite = TovSprite::create(0, 0, mask);
    auto out2 = blank(1, 1);
    TovSpriteUtil::alphaMaskTovSprite(*sprite, *maskSprite, *out2);
    EXPECT_EQ(at(*out2, 1, 2), 0x7F336699u);
}

TEST_F(SpriteUtil, ScreenWrapAndBoundOnTheLogicalScreen) {
    struct Wrap {
        double x;
        bool left;
        double expected;
    };
    const Wrap wraps[] = {{-8, true, 240}, {-7.9, true, -7.9}, {240, true, 0}, {-100, false, -100}, {239, true, 239}};
    for (const auto& w : wraps) {
        auto s = blank(16, 16, w.x, 100);
        TovSpriteUtil::screenWrap(*s, w.left);
        EXPECT_EQ(s->x, w.expected) << w.x;
        EXPECT_EQ(s->y, 100);
    }
    auto v = blank(16, 16, 10, -8);
    TovSpriteUtil::screenWrap(*v);
    EXPECT_EQ(v->y, 256);
    TovSpriteUtil::screenWrap(*v);  // now past the bottom edge
    EXPECT_EQ(v->y, 0);

    auto b = blank(16, 16, 300, -5);
    TovSpriteUtil::bound(*b);
    EXPECT_EQ(b->x, 224);
    EXPECT_EQ(b->y, 0);
    auto c = blank(16, 16, 5, 5);
    TovSpriteUtil::bound(*c, 0, 10);  // the upper limit (10 - 16) wins over the minimum
    EXPECT_EQ(c->x, -6);

    std::vector<std::shared_ptr<tovrina::TovObject>> row{blank(1, 1), blank(1, 1), blank(1, 1)};
    TovSpriteUtil::space(row, 10, 20, 5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(row[i]->x, 10 + 5 * i);
        EXPECT_EQ(row[i]->y, 20);
    }
}

TEST_F(SpriteUtil, FadesTweenTheAlpha) {
    auto manager = std::make_shared<tovrina::tweens::TovTweenManager>();
    tovrina::tweens::TovTween::manager = manager.get();
    struct Unset {
        ~Unset() { tovrina::tweens::TovTween::manager = nullptr; }
    } unset;
    auto s = blank(4, 4);
    s->set_alpha(0.7);
    EXPECT_EQ(TovSpriteUtil::fadeIn(s, 1, true), s);
    EXPECT_EQ(s->alpha, 0);
    manager->update(0.5);
    EXPECT_NEAR(s->alpha, 0.5, 1e-9);
    manager->update(0.5);
    EXPECT_NEAR(s->alpha, 1, 1e-9);

    auto t = blank(4, 4);
    t->set_alpha(0.7);
    TovSpriteUtil::fadeIn(t, 1);
    manager->update(0.5);
    EXPECT_NEAR(t->alpha, 0.85, 1e-9);

    int completed = 0;
    TovSpriteUtil::fadeOut(s, 2, [&](tovrina::tweens::TovTween*) { ++completed; });
    manager->update(1);
    EXPECT_NEAR(s->alpha, 0.5, 1e-9);
    EXPECT_EQ(completed, 0);
    manager->update(1);
    manager->update(1);
    EXPECT_EQ(s->alpha, 0);
    EXPECT_EQ(completed, 1);
}
