/*
 * Turns key presses into the hero's next command. Each step places the cursor and hint first, then
 * reads the movement keys and last Z, which confirms. The battle holds the state: cursorPos is a
 * button index while the grid shows and a list row while commandText is visible, so switching
 * between the two resets it. A command that takes effect pushes its entries in reverse, since the
 * stack is resolved from its end, and sets the turn to RESOLUTION.
 */
#include "game/BattleCommandMenu.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/Battle.h"
#include "game/BattleRules.h"
#include "game/Equipment.h"
#include "game/GameData.h"
#include "game/GameState.h"
#include "runtime/NumberFormat.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/addons/text/TovTypeText.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/input/keyboard/TovKeyboard.h"
#include "tovrina/text/TovText.h"

using tovrina::TovG;

namespace {

struct Button {
    double x;
    double y;
    const char* hint;
};
// Indexed by cursorPos, so the order must match ATTACK, SPELL, FLEE and DEFEND.
const Button BUTTONS[] = {{25, 154, "Attack with your weapon"},
                          {121, 154, "Cast a spell you've learned"},
                          {25, 182, "Flee without regaining HP"},
                          {121, 182, "Brace yourself and heal"}};

void blip() { Battle::playSound("assets/sounds/blip.ogg"); }

int spellCount(const Battle& battle) { return static_cast<int>(battle.gs->spells.size()); }

std::string spellName(int id) { return GameData::cellText(GameData::row("spell", id), GameData::SpellColumn::NAME); }

bool listOpen(const Battle& battle) { return battle.commandText->visible; }

}  // namespace

void BattleCommandMenu::step(Battle& battle) {
    bool list = listOpen(battle);
    placeCursor(battle, list);
    showHint(battle, list);
    if (battle.cursor->visible && !listOpen(battle)) menuKeys(battle);
    if (battle.cursor->visible && listOpen(battle)) listKeys(battle);
    // Choosing Spell with none known hides the cursor and buttons but keeps the turn; the menu
    // returns here once that message is gone. The text must match the one in confirmButton.
    if (!battle.flavorText->visible && !battle.cursor->visible && battle.flavorText->text == "No spells!") {
        battle.cursor->set_visible(true);
        battle.buttons->set_visible(true);
    }
    // The list's visibility is read again because X may just have closed it; Z in that same step
    // then confirms the Spell button, not a list row.
    if (battle.cursor->visible && !battle.justTriggered && TovG::keys->justPressed->get_Z())
        confirm(battle, listOpen(battle));
}

void BattleCommandMenu::placeCursor(Battle& battle, bool list) {
    int row = battle.cursorPos;
    // Lines are 9 apart: row 3 puts the cursor at y 160 and row 7, the last that moves it, at 196.
    if (list) {
        // Past the eighth line the list scrolls under the cursor instead.
        if (row >= 0 && row < LIST_LINES) battle.cursor->setPosition(24, 133 + 9 * row);
    } else if (row >= ATTACK && row <= DEFEND) {
        battle.cursor->setPosition(BUTTONS[row].x, BUTTONS[row].y);
    }
}

void BattleCommandMenu::showHint(Battle& battle, bool list) {
    int row = battle.cursorPos;
    if (!list) {
        if (row >= ATTACK && row <= DEFEND) battle.informationText->set_text(BUTTONS[row].hint);
        battle.information->set_visible(true);
        battle.informationText->set_visible(true);
        battle.cursor->animation->play(std::string("1"));
        return;
    }
    // A row past the last spell has no spell to describe; its panel is hidden below.
    std::string hint;
    if (row == 0) hint = "Return to battle menu";
    else if (row >= 1 && row <= spellCount(battle))
        hint = GameData::cellText(GameData::row("spell", battle.gs->spells[static_cast<size_t>(row - 1)]),
                                  GameData::SpellColumn::DESCRIPTION);
    battle.informationText->set_text(hint);
    bool panel = row <= spellCount(battle);
    battle.information->set_visible(panel);
    battle.informationText->set_visible(panel);
    battle.cursor->animation->play(std::string("2"));
}

void BattleCommandMenu::menuKeys(Battle& battle) {
    auto& just = *TovG::keys->justPressed;
    // Each key in this order, on the position the one before left; a key that would leave the two
    // by two grid does nothing.
    const struct {
        bool pressed;
        int delta, edge1, edge2;
    } moves[] = {{just.get_RIGHT(), 1, 1, 3},
                 {just.get_LEFT(), -1, 0, 2},
                 {just.get_DOWN(), 2, 2, 3},
                 {just.get_UP(), -2, 0, 1}};
    // With RIGHT and DOWN pressed together on button 0, RIGHT moves to 1, which is no edge for
    // DOWN, so the cursor ends on 3.
    for (const auto& move : moves) {
        if (!move.pressed || battle.cursorPos == move.edge1 || battle.cursorPos == move.edge2) continue;
        battle.cursorPos += move.delta;
        blip();
    }
}

