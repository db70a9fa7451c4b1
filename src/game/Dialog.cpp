/*
 * Shows the chest's item beside the one the hero wears in the same slot and carries out the
 * choice. create looks up both items and lays out pages and texts once; update then moves the
 * selection with the arrows and, on Z, swaps or keeps and closes. The swap writes to the GameState
 * reached through the chest and saves the chest after both sides have changed.
 */
#include "game/Dialog.h"

#include <string>

#include "game/Chest.h"
#include "game/Equipment.h"
#include "game/GameData.h"
#include "game/GameState.h"
#include "runtime/NumberFormat.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/input/keyboard/TovKeyboard.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"
#include "tovrina/text/TovText.h"
#include "tovrina/text/TovTextFormat.h"

using tovrina::TovG;
using tovrina::TovSprite;
using tovrina::text::TovText;

namespace {

constexpr uint32_t kHighlight = 0xF7E26B;

// Guards the table lookup: row 0 stands for an empty slot or chest, and a saved row may lie past
// the table.
const runtime::Value& itemRow(int row) {
    return GameData::isEntry("equipment", row) ? GameData::row("equipment", row) : runtime::Value::null();
}

std::string nameOf(int row) { return GameData::cellText(itemRow(row), GameData::EquipmentColumn::NAME); }

// "<name>\nDEF: d ATK: a MP: m HP: h MATK: k"
std::string lineOf(int row) {
    const runtime::Value& r = itemRow(row);
    using Column = GameData::EquipmentColumn;
    auto n = [&](int column) { return runtime::toString(GameData::cellInt(r, column)); };
    return GameData::cellText(r, Column::NAME) + "\nDEF: " + n(Column::DEFENCE) + " ATK: " + n(Column::ATTACK) +
           " MP: " + n(Column::MP) + " HP: " + n(Column::HP) + " MATK: " + n(Column::MAGIC_ATTACK);
}

std::shared_ptr<TovSprite> page(std::initializer_list<std::pair<const char*, int>> animations) {
    auto sprite = TovSprite::create(0, 0);
    sprite->loadGraphic(std::string("assets/sprites/battle.png"), true, 240, 256);
    for (const auto& [name, frame] : animations) sprite->animation->add(name, {frame}, 0, false);
    return sprite;
}

std::shared_ptr<TovText> textAt(double y, const std::string& text) {
    auto t = TovText::create(26, y, 188, text, 16, true);
    t->set_font(std::string("assets/font.ttf"));
    return t;
}

// Gives 0 both when the list is too short for the slot and when the slot is empty, so callers need
// no check of their own.
int heroRow(const GameState& gs, int slot) {
    return slot < static_cast<int>(gs.equipment.size()) && gs.equipment[slot] ? gs.equipment[slot]->ID : 0;
}

}  // namespace

int Dialog::slotOf(int row) { return GameData::cellInt(itemRow(row), GameData::EquipmentColumn::TYPE) == 1 ? 1 : 0; }

std::shared_ptr<Dialog> Dialog::create(int contains, GameState& gs, std::shared_ptr<Chest> chest) {
    auto dialog = TovSubState::make<Dialog>(0);
    dialog->contains = contains;
    dialog->chest = std::move(chest);

    dialog->ui = page({{"normal", 5}});
    // The animations are named after the values of `selection`, so the number turned into text
    // picks the picture.
    dialog->button = page({{"0", 6}, {"1", 7}});
    dialog->button->animation->play(runtime::toString(dialog->selection));
    dialog->ui->animation->play("normal");

    const int hero = heroRow(gs, slotOf(contains));
    const std::string chestName = nameOf(contains), heroName = nameOf(hero);
    const std::string prompt = "Swap the " + heroName + " for the " + chestName + "?";
    // The prompt comes last so that its highlight can be counted back from the end: in a text of
    // 90 characters with a prompt of 30, it runs from 60 to 90.
    const std::string second = lineOf(hero) + "\n" + prompt;
    dialog->text1 = textAt(54, lineOf(contains));
    dialog->text2 = textAt(134, second);
    auto highlight = [] { return std::make_shared<tovrina::text::TovTextFormat>(kHighlight); };
    dialog->text1->addFormat(highlight(), 0, static_cast<int>(chestName.size()));
    dialog->text2->addFormat(highlight(), 0, static_cast<int>(heroName.size()));
    dialog->text2->addFormat(highlight(), static_cast<int>(second.size() - prompt.size()),
                             static_cast<int>(second.size()));

    dialog->add(dialog->ui);
    dialog->add(dialog->button);
    dialog->add(dialog->text1);
    dialog->add(dialog->text2);
    // Must follow the add calls, since it walks the members. A scroll factor of 0 keeps them in
    // place on the screen wherever the map's camera stands.
    dialog->forEachOfType<TovSprite>([](const std::shared_ptr<TovSprite>& s) { s->scrollFactor->set(0, 0); });
    TovG::sound->play("assets/sounds/action.ogg");
    return dialog;
}

void Dialog::update(double elapsed) {
    TovSubState::update(elapsed);
    // The short delay keeps the Z press that opened the chest from also confirming the swap.
    if (timer > 0) timer -= TovG::elapsed;
    button->animation->play(runtime::toString(selection));
    auto& just = *TovG::keys->justPressed;
    if (just.get_LEFT()) {
        selection = 0;
        TovG::sound->play("assets/sounds/blip.ogg");
    }
    // Tested after LEFT, so RIGHT wins when both are pressed in one frame. Z comes later still and
    // acts on the selection just made.
    if (just.get_RIGHT()) {
        selection = 1;
        TovG::sound->play("assets/sounds/blip.ogg");
    }
    if (just.get_Z() && timer <= 0) {
        // Without a chest or its state there is nothing to swap, and Z just closes the dialog.
        if (selection == 0 && chest && chest->gs) {
            GameState& gs = *chest->gs;
            // Copied first, because the chest's contents are overwritten before the hero receives
            // the item.
            const int taken = chest->contents;
            const int slot = slotOf(taken);
            // A weapon needs slot 1, so a hero without equipment gets a list of two, with slot 0
            // left empty.
            if (gs.equipment.size() <= static_cast<size_t>(slot)) gs.equipment.resize(static_cast<size_t>(slot) + 1);
            // Read before the slot is replaced, or the chest would get its own item back. A hero
            // with nothing in the slot leaves 0, an empty chest.
            chest->contents = heroRow(gs, slot);
            gs.equipment[static_cast<size_t>(slot)] = Equipment::create(taken);
            chest->saveContents();
            TovG::sound->play("assets/sounds/equip.ogg");
        }
        close();
    }
}
