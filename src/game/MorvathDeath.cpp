// The antagonist's death sequence, from his defeat in the final battle to the ending.
#include "game/Ending.h"
#include "game/GameState.h"
#include "game/Morvath.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"

using tovrina::TovG;

// The hero stands 32 pixels, two 16-pixel tiles, lower, and the camera centres on the sprite's
// middle, 8 pixels in from its corner. Setting `place` to 1 is what makes `update` run the
// sequence.
void Morvath::die() {
    gs->controllable = false;
    gs->player->setPosition(x, y + 32);
    TovG::camera->follow(std::static_pointer_cast<TovObject>(shared_from_this()));
    TovG::camera->focusOn(*tovrina::math::TovPoint::weak(x + 8, y + 8));
    timer = 2;
    place = 1;
}

void Morvath::updateDeath(double) {
    if (place == 1) {
        if (timer > 0) {
            timer -= TovG::elapsed;
            TovG::camera->shake(0.005, 4);
        } else if (timer != -1) {
            // -1 marks the stage's action as done, so later frames do nothing until `endFade` sets
            // the timer again. A countdown usually ends slightly below zero, say at -0.01, which
            // still differs from -1 and lets the action run once.
            timer = -1;
            TovG::sound->play("assets/sounds/morvathdeath.ogg");
            TovG::camera->shake(0.01, 2.6);
            std::weak_ptr<TovBasic> self = weak_from_this();
            TovG::camera->fade(static_cast<int32_t>(0xFFFFFFFFu), 2.5, false, [self] {
                if (auto alive = self.lock()) static_cast<Morvath&>(*alive).endFade();
            });
        }
    } else if (place == 2) {
        if (timer > 0) {
            timer -= TovG::elapsed;
        } else if (timer != -1) {
            timer = -1;
            // A white screen over the map while the view turns from white to black.
            auto white = TovSprite::create(0, 0);
            white->makeGraphic(240, 256, static_cast<int32_t>(0xFFFFFFFFu));
            // Zero scroll factors pin the sheet to the screen, wherever the camera has scrolled on
            // the map.
            white->scrollFactor->set(0, 0);
            gs->add(white);
            std::weak_ptr<TovBasic> self = weak_from_this();
            TovG::camera->fade(static_cast<int32_t>(0xFF000000u), 2, false, [self] {
                if (auto alive = self.lock()) static_cast<Morvath&>(*alive).endFade();
            });
        }
    }
}

// Both fades end here, and `place` tells which one did. Stage 3 matches no branch of
// `updateDeath`, so the timer set for it is never counted down.
void Morvath::endFade() {
    timer = 2;
    if (place == 1) {
        place = 2;
    } else if (place == 2) {
        place = 3;
        gs->openSubState(Ending::make());
    }
}
