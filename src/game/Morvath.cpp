/*
 * Puts a solid 16 by 16 figure on the map and checks it once per update. While `place` is 0, a
 * facing press of Z starts the music and a fade whose completion opens the battle; with any other
 * `place`, updates go to the death sequence instead.
 */
#include "game/Morvath.h"

#include "game/GameState.h"
#include "game/WorldObject.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"

using tovrina::TovG;

std::shared_ptr<Morvath> Morvath::create(double x, double y, GameState& gs) {
    std::shared_ptr<Morvath> morvath(new Morvath());
    morvath->init(x, y, std::nullopt);
    morvath->gs = &gs;
    morvath->loadGraphic(std::string("assets/sprites/ov.png"), true, 16, 16);
    morvath->animation->add("closed", {11}, 0, false);
    morvath->animation->play("closed");
    morvath->set_immovable(true);
    return morvath;
}

void Morvath::update(double elapsed) {
    TovSprite::update(elapsed);
    if (place == 0) {
        if (WorldObject::facedWithZ(*this, *gs)) encounter();
    } else {
        updateDeath(elapsed);
    }
}

void Morvath::encounter() {
    TovG::sound->playMusic("assets/music/boss.ogg", GameState::MUSIC_VOLUME, true);
    // The fade holds only a weak pointer, so it neither keeps the sprite alive nor calls into it
    // after it is gone.
    std::weak_ptr<TovBasic> self = weak_from_this();
    TovG::camera->fade(
        static_cast<int32_t>(0xFFFFFFFFu), 0.25, false,
        [self] {
            if (auto alive = self.lock()) static_cast<Morvath&>(*alive).startBattle();
        },
        true);
}

void Morvath::startBattle() { gs->openBattle(13, 2); }
