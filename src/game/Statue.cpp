/*
 * Waits for a facing press of Z, then copies the hero's place and progress from the game state
 * into a record for `SaveRecord` to write. The result of that write alone decides which feedback
 * the player gets.
 */
#include "game/Statue.h"

#include "game/Equipment.h"
#include "game/GameState.h"
#include "game/SaveRecord.h"
#include "game/WorldObject.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"
#include "tovrina/util/TovSave.h"

using tovrina::TovG;

std::shared_ptr<Statue> Statue::create(double x, double y, GameState& gs, const std::string& id) {
    std::shared_ptr<Statue> statue(new Statue());
    statue->init(x, y, std::nullopt);
    statue->gs = &gs;
    // The id text becomes the entrance number stored by `saveContents`: "3" saves entrance 3, and
    // text without a leading integer saves 0.
    statue->ID = WorldObject::parseInt(id);
    statue->loadGraphic(std::string("assets/sprites/ov.png"), true, 16, 16);
    statue->animation->add("closed", {12}, 0, false);
    statue->animation->play("closed");
    statue->set_immovable(true);
    return statue;
}

void Statue::update(double elapsed) {
    TovSprite::update(elapsed);
    if (WorldObject::facedWithZ(*this, *gs)) saveContents();
}

bool Statue::saveContents() {
    SaveRecord::Resume game;
    game.map = gs->mapId;
    game.entrance = ID;
    game.level = gs->level;
    // Slot 0 is saved as the armour and slot 1 as the weapon. HP and MP are not recorded;
    // `Progression::build` can derive full values from level and equipment.
    game.armour = gs->itemId(0);
    game.weapon = gs->itemId(1);
    game.exp = gs->exp;
    // Told from the real outcome of the write, which has ended when writeGame returns.
    bool saved = SaveRecord::writeGame(*gs->save, game);
    if (saved) {
        TovG::camera->flash(static_cast<int32_t>(0xFFFFFFFFu), 1);
        TovG::sound->play("assets/sounds/spell.ogg");
    } else {
        TovG::sound->play("assets/sounds/hurt.ogg");
    }
    return saved;
}