void BattleCommandMenu::listKeys(Battle& battle) {
    auto& held = *TovG::keys->pressed;
    // DOWN wins when both keys are held. The timer is set and first reduced in the same step: at
    // 0.04 seconds a step it reads 0.11, 0.07, 0.03, -0.01, so the cursor moves every fourth step.
    if (held.get_DOWN() && battle.inputTimer <= 0) {
        battle.cursorPos += 1;
        setCommandText(battle);
        battle.inputTimer = REPEAT_SECONDS;
        blip();
    } else if (held.get_UP() && battle.inputTimer <= 0) {
        // This can give -1, which setCommandText clamps to 0 before the row is used.
        battle.cursorPos -= 1;
        setCommandText(battle);
        battle.inputTimer = REPEAT_SECONDS;
        blip();
    }
    if (battle.inputTimer > 0) battle.inputTimer -= TovG::elapsed;
    if (TovG::keys->justPressed->get_X()) closeList(battle);
}

void BattleCommandMenu::closeList(Battle& battle) {
    battle.commandText->set_visible(false);
    battle.buttons->set_visible(true);
    battle.cursorPos = SPELL;
}

void BattleCommandMenu::confirm(Battle& battle, bool list) {
    blip();
    battle.justTriggered = true;
    // Drops the bonus of an earlier Defend; even opening the list or choosing a spell that is
    // refused clears it.
    battle.addedDefence = 0;
    if (list) confirmSpell(battle);
    else confirmButton(battle);
}

void BattleCommandMenu::confirmButton(Battle& battle) {
    GameState& gs = *battle.gs;
    auto& stack = battle.stack;
    switch (battle.cursorPos) {
        case ATTACK: {
            // A missing or empty second slot falls back to row 0 for the weapon's name.
            int weapon = gs.equipment.size() > 1 && gs.equipment[1] ? gs.equipment[1]->ID : 0;
            stack.push_back("p_Attack");
            const runtime::Value& item = GameData::row("equipment", weapon);
            stack.push_back("s_Rudo swings his " + GameData::cellText(item, GameData::EquipmentColumn::NAME) + "!");
            battle.turn = Battle::RESOLUTION;
            break;
        }
        case SPELL:
            if (!gs.spells.empty()) {
                battle.cursorPos = 0;
                battle.commandText->set_visible(true);
                battle.buttons->set_visible(false);
                setCommandText(battle);
            } else {
                battle.cursor->set_visible(false);
                battle.buttons->set_visible(false);
                battle.setFlavorText("No spells!");
                battle.shakeHeroRefusal();
            }
            break;
        case FLEE:
            stack.push_back("p_Flee");
            stack.push_back("s_Rudo tries to flee!");
            battle.turn = Battle::RESOLUTION;
            break;
        case DEFEND:
            // Half the state's own defence, without the items' share and with the fraction
            // dropped: 7 gives 3.
            battle.addedDefence = static_cast<int>(gs.def * 0.5);
            // Pushed first, so shown last: the bracing message, then the Defend action, then this
            // result.
            stack.push_back("sP_Rudo's defence is temporarily risen by " + runtime::toString(battle.addedDefence) +
                            "! Rudo heals half of his HPs!");
            stack.push_back("p_Defend");
            stack.push_back("s_Rudo braces himself!");
            battle.turn = Battle::RESOLUTION;
            break;
        default: break;
    }
}

void BattleCommandMenu::confirmSpell(Battle& battle) {
    GameState& gs = *battle.gs;
    int row = battle.cursorPos;
    if (row == 0) {
        closeList(battle);
        return;
    }
    // The range test comes first so that the spell lookup stays in bounds. A cost equal to the MP
    // passes: with 5 MP a cost of 5 is accepted and 6 refused. A refusal leaves the list open and
    // the turn unchanged.
    if (row < 1 || row > spellCount(battle) || BattleRules::cost(gs.spells[static_cast<size_t>(row - 1)]) > gs.mp) {
        battle.shakeHeroRefusal();
        return;
    }
    int id = gs.spells[static_cast<size_t>(row - 1)];
    // Dodge and shield push just a message and raise a flag on the battle; no MP is taken here.
    if (id == BattleRules::DODGE) {
        battle.stack.push_back("sP_Rudo prepares to dodge!");
        battle.readyToDodge = true;
    } else if (id == BattleRules::SHIELD) {
        battle.stack.push_back("sP_Rudo prepares to shield himself!");
        battle.readyToShield = true;
    } else {
        battle.stack.push_back("p_Spell-" + runtime::toString(id));
        battle.stack.push_back("sP_Rudo casts " + spellName(id) + "!");
    }
    battle.cursorPos = SPELL;
    battle.turn = Battle::RESOLUTION;
}

void BattleCommandMenu::setCommandText(Battle& battle) {
    if (battle.cursorPos < 0) battle.cursorPos = 0;
    GameState& gs = *battle.gs;
    std::vector<std::string> lines{"Back (X)"};
    for (int id : gs.spells)
        lines.push_back(runtime::toString(BattleRules::cost(id)) + "/" + runtime::toString(gs.mp) + " - " +
                        spellName(id));
    // Keeps the cursor's row on the last line: at row 9 scroll is 2, so two lines are dropped and
    // row 9 becomes the eighth. The min keeps the erase within a short list.
    int scroll = battle.cursorPos - (LIST_LINES - 1);
    if (scroll > 0) lines.erase(lines.begin(), lines.begin() + std::min<size_t>(scroll, lines.size()));
    if (lines.size() > LIST_LINES) lines.resize(LIST_LINES);
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    battle.commandText->set_text(text);
}
