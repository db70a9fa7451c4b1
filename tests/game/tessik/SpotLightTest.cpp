// The darkness overlay and its lights, drawn over a plain scene.
#include <gtest/gtest.h>

#include <cmath>

#include "support/ShellGame.h"
#include "tessik/ombrel/Light.h"
#include "tessik/ombrel/QSpotLight.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovSprite.h"
#include "tovrina/TovState.h"
#include "tovrina/math/TovPoint.h"

using tessik::ombrel::Light;
using tessik::ombrel::QSpotLight;
using tovrina::TovG;
using tovrina::TovSprite;

namespace {

constexpr uint32_t kScene = 0xFF80C040;

struct SpotLightTest : testsupport::ShellGame {
    std::shared_ptr<tovrina::TovState> scene;
    std::shared_ptr<TovSprite> hero;

    void SetUp() override {
        ShellGame::SetUp();
        scene = std::make_shared<tovrina::TovState>();
        TovG::switchState(scene);
        step();
        auto ground = TovSprite::create(0, 0);
        ground->makeGraphic(240, 256, static_cast<int32_t>(kScene));
        ground->scrollFactor->set(0, 0);
        scene->add(ground);
        hero = TovSprite::create(112, 120);
        hero->makeGraphic(16, 16, static_cast<int32_t>(kScene));
        scene->add(hero);
    }
    // Distance from the hero's centre on screen, in logical pixels.
    uint32_t at(double dx, double dy = 0) const {
        return pixel(static_cast<int>(120 + dx), static_cast<int>(128 + dy));
    }
};

}  // namespace

TEST_F(SpotLightTest, WithoutLightsTheDefaultColourDarkensAndTints) {
    auto overlay = QSpotLight::create();
    overlay->add_to_state(*scene);
    step();
    // Multiply by 0xD0000010: each channel keeps 1 - 208/255 of itself, blue gains its share of 16.
    const double keep = 1 - 208.0 / 255;
    const uint32_t p = at(100, 100);
    EXPECT_NEAR((p >> 16) & 0xFF, 0x80 * keep, 1.5);
    EXPECT_NEAR((p >> 8) & 0xFF, 0xC0 * keep, 1.5);
    EXPECT_NEAR(p & 0xFF, 0x40 * (keep + 16.0 / 255 * 208 / 255), 1.5);
}

// With opaque black only the disc around the hero is seen; it swings between 0.9 and 1.1 times its
// size over 4 seconds.
TEST_F(SpotLightTest, OnlyTheBreathingDiscAroundTheHeroIsLit) {
    auto overlay = QSpotLight::create(static_cast<int32_t>(0xFF000000u));
    auto light = overlay->add_light_target(hero, 126);
    overlay->add_to_state(*scene);
    step();
    step();
    EXPECT_EQ(at(0), kScene);
    EXPECT_EQ(at(-55, 0), kScene);
    EXPECT_EQ(at(0, 55), kScene);
    EXPECT_EQ(at(-66, 0), 0xFF000000u);
    EXPECT_EQ(at(45, 45), 0xFF000000u);
    steps(118);  // growth at its top, 0.1
    EXPECT_NEAR(overlay->growth, 0.1, 1e-9);
    EXPECT_NEAR(light->scale->get_x(), 1.1, 1e-9);
    EXPECT_EQ(at(-66, 0), kScene);
    EXPECT_EQ(at(-72, 0), 0xFF000000u);
    steps(120);  // and at its bottom
    EXPECT_NEAR(overlay->growth, -0.1, 1e-4);
    EXPECT_EQ(at(-54, 0), kScene);
    EXPECT_EQ(at(-60, 0), 0xFF000000u);
    EXPECT_EQ(light->alpha, 0);  // the light itself draws nothing
}

TEST_F(SpotLightTest, TheDiscFollowsTheHeroOnScreenWhileTheCameraScrolls) {
    auto overlay = QSpotLight::create(static_cast<int32_t>(0xFF000000u));
    overlay->add_light_target(hero, 60);
    overlay->add_to_state(*scene);
    TovG::camera->scroll->set(30, -20);
    step();
    step();
    EXPECT_EQ(pixel(120 - 30, 128 + 20), kScene);
    EXPECT_EQ(pixel(120, 128), 0xFF000000u);
}

TEST_F(SpotLightTest, OverlappingDiscsStayLit) {
    auto overlay = QSpotLight::create(static_cast<int32_t>(0xFF000000u));
    auto other = TovSprite::create(152, 120);
    other->makeGraphic(16, 16, static_cast<int32_t>(kScene));
    scene->add(other);
    overlay->add_light_target(hero, 80);
    overlay->add_light_target(other, 80);
    overlay->add_to_state(*scene);
    steps(2);
    EXPECT_EQ(at(20), kScene);  // inside both
    EXPECT_EQ(at(70), kScene);  // inside the second only
    EXPECT_EQ(at(-40, 30), 0xFF000000u);
}

// A light whose target stops existing shrinks by a tenth each step and leaves in the 44th step from
// scale 1; a light without a target leaves at its first update; the later lights move up.
TEST_F(SpotLightTest, VanishingLightsRemoveThemselves) {
    auto overlay = QSpotLight::create(static_cast<int32_t>(0xFF000000u));
    auto orphan = overlay->add_light_target(nullptr, 40);
    auto light = overlay->add_light_target(hero, 40);
    overlay->add_to_state(*scene);
    EXPECT_EQ(orphan->scale->get_x(), 0);
    step();
    ASSERT_EQ(overlay->lights->length, 1);
    EXPECT_EQ(overlay->lights->member(0), light);
    hero->set_exists(false);
    light->scale->set(1, 1);
    int updates = 0;
    while (overlay->lights->length == 1 && updates < 100) {
        step();
        ++updates;
    }
    EXPECT_EQ(updates, 44);
    EXPECT_FALSE(light->exists);
}

TEST_F(SpotLightTest, ALightThatDoesNotSnapStaysWherePut) {
    auto overlay = QSpotLight::create(static_cast<int32_t>(0xFF000000u));
    auto light = overlay->add_light_target(hero, 40);
    light->autoSnap = false;
    light->setPosition(10, 10);
    overlay->add_to_state(*scene);
    hero->setPosition(200, 200);
    steps(3);
    EXPECT_EQ(light->x, 10);
    EXPECT_EQ(light->y, 10);
}

// Hidden, nothing of it is drawn, yet it keeps composing its image.
TEST_F(SpotLightTest, AHiddenOverlayStillComposes) {
    auto overlay = QSpotLight::create(static_cast<int32_t>(0xFF000000u));
    auto light = overlay->add_light_target(hero, 40);
    overlay->add_to_state(*scene);
    overlay->set_visible(false);
    EXPECT_FALSE(light->visible);
    EXPECT_FALSE(overlay->lights->visible);
    steps(2);
    EXPECT_EQ(at(100, 100), kScene);
    EXPECT_EQ(overlay->get_pixels()->getPixel32(120, 128), 0xFFFFFFFFu);
    EXPECT_EQ(overlay->get_pixels()->getPixel32(10, 10), 0xFF000000u);
}
