#include "game/BattleRules.h"

#include <algorithm>
#include <cmath>

#include "game/Battle.h"
#include "game/Equipment.h"
#include "game/GameData.h"
#include "game/GameState.h"
#include "game/Progression.h"
#include "runtime/NumberFormat.h"
#include "runtime/TextReading.h"
#include "runtime/Value.h"
#include "tovrina/TovG.h"
#include "tovrina/math/TovRandom.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"

using tovrina::TovG;

namespace {

constexpr bool GO_ON = true;  // the message's end resolves the next entry
constexpr bool WAIT = false;  // an effect animation comes with it and advances the stack
constexpr int MAX_LEVEL = Progression::MAX_LEVEL;

std::string num(int value) { return runtime::toString(value); }

void hurt() { Battle::playSound("assets/sounds/hurt.ogg"); }

int itemSum(const GameState& gs, int Equipment::*field) {
    int sum = 0;
    for (const auto& item : gs.equipment)
        if (item) sum += (*item).*field;
    return sum;
}

int accuracyOf(int value) { return std::clamp(value, 1, 10); }

// The hero can pay for the prepared spell. Dodge and Shield charge their cost on every use, so each
// use is paid for then; without the MP the spell is not cast and the blow comes through.
bool canCast(const Battle& battle, int spell) { return BattleRules::cost(spell) <= battle.gs->mp; }

}  // namespace

int BattleRules::attack(const GameState& gs) { return gs.str + itemSum(gs, &Equipment::atk); }

int BattleRules::magicAttack(const GameState& gs) { return gs.mAtk + itemSum(gs, &Equipment::mAtk); }

int BattleRules::defence(const GameState& gs) { return gs.def + itemSum(gs, &Equipment::def); }

int BattleRules::heroAccuracy(const Battle& battle) { return accuracyOf(battle.gs->accuracy + battle.addedAccuracy[0]); }

int BattleRules::enemyAccuracy(const Battle& battle) { return accuracyOf(battle.enemyAccuracy + battle.addedAccuracy[1]); }

bool BattleRules::hits(int accuracy) { return accuracy >= TovG::random->int_(1, 10); }

int BattleRules::cost(int spell) { return -GameData::cellInt(GameData::row("spell", spell), 5); }

void BattleRules::resolve(Battle& battle, bool byHero, const std::string& action) {
    if (action.find("Spell") != std::string::npos) {
        auto dash = action.find('-');
        int id = dash == std::string::npos ? 0 : std::atoi(action.c_str() + dash + 1);
        byHero ? heroSpell(battle, id) : enemySpell(battle, id);
    } else if (action == "Attack") {
        byHero ? heroAttack(battle) : enemyAttack(battle);
    } else if (action == "Defend") {
        defend(battle);
    } else if (action == "Flee") {
        flee(battle);
    }
}

void BattleRules::heroAttack(Battle& battle) {
    int damage = std::max(1, attack(*battle.gs) - (battle.enemyDef + battle.addedEnemyDefence));
    Battle::shake(battle.bg, 0.5, 0.5, 1, 0.1);
    if (!hits(heroAccuracy(battle))) {
        battle.setFlavorText("Missed!", GO_ON);
        return;
    }
    battle.playEffect("slash");
    battle.shakeScene(0.5, 1, 2, 0.05);
    battle.setFlavorText("Rudo hits " + battle.enemyName + " for " + num(damage) + "!", WAIT);
    battle.enemyHealth -= damage;
    hurt();
}

void BattleRules::enemyAttack(Battle& battle) {
    GameState& gs = *battle.gs;
    if (battle.readyToDodge && canCast(battle, DODGE)) {
        battle.setFlavorText("But Rudo quickly casts Dodge!", GO_ON);
        gs.mp -= cost(DODGE);
        return;
    }
    int damage = std::max(1, battle.enemyAtk - defence(gs) - battle.addedDefence);
    battle.shakeEnemy(0.5, 0.5, 1, 0.1);
    if (!hits(enemyAccuracy(battle))) {
        battle.setFlavorText(battle.enemyName + " missed!", GO_ON);
        return;
    }
    battle.playEffect("harm");
    battle.shakeScene(0.75, 1, 2, 0.025);
    battle.setFlavorText(battle.enemyName + " hits for " + num(damage) + "!", GO_ON);
    gs.hp -= damage;
    hurt();
}

