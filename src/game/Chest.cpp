/*
 * Places a chest on the map and, when the hero faces it and presses Z, opens a Dialog on its
 * contents. The dialog gets a shared pointer to the chest, changes `contents` through it and then
 * calls saveContents, which writes them under the map's id and the chest's ID.
 */
#include "game/Chest.h"

#include "game/Dialog.h"
#include "game/GameState.h"
#include "game/SaveRecord.h"
#include "game/WorldObject.h"
#include "tovrina/animation/TovAnimationController.h"

std::shared_ptr<Chest> Chest::create(double x, double y, int contents, GameState& gs, const std::string& id) {
    std::shared_ptr<Chest> chest(new Chest());
    chest->init(x, y, std::nullopt);
    chest->contents = contents;
    chest->gs = &gs;
    chest->ID = WorldObject::parseInt(id);
    chest->loadGraphic(std::string("assets/sprites/ov.png"), true, 16, 16);
    chest->animation->add("closed", {9}, 0, false);
    chest->animation->play("closed");
    chest->set_immovable(true);
    return chest;
}

void Chest::update(double elapsed) {
    TovSprite::update(elapsed);
    if (WorldObject::facedWithZ(*this, *gs))
        gs->openSubState(Dialog::create(contents, *gs, std::static_pointer_cast<Chest>(shared_from_this())));
}

bool Chest::saveContents() { return SaveRecord::writeChest(*gs->save, gs->mapId, ID, contents); }
