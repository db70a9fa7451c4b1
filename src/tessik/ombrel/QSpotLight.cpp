/*
 * Paints the darkness image and runs the pulse its lights share. Each update refills the image and
 * stamps the lights into it, while a chain of tweens moves growth, from which the lights take
 * their scale. The lights sit in a group of their own that must be in the state beside the
 * overlay, as add_to_state arranges, because the overlay's update only stamps them.
 */
#include "tessik/ombrel/QSpotLight.h"

#include <cmath>

#include "runtime/FieldRegistry.h"
#include "runtime/Numbers.h"
#include "runtime/Value.h"
#include "tessik/ombrel/Light.h"
#include "tovrina/TovG.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/tweens/TovEase.h"
#include "tovrina/tweens/misc/VarTween.h"
#include "tovrina/util/TovSpriteUtil.h"

namespace tessik::ombrel {

namespace {

// pulse names the field it tweens by the text "growth", so the field is registered before the
// first overlay starts its pulse.
bool registerFields() {
    runtime::FieldRegistry::add<QSpotLight, tovrina::TovSprite>().field("growth", &QSpotLight::growth);
    return true;
}

}  // namespace

std::shared_ptr<QSpotLight> QSpotLight::create(tovrina::util::TovColor darkness) {
    static const bool fieldsRegistered = registerFields();
    (void)fieldsRegistered;
    std::shared_ptr<QSpotLight> overlay(new QSpotLight());
    overlay->growth = 0;
    overlay->init(0, 0, std::nullopt);
    overlay->makeGraphic(tovrina::TovG::width, tovrina::TovG::height, darkness, true);
    overlay->scrollFactor->set(0, 0);
    overlay->set_blend(platform::display::BlendMode::MULTIPLY);
    overlay->darkness_color = darkness;
    overlay->lights = std::make_shared<tovrina::group::TovTypedGroup<Light>>();
    // This first swing covers only 0 to 0.1; the later ones cover 0.2 in the same 2 seconds.
    overlay->pulse(0.1, &QSpotLight::enGrown);
    return overlay;
}

void QSpotLight::pulse(double to, void (QSpotLight::*next)(tovrina::tweens::TovTween*)) {
    std::weak_ptr<TovBasic> self = weak_from_this();
    tovrina::tweens::TweenOptions options;
    options.ease = tovrina::tweens::TovEase::cubeOut;
    // Each finished tween starts the next one here. The overlay is held weakly, so the chain ends
    // once it is gone.
    options.onComplete = [self, next](tovrina::tweens::TovTween* tween) {
        if (auto alive = self.lock()) (static_cast<QSpotLight&>(*alive).*next)(tween);
    };
    runtime::Value values = runtime::Value::record();
    values.setField("growth", to);
    tovrina::tweens::TovTween::tween(std::static_pointer_cast<QSpotLight>(shared_from_this()), values, 2, &options);
}

// Runs at the top of the swing and starts the way down, which takes the lights from scale 1.1 to
// 0.9.
void QSpotLight::enGrown(tovrina::tweens::TovTween*) { pulse(-0.1, &QSpotLight::enShrink); }

void QSpotLight::enShrink(tovrina::tweens::TovTween*) { pulse(0.1, &QSpotLight::enGrown); }

std::shared_ptr<Light> QSpotLight::add_light_target(std::shared_ptr<tovrina::TovObject> target, int radius) {
    auto light = Light::create(std::move(target), radius, *this);
    lights->add(light);
    return light;
}

void QSpotLight::add_light_targets(tovrina::group::TovTypedGroup<tovrina::TovBasic>& targets, int radius) {
    // Members are collected first, so the walk over the group is finished before any light is
    // made.
    std::vector<std::shared_ptr<tovrina::TovBasic>> members;
    targets.forEach([&](const std::shared_ptr<tovrina::TovBasic>& m) { members.push_back(m); });
    for (const auto& member : members)
        lights->add(Light::create(std::dynamic_pointer_cast<tovrina::TovObject>(member), radius, *this));
}

void QSpotLight::add_to_state(tovrina::group::TovTypedGroup<tovrina::TovBasic>& state) {
    state.add(shared_from_this());
    state.add(lights);
}

void QSpotLight::removeLight(Light& light) {
    // Keeps the light alive until it has left the group, whose reference may be the last.
    auto held = std::static_pointer_cast<Light>(light.shared_from_this());
    light.destroy();
    if (lights) lights->remove(held, true);
}

void QSpotLight::update(double elapsed) {
    // Wipes the stamps of the previous update; without it a moving light would leave a trail.
    tovrina::util::TovSpriteUtil::fill(*this, darkness_color);
    if (lights && graphic) {
        lights->forEach([this](const std::shared_ptr<Light>& light) {
            light->set_alpha(1);
            stamp(*light, runtime::toInt32(light->x), runtime::toInt32(light->y));
            light->set_alpha(0);
        });
    }
    TovSprite::update(elapsed);
}

bool QSpotLight::set_visible(bool value) {
    if (lights) {
        lights->forEach([value](const std::shared_ptr<Light>& light) { light->set_visible(value); });
        lights->set_visible(value);
    }
    return TovSprite::set_visible(value);
}

void QSpotLight::destroy() {
    // The lights point back to the overlay without owning it, so they go first. The null then
    // makes update, removeLight and a second destroy pass over them.
    if (lights) {
        lights->destroy();
        lights = nullptr;
    }
    TovSprite::destroy();
}

}  // namespace tessik::ombrel