void BattleRules::defend(Battle& battle) {
    GameState& gs = *battle.gs;
    gs.hp = static_cast<int>(std::min(gs.hp * 1.5, static_cast<double>(Progression::effectiveMaxHp(gs))));
    battle.clearStack();
}

void BattleRules::flee(Battle& battle) {
    const runtime::Value& row = battle.enemyRow();
    if (battle.enemyHealth > GameData::cellInt(row, 1)) battle.addedAccuracy[0] -= 2;
    bool againstMorvath = GameData::cellText(row, 0) == "Morvath";
    bool away = hits(heroAccuracy(battle)) && !againstMorvath;
    if (!away) {
        battle.setFlavorText(againstMorvath ? "But Rudo knows he must finish off Morvath."
                                            : "But Rudo couldn't get away!",
                             GO_ON);
        return;
    }
    battle.closing = true;
    if (auto& music = TovG::sound->music) music->fadeOut(1.0, 0);
    Battle::playSound("assets/sounds/flee.ogg");
    battle.stack.clear();
    battle.setFlavorText("Rudo got away!", GO_ON);
}

void BattleRules::heroSpell(Battle& battle, int id) {
    GameState& gs = *battle.gs;
    const runtime::Value& spell = GameData::row("spell", id);
    int addHp = GameData::cellInt(spell, 4);
    int addMp = GameData::cellInt(spell, 5);
    int enemyHp = GameData::cellInt(spell, 6);
    std::string element = GameData::cellText(spell, 8);
    std::string status = GameData::cellText(spell, 9);
    const runtime::Value& row = battle.enemyRow();
    const std::string& name = battle.enemyName;
    if (enemyHp < 0) {
        if (!hits(heroAccuracy(battle))) {
            battle.setFlavorText("Missed!", GO_ON);
        } else {
            battle.playEffect(element);
            if (GameData::cellText(row, 8) == element) {
                int damage = magicAttack(gs) - 2 * enemyHp;
                battle.shakeScene(0.5, 1.5, 2, 0.075);
                battle.setFlavorText(name + "'s weakpoint was hit! Rudo hits " + name + " for " + num(damage) + "!",
                                     WAIT);
                battle.enemyHealth -= damage;
                hurt();
            } else if (GameData::cellText(row, 9) == element) {
                Battle::shake(battle.bg, 0.5, 0.5, 1, 0.05);
                battle.shakeEnemy(0.5, 0.5, 1, 0.01);
                battle.setFlavorText(name + " resists that spell.", WAIT);
            } else {
                int damage = magicAttack(gs) - enemyHp;
                battle.shakeScene(0.5, 1, 2, 0.05);
                battle.setFlavorText("Rudo hits " + name + " for " + num(damage) + "!", WAIT);
                battle.enemyHealth -= damage;
                hurt();
            }
        }
        gs.mp += addMp;
        return;
    }
    if (status == "na") return;
    gs.mp += addMp;
    gs.hp = std::min(gs.hp + addHp, Progression::effectiveMaxHp(gs));
    if (status == "heal") {
        battle.playEffect("heal");
        battle.setFlavorText("Rudo heals " + num(addHp) + " HPs!", WAIT);
        return;
    }
    if (TovG::random->int_(1, 10) <= GameData::cellInt(row, 11)) {
        battle.setFlavorText("But nothing happens.", GO_ON);
        return;
    }
    battle.shakeEnemy(0.5, 0.5, 2, 0.05);
    battle.playEffect(status);
    if (status == "blind") {
        battle.setFlavorText(name + " is blinded!", WAIT, true);
        battle.darkness[2] = 1;
        battle.darkness[3] = BLIND_TURNS;
    } else if (status == "poison") {
        battle.setFlavorText(name + " is poisoned!", WAIT, true);
        battle.poison[2] = 1;
        battle.poison[3] = POISON_TURNS;
    }
}

