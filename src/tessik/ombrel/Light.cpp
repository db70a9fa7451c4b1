/*
 * Runs one light from its creation to its own removal. create paints the disc and centres it on
 * the target; update then takes the scale from the overlay's growth, keeps the light centred and,
 * once it has shrunk far enough, takes it out of the overlay.
 */
#include "tessik/ombrel/Light.h"

#include <map>

#include "tessik/ombrel/QSpotLight.h"
#include "tovrina/TovG.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/util/TovSpriteUtil.h"

namespace tessik::ombrel {

namespace {

// The white disc of each size, as drawn the first time: a light of that size starts from a copy of
// it instead of drawing the disc again at every map.
std::map<int, std::shared_ptr<platform::display::BitmapData>>& drawnDiscs() {
    static std::map<int, std::shared_ptr<platform::display::BitmapData>> discs;
    return discs;
}

void paintDisc(Light& light) {
    auto pixels = light.get_pixels();
    if (!pixels) {
        tovrina::util::TovSpriteUtil::drawCircle(light);
        return;
    }
    // The lookup makes an empty entry for a new size. It is filled below with a clone, so later
    // changes to this light's pixels do not reach the cache.
    auto& disc = drawnDiscs()[light.radius];
    if (disc && disc->get_width() == pixels->get_width() && disc->get_height() == pixels->get_height()) {
        pixels->copyPixels(*disc, disc->get_rect(), platform::geom::Point(0, 0));
        light.dirty = true;
        return;
    }
    tovrina::util::TovSpriteUtil::drawCircle(light);
    disc = pixels->clone();
}

}  // namespace

std::shared_ptr<Light> Light::create(std::shared_ptr<tovrina::TovObject> target, int radius, QSpotLight& spotlight) {
    std::shared_ptr<Light> light(new Light());
    light->autoSnap = true;
    light->target = std::move(target);
    light->spotlight = &spotlight;
    light->radius = radius;
    light->init(0, 0, std::nullopt);
    // Without an existing target the scale starts at 0, so the first update already removes the
    // light.
    const double s = light->targetExists() ? 1 : 0;
    light->scale->set(s, s);
    light->makeGraphic(radius, radius, static_cast<int32_t>(0x00FFFFFFu), true);
    paintDisc(*light);
    light->set_blend(platform::display::BlendMode::SCREEN);
    if (light->target) {
        light->centreOnTarget();
        light->set_alive(true);
    }
    return light;
}

void Light::centreOnTarget() {
    auto p = target->getScreenPosition(nullptr, tovrina::TovG::camera);
    // A target at 100 on the screen and 20 wide, under a light 64 wide, gives 100 + 10 - 32 = 78.
    setPosition(p->get_x() + target->get_width() * 0.5 - get_width() * 0.5,
                p->get_y() + target->get_height() * 0.5 - get_height() * 0.5);
    p->put();
}

void Light::update(double elapsed) {
    // Read before the target is checked, so a light that dies in this update starts to shrink in
    // the next.
    const bool wasAlive = alive;
    if (alive) {
        if (targetExists()) {
            scale->set(1 + spotlight->growth, 1 + spotlight->growth);
        } else {
            scale->set(scale->get_x() + (0 - scale->get_x()) * 0.1, scale->get_y() + (0 - scale->get_y()) * 0.1);
        }
        if (targetExists() && !target->alive) set_alive(false);
    }
    if (!wasAlive) scale->set(scale->get_x() + scale->get_x() * -0.1, scale->get_y() + scale->get_y() * -0.1);
    if (targetExists() && autoSnap) centreOnTarget();
    TovSprite::update(elapsed);
    // Shrinking keeps 90 percent of the scale per update and would not arrive at 0, hence the
    // threshold: from 1 it takes 44 updates, whatever their length.
    if ((!targetExists() || !alive) && scale->get_x() <= 0.01) {
        auto self = shared_from_this();  // held while it leaves the overlay
        spotlight->removeLight(*this);
        destroy();
    }
}

}  // namespace tessik::ombrel
