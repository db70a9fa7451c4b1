/*
 * Runs angle and colour tweens through the fixture's manager, with or without a sprite to drive. A
 * tween is made by a TovTween factory, advanced by manager->update(seconds), and then read from
 * its own value and, if there is one, from the sprite, which may store the value in another form.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tovrina/TovSprite.h"
#include "tovrina/tweens/TovEase.h"
#include "tovrina/tweens/TovTweenManager.h"
#include "tovrina/tweens/misc/AngleTween.h"
#include "tovrina/tweens/misc/ColorTween.h"
#include "TweenFixture.h"

using tovrina::TovSprite;
using namespace tovrina::tweens;

namespace {

using TweenKinds = TweenManagerTest;

}  // namespace

TEST_F(TweenKinds, AngleWrapsOnTheSpriteOnly) {
    auto o = TovSprite::create();
    auto t = TovTween::angle(o, 350, 370, 1);
    EXPECT_EQ(o->angle, 350);
    std::vector<double> seen;
    for (int i = 0; i < 4; ++i) {
        manager->update(0.25);
        seen.push_back(o->angle);
    }
    // A quarter of the 20 degree span is 5, so the tween passes 355, 360, 365 and 370. The sprite
    // holds these modulo 360, while the tween keeps the plain 370.
    EXPECT_EQ(seen, (std::vector<double>{355, 0, 5, 10}));
    EXPECT_EQ(t->angle, 370);
    auto negative = TovTween::angle(o, -30, -30, 1);
    EXPECT_EQ(o->angle, -30);
    auto noSprite = TovTween::angle(nullptr, 0, 90, 1);
    manager->update(0.5);
    EXPECT_EQ(noSprite->angle, 45);
}

TEST_F(TweenKinds, ColourGoesToTheSpriteWithItsAlpha) {
    auto s = TovSprite::create();
    auto t = TovTween::color(s, 1, static_cast<int32_t>(0xFFFF0000u), 0x000000FF);
    manager->update(0.5);
    // Halfway, alpha and red fall from 255 to 127.5 and blue rises to it; each becomes 127, or
    // 0x7F.
    EXPECT_EQ(static_cast<uint32_t>(t->color.value), 0x7F7F007Fu);  // channels truncated toward zero
    EXPECT_EQ(static_cast<uint32_t>(s->color.value), 0x7F7F007Fu);
    EXPECT_EQ(s->alpha, 127 / 255.0);
    EXPECT_DOUBLE_EQ(s->colorTransform->redMultiplier, 127 / 255.0);  // through the sprite's setters
    manager->update(0.5);
    EXPECT_EQ(s->color, 0x000000FF);
    EXPECT_EQ(s->alpha, 0);
}

TEST_F(TweenKinds, ColourDurationNotGivenIsOneSecond) {
    auto t = TovTween::color(nullptr, std::nullopt, 0, static_cast<int32_t>(0xFFFFFFFFu));
    EXPECT_EQ(t->duration, 1);
    manager->update(0.5);
    EXPECT_EQ(static_cast<uint32_t>(t->color.value), 0x7F7F7F7Fu);
}

TEST_F(TweenKinds, OvershootingColourIsClampedPerChannel) {
    TweenOptions o;
    o.ease = TovEase::backOut;
    auto t = TovTween::color(nullptr, 1, static_cast<int32_t>(0xFF000000u), static_cast<int32_t>(0xFFFFFFFFu), &o);
    manager->update(0.58);  // backOut peaks near 1.1 here
    // A scale near 1.1 takes green and blue to about 280; without the limit of 255 the excess
    // would spill into the neighbouring channel.
    EXPECT_EQ(static_cast<uint32_t>(t->color.value), 0xFFFFFFFFu);
}