void BattleRules::enemySpell(Battle& battle, int id) {
    GameState& gs = *battle.gs;
    const runtime::Value& spell = GameData::row("spell", id);
    int enemyHp = GameData::cellInt(spell, 6);
    std::string status = GameData::cellText(spell, 9);
    if (enemyHp < 0) {
        if (battle.readyToShield && canCast(battle, SHIELD)) {
            battle.setFlavorText("But Rudo quickly casts Shield!", GO_ON);
            gs.mp -= cost(SHIELD);
            return;
        }
        if (!hits(enemyAccuracy(battle))) {
            battle.setFlavorText("Missed!", GO_ON);
            return;
        }
        battle.playEffect("harm");
        battle.shakeScene(0.5, 1, 2, 0.05);
        battle.setFlavorText(battle.enemyName + " hits Rudo for " + num(-2 * enemyHp) + "!", WAIT);
        gs.hp += 2 * enemyHp;
        hurt();
        return;
    }
    if (status == "na") return;
    battle.playEffect(status);
    if (status == "blind") {
        bool already = battle.darkness[0] != 0;
        battle.setFlavorText(already ? "But Rudo is already blinded!" : "Rudo is blinded!", WAIT, true);
        if (!already) {
            battle.darkness[0] = 1;
            battle.darkness[1] = BLIND_TURNS;
        }
    } else if (status == "poison") {
        bool already = battle.poison[0] != 0;
        battle.setFlavorText(already ? "But Rudo is already poisoned!" : "Rudo is poisoned!", WAIT, true);
        if (!already) {
            battle.poison[0] = 1;
            battle.poison[1] = POISON_TURNS;
        }
    }
}

void BattleRules::statusTicks(Battle& battle) {
    GameState& gs = *battle.gs;
    auto& stack = battle.stack;
    // Blindness of one side: the count runs down; the -3 holds for this turn too.
    auto blindness = [&](int at, const std::string& who, int side) {
        if (battle.darkness[at] != 1) return;
        if (--battle.darkness[at + 1] == 0) {
            battle.darkness[at] = 0;
            stack.push_back("s_" + who + " can see again!");
            battle.addedAccuracy[side] = 0;
        }
        stack.push_back("s_" + who + " is blinded by the darkness!");
        battle.addedAccuracy[side] -= 3;
    };
    // Poison of one side: the count runs down and the side loses an eighth of its full health.
    auto poisoned = [&](int at, const std::string& who, int& health, int fullHealth) {
        if (battle.poison[at] != 1) return;
        if (--battle.poison[at + 1] == 0) {
            battle.poison[at] = 0;
            stack.push_back("s_" + who + " is no longer poisoned!");
        }
        stack.push_back("s_" + who + " is hurt by the poison!");
        battle.shakeScene(0.5, 1, 2, 0.05);
        health -= static_cast<int>(fullHealth * 0.125);
        hurt();
    };
    blindness(0, "Rudo", 0);
    blindness(2, battle.enemyName, 1);
    poisoned(0, "Rudo", gs.hp, Progression::effectiveMaxHp(gs));
    poisoned(2, battle.enemyName, battle.enemyHealth, battle.enemyMaxHealth);
}

void BattleRules::victoryRewards(Battle& battle) {
    GameState& gs = *battle.gs;
    int experience = GameData::cellInt(battle.enemyRow(), 5);
    if (gs.level < MAX_LEVEL) {
        // A saved experience may lie anywhere in the integer range: the sum stops at its top.
        gs.exp = runtime::saturateInt32(static_cast<int64_t>(gs.exp) + experience);
        if (gs.exp > gs.expCap) {
            gs.exp -= gs.expCap;
            Progression::levelUp(gs);
        }
    }
    gs.mp = Progression::effectiveMaxMp(gs);
    gs.hp = Progression::effectiveMaxHp(gs);
    std::string message = "Rudo has killed " + battle.enemyName + "!";
    if (gs.level < MAX_LEVEL)
        message += " Rudo gains " + num(experience) + " experience points! " + " (HP and MP restored.)";
    else
        message += " (HP and MP restored.)";
    battle.setFlavorText(message, GO_ON);
}
