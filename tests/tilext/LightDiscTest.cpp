// The spot lights' discs: every light of a size shows the disc drawn for it, in a graphic of its own.
#include <gtest/gtest.h>

#include "support/EngineStatics.h"
#include "tessik/ombrel/Light.h"
#include "tessik/ombrel/QSpotLight.h"
#include "tovrina/TovSprite.h"
#include "tovrina/util/TovSpriteUtil.h"

using tessik::ombrel::QSpotLight;
using tovrina::TovSprite;

namespace {

struct LightDisc : testsupport::EngineStatics {};

bool samePixels(const platform::display::BitmapData& a, const platform::display::BitmapData& b) {
    if (a.get_width() != b.get_width() || a.get_height() != b.get_height()) return false;
    for (int y = 0; y < a.get_height(); ++y)
        for (int x = 0; x < a.get_width(); ++x)
            if (a.getPixel32(x, y) != b.getPixel32(x, y)) return false;
    return true;
}

}  // namespace

TEST_F(LightDisc, EveryLightOfASizeShowsTheDiscDrawnForIt) {
    auto overlay = QSpotLight::create();
    auto target = TovSprite::create(50, 50);
    for (int radius : {126, 40, 126}) {
        auto drawn = TovSprite::create(0, 0);
        drawn->makeGraphic(radius, radius, static_cast<int32_t>(0x00FFFFFFu), true);
        tovrina::util::TovSpriteUtil::drawCircle(*drawn);
        auto first = overlay->add_light_target(target, radius);
        auto second = overlay->add_light_target(target, radius);
        ASSERT_TRUE(first->get_pixels() && second->get_pixels());
        EXPECT_NE(first->get_pixels(), second->get_pixels()) << radius;
        EXPECT_NE(first->graphic, second->graphic) << radius;
        EXPECT_TRUE(samePixels(*first->get_pixels(), *drawn->get_pixels())) << radius;
        EXPECT_TRUE(samePixels(*second->get_pixels(), *drawn->get_pixels())) << radius;
        // A light's own pixels are its own: drawing on one leaves the next of its size as drawn.
        first->get_pixels()->fillRect(first->get_pixels()->get_rect(), 0xFF000000u);
        auto third = overlay->add_light_target(target, radius);
        EXPECT_TRUE(samePixels(*third->get_pixels(), *drawn->get_pixels())) << radius;
    }
    overlay->destroy();
}
